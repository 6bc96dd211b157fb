// Helpers for the sound tests: generated sample data and measurements of
// a loopback device's mix.
#pragma once

#include "platform/audio/sound_device.h"
#include "platform/audio/wave_reader.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace audio_test {

constexpr int kRate = 44100;

inline platform::WaveData Sine(int channels, double seconds, double frequency = 440.0, int rate = kRate) {
    platform::WaveData wave;
    wave.format.formatTag = platform::kWaveFormatPcm;
    wave.format.channels = static_cast<std::uint16_t>(channels);
    wave.format.samplesPerSecond = static_cast<std::uint32_t>(rate);
    wave.format.bitsPerSample = 16;
    wave.format.blockAlign = static_cast<std::uint16_t>(2 * channels);
    wave.format.averageBytesPerSecond = static_cast<std::uint32_t>(rate * 2 * channels);
    const int frames = static_cast<int>(seconds * rate);
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<std::int16_t>(16000.0 * std::sin(2.0 * M_PI * frequency * i / rate));
        for (int c = 0; c < channels; ++c) {
            wave.samples.push_back(static_cast<std::uint8_t>(value & 0xFF));
            wave.samples.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
        }
    }
    return wave;
}

// Root mean square of both channels over the next `seconds` of the mix.
inline double RenderRms(platform::SoundDevice& device, double seconds) {
    std::vector<std::int16_t> mix(static_cast<std::size_t>(seconds * device.GetOutputRate()) * 2);
    if (!device.RenderMix(mix) || mix.empty())
        return -1.0;
    double sum = 0.0;
    for (const std::int16_t s : mix)
        sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(mix.size()));
}

// The mixer moves to a new gain or state over a few milliseconds: measure
// after this much of the mix has passed.
inline void Settle(platform::SoundDevice& device) { RenderRms(device, 0.02); }

// Noise floor: anything below is silence (dither may leave single steps).
constexpr double kSilence = 2.0;

} // namespace audio_test
