// WAVE files come from the data folder and are read as they are: any bytes
// must be refused or read without faults, and what is accepted must be
// playable sample data within what the file held. A file is read at its
// offsets, its header first: it must read exactly as the same bytes in
// memory do.
#include "platform/audio/wave_reader.h"

#include "fuzz/work_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool SameWave(const platform::WaveData& a, const platform::WaveData& b) {
    const platform::WaveFormat& x = a.format;
    const platform::WaveFormat& y = b.format;
    return x.formatTag == y.formatTag && x.channels == y.channels &&
           x.samplesPerSecond == y.samplesPerSecond && x.averageBytesPerSecond == y.averageBytesPerSecond &&
           x.blockAlign == y.blockAlign && x.bitsPerSample == y.bitsPerSample && x.extra == y.extra &&
           a.samples == b.samples;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::WaveData wave;
    const platform::WaveError error = platform::ReadWaveMemory({data, size}, wave);
    if (error == platform::WaveError::None) {
        if (!wave.format.IsPlayablePcm() || wave.samples.size() % wave.format.blockAlign != 0)
            std::abort();
    }
    if (wave.samples.size() > size)
        std::abort();

    static const CFuzzFolder folder("wave", EFuzzData::None);
    const CInFuzzFolder in(folder);
    if (std::FILE* file = std::fopen("input.wav", "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    platform::WaveData fromFile;
    if (platform::ReadWaveFile("input.wav", fromFile) != error || !SameWave(fromFile, wave))
        std::abort();
    return 0;
}
