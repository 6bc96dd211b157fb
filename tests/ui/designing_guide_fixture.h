// The designers' guide, DESIGNING.md, as a new designer reads it: its
// examples taken out of the guide itself, and a game's folder holding the
// sample data with the guide's files written into it, where a new game
// starts in the guide's glade under the real HUD.
#pragma once

#include "characters/character_interaction.h"
#include "core/entities/entity.h"
#include "core/files/files.h"
#include "core/services.h"
#include "core/resources/renderer.h"
#include "core/resources/texture.h"
#include "core/script/script_context.h"
#include "core/script/script_file.h"
#include "core/variables/variable.h"
#include "platform/input_device.h"
#include "runtime/console/console_commands.h"
#include "runtime/graphics/world_to_screen.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "runtime/screens/loading_process.h"
#include "runtime/screens/text_process.h"
#include "runtime/shell/shell_flags.h"
#include "tests/support/level_triggers.h"
#include "tests/support/loading_picture.h"
#include "tests/support/shipped_data.h"
#include "tests/support/test_host.h"
#include "tests/world/game_fixture.h"
#include "ui/game/hud/game_ui.h"
#include "ui/game/menu_buttons.h"
#include "ui/game/screens/examine_screen.h"
#include "world/builtins/builtin_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace designing_guide {

namespace fs = std::filesystem;

// One example of the guide: the tag of its fence (file, part, add,
// console, log), the path the tag names, and its lines.
struct SExample {
    std::string tag;
    std::string path;
    std::string text;
    int line = 0; // of the guide, where the fence opens
};

inline std::vector<SExample> ReadExamples(const std::string& guide) {
    std::vector<SExample> examples;
    std::istringstream lines(guide);
    std::string line;
    int number = 0;
    SExample* open = nullptr;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.starts_with("```")) {
            if (open)
                open->text += line + "\n";
            continue;
        }
        if (open) {
            open = nullptr;
            continue;
        }
        SExample example;
        std::istringstream info(line.substr(3));
        info >> example.tag >> example.path;
        example.line = number;
        examples.push_back(example);
        open = &examples.back();
    }
    EXPECT_EQ(open, nullptr) << "a fence of the guide is not closed";
    return examples;
}

inline const std::vector<SExample>& Examples() {
    static const std::vector<SExample> examples = ReadExamples(ReadSourceFile("DESIGNING.md"));
    return examples;
}

inline std::vector<SExample> ExamplesTagged(const std::string& tag) {
    std::vector<SExample> found;
    for (const SExample& example : Examples())
        if (example.tag == tag)
            found.push_back(example);
    return found;
}

// The lines of the log example that follows the console example holding
// the given line: what the guide says those console lines write.
inline std::vector<std::string> LoggedAfter(const std::string& consoleLine) {
    const std::vector<SExample>& examples = Examples();
    for (std::size_t i = 0; i + 1 < examples.size(); ++i) {
        if (examples[i].tag != "console" || examples[i + 1].tag != "log")
            continue;
        std::istringstream lines(examples[i].text);
        for (std::string line; std::getline(lines, line);)
            if (line == consoleLine) {
                std::vector<std::string> logged;
                std::istringstream said(examples[i + 1].text);
                for (std::string one; std::getline(said, one);)
                    if (!one.empty())
                        logged.push_back(one);
                return logged;
            }
    }
    return {};
}

// The lines of the console example that holds the given line, in order.
inline std::vector<std::string> ConsoleLinesWith(const std::string& consoleLine) {
    for (const SExample& example : ExamplesTagged("console")) {
        std::vector<std::string> lines;
        std::istringstream in(example.text);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(line);
        if (std::find(lines.begin(), lines.end(), consoleLine) != lines.end())
            return lines;
    }
    return {};
}

// The guide's whole files by their paths.
inline std::map<std::string, std::string> GuideFiles() {
    std::map<std::string, std::string> files;
    for (const SExample& example : ExamplesTagged("file"))
        files[example.path] = example.text;
    return files;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The keys of a level file's entities: the lines after its level's block
// that hold a name alone.
inline std::vector<std::string> FileKeys(const std::string& level) {
    std::vector<std::string> keys;
    for (const std::string& line : Lines(level.substr(level.find("\n{", level.find("\n}")))))
        if (std::islower(static_cast<unsigned char>(line[0])) &&
            std::all_of(line.begin(), line.end(),
                        [](unsigned char c) { return std::islower(c) || std::isdigit(c) || c == '_'; }))
            keys.push_back(line);
    return keys;
}

// How far the point lies from the rectangle.
inline float DistanceTo(const SLevelTrigger& rect, float x, float y) {
    const float dx = std::max({rect.x1 - x, 0.0f, x - rect.x2});
    const float dy = std::max({rect.y1 - y, 0.0f, y - rect.y2});
    return std::hypot(dx, dy);
}

// What a script of the examples meets when it is run alone: every name is
// a local of the run, and a call of one of the game's built-ins, by its
// exact name, answers "1", so that what stands behind an if on one is run
// too. A name the game has no built-in for stops the run, as in the game.
class CBuiltinNamesOnly : public CScriptLocalContext {
public:
    bool CallBuiltin(CScript&, std::string_view name, int, CVariable* const*, CVariable& result) override {
        for (int i = 0; i < GetBuiltinCount(); ++i)
            if (GetBuiltinName(i) == name) {
                result.SetString("1");
                return true;
            }
        return false;
    }
};

// The script texts of the examples by where they stand: each script file
// whole, and each part of a cutscene (its animation's name).
inline std::vector<std::pair<std::string, std::string>> ExampleScripts() {
    std::vector<std::pair<std::string, std::string>> scripts;
    for (const auto& [path, text] : GuideFiles()) {
        if (path.ends_with(".ai")) {
            std::string script;
            EXPECT_TRUE(LoadScriptFile(path, script)) << path;
            scripts.emplace_back(path, script);
        } else if (path.ends_with(".cs")) {
            const CRenderer cutscene(path);
            const std::vector<CRendererAnimation>& parts = cutscene.GetAnimationTable();
            for (std::size_t part = 0; part < parts.size(); ++part)
                if (parts[part].hasName)
                    scripts.emplace_back(path + " part " + std::to_string(part), parts[part].name);
        }
    }
    return scripts;
}

// A game folder holding the sample data with the guide's files written
// into it (the folders they go into made real, their other files linked),
// the shipped files the guide adds to extended, and a new game that starts
// where the guide's lines say, under the real HUD with input from a queued
// device.
class DesigningGuideTest : public GameTest {
protected:
    DesigningGuideTest() {
        host = std::make_unique<CTestHost>();
        fs::create_directories(dir.Path() / "data/levels");
        for (const auto& [path, text] : GuideFiles()) {
            OpenUp(fs::path(path).parent_path());
            dir.Write(path, text);
        }
        // The lines each shipped file is given, inside its last braces.
        std::map<std::string, std::string> added;
        for (const SExample& add : ExamplesTagged("add")) {
            if (!added.count(add.path)) {
                EXPECT_TRUE(IsShipped(add.path)) << "line " << add.line << ": " << add.path;
                added[add.path] = ReadSourceFile(add.path);
            }
            std::string& text = added[add.path];
            text.insert(text.rfind('}'), add.text);
        }
        for (const auto& [path, text] : added) {
            OpenUp(fs::path(path).parent_path());
            dir.Write(path, text);
        }
    }
    ~DesigningGuideTest() override {
        CTextProcess::SetWorldToScreen(nullptr);
        game.reset();
        host.reset();
    }

    // Makes each folder of the path below the game's folder a real one,
    // its entries linked to the sample's, so that the guide's files are
    // written beside them and never into the repository.
    void OpenUp(const fs::path& folder) {
        fs::path at = dir.Path();
        for (const fs::path& part : folder) {
            at /= part;
            if (fs::is_symlink(at)) {
                const fs::path target = fs::read_symlink(at);
                fs::remove(at);
                fs::create_directory(at);
                for (const fs::directory_entry& entry : fs::directory_iterator(target))
                    fs::create_symlink(entry.path(), at / entry.path().filename());
            } else if (!fs::exists(at)) {
                fs::create_directory(at);
            }
        }
    }

    void StartNewGame() {
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        engine->EndLoadingScreen();
        TakeDownLoadingPicture(*engine);
        CTextProcess::SetWorldToScreen(
            [](CProcess& process, float x, float y, float z, float& screenX, float& screenY) {
                WorldToScreen(process, x, y, z, screenX, screenY);
            });
        engine->GetSettings().SetScreenSize(1024, 768);
        engine->GetInput().SetInputDevice(&device);
        engine->GetInput().AddMouseHold();
        engine->GetInput().PollInput();
        engine->AddProcess("examine", new CExamineScreen);
        engine->AddProcess("menubuttons", new CMenuButtons);
        engine->AddProcess("ui", new CGameUi);
    }

    // A tick of the program. Nothing streams textures in here: once a level
    // stands, its loading screen ends at once, as a stream that had read
    // every picture would end it; while a change is still to come, the
    // loading screen of a change from a tilted level comes up (the change
    // happens under it).
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            if (Global("nextlevel").empty()) {
                if (engine->IsLoadingScreenOn()) {
                    engine->GetLoadingScreen()->GetVariable("loadtexturesflag")->SetBool(false);
                    engine->EndLoadingScreen();
                }
                TakeDownLoadingPicture(*engine);
            }
            engine->GetInput().PollInput();
            engine->UpdateProcesses();
        }
    }
    bool TickUntil(int most, const std::function<bool()>& done) {
        for (int i = 0; i < most; ++i) {
            if (done())
                return true;
            Tick();
        }
        return done();
    }
    void Press(int action) {
        const int code = engine->GetInput().GetKeyBinding(action);
        ASSERT_GE(code, kKeyCodeFirstScanCode);
        device.PushKey(code - kKeyCodeFirstScanCode, true);
        Tick();
        device.PushKey(code - kKeyCodeFirstScanCode, false);
        Tick();
    }

    CEntity& Player() { return *Level()->FindPlayer(); }
    CEntity* Entity(const std::string& key) { return Level()->FindEntity(key); }
    // He stands there, still.
    void PutPlayerAt(float x, float y) {
        CEntity& player = Player();
        player.SetPosition(x, y, 0.0f);
        player.MoveTo(x, y, 0.0f, 1.0f, 0.0f);
        player.Update(false);
    }
    int Held(const std::string& item) {
        int count = 0;
        for (int slot = 0; slot < CLevel::kInventorySlots; ++slot)
            if (Global("inventory_item" + std::to_string(slot)) == item)
                count += std::stoi("0" + Global("inventory_count" + std::to_string(slot)));
        return count;
    }
    std::string CutsceneLine(int i) {
        CEntity* const cutscene = Entity("cutscene");
        return cutscene ? cutscene->GetVariable("line" + std::to_string(i))->GetString() : "<no cutscene>";
    }
    // Stands by the hermit and talks to him: his first line, once shown.
    std::string StartTalkWithTheHermit() {
        CEntity* const hermit = Entity("npc_hermit");
        if (!hermit)
            return "<no hermit>";
        PutPlayerAt(hermit->GetPositionX() + 80.0f, hermit->GetPositionY() - 40.0f);
        Tick();
        InteractWithCharacter(*Level(), Player(), *hermit, CLevel::kClickUse);
        TickUntil(30, [&] { return !CutsceneLine(0).empty(); });
        return CutsceneLine(0);
    }
    // Waits for his choice, takes the answer of that number (from 1) and
    // gives his reply, then waits for the talk to end.
    std::string AnswerTheHermit(int number) {
        EXPECT_TRUE(TickUntil(400, [&] { return CutsceneLine(1) == "Is there anything here for me?"; }))
            << CutsceneLine(0);
        Press(kActionSlot1 + number - 1);
        TickUntil(30, [&] { return CutsceneLine(1).empty(); });
        const std::string reply = CutsceneLine(0);
        EXPECT_TRUE(TickUntil(400, [&] { return Entity("cutscene") == nullptr; })) << reply;
        return reply;
    }

    // The log's lines that tell of something that went wrong.
    std::vector<std::string> ErrorLines(const std::set<std::string>& expected) {
        std::vector<std::string> errors;
        for (const std::string& line : Lines(host->log))
            if (!expected.count(line) &&
                (line.find("rror") != std::string::npos || line.find("ailure") != std::string::npos ||
                 line.find("Refused") != std::string::npos || line.find("missing") != std::string::npos ||
                 line.find("invalid") != std::string::npos || line.find("not present") != std::string::npos ||
                 line.find("cannot") != std::string::npos || line.find("not a valid") != std::string::npos))
                errors.push_back(line);
        return errors;
    }

    // Out of the level by its way to `to`, the level standing and he having
    // stood in it a while.
    bool TakeTheWayTo(const std::string& to) {
        const std::vector<SLevelTrigger> out = LevelTriggers(*Level(), to, "changelevel");
        if (out.size() != 1)
            return false;
        PutPlayerAt(out[0].MiddleX(), out[0].MiddleY());
        if (!TickUntil(200, [&] { return Global("currentlevel") == to && Level(); }))
            return false;
        Tick(60);
        return true;
    }
    // A script's text run on the level, as a trigger's one-line script runs.
    bool RunOnLevel(const std::string& text) { return Level()->RunScriptText("guide test", text); }

    // Holds the key of an action down for so many ticks, then lets it go.
    void Hold(int action, int ticks) {
        const int code = engine->GetInput().GetKeyBinding(action);
        ASSERT_GE(code, kKeyCodeFirstScanCode);
        device.PushKey(code - kKeyCodeFirstScanCode, true);
        Tick(ticks);
        device.PushKey(code - kKeyCodeFirstScanCode, false);
        Tick();
    }
    CGameUi& Hud() { return dynamic_cast<CGameUi&>(*engine->FindProcess("ui")); }
    int Money() { return std::stoi("0" + Global("money")); }
    // The log's text from the given length on.
    std::string LoggedSince(std::size_t from) { return host->log.substr(std::min(from, host->log.size())); }

    std::unique_ptr<CTestHost> host;
    platform::QueuedInputDevice device;
};

} // namespace designing_guide
