// A saved game loaded in a fresh game draws as it did when it was saved,
// on a real window (Mesa's software renderer under the test run's virtual
// display; skipped without one): the sample's levels, and a designer's own
// small tilted level whose structures carry the plain colour line, saved in
// the morning, at noon, in the evening and at night. A level read from a
// saved game once stood with all its lights off but the sun: a daylight
// save came back in the sun's red, a night one dark, and the designer's
// trees, whose colour line the first save writes as the night tint the
// level's start gives them, as dark blue-black blots.
#include "core/entities/entity.h"
#include "core/files/files.h"
#include "core/maths/random.h"
#include "platform/image/image.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/support/loading_picture.h"
#include "tests/support/program_window.h"
#include "tests/world/frame_drawing.h"
#include "tests/world/game_fixture.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = CFrameDrawing::kWidth, kHeight = CFrameDrawing::kHeight;

// The designer's level: a tilted clearing with grass, two trees and a
// stone, lit and in the plain colour (a new entity's, the colour line
// "1 1 1 1 1 1 0 0 0"), a day light and a night light.
void WriteGrove(const std::string& path) {
    CProcess grove;
    for (const auto& [name, value] :
         {std::pair{"angle", "1"}, std::pair{"boundx1", "0"}, std::pair{"boundx2", "1024"},
          std::pair{"boundy1", "-1024"}, std::pair{"boundy2", "0"}, std::pair{"levelname", "The grove"}})
        grove.GetVariable(name)->SetString(value);
    grove.SetLight(0, 0, 0.4f, 0.4f, 0.35f, 0.0f, 2500.0f, 0.0f, 512.0f, -512.0f, -1500.0f);
    grove.SetLight(10, 0, 0.1f, 0.12f, 0.25f, 0.0f, 3000.0f, 0.0f, 512.0f, -512.0f, -2000.0f);
    const struct {
        const char* key;
        const char* renderer;
        float x, y;
    } things[] = {
        {"area00", "data/models/village/ground.rs", 256.0f, -256.0f},
        {"area01", "data/models/village/ground.rs", 768.0f, -256.0f},
        {"area10", "data/models/village/ground.rs", 256.0f, -768.0f},
        {"area11", "data/models/village/ground.rs", 768.0f, -768.0f},
        {"struc_tree0", "data/models/village/tree.rs", 380.0f, -420.0f},
        {"struc_tree1", "data/models/village/tree.rs", 640.0f, -400.0f},
        {"struc_stone0", "data/models/village/stone.rs", 560.0f, -560.0f},
        {"entry0", "", 512.0f, -600.0f},
    };
    for (const auto& thing : things) {
        auto* const entity = new CEntity(&grove);
        if (*thing.renderer)
            entity->SetRenderer(thing.renderer);
        entity->SetLit(true);
        entity->SetPosition(thing.x, thing.y, 0.0f);
        entity->GetVariable("light_showbyday")->SetString("1");
        entity->GetVariable("light_showbynight")->SetString("1");
        grove.AddEntity(thing.key, entity);
    }
    UniqueFile file = OpenFile(path, "w");
    ASSERT_TRUE(file);
    grove.SaveState(file.get());
}

class LoadedLightTest : public GameTest {
protected:
    LoadedLightTest() {
        namespace fs = std::filesystem;
        fs::create_symlink(SourcePath("data/globals.gs"), dir.Path() / "data/globals.gs");
        fs::create_directories(dir.Path() / "data/levels");
        for (const fs::directory_entry& level : fs::directory_iterator(SourcePath("data/levels")))
            fs::create_symlink(level.path(), dir.Path() / "data/levels" / level.path().filename());
    }

    void SetUp() override {
        if (!HasDisplay())
            GTEST_SKIP() << "no DISPLAY";
        // With the shipped settings' shadows: through them the sun tints
        // what it lights.
        ASSERT_TRUE(frames_.Start(*engine, 1));
        WriteGrove("data/levels/grove.ls");
    }

    // Ticks of the program; the loading screen a load puts up goes at once
    // (nothing streams textures in here).
    void Ticks(int count) {
        engine->EndLoadingScreen();
        TakeDownLoadingPicture(*engine);
        for (int i = 0; i < count; ++i)
            engine->UpdateProcesses();
    }

    // A new game or a loaded one, under a loading screen already up: its
    // fade, which keeps the wall clock's pace, is no part of the test.
    void StartGame(const char* level) {
        game.reset();
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        SetGlobal("startlevel_male", level);
        engine->BeginLoadingScreen();
        game->NewGame();
    }
    bool LoadGame(const char* slot) {
        game.reset();
        game = std::make_unique<CGame>();
        engine->BeginLoadingScreen();
        return game->LoadGame(slot);
    }

    platform::Image Draw(CLevel& level) { return frames_.Draw(level); }

private:
    CFrameDrawing frames_;
};

using Colour = std::array<double, 3>;

// The mean colour of the level's part of the frame.
Colour MeanOf(const platform::Image& frame) {
    Colour sum{};
    const int rows = static_cast<int>(kHeight * 0.8359375f);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += frame.data[(static_cast<std::size_t>(y) * frame.width + x) * 4 + c];
    for (double& channel : sum)
        channel /= static_cast<double>(rows) * kWidth;
    return sum;
}

// Where the level's characters stand.
std::vector<std::pair<float, float>> CharacterPlaces(CLevel& level) {
    std::vector<std::pair<float, float>> places;
    for (int i = 0; i < level.GetEntityCount(); ++i)
        if (std::string(level.GetEntityKeyAt(i)).starts_with("npc"))
            places.emplace_back(level.GetEntityAt(i)->GetPositionX(), level.GetEntityAt(i)->GetPositionY());
    return places;
}

// How many pixels of the level's part differ, leaving out those round the
// characters (where they stood in either game, seen through the level's
// camera), whose own steps may differ.
int DifferingPixels(const platform::Image& one, const platform::Image& other, CLevel& level,
                    const std::vector<std::pair<float, float>>& characters) {
    const int rows = static_cast<int>(kHeight * 0.8359375f);
    std::vector<bool> moving(static_cast<std::size_t>(kWidth) * kHeight, false);
    for (const auto& [x, y] : characters) {
        float sx = 0.0f, sy = 0.0f;
        WorldToScreen(level, x, y, 0.0f, sx, sy);
        for (int py = static_cast<int>(sy) - 100; py <= static_cast<int>(sy) + 40; ++py)
            for (int px = static_cast<int>(sx) - 60; px <= static_cast<int>(sx) + 60; ++px)
                if (px >= 0 && py >= 0 && px < kWidth && py < kHeight)
                    moving[static_cast<std::size_t>(py) * kWidth + px] = true;
    }
    int differing = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * kWidth + x;
            for (int c = 0; c < 3; ++c)
                if (!moving[at] && one.data[at * 4 + c] != other.data[at * 4 + c]) {
                    ++differing;
                    break;
                }
        }
    return differing;
}

} // namespace

// A game at each time of day, saved, played on for a moment, then loaded
// in a fresh game and played on for as long: seen from the same camera,
// the level draws the same but for the characters' own steps.
TEST_F(LoadedLightTest, AGameSavedAtEachTimeOfDayLoadsDrawnAsItWas) {
    const struct {
        const char* hour;
        const char* time;
    } hours[] = {{"8", "morning"}, {"12", "noon"}, {"18", "evening"}, {"22", "night"}};
    // What a start gives the things lying about fades into their tint in
    // ten ticks.
    constexpr int kPlayedOn = 12;
    // Both games played on from the same draw of chances.
    constexpr unsigned kSeed = 7;
    for (const char* name : {"village", "meadow", "hollow", "grove"}) {
        StartGame(name);
        for (const auto& hour : hours) {
            SCOPED_TRACE(std::string(name) + " in the " + hour.time);
            // The clock set on: day or night follows at once.
            SetGlobal("time_hour", hour.hour);
            SetGlobal("time_minute", "0");
            Ticks(kPlayedOn);
            engine->ClearPendingMovie();
            ASSERT_TRUE(game->SaveGame("quicksave", std::nullopt));
            SeedRandom(kSeed);
            Ticks(kPlayedOn);
            CLevel& playing = *Level();
            const platform::Image saved = Draw(playing);
            const float cameraX = playing.GetPositionX(), cameraY = playing.GetPositionY(),
                        cameraZ = playing.GetPositionZ();
            std::vector<std::pair<float, float>> characters = CharacterPlaces(playing);

            ASSERT_TRUE(LoadGame("quicksave"));
            SeedRandom(kSeed);
            Ticks(kPlayedOn);
            CLevel& loaded = *Level();
            ASSERT_NE(&loaded, &playing);
            loaded.SetPosition(cameraX, cameraY, cameraZ);
            const platform::Image seen = Draw(loaded);
            for (const auto& place : CharacterPlaces(loaded))
                characters.push_back(place);

            const Colour before = MeanOf(saved), after = MeanOf(seen);
            const int differing = DifferingPixels(saved, seen, loaded, characters);
            std::printf(
                "%s at %s:00: saved (%.0f, %.0f, %.0f), loaded (%.0f, %.0f, %.0f), %d pixels differ\n", name,
                hour.hour, before[0], before[1], before[2], after[0], after[1], after[2], differing);
            EXPECT_EQ(differing, 0);
        }
    }
}
