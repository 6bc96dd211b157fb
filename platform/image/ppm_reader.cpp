// Portable pixmaps: P6 (binary RGB), P3 (text RGB) and their grey forms P5
// and P2, with any maximum value up to 65535 (two bytes a sample, most
// significant first, above 255).
#include "platform/image/readers.h"

namespace platform::image_detail {

namespace {

// A cursor over a byte span that yields non-negative decimal numbers. It is used once for the
// header and again, over the raster, for text samples.
class Tokens {
public:
    explicit Tokens(Bytes bytes) : bytes_(bytes) {}

    // The next decimal number, skipping blanks and # comments; -1 when
    // there is none or it is too large.
    std::int64_t Number() {
        SkipBlanks();
        std::int64_t value = -1;
        while (pos_ < bytes_.size() && bytes_[pos_] >= '0' && bytes_[pos_] <= '9') {
            // value stays -1 until a digit is seen, so no digits yields -1. The cap at 1000000
            // stops long digit runs before they can overflow.
            value = (value < 0 ? 0 : value) * 10 + (bytes_[pos_++] - '0');
            if (value > 1000000)
                return -1;
        }
        return value;
    }
    std::size_t Position() const { return pos_; }
    // Checked after the header's last number, which must be followed by a blank.
    bool AtBlank() const { return pos_ < bytes_.size() && IsBlank(bytes_[pos_]); }

private:
    static bool IsBlank(std::uint8_t c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    }

    void SkipBlanks() {
        while (pos_ < bytes_.size()) {
            if (IsBlank(bytes_[pos_])) {
                ++pos_;
            } else if (bytes_[pos_] == '#') {
                while (pos_ < bytes_.size() && bytes_[pos_] != '\n')
                    ++pos_;
            } else {
                break;
            }
        }
    }

    Bytes bytes_;
    std::size_t pos_ = 0;
};

} // namespace

bool ReadPpm(Bytes bytes, DecodedImage& out, std::string& error, const ImageLimits& limits) {
    if (bytes.size() < 2) {
        error = "PPM: truncated header";
        return false;
    }
    // DetectImageType has already checked the 'P' and that this kind is one of 2, 3, 5 or 6.
    const char kind = static_cast<char>(bytes[1]);
    const bool binary = kind == '5' || kind == '6';
    const int channels = kind == '3' || kind == '6' ? 3 : 1;
    Tokens tokens(bytes.subspan(2));
    const std::int64_t width = tokens.Number();
    const std::int64_t height = tokens.Number();
    const std::int64_t maxValue = tokens.Number();
    // Missing numbers come back as -1 and fail here. Zero sizes pass this test and are refused by
    // CheckImageSize.
    if (width < 0 || height < 0 || maxValue < 1 || maxValue > 65535 || !tokens.AtBlank()) {
        error = "PPM: bad header";
        return false;
    }
    if (!CheckImageSize(width, height, limits, error))
        return false;

    const std::size_t samples = static_cast<std::size_t>(width * height * channels);
    const int sampleBytes = maxValue > 255 ? 2 : 1;
    // Offsets count from the start of the file: 2 for the magic, then the header length, then, for
    // binary kinds, the single blank after the maximum value.
    Bytes raster = bytes.subspan(2 + tokens.Position() + (binary ? 1 : 0));
    // A text sample takes at least a digit and a blank.
    const std::size_t least = binary ? samples * sampleBytes : samples * 2 - 1;
    // A 2x1 P3 image has 6 samples and needs at least 11 bytes, as in "1 2 3 4 5 6". Binary data
    // needs one or two bytes per sample in full.
    if (raster.size() < least) {
        error = "PPM: truncated pixel data";
        return false;
    }

    Image picture = MakeImage(static_cast<int>(width), static_cast<int>(height));
    Tokens text(raster);
    for (std::size_t i = 0; i < samples; ++i) {
        std::int64_t value;
        if (binary) {
            // Two-byte samples are read most significant byte first.
            value = sampleBytes == 2 ? raster[i * 2] << 8 | raster[i * 2 + 1] : raster[i];
        } else if ((value = text.Number()) < 0) {
            error = "PPM: bad or missing sample";
            return false;
        }
        // Scales to 0..255, rounding to nearest, and clamps samples above maxValue. With maxValue
        // 1023, a sample of 512 gives (130560 + 511)/1023 = 128.
        const auto level =
            static_cast<std::uint8_t>((std::min(value, maxValue) * 255 + maxValue / 2) / maxValue);
        const std::size_t pixel = i / channels;
        if (channels == 3) {
            // Samples arrive as R, G, B in turn, so i % 3 is the channel. Grey samples are copied
            // to all three channels.
            picture.data[pixel * 4 + i % 3] = level;
        } else {
            picture.data[pixel * 4] = picture.data[pixel * 4 + 1] = picture.data[pixel * 4 + 2] = level;
        }
        picture.data[pixel * 4 + 3] = 255;
    }
    out.levels.push_back(std::move(picture));
    return true;
}

} // namespace platform::image_detail
