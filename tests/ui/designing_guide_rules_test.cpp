// The guide's rules, each shown by its example: what + and == make of
// numbers and texts, the clock read as a watch reads it (telling night as
// the game does at every minute of the day), a cutscene part's script of
// several quoted texts and where its error is told, the glade's veil by
// night, the checks of a level before it is played, which find each
// mistake they name and nothing in the guide's own levels, and a way out
// to a missing level in a new game and in a loaded one.
#include "tests/ui/designing_guide_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using designing_guide::DesigningGuideTest;
using designing_guide::SExample;

// The guide's lines for a console line, each found in the log written since.
void ExpectLoggedAsTheGuideSays(const std::string& consoleLine, const std::string& log) {
    const std::vector<std::string> said = designing_guide::LoggedAfter(consoleLine);
    ASSERT_FALSE(said.empty()) << "the guide shows no log for " << consoleLine;
    for (const std::string& line : said)
        EXPECT_NE(log.find(line + "\n"), std::string::npos) << line << "\nin the log:\n" << log;
}

// What a shell command prints, run from the folder.
std::string RunGuideChecks(const std::filesystem::path& folder, const std::string& script) {
    const std::filesystem::path file = folder / "check-level.sh";
    std::ofstream(file) << script;
    std::string output;
    FILE* const pipe = popen(("cd '" + folder.string() + "' && sh check-level.sh 2>&1").c_str(), "r");
    if (!pipe)
        return "<no shell>";
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        output += buffer.data();
    pclose(pipe);
    std::filesystem::remove(file);
    return output;
}

} // namespace

// The sums script writes into the log what the guide shows.
TEST_F(DesigningGuideTest, TheSumsScriptWritesWhatTheGuideSays) {
    ASSERT_TRUE(designing_guide::GuideFiles().count("save/scripts/glade_sums.ai"));
    StartNewGame();
    Tick(40);
    const std::size_t from = host->log.size();
    ExecuteConsoleCommand("runscript glade_sums");
    ExpectLoggedAsTheGuideSays("runscript glade_sums", LoggedSince(from));
}

// The clock script says the time as a watch shows it, five past midnight
// as the guide shows, and tells night as the game's own flag does at every
// minute of the day.
TEST_F(DesigningGuideTest, TheClockScriptTellsNightAsTheGameDoesAtEveryMinute) {
    ASSERT_TRUE(designing_guide::GuideFiles().count("save/scripts/glade_clock.ai"));
    StartNewGame();
    Tick(40);
    // The guide's lines typed one after another, each some three seconds
    // after the last, as the clock runs on.
    std::size_t from = host->log.size();
    const std::vector<std::string> typed = designing_guide::ConsoleLinesWith("runscript glade_clock");
    ASSERT_FALSE(typed.empty());
    for (const std::string& line : typed) {
        ExecuteConsoleCommand(line);
        Tick(90);
    }
    ExpectLoggedAsTheGuideSays("runscript glade_clock", LoggedSince(from));
    EXPECT_EQ(Global("time_ticloop"), "30") << "the clock runs again";

    // The minute stands still while the clock is set by hand.
    SetGlobal("time_ticloop", "1000000");
    int wrong = 0;
    for (int hour = 1; hour <= 24; ++hour)
        for (int minute = 0; minute < 60; ++minute) {
            SetGlobal("time_hour", std::to_string(hour));
            SetGlobal("time_minute", std::to_string(minute));
            // A switch of day and night ends its tick; the flag follows on the next.
            Tick(2);
            from = host->log.size();
            ExecuteConsoleCommand("runscript glade_clock");
            char watch[16];
            std::snprintf(watch, sizeof(watch), "%d:%02d", hour % 24, minute);
            const std::string expected = std::string("Script message: ") + watch +
                                         (Global("is_night") == "1" ? ", night" : ", day") + "\n";
            if (LoggedSince(from) != expected && ++wrong <= 5)
                ADD_FAILURE() << LoggedSince(from) << "where " << expected;
        }
    EXPECT_EQ(wrong, 0);
}

// A part's script of several quoted texts runs whole, an if and a block
// among them; an error in it names the cutscene's file and the line, one
// quoted text a line.
TEST_F(DesigningGuideTest, ACutscenePartsScriptErrorNamesItsFileAndTheQuotedTextsLine) {
    const std::string path = "data/cutscenes/glade_hermit.cs";
    std::string cutscene = dir.Read(path);
    const std::string focus = "\"this.camerafocus = 'npc_hermit';\"";
    ASSERT_NE(cutscene.find(focus), std::string::npos);
    cutscene.replace(cutscene.find(focus), focus.size(), "\"this.camerafocus = ;\"");
    dir.Write(path, cutscene);
    StartNewGame();
    Tick(40);
    StartTalkWithTheHermit();
    EXPECT_NE(host->log.find(path + "(2):  missing \"expression\" before \";\""), std::string::npos)
        << host->log;
}

// The veil shows by night only, covers the whole glade and is drawn over
// everything else there.
TEST_F(DesigningGuideTest, TheVeilLiesOverTheWholeGladeByNightOnly) {
    StartNewGame();
    Tick(40);
    ASSERT_EQ(Global("is_night"), "0");
    CEntity* const veil = Entity("fx_veil");
    ASSERT_NE(veil, nullptr);
    EXPECT_FALSE(veil->IsVisible());

    ExecuteConsoleCommand("globals.time_hour 21");
    Tick(3);
    ASSERT_EQ(Global("is_night"), "1");
    EXPECT_TRUE(veil->IsVisible());
    // The level's edges, as its start works them out from the ground.
    const auto edge = [&](const char* name) { return std::stof(LevelVariable(name)); };
    EXPECT_LE(veil->GetBoundX1(), edge("boundx1"));
    EXPECT_GE(veil->GetBoundX2(), edge("boundx2"));
    EXPECT_LE(veil->GetBoundY1(), edge("boundy1"));
    EXPECT_GE(veil->GetBoundY2(), edge("boundy2"));
    for (const std::string key : {"npc_hermit", "struc_tree0", "area11"}) {
        PutPlayerAt(Entity(key)->GetPositionX(), Entity(key)->GetPositionY() - 60.0f);
        Tick(30);
        // Drawn from the last to the first: what shows is drawn last when it
        // comes first (the ambient sounds' entity, which shows nothing, aside).
        const std::vector<CEntity*>& drawn = Level()->BuildDrawList();
        const auto first = std::find_if(drawn.begin(), drawn.end(), [](const CEntity* entity) {
            return entity->GetRenderer() != nullptr;
        });
        ASSERT_NE(first, drawn.end());
        EXPECT_EQ(*first, veil) << "drawn last, by " << key;
    }

    ExecuteConsoleCommand("globals.time_hour 9");
    Tick(3);
    ASSERT_EQ(Global("is_night"), "0");
    EXPECT_FALSE(veil->IsVisible());
}

// The guide's checks print nothing for its own glade, and a line naming
// each mistake they look for.
TEST_F(DesigningGuideTest, TheLevelChecksFindEachMistakeAndNothingInTheGlade) {
    const std::vector<SExample> shell = designing_guide::ExamplesTagged("shell");
    ASSERT_EQ(shell.size(), 1u);
    const std::string checks = shell[0].text;
    EXPECT_EQ(RunGuideChecks(dir.Path(), checks), "");

    struct SMistake {
        const char* file;
        const char* was;
        const char* now;
        const char* found;
    };
    const SMistake mistakes[] = {
        {"data/levels/glade.ls", "description \"glade_hut\"", "description \"glade_hat\"",
         "a way out leads to glade_hat: data/levels/glade_hat.ls is missing"},
        {"data/levels/glade.ls", "item_name \"oak_charm\"", "item_name \"oak_charn\"",
         "oak_charn has no item_name_oak_charn"},
        {"data/levels/glade.ls", "container_item1 \"bread\"", "container_item1 \"bred\"",
         "bred has no data/items/icon/bred.rs"},
        {"data/levels/glade.ls", "trigger_1_1_0_x2 \"820\"", "trigger_1_1_0_x2 \"1100\"",
         "trigger 1_1_0 lies outside its cell"},
        {"data/levels/glade.ls",
         "300 -390\n0 0 0 0 0 0 0 0 0\n1 1 1 1 1 1 0 0 0\n1 0\n{\n rotate \"6\"\n "
         "light_showbyday \"1\"\n light_showbynight \"1\"",
         "300 -390\n0 0 0 0 0 0 0 0 0\n1 1 1 1 1 1 0 0 0\n1 0\n{\n rotate \"6\"\n light_showbyday \"0\"",
         "entry1 shows neither by day nor by night"},
        {"data/cutscenes/glade_hermit.cs", "this.voicefocus = 'npc_hermit';\" \"this.camerafocus",
         "this.voicefocus = 'npc_hermlt';\" \"this.camerafocus",
         "glade_hermit names npc_hermlt, which glade does not hold"},
        {"data/globals.gs", "\n}\n", "\n}\n // The glade.\n startlevel_male \"glade\"\n",
         "\"startlevel_male\" stands after the closing brace of line"},
    };
    for (const SMistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.found);
        const std::string was = dir.Read(mistake.file);
        std::string now = was;
        ASSERT_NE(now.find(mistake.was), std::string::npos);
        now.replace(now.find(mistake.was), std::string(mistake.was).size(), mistake.now);
        dir.Write(mistake.file, now);
        const std::string found = RunGuideChecks(dir.Path(), checks);
        EXPECT_NE(found.find(mistake.found), std::string::npos) << found;
        dir.Write(mistake.file, was);
    }
}

// The newcomer's lines added after the closing brace of data/globals.gs
// start nothing: the new game starts where the shipped globals say, the
// session log names the first of them, and the guide's check prints the
// very line the log holds.
TEST_F(DesigningGuideTest, LinesAfterTheGlobalsClosingBraceAreNotReadAndTheCheckSaysAsTheLogDoes) {
    const std::vector<SExample> shell = designing_guide::ExamplesTagged("shell");
    ASSERT_EQ(shell.size(), 1u);
    const std::string shipped = ReadSourceFile("data/globals.gs");
    // The guide's lines for a new game in the glade, after the brace.
    std::string after;
    for (const SExample& add : designing_guide::ExamplesTagged("add"))
        if (add.path == "data/globals.gs" && add.text.find("startlevel_male") != std::string::npos)
            after = add.text;
    ASSERT_FALSE(after.empty());
    dir.Write("data/globals.gs", shipped + after);
    // Its line among the others the checks print (the glade's items have no
    // names in the shipped globals alone).
    const std::string printed = RunGuideChecks(dir.Path(), shell[0].text);
    const std::size_t at = printed.find("data/globals.gs(");
    ASSERT_NE(at, std::string::npos) << printed;
    const std::string found = printed.substr(at, printed.find('\n', at) + 1 - at);
    EXPECT_NE(found.find("stands after the closing brace"), std::string::npos) << found;

    StartNewGame();
    EXPECT_NE(Global("currentlevel"), "glade");
    EXPECT_NE(host->log.find(found), std::string::npos) << found << "\nin the log:\n" << host->log;
}

// A way out to a level that is not there asks for the disc in a new game;
// in a loaded game it is refused, the player staying where he is, with the
// log's line the guide quotes.
TEST_F(DesigningGuideTest, AWayOutToAMissingLevelAsksForTheDiscInANewGameAndIsRefusedInALoadedOne) {
    StartNewGame();
    Tick(40);
    ASSERT_TRUE(game->SaveGame("save1", "the glade"));
    std::filesystem::remove(dir.Path() / "data/levels/glade_hut.ls");
    EXPECT_FALSE(TakeTheWayTo("glade_hut"));
    ASSERT_EQ(host->fileErrors.size(), 1u);
    EXPECT_EQ(host->fileErrors[0], "data/levels/glade_hut.ls");
    EXPECT_TRUE(host->quitting) << "the disc prompt answered Cancel";

    host->quitting = false;
    ASSERT_TRUE(game->LoadGame("save1"));
    Tick(40);
    ASSERT_EQ(Global("currentlevel"), "glade");
    EXPECT_FALSE(TakeTheWayTo("glade_hut"));
    EXPECT_EQ(Global("currentlevel"), "glade");
    EXPECT_EQ(Global("smpl_message_text"), "This way cannot be taken: the place beyond could not be read.");
    EXPECT_NE(host->log.find("Error: level glade_hut could not be read: data/levels/glade_hut.ls is missing"),
              std::string::npos)
        << host->log;
    EXPECT_EQ(host->fileErrors.size(), 1u) << "no prompt for a loaded game";
}
