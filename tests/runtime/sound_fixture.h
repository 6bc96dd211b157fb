// A working folder with an engine and a loopback sound system installed as
// the game's, for the sound, music, ambient and movie tests; plus writers
// of the sample files they play.
#pragma once

#include "platform/audio/music_stream.h"
#include "runtime/media/ambient.h"
#include "runtime/engine.h"
#include "runtime/media/movie_player.h"
#include "runtime/media/music.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/media/sound_system.h"
#include "platform/tests/audio_test_support.h"
#include "tests/runtime/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<CEngine>();
        if (withAudio_) {
            sound = std::make_unique<CSoundSystem>();
            ASSERT_TRUE(sound->InitializeLoopback(audio_test::kRate));
            g_soundSystem = sound.get();
        }
        g_moviePlaying = false;
        g_resyncPending = false;
        g_inputResetPending = false;
    }

    void TearDown() override {
        StopMediaLocked();
        StopMusicStream();
        StopAmbient(*engine);
        PresentMovie();
        SetMovieScreen(nullptr);
        sound.reset();
        engine.reset();
    }

    platform::SoundDevice& Device() { return sound->GetDevice(); }

    // A RIFF WAVE file of 16-bit samples.
    void WriteWave(const std::string& path, const platform::WaveData& wave) const {
        std::string bytes;
        auto put32 = [&bytes](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        auto put16 = [&bytes](std::uint16_t v) {
            bytes.push_back(static_cast<char>(v & 0xFF));
            bytes.push_back(static_cast<char>(v >> 8));
        };
        bytes += "RIFF";
        put32(static_cast<std::uint32_t>(36 + wave.samples.size()));
        bytes += "WAVEfmt ";
        put32(16);
        put16(wave.format.formatTag);
        put16(wave.format.channels);
        put32(wave.format.samplesPerSecond);
        put32(wave.format.averageBytesPerSecond);
        put16(wave.format.blockAlign);
        put16(wave.format.bitsPerSample);
        bytes += "data";
        put32(static_cast<std::uint32_t>(wave.samples.size()));
        bytes.append(wave.samples.begin(), wave.samples.end());
        dir.Write(path, bytes);
    }

    // An Ogg Vorbis tone of the given length.
    void WriteTone(const std::string& path, double seconds) const {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const std::string command =
            "sox -n -r 22050 -c 1 " + path + " synth " + std::to_string(seconds) + " sine 440 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // Mix level over the next `seconds`, feeding the streams as their
    // feeders would in real time.
    double StreamLevel(platform::MusicStream* stream, double seconds) {
        double sum = 0.0;
        const int windows = static_cast<int>(seconds / 0.05);
        for (int i = 0; i < windows; ++i) {
            if (stream)
                stream->Service();
            sum += audio_test::RenderRms(Device(), 0.05);
        }
        return windows > 0 ? sum / windows : 0.0;
    }

    bool withAudio_ = true;
    CSaveFolder dir;
    std::unique_ptr<CEngine> engine;
    std::unique_ptr<CSoundSystem> sound;
};
