// A bounds-checked cursor over the bytes of an image file. Every read past
// the end fails (and keeps failing) instead of reading out of range, so a
// reader checks `Ok()` once after a group of reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace platform::image_detail {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool Ok() const { return ok_; }
    std::size_t Position() const { return pos_; }
    std::size_t Size() const { return bytes_.size(); }
    std::size_t Remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }

    bool Seek(std::size_t pos) {
        if (pos > bytes_.size())
            ok_ = false;
        else
            pos_ = pos;
        return ok_;
    }
    bool Skip(std::size_t count) { return count <= Remaining() ? Seek(pos_ + count) : (ok_ = false); }

    std::uint8_t U8() {
        if (!ok_ || pos_ >= bytes_.size()) {
            ok_ = false;
            return 0;
        }
        return bytes_[pos_++];
    }
    std::uint16_t U16() {
        const std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | U8() << 8);
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | static_cast<std::uint32_t>(U16()) << 16;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    // A view of the next `count` bytes, or an empty span (and failure) when
    // the file is shorter.
    std::span<const std::uint8_t> Take(std::size_t count) {
        if (count > Remaining()) {
            ok_ = false;
            return {};
        }
        const auto view = bytes_.subspan(pos_, count);
        pos_ += count;
        return view;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace platform::image_detail
