// The pages of an Ogg file, for tests and fuzz targets that edit a stream
// and must keep it readable: a page whose checksum does not match is
// skipped by the decoder, so every edit is followed by SealOggPages.
//
// A page: "OggS", version, flags, granule position (64-bit, little-endian)
// at byte 6, serial number, sequence number, checksum at byte 22, the
// segment count at byte 26, the segment table, then the body.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace ogg_pages {

constexpr std::size_t kHeaderSize = 27;
constexpr std::size_t kGranuleAt = 6;
constexpr std::size_t kChecksumAt = 22;
constexpr std::size_t kSegmentCountAt = 26;

struct Page {
    std::size_t offset = 0;
    std::size_t size = 0; // header, segment table and body
    std::size_t bodyOffset = 0;
};

// Ogg's checksum: CRC-32 with the polynomial 0x04C11DB7, not reflected,
// starting from 0, over the page with its checksum field zeroed.
inline std::uint32_t Checksum(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (const std::uint8_t byte : bytes)
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    return crc;
}

// The whole pages in the bytes, in order. Bytes between pages (damage,
// or an edit that broke a page's length) are passed over up to the next
// capture pattern.
inline std::vector<Page> FindPages(std::span<const std::uint8_t> bytes) {
    std::vector<Page> pages;
    std::size_t at = 0;
    while (at + kHeaderSize <= bytes.size()) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const std::size_t segments = bytes[at + kSegmentCountAt];
        std::size_t size = kHeaderSize + segments;
        if (at + size > bytes.size()) {
            ++at;
            continue;
        }
        for (std::size_t i = 0; i < segments; ++i)
            size += bytes[at + kHeaderSize + i];
        if (at + size > bytes.size()) {
            ++at;
            continue;
        }
        pages.push_back({at, size, at + kHeaderSize + segments});
        at += size;
    }
    return pages;
}

// Writes the right checksum into every page.
inline void SealPages(std::span<std::uint8_t> bytes) {
    for (const Page& page : FindPages(bytes)) {
        std::uint8_t* const field = bytes.data() + page.offset + kChecksumAt;
        std::memset(field, 0, 4);
        const std::uint32_t crc = Checksum(bytes.subspan(page.offset, page.size));
        for (int i = 0; i < 4; ++i)
            field[i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
}

inline std::int64_t GetGranule(std::span<const std::uint8_t> bytes, const Page& page) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[page.offset + kGranuleAt + static_cast<std::size_t>(i)];
    return static_cast<std::int64_t>(value);
}

// Sets a page's granule position (the sample frame count at its end); the
// caller seals the pages afterwards.
inline void SetGranule(std::span<std::uint8_t> bytes, const Page& page, std::int64_t granule) {
    const auto value = static_cast<std::uint64_t>(granule);
    for (int i = 0; i < 8; ++i)
        bytes[page.offset + kGranuleAt + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace ogg_pages
