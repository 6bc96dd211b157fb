// A new game of the sample's globals on a small level of its own, headless, for the screens that
// show and change the player's things: the globals and the level "game"
// are real, the player's services are installed, text is placed on a
// 1024 x 768 screen and input comes from a queued device.
#pragma once

#include "platform/input_device.h"
#include "runtime/graphics/world_to_screen.h"
#include "runtime/screens/text_process.h"
#include "core/files/files.h"
#include "tests/world/game_fixture.h"

#include <filesystem>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

class CharacterScreenTest : public GameTest {
protected:
    CharacterScreenTest() {
        // The sample game's starting globals (its items, texts and the
        // player's art), starting on a small level of the test's own.
        std::string sample;
        EXPECT_TRUE(ReadTextFile(SourcePath("data/globals.gs"), sample));
        VariableValues globals;
        const std::regex line(R"re(^\s*(\S+)\s+"([^"]*)"\s*$)re");
        std::istringstream lines(sample);
        for (std::string text; std::getline(lines, text);)
            if (std::smatch match; std::regex_match(text, match, line)) {
                globals[match[1]] = match[2];
                if (const std::string name = match[1]; name.starts_with("item_name_"))
                    sampleItems_.push_back(name.substr(10));
            }
        globals["startlevel_male"] = "forest";
        WriteGlobals(globals);
        WriteLevel("data/levels/forest.ls", {{"marker", "forest"}});
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        engine->EndLoadingScreen();
        CTextProcess::SetWorldToScreen(
            [](CProcess& process, float x, float y, float z, float& screenX, float& screenY) {
                WorldToScreen(process, x, y, z, screenX, screenY);
            });
        engine->GetSettings().SetScreenSize(1024, 768);
        engine->GetInput().SetInputDevice(&device);
        engine->GetInput().AddMouseHold();
        engine->GetInput().PollInput();
    }
    // The items' pictures: the repository's own, and for each item of the
    // sample or named here that has none (and for the empty slot) the apple's picture under
    // its name, so that no screen stops to ask for a missing file.
    void ProvideItemArt(std::initializer_list<const char*> names) {
        namespace fs = std::filesystem;
        const fs::path items = dir.Path() / "data" / "items";
        const fs::path source = SourcePath("data/items");
        fs::remove(items);
        fs::create_directories(items);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
            const fs::path relative = fs::relative(entry.path(), source);
            if (entry.is_directory())
                fs::create_directories(items / relative);
            else
                fs::create_symlink(entry.path(), items / relative);
        }
        std::string apple;
        ASSERT_TRUE(ReadTextFile(SourcePath("data/items/examine/apple.rs"), apple));
        const auto provide = [&](const std::string& relative) {
            if (!fs::exists(items / relative))
                dir.Write("data/items/" + relative, apple);
        };
        provide("empty.rs");
        std::vector<std::string> all(names.begin(), names.end());
        all.insert(all.end(), sampleItems_.begin(), sampleItems_.end());
        all.push_back("money_pouch");
        for (const std::string& name : all)
            for (const char* kind : {"icon/", "examine/", "world/"})
                provide(kind + name + ".rs");
    }

    ~CharacterScreenTest() override { CTextProcess::SetWorldToScreen(nullptr); }

    void SetGlobals(const VariableValues& values) {
        for (const auto& [name, value] : values)
            SetGlobal(name, value);
    }
    int Int(const std::string& name) { return game->GetVariable(name)->GetInt(); }
    CProcess& Bar() { return *engine->FindProcess("menubuttons"); }
    int Printed(CTextProcess* text) { return text->GetPrintedCount(); }

    platform::QueuedInputDevice device;

private:
    std::vector<std::string> sampleItems_;
};
