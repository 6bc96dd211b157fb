// Music and ambient streams are files of the data folder, read as they are:
// any bytes must be refused or decoded without faults, once through and
// looping, and what is decoded must fit what was asked for. A stream that
// opens goes on as the game plays it: MusicStream::Open on a sound device,
// its length, and a looping read through the stream player.
//
// libogg skips a page whose checksum does not match, so blind mutations
// rarely reach the decoder: the mutator below edits whole pages (bodies,
// header fields, granule positions) and seals every page again afterwards.
#include "fuzz/work_folder.h"
#include "platform/audio/music_stream.h"
#include "platform/audio/vorbis_source.h"
#include "tests/support/ogg_pages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>
#include <vector>

// libFuzzer's own mutations; absent from the replay program, which never mutates.
extern "C" __attribute__((weak)) std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size,
                                                              std::size_t maxSize);

namespace {

constexpr const char* kStreamPath = "stream.ogg";
// Enough to pass the end of a small stream and loop back into it.
constexpr std::size_t kMostSamples = 1 << 18;
// Rounds of feeding the player and mixing 4096 frames of the device.
constexpr int kMostRounds = 24;

void DecodeDirectly(bool loop) {
    platform::StreamError error = platform::StreamError::None;
    const auto source = platform::audio_detail::VorbisSource::Open(kStreamPath, loop, error);
    if (!source)
        return;
    if (source->GetChannels() < 1 || source->GetChannels() > 2 || source->GetSampleRate() <= 0)
        std::abort();
    std::vector<std::int16_t> block(4096);
    std::size_t total = 0;
    while (total < kMostSamples && !source->IsEnded()) {
        const std::size_t count = source->Read(block);
        if (count > block.size() || count % static_cast<std::size_t>(source->GetChannels()) != 0)
            std::abort();
        if (count == 0 && !source->IsEnded())
            break;
        total += block.size();
    }
}

platform::SoundDevice& Device() {
    // The loopback device needs no sound system: OpenAL keeps to its null
    // output, as its other outputs would look for a sound server and leave
    // files in the home and temporary folders.
    static const bool quiet = setenv("ALSOFT_DRIVERS", "null", 1) == 0;
    (void)quiet;
    static platform::SoundDevice device;
    static const bool opened = device.OpenLoopback(44100);
    if (!opened)
        std::abort();
    return device;
}

void PlayLooping() {
    platform::StreamError error = platform::StreamError::None;
    const auto stream = platform::MusicStream::Open(Device(), kStreamPath, true, &error);
    if (!stream) {
        if (error == platform::StreamError::None)
            std::abort();
        return;
    }
    // A length that no int of milliseconds holds refuses the stream as
    // damaged; one that opens has a length of zero or more, which the music
    // countdown takes in 64 bits.
    if (stream->GetLengthMs() < 0 || stream->GetChannels() < 1 || stream->GetChannels() > 2 ||
        stream->GetSampleRate() <= 0)
        std::abort();
    stream->Play();
    std::vector<std::int16_t> mix(2 * 4096);
    for (int round = 0; round < kMostRounds && stream->IsPlaying(); ++round) {
        stream->Service();
        Device().RenderMix(mix);
    }
    stream->Stop();
}

// ---- The mutator ----

// Granule positions that lengths and seeks have trouble with.
std::int64_t InterestingGranule(std::minstd_rand& random, std::int64_t old) {
    static constexpr std::int64_t kValues[] = {0,
                                               -1,
                                               1,
                                               INT32_MAX,
                                               std::int64_t{1} << 31,
                                               std::int64_t{1} << 32,
                                               std::int64_t{1} << 40,
                                               std::int64_t{1} << 62,
                                               INT64_MAX,
                                               INT64_MIN};
    switch (random() % 3) {
    case 0:
        return kValues[random() % std::size(kValues)];
    case 1:
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(old) + random() % 9 - 4);
    default:
        return static_cast<std::int64_t>((std::uint64_t{random()} << 32) ^ random());
    }
}

std::size_t MutatePages(std::uint8_t* data, std::size_t size, std::size_t maxSize, std::minstd_rand& random) {
    const std::vector<ogg_pages::Page> pages = ogg_pages::FindPages({data, size});
    if (pages.empty() || random() % 5 == 0)
        return LLVMFuzzerMutate(data, size, maxSize); // anything, pages or not
    const ogg_pages::Page& page = pages[random() % pages.size()];
    const std::span<std::uint8_t> bytes(data, size);
    switch (random() % 4) {
    case 0: { // the body, its length kept so that the page still frames it
        const std::size_t body = page.offset + page.size - page.bodyOffset;
        if (body > 0)
            LLVMFuzzerMutate(data + page.bodyOffset, body, body);
        break;
    }
    case 1:
        ogg_pages::SetGranule(bytes, page, InterestingGranule(random, ogg_pages::GetGranule(bytes, page)));
        break;
    case 2: // flags (continued, first, last page), serial or sequence number
        data[page.offset + 5] = static_cast<std::uint8_t>(random() % 8);
        if (random() % 2)
            data[page.offset + 14 + random() % 8] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        break;
    default: { // one page dropped or doubled, as a damaged copy has them
        if (random() % 2) {
            std::copy(data + page.offset + page.size, data + size, data + page.offset);
            return size - page.size;
        }
        if (size + page.size > maxSize)
            return size;
        std::copy_backward(data + page.offset, data + size, data + size + page.size);
        return size + page.size;
    }
    }
    return size;
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::minstd_rand random(seed);
    const std::size_t mutated = MutatePages(data, size, maxSize, random);
    ogg_pages::SealPages({data, mutated});
    return mutated;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("ogg_stream", EFuzzData::None);
    const CInFuzzFolder in(folder);
    std::FILE* file = std::fopen(kStreamPath, "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    DecodeDirectly(false);
    DecodeDirectly(true);
    PlayLooping();
    return 0;
}
