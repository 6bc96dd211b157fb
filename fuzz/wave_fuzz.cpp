// WAVE files come from the data folder and are read as they are: any bytes
// must be refused or read without faults, and what is accepted must be
// playable sample data within what the file held.
#include "platform/audio/wave_reader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::WaveData wave;
    const platform::WaveError error = platform::ReadWaveMemory({data, size}, wave);
    if (error == platform::WaveError::None) {
        if (!wave.format.IsPlayablePcm() || wave.samples.size() % wave.format.blockAlign != 0)
            std::abort();
    }
    if (wave.samples.size() > size)
        std::abort();
    return 0;
}
