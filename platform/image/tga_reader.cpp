// TGA files: colour-mapped, true-colour and grey pictures, uncompressed or
// run-length coded; 8, 15/16, 24 and 32 bits a pixel. TGA has no signature,
// so recognition checks that the header fields make sense together.
#include "platform/image/byte_reader.h"
#include "platform/image/readers.h"

#include <array>

namespace platform::image_detail {

namespace {

// The 18-byte TGA header as ParseHeader reads it, each field widened to int; the four origin bytes
// are skipped and kept nowhere.
struct Header {
    int idLength = 0;
    int mapType = 0;
    int imageType = 0;
    int mapFirst = 0;
    int mapLength = 0;
    int mapDepth = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    int descriptor = 0;

    // Kind keeps only the low three bits, so types 9, 10 and 11 are the run-length forms of 1, 2
    // and 3; bit 8 is the run-length flag, and the descriptor's low four bits give the number of
    // alpha bits.
    int Kind() const { return imageType & 7; } // 1 colour-mapped, 2 true colour, 3 grey
    bool RunLength() const { return imageType & 8; }
    int AlphaBits() const { return descriptor & 15; }
};

Header ParseHeader(ByteReader& in) {
    Header h;
    h.idLength = in.U8();
    h.mapType = in.U8();
    h.imageType = in.U8();
    h.mapFirst = in.U16();
    h.mapLength = in.U16();
    h.mapDepth = in.U8();
    in.Skip(4); // origin
    h.width = in.U16();
    h.height = in.U16();
    h.depth = in.U8();
    h.descriptor = in.U8();
    return h;
}

bool ValidMapDepth(int depth) { return depth == 15 || depth == 16 || depth == 24 || depth == 32; }

// Stands in for a signature: map type 0 or 1, the descriptor's top two bits clear, a nonzero size,
// a usable map depth when a map is present, and a pixel depth that fits the image type;
// colour-mapped types also require a map.
bool HeaderMakesSense(const Header& h) {
    if (h.mapType > 1 || (h.descriptor & 0xc0) || h.width == 0 || h.height == 0)
        return false;
    if (h.mapType == 1 && !ValidMapDepth(h.mapDepth))
        return false;
    switch (h.imageType) {
    case 1:
    case 9:
        return h.mapType == 1 && (h.depth == 8 || h.depth == 16);
    case 2:
    case 10:
        return h.depth == 15 || h.depth == 16 || h.depth == 24 || h.depth == 32;
    case 3:
    case 11:
        return h.depth == 8 || h.depth == 16;
    default:
        return false;
    }
}

// One stored pixel (or colour-map entry) of `depth` bits to RGBA.
std::array<std::uint8_t, 4> ColourOf(const std::uint8_t* p, int depth, bool grey, int alphaBits) {
    // A grey pixel repeats its one byte for red, green and blue; at 16 bits the second byte is
    // alpha.
    if (grey)
        return {p[0], p[0], p[0], depth == 16 ? p[1] : std::uint8_t{255}};
    switch (depth) {
    case 15:
    case 16: {
        // A 15/16-bit value is low byte first, red in bits 10 to 14; bytes 0x1F, 0x80 give 0x801F,
        // pure blue, and the top bit counts as alpha only at 16 bits with alpha bits declared.
        const unsigned v = p[0] | p[1] << 8;
        const std::uint8_t alpha = depth == 16 && alphaBits > 0 ? (v & 0x8000 ? 255 : 0) : 255;
        return {ExpandBits(v >> 10 & 31, 5), ExpandBits(v >> 5 & 31, 5), ExpandBits(v & 31, 5), alpha};
    }
    // Stored order is blue, green, red, with alpha fourth at 32 bits.
    case 24:
        return {p[2], p[1], p[0], 255};
    default:
        return {p[2], p[1], p[0], p[3]};
    }
}

} // namespace

bool LooksLikeTga(Bytes bytes) {
    ByteReader in(bytes);
    const Header h = ParseHeader(in);
    // Only the header is looked at: the reader must still be good after it and the fields must
    // pass HeaderMakesSense.
    return in.Ok() && HeaderMakesSense(h);
}

bool ReadTga(Bytes bytes, DecodedImage& out, std::string& error, const ImageLimits& limits) {
    ByteReader in(bytes);
    const Header h = ParseHeader(in);
    if (!in.Ok() || !HeaderMakesSense(h)) {
        error = "TGA: bad header";
        return false;
    }
    // The size limits are checked before MakeImage allocates any pixels.
    if (!CheckImageSize(h.width, h.height, limits, error))
        return false;
    // The image id field is skipped unread.
    in.Skip(static_cast<std::size_t>(h.idLength));

    // The colour map, already converted; indexes outside it give black. A
    // true-colour picture may carry a map too; it is skipped.
    std::vector<std::array<std::uint8_t, 4>> map;
    if (h.mapType == 1) {
        // Entries take whole bytes: 15 or 16 bits give 2, 24 give 3, 32 give 4.
        const int entryBytes = (h.mapDepth + 7) / 8;
        // The whole map is taken even when it is not converted, so the pixel data starts where the
        // file puts it.
        const auto stored = in.Take(static_cast<std::size_t>(h.mapLength) * entryBytes);
        for (int i = 0; in.Ok() && h.Kind() == 1 && i < h.mapLength; ++i)
            map.push_back(ColourOf(stored.data() + i * entryBytes, h.mapDepth, false, h.AlphaBits()));
    }
    if (!in.Ok()) {
        error = "TGA: truncated colour map";
        return false;
    }

    const int pixelBytes = (h.depth + 7) / 8;
    const std::size_t count = static_cast<std::size_t>(h.width) * h.height;
    // Even run-length data needs one packet of 1 + pixelBytes per 128 pixels.
    const std::size_t least = h.RunLength() ? (count + 127) / 128 * (1 + pixelBytes) : count * pixelBytes;
    // For 300 pixels at 24 bits, run-length data needs at least 3 packets of 4 bytes, 12 in all,
    // and raw data 900; shorter input is refused before decoding starts.
    if (in.Remaining() < least) {
        error = "TGA: truncated pixel data";
        return false;
    }

    const bool grey = h.Kind() == 3;
    auto convert = [&](const std::uint8_t* p) -> std::array<std::uint8_t, 4> {
        if (h.Kind() != 1)
            return ColourOf(p, h.depth, grey, h.AlphaBits());
        // The stored index is offset by the map's first entry: with mapFirst 16, a stored 20 reads
        // entry 4.
        const int index = (h.depth == 16 ? p[0] | p[1] << 8 : p[0]) - h.mapFirst;
        return index >= 0 && index < static_cast<int>(map.size()) ? map[index]
                                                                  : std::array<std::uint8_t, 4>{0, 0, 0, 255};
    };

    Image picture = MakeImage(h.width, h.height);
    // Descriptor bit 0x20 marks a top-down file and bit 0x10 a right-to-left one; with both clear
    // the file starts at the bottom-left.
    const bool topDown = h.descriptor & 0x20;
    const bool rightToLeft = h.descriptor & 0x10;
    auto store = [&](std::size_t i, const std::array<std::uint8_t, 4>& colour) {
        const std::size_t fileRow = i / h.width, fileColumn = i % h.width;
        // The picture is kept top row first: in a bottom-up file of height 4, file row 0 lands in
        // row 3.
        const std::size_t row = topDown ? fileRow : h.height - 1 - fileRow;
        const std::size_t column = rightToLeft ? h.width - 1 - fileColumn : fileColumn;
        std::uint8_t* dst = picture.data.data() + (row * h.width + column) * 4;
        dst[0] = colour[0], dst[1] = colour[1], dst[2] = colour[2], dst[3] = colour[3];
    };

    if (!h.RunLength()) {
        const auto stored = in.Take(count * pixelBytes);
        for (std::size_t i = 0; i < count; ++i)
            store(i, convert(stored.data() + i * pixelBytes));
    } else {
        std::size_t i = 0;
        while (i < count) {
            const int packet = in.U8();
            // A packet's low seven bits give 1 to 128 pixels, clipped to what the picture still
            // lacks so that no pixel is stored past its end.
            const std::size_t length = std::min<std::size_t>((packet & 127) + 1, count - i);
            // With the high bit set, one pixel value fills the whole run: 0x83 fills 4 pixels;
            // otherwise that many raw pixels follow.
            if (packet & 128) {
                const auto stored = in.Take(static_cast<std::size_t>(pixelBytes));
                // A failed Take ends the loop, and the check after the loop reports it as an
                // error.
                if (!in.Ok())
                    break;
                const auto colour = convert(stored.data());
                for (std::size_t k = 0; k < length; ++k)
                    store(i++, colour);
            } else {
                // The raw packet is taken at its full stated length even when clipped.
                const auto stored = in.Take(((packet & 127) + 1) * static_cast<std::size_t>(pixelBytes));
                if (!in.Ok())
                    break;
                for (std::size_t k = 0; k < length; ++k)
                    store(i++, convert(stored.data() + k * pixelBytes));
            }
        }
        if (!in.Ok()) {
            error = "TGA: truncated run-length data";
            return false;
        }
    }
    // A TGA file gives a single level.
    out.levels.push_back(std::move(picture));
    return true;
}

} // namespace platform::image_detail
