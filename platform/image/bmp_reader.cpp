// BMP and DIB files: the Windows bitmap with or without its 14-byte file
// header. Indexed 1/4/8-bit (also run-length coded 4 and 8-bit), 16 and
// 32-bit with default or given channel masks, and 24-bit.
#include "platform/image/byte_reader.h"
#include "platform/image/readers.h"

#include <array>
#include <bit>

namespace platform::image_detail {

namespace {

// Compression codes as the info header stores them.
enum : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// Decodes one channel of a packed pixel from its mask. For example, mask 0x03e0 gives shift 5 and
// bits 5.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (mask) {
            shift = std::countr_zero(mask);
            bits = std::popcount(mask);
        }
    }
    std::uint8_t Read(std::uint32_t pixel) const {
        // A missing mask reads as 255, so an absent alpha channel comes out opaque.
        if (!mask)
            return 255;
        const std::uint32_t value = (pixel & mask) >> shift;
        // Channels wider than 8 bits keep their top 8 bits; narrower ones go through ExpandBits.
        return bits > 8 ? static_cast<std::uint8_t>(value >> (bits - 8)) : ExpandBits(value, bits);
    }
};

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0; // positive; see topDown
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t paletteSize = 0;
    // Entries are 3 bytes for the 12-byte core header and 4 bytes otherwise.
    int paletteEntryBytes = 4;
    std::array<std::uint32_t, 4> masks{}; // red, green, blue, alpha
    bool haveMasks = false;
};

using Palette = std::array<std::array<std::uint8_t, 4>, 256>;

bool ReadHeader(ByteReader& in, Header& h, std::string& error) {
    const std::size_t start = in.Position();
    const std::uint32_t size = in.U32();
    // The 12-byte core header has unsigned 16-bit sizes, no sign for top-down, and no compression
    // or palette count.
    if (size == 12) {
        h.width = in.U16();
        h.height = in.U16();
        in.U16(); // planes
        h.bits = in.U16();
        h.paletteEntryBytes = 3;
    } else if (size >= 40 && size <= 124) {
        h.width = in.I32();
        const std::int32_t height = in.I32();
        h.topDown = height < 0;
        // The height is widened to 64 bits before negating, so even the most negative 32-bit
        // height gives a positive value.
        h.height = height < 0 ? -static_cast<std::int64_t>(height) : height;
        in.U16(); // planes
        h.bits = in.U16();
        h.compression = in.U32();
        in.Skip(12); // image size, resolution
        h.paletteSize = in.U32();
        in.U32(); // important colours
        if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
            // The masks follow a 40-byte header; longer headers hold them.
            const int count = size >= 56 || h.compression == kAlphaBitFields ? 4 : 3;
            for (int i = 0; i < count; ++i)
                h.masks[i] = in.U32();
            h.haveMasks = true;
            // After a 40-byte header the cursor already sits past the trailing masks. Longer
            // headers contain the masks, so it skips to the header's end.
            if (size > 40)
                in.Seek(start + size);
        } else {
            in.Seek(start + size);
        }
    } else {
        error = "BMP: unknown header size";
        return false;
    }
    // A failed read sets a failure flag that stays set, so one check covers every read above.
    if (!in.Ok()) {
        error = "BMP: truncated header";
        return false;
    }
    return true;
}

bool ReadPalette(ByteReader& in, const Header& h, Palette& palette, std::string& error) {
    // Reset to opaque black, so an index beyond the entries the file lists gives black.
    for (auto& entry : palette)
        entry = {0, 0, 0, 255};
    if (h.bits > 8)
        return true;
    // A count of 0 means the full table, for example 1 << 8 = 256 entries at 8 bits.
    std::uint32_t count = h.paletteSize ? h.paletteSize : 1u << h.bits;
    if (count > 256) {
        error = "BMP: palette too large";
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t b = in.U8(), g = in.U8(), r = in.U8();
        // The fourth byte of a 4-byte entry is skipped unread.
        if (h.paletteEntryBytes == 4)
            in.U8();
        // The file stores blue, green, red; the palette keeps red, green, blue, alpha.
        palette[i] = {r, g, b, 255};
    }
    if (!in.Ok()) {
        error = "BMP: truncated palette";
        return false;
    }
    return true;
}

// Row `y` of the file (in file order) lands on this row of the picture.
std::uint8_t* PictureRow(Image& picture, const Header& h, std::int64_t y) {
    // Bottom-up files store the last row first. With height 100, file row 0 lands on picture row
    // 99.
    const std::int64_t row = h.topDown ? y : h.height - 1 - y;
    return picture.data.data() + row * picture.width * 4;
}

bool ReadUncompressed(Bytes pixels, const Header& h, const Palette& palette, Image& picture,
                      std::string& error) {
    // Rows are padded to 4 bytes. For width 3 at 24 bits: 72 bits, (72+31)/32×4 = 12 bytes.
    const std::int64_t stride = (h.width * h.bits + 31) / 32 * 4;
    // The last row needs only its used bytes, not its padding.
    if (static_cast<std::int64_t>(pixels.size()) < stride * (h.height - 1) + (h.width * h.bits + 7) / 8) {
        error = "BMP: truncated pixel data";
        return false;
    }
    std::array<Channel, 4> channels;
    if (h.haveMasks) {
        for (int i = 0; i < 4; ++i)
            channels[i] = Channel(h.masks[i]);
    } else if (h.bits == 16) {
        // With no masks, 16 bits means 5-5-5, and 32 bits uses the low three bytes with no alpha
        // mask, which reads as opaque.
        channels = {Channel(0x7c00), Channel(0x03e0), Channel(0x001f), Channel(0)};
    } else {
        channels = {Channel(0xff0000), Channel(0x00ff00), Channel(0x0000ff), Channel(0)};
    }
    for (std::int64_t y = 0; y < h.height; ++y) {
        const std::uint8_t* src = pixels.data() + y * stride;
        std::uint8_t* dst = PictureRow(picture, h, y);
        for (std::int64_t x = 0; x < h.width; ++x, dst += 4) {
            if (h.bits <= 8) {
                const std::int64_t bit = x * h.bits;
                // The leftmost pixel is in the high bits. At 4 bits, x = 1 starts at bit 4, giving
                // shift 0, the low nibble.
                const int shift = 8 - h.bits - static_cast<int>(bit % 8);
                const int index = (src[bit / 8] >> shift) & ((1 << h.bits) - 1);
                const auto& colour = palette[index];
                dst[0] = colour[0], dst[1] = colour[1], dst[2] = colour[2], dst[3] = colour[3];
            } else if (h.bits == 24) {
                const std::uint8_t* p = src + x * 3;
                // 24-bit pixels are stored blue, green, red.
                dst[0] = p[2], dst[1] = p[1], dst[2] = p[0], dst[3] = 255;
            } else {
                const std::uint8_t* p = src + x * (h.bits / 8);
                // Pixels are little-endian; for 32 bits the upper two bytes are added.
                std::uint32_t value = p[0] | p[1] << 8;
                if (h.bits == 32)
                    value |= static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
                for (int c = 0; c < 4; ++c)
                    dst[c] = channels[c].Read(value);
            }
        }
    }
    return true;
}

// Run-length coded 8 or 4-bit indexes, bottom-up. Pixels that the runs do
// not reach stay as the blank picture has them.
bool ReadRunLength(Bytes pixels, const Header& h, const Palette& palette, Image& picture,
                   std::string& error) {
    if (h.topDown) {
        error = "BMP: top-down run-length data";
        return false;
    }
    ByteReader in(pixels);
    std::int64_t x = 0, y = 0;
    // Writes only inside the picture but always advances x, so runs that pass the row's end or the
    // last row are dropped.
    auto put = [&](int index) {
        if (x < h.width && y < h.height) {
            std::uint8_t* dst = PictureRow(picture, h, y) + x * 4;
            const auto& colour = palette[index];
            dst[0] = colour[0], dst[1] = colour[1], dst[2] = colour[2], dst[3] = colour[3];
        }
        ++x;
    };
    const bool four = h.compression == kRle4;
    while (in.Ok() && y < h.height) {
        const int count = in.U8();
        const int value = in.U8();
        if (!in.Ok())
            break;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 ? value & 15 : value >> 4) : value);
        } else if (value == 0) {
            // Escape 0 ends the line: back to column 0 of the next file row.
            x = 0, ++y;
        } else if (value == 1) {
            // Escape 1 ends the bitmap, even if rows remain.
            return true;
        } else if (value == 2) {
            // Escape 2 moves right and onward in file order by the two following bytes.
            x += in.U8();
            y += in.U8();
        } else {
            // An absolute run of value pixels, padded to an even byte count. For RLE4 with value
            // 5, 3 bytes are used and 4 are taken.
            const int bytes = four ? (value + 1) / 2 : value;
            const auto run = in.Take(static_cast<std::size_t>(bytes + (bytes & 1)));
            if (!in.Ok())
                break;
            for (int i = 0; i < value; ++i)
                put(four ? (i % 2 ? run[i / 2] & 15 : run[i / 2] >> 4) : run[i]);
        }
    }
    if (!in.Ok()) {
        error = "BMP: truncated run-length data";
        return false;
    }
    return true;
}

} // namespace

bool ReadBmp(Bytes bytes, DecodedImage& out, std::string& error, const ImageLimits& limits) {
    ByteReader in(bytes);
    // Only a leading "BM" marks a file header; anything else is read as a bare DIB.
    const bool fileHeader = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    std::uint32_t offset = 0;
    if (fileHeader) {
        // The 4 bytes at offset 10 give where the pixel data starts.
        in.Skip(10);
        offset = in.U32();
    }
    Header h;
    if (!ReadHeader(in, h, error))
        return false;
    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    const bool indexed = h.bits == 1 || h.bits == 4 || h.bits == 8;
    // No compression allows 1, 4, 8, 16, 24 or 32 bits; RLE8 needs 8 and RLE4 needs 4; the two
    // bitfield codes need 16 or 32.
    const bool valid = h.compression == kRgb ? indexed || h.bits == 16 || h.bits == 24 || h.bits == 32
                       : rle                 ? h.bits == (h.compression == kRle8 ? 8 : 4)
                                             : h.bits == 16 || h.bits == 32;
    if (!valid) {
        error = "BMP: unsupported bit depth or compression";
        return false;
    }
    // Checked before the palette is read or any picture is allocated.
    if (!CheckImageSize(h.width, h.height, limits, error))
        return false;
    Palette palette;
    if (!ReadPalette(in, h, palette, error))
        return false;
    // Without a file header, the pixels are taken to start right after the palette.
    if (!fileHeader)
        offset = static_cast<std::uint32_t>(in.Position());
    if (offset > bytes.size()) {
        error = "BMP: pixel data outside the file";
        return false;
    }
    const Bytes pixels = bytes.subspan(offset);
    if (!rle) {
        // Checked before the picture is made, so a lying header costs no memory.
        const std::int64_t stride = (h.width * h.bits + 31) / 32 * 4;
        if (static_cast<std::int64_t>(pixels.size()) < stride * (h.height - 1)) {
            error = "BMP: truncated pixel data";
            return false;
        }
    }
    Image picture = MakeImage(static_cast<int>(h.width), static_cast<int>(h.height));
    // Every alpha byte is set to 255, so pixels that runs skip stay as MakeImage made their
    // colour, but opaque.
    for (std::size_t i = 3; i < picture.data.size(); i += 4)
        picture.data[i] = 255;
    if (!(rle ? ReadRunLength(pixels, h, palette, picture, error)
              : ReadUncompressed(pixels, h, palette, picture, error)))
        return false;
    out.levels.push_back(std::move(picture));
    return true;
}

} // namespace platform::image_detail
