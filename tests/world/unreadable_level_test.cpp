// A designer's first mistakes in the sample game: a new level "grove" whose
// file lacks one line of an entity, reached through the village's east
// gate (the village is seen at an angle, so the loading screen comes up
// first). The change is refused: the loading screen goes away, the game
// goes on in the village with a line on the screen, the log names the line
// and the entity where the file stopped fitting, and the gate is not tried
// again on every tick while he stands in it. Once fed a typo instead (a
// renderer, a picture, a script's file or an item that is not there), the
// log says who named the missing file.
#include "core/files/file_namers.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/texture_cache.h"
#include "runtime/screens/loading_process.h"
#include "tests/support/loading_picture.h"
#include "tests/support/test_host.h"
#include "tests/world/game_fixture.h"
#include "world/triggers/trigger_cells.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

std::string ReadShipped(const char* relative) {
    std::ifstream in(SourcePath(relative), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The line number (from 1) of the first line that is exactly `line` after
// the line that is exactly `after`.
int LineAfter(const std::string& text, const std::string& after, const std::string& line) {
    std::istringstream lines(text);
    std::string read;
    int number = 0;
    bool seen = false;
    while (std::getline(lines, read)) {
        ++number;
        seen = seen || read == after;
        if (seen && read == line)
            return number;
    }
    return 0;
}

// The text without its line `number` (from 1).
std::string WithoutLine(const std::string& text, int number) {
    std::istringstream lines(text);
    std::string read, kept;
    for (int n = 1; std::getline(lines, read); ++n)
        if (n != number)
            kept += read + "\n";
    return kept;
}

class UnreadableLevel : public GameTest {
protected:
    UnreadableLevel() {
        fs::create_symlink(SourcePath("data/globals.gs"), dir.Path() / "data/globals.gs");
        fs::create_directories(dir.Path() / "data/levels");
        for (const char* level : {"meadow.ls", "hollow.ls"})
            fs::create_symlink(SourcePath(std::string("data/levels/") + level),
                               dir.Path() / "data/levels" / level);
    }

    // The village with its east gate leading to the grove.
    void WriteVillageLeadingToTheGrove() {
        const std::string village = ReadShipped("data/levels/village.ls");
        const std::string gate = "trigger_2_3_0_description \"meadow\"";
        ASSERT_NE(village.find(gate), std::string::npos);
        std::string changed = village;
        changed.replace(changed.find(gate), gate.size(), "trigger_2_3_0_description \"grove\"");
        dir.Write("data/levels/village.ls", changed);
    }

    void StartInTheVillage() {
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        ASSERT_NE(Level(), nullptr);
        // Without a streaming thread the new game's preload would never end:
        // it is over.
        engine->EndLoadingScreen();
        engine->FindProcess("loading")->GetVariable("loadtexturesflag")->SetBool(false);
        TakeDownLoadingPicture(*engine);
        Ticks(40);
    }

    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            engine->UpdateProcesses();
    }

    // Puts the player in the middle of the village's east gate.
    void StandInTheGate() {
        CLevel* const level = Level();
        const CTriggerRef gate{2, 3, 0};
        const auto at = [&](const char* name) { return level->GetVariable(gate.Name(name))->GetFloat(); };
        level->FindPlayer()->SetPosition((at("x1") + at("x2")) / 2.0f, (at("y1") + at("y2")) / 2.0f, 0.0f);
    }

    bool LoadingPictureShows() {
        auto* const loading = dynamic_cast<CLoadingProcess*>(engine->FindProcess("loading"));
        return engine->IsLoadingScreenOn() || (loading && loading->IsVisible());
    }
};

// The grove's file lacks the line of the poacher's collision group: his
// variable block's brace is read where a number should stand.
TEST_F(UnreadableLevel, AGateToALevelOneLineShortLeavesTheLoadingScreenForTheVillageWithALine) {
    const std::string meadow = ReadShipped("data/levels/meadow.ls");
    const int missing = LineAfter(meadow, "npc_poacher0", "1 0");
    ASSERT_GT(missing, 0);
    const std::string grove = WithoutLine(meadow, missing);
    dir.Write("data/levels/grove.ls", grove);
    // Where the brace now stands, which the reader took for a number.
    const int brace = LineAfter(grove, "npc_poacher0", "{");
    WriteVillageLeadingToTheGrove();
    StartInTheVillage();
    CLevel* const village = Level();
    StandInTheGate();
    // The fade, the loading screen, the refusal, and the loading screen
    // gone again within a few seconds.
    const auto refused = [&] {
        bool shown = false;
        for (int tick = 0; tick < 300 && !(shown && !LoadingPictureShows()); ++tick) {
            Ticks(1);
            shown = shown || engine->IsLoadingScreenOn();
        }
        EXPECT_TRUE(shown) << "the gate brought up no loading screen";
        EXPECT_FALSE(LoadingPictureShows()) << "the loading screen stays";
        ASSERT_EQ(Level(), village);
        EXPECT_EQ(Global("currentlevel"), "village");
        EXPECT_EQ(Global("nextlevel"), "");
        EXPECT_FALSE(village->GetVariable("pauseplayer")->IsTrue());
        // The line on the screen.
        EXPECT_EQ(Global("smpl_message_text"), Global("msg_levelrefused"));
        EXPECT_GT(game->GetVariable("smpl_message_delay")->GetInt(), 0);
    };
    refused();
    EXPECT_FALSE(Global("msg_levelrefused").empty());
    // The log's line.
    const std::string expected = "Error: level grove could not be read: data/levels/grove.ls is cut short or "
                                 "damaged at line " +
                                 std::to_string(brace) + ", in entity npc_poacher0\n";
    EXPECT_NE(dir.Log().find(expected), std::string::npos) << dir.Log();

    // Still in the gate, he is not refused again and again: the picture
    // stays in sight.
    for (int tick = 0; tick < 300; ++tick) {
        Ticks(1);
        ASSERT_FALSE(LoadingPictureShows()) << "refused again after " << tick << " ticks in the gate";
        ASSERT_EQ(Global("nextlevel"), "");
    }
    EXPECT_EQ(Level(), village);

    // Out of the gate and in again, it is tried again (the designer may
    // have mended the file meanwhile), also where he steps out into a
    // trigger that runs a script in every tick he stands in it: once the
    // way was forgotten only where no trigger acted, and was refused again
    // without a try.
    CEntity* const player = village->FindPlayer();
    const float outX = player->GetPositionX() - 300.0f, outY = player->GetPositionY();
    const CTriggerCell cell = TriggerCellOf(outX, outY);
    CVariable& triggers = *village->GetVariable(TriggerCountName(cell.row, cell.column));
    const CTriggerRef script{cell.row, cell.column, triggers.GetInt()};
    triggers.SetInt(triggers.GetInt() + 1);
    for (const auto& [field, value] : {std::pair{"enabled", "1"}, std::pair{"type", "startscript"},
                                       std::pair{"description", "guard_leave"}})
        village->GetVariable(script.Name(field))->SetString(value);
    for (const auto& [field, value] : {std::pair{"x1", outX - 40.0f}, std::pair{"y1", outY - 40.0f},
                                       std::pair{"x2", outX + 40.0f}, std::pair{"y2", outY + 40.0f}})
        village->GetVariable(script.Name(field))->SetFloat(value);
    player->SetPosition(outX, outY, 0.0f);
    Ticks(5);
    game->GetVariable("smpl_message_delay")->SetInt(0);
    StandInTheGate();
    refused();
    EXPECT_FALSE(engine->IsQuitting());
}

// A level cut short before its entities, or after its last one: the line
// is named, no entity.
TEST_F(UnreadableLevel, TheLogNamesTheLineWhereALevelStopsOutsideItsEntities) {
    const std::string meadow = ReadShipped("data/levels/meadow.ls");
    struct SCase {
        const char* name;
        std::string text;
        std::string where;
    };
    const std::size_t lightsEnd = meadow.find("\n", meadow.find("\n") + 1);
    const SCase cases[] = {
        {"a light cut off", meadow.substr(0, lightsEnd + 1) + "0 0 1\n", " at line 4\n"},
        {"no closing brace", meadow.substr(0, meadow.rfind('}')), ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("data/levels/grove.ls", c.text);
        std::string reason;
        // One game at a time, as in the program: a game made while another
        // lives would hand the script scopes back to the one gone.
        game.reset();
        game = std::make_unique<CGame>();
        EXPECT_FALSE(game->CheckLevelReads("grove", reason));
        if (!c.where.empty())
            EXPECT_EQ(reason + "\n", "data/levels/grove.ls is cut short or damaged" + c.where);
        else
            EXPECT_TRUE(std::regex_match(reason, std::regex("data/levels/grove\\.ls is cut short or damaged "
                                                            "at line [0-9]+")))
                << reason;
    }
}

// Each who names a file tells the prompt's log line who it is: the test
// host keeps what the namers alive said at each missing file.
class NamedMissingFiles : public GameTest {
protected:
    NamedMissingFiles() {
        host = std::make_unique<CTestHost>();
        fs::create_symlink(SourcePath("data/globals.gs"), dir.Path() / "data/globals.gs");
        fs::create_directories(dir.Path() / "data/levels");
    }
    ~NamedMissingFiles() override {
        game.reset();
        host.reset();
    }
    // Cancel on the prompt ends the game; here it only lets the test go on.
    void GoOn() { host->quitting = false; }
    // Who named the missing file, as the log would say it.
    std::string NamedBy(const std::string& path) {
        for (std::size_t i = 0; i < host->fileErrors.size(); ++i)
            if (host->fileErrors[i] == path)
                return host->fileNamers[i];
        return "<not reported>";
    }
    std::unique_ptr<CTestHost> host;
};

TEST_F(NamedMissingFiles, ARendererOrItemOrScriptsFileThatIsMissingIsLoggedWithWhoNamedIt) {
    dir.Write("data/grove/stump.rs", ReadShipped("data/models/sign.rs"));
    WriteLevel("data/levels/grove.ls", {}, {{"struc_oak", {}}, {"obj_board", {{"is_interactive", "1"}}}});
    // The entities' renderers, as a designer writes them by hand.
    std::string grove = dir.Read("data/levels/grove.ls");
    const auto name = [&](const char* key, const char* renderer) {
        const std::string after = std::string("\n") + key + "\n";
        grove.insert(grove.find(after) + after.size(), std::string("\"") + renderer + "\"\n");
    };
    name("struc_oak", "data/grove/oak.rs");
    name("obj_board", "data/grove/stump.rs");
    dir.Write("data/levels/grove.ls", grove);
    dir.Write("data/grove/board.ai",
              "\"SetRenderer('obj_board', 'data/grove/stump.rs');\nSetRenderer('obj_board', "
              "'data/grove/bord.rs');\"");

    game = std::make_unique<CGame>();
    SetGlobal("player_gender", "male");
    SetGlobal("startlevel_male", "grove");
    game->NewGame();
    CLevel* const level = Level();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(NamedBy("data/grove/oak.rs"), "level grove, entity struc_oak");
    // The picture a renderer names is read when first drawn: its record
    // keeps who named it then.
    const CTexture* const picture = g_textureCache->FindTexture("data/models/sign.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetNamedBy(), "level grove, entity obj_board, renderer data/grove/stump.rs");

    GoOn();
    level->RunScriptFile("data/grove/board.ai");
    EXPECT_EQ(NamedBy("data/grove/bord.rs"), "script data/grove/board.ai, line 2");
    GoOn();
    level->CreateWorldItem("aple", 1);
    EXPECT_EQ(NamedBy("data/items/world/aple.rs"), "item aple");
    // Nobody names what is opened outside them.
    EXPECT_EQ(CFileNamer::DescribeAll(), "");
}

} // namespace
