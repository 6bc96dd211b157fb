// The guide's parts on what a level holds besides its characters, played
// as it tells of them: the glade's thorns prick whoever stands on them,
// once a turn, the robber too; a script takes the player to the yard as a
// way out does, and one that names a missing level is named in the log;
// the yard's key opens the woodcutter's tool chest, and a key its object
// does not take back stays in the player's hand; the world map shows the
// glade and the player in it; the health script says what the player has.
#include "tests/ui/designing_guide_fixture.h"
#include "ui/game/screens/map_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using designing_guide::DesigningGuideTest;

// The guide's words with their line ends and blanks run together, as a
// quote in its prose is broken across lines.
std::string Squeezed(const std::string& text) {
    std::string squeezed;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (blank && (squeezed.empty() || squeezed.back() == ' '))
            continue;
        squeezed += blank ? ' ' : c;
    }
    return squeezed;
}

bool GuideSays(const std::string& text) {
    static const std::string guide = Squeezed(ReadSourceFile("DESIGNING.md"));
    return guide.find(Squeezed(text)) != std::string::npos;
}

} // namespace

// The thorns work a second in every three; whoever stands on them is
// pricked once a turn, two points: the player, and the robber as well,
// who is then the trap's victim.
TEST_F(DesigningGuideTest, TheThornsPrickWhoeverStandsOnThemOnceATurnTheRobberToo) {
    StartNewGame();
    Tick(40);
    CEntity* const thorns = Entity("trap_thorns");
    ASSERT_NE(thorns, nullptr);
    PutPlayerAt(thorns->GetPositionX(), thorns->GetPositionY());
    // Each prick, by how much it took (his health comes back a point now and
    // then as well).
    std::vector<int> pricks;
    for (int tick = 0; tick < 180; ++tick) {
        const int health = std::stoi(Global("health_total"));
        Tick();
        if (std::stoi(Global("health_total")) < health)
            pricks.push_back(health - std::stoi(Global("health_total")));
    }
    EXPECT_EQ(pricks, (std::vector<int>{2, 2})) << "two turns, two points each";
    EXPECT_EQ(std::string(thorns->GetVariable("victim")->GetString()), "player");

    // The guide's poison comes with a point of harm, and then takes a point
    // every 30 ticks, for 300 ticks; with no harm it does not come.
    PutPlayerAt(420.0f, -560.0f);
    Tick(90);
    ASSERT_TRUE(RunOnLevel("StartTrap('explode', 0, 'poison30:300', 'trap_thorns', 'player', '');"));
    EXPECT_EQ(std::stoi("0" + Global("state_poison")), 0);
    ASSERT_TRUE(RunOnLevel("StartTrap('explode', 1, 'poison30:300', 'trap_thorns', 'player', '');"));
    int poisoned = 0;
    for (int tick = 0; tick < 400; ++tick) {
        const int health = std::stoi(Global("health_total"));
        Tick();
        poisoned += health - std::stoi(Global("health_total")) == 1 ? 1 : 0;
    }
    EXPECT_EQ(poisoned, 10);
    EXPECT_EQ(std::stoi("0" + Global("state_poison")), 0);

    // The robber, the player far away.
    PutPlayerAt(420.0f, -560.0f);
    CEntity* const robber = Entity("npc_robber");
    ASSERT_NE(robber, nullptr);
    const int robberHealth = robber->GetVariable("health_total")->GetInt();
    ASSERT_GT(robberHealth, 4);
    robber->SetPosition(thorns->GetPositionX(), thorns->GetPositionY(), 0.0f);
    robber->MoveTo(thorns->GetPositionX(), thorns->GetPositionY(), 0.0f, 1.0f, 0.0f);
    Tick(90);
    EXPECT_EQ(robber->GetVariable("health_total")->GetInt(), robberHealth - 2);
    EXPECT_EQ(std::string(thorns->GetVariable("victim")->GetString()), "npc_robber");
    robber->SetPosition(1250.0f, -560.0f, 0.0f);
    robber->MoveTo(1250.0f, -560.0f, 0.0f, 1.0f, 0.0f);

    // A multiuse trap: once as he steps on, not again while he stands
    // there, and again once he has stepped off and on.
    thorns->GetVariable("behavior")->SetString("multiuse");
    Tick(5);
    const auto pricksWhileOn = [&](int ticks) {
        PutPlayerAt(thorns->GetPositionX(), thorns->GetPositionY());
        int count = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            const int health = std::stoi(Global("health_total"));
            Tick();
            count += health - std::stoi(Global("health_total")) == 2 ? 1 : 0;
        }
        PutPlayerAt(420.0f, -560.0f);
        Tick(5);
        return count;
    };
    EXPECT_EQ(pricksWhileOn(120), 1);
    EXPECT_EQ(pricksWhileOn(10), 1);

    // A kind StartTrap does not know: nothing, and the line the guide quotes.
    thorns->GetVariable("miniscript")
        ->SetString("StartTrap('explod', 2, '', 'trap_thorns', this.victim, '');");
    EXPECT_EQ(pricksWhileOn(10), 0);
    const std::string line = "trap_thorns(1):  StartTrap sets off no \"explod\" (it takes arrow, arrow and a "
                             "speed, or explode): nothing happens";
    EXPECT_TRUE(GuideSays(line));
    EXPECT_NE(host->log.find(line + "\n"), std::string::npos) << host->log;
    EXPECT_TRUE(host->fatalErrors.empty());
}

// The guide's script takes him onto the yard's entry point 0, an hour
// later. With a level that does not exist, a new game asks for the disc and
// a loaded one refuses the change; both lines the guide quotes name the
// script.
TEST_F(DesigningGuideTest, AScriptTakesThePlayerToTheYardAndIsNamedWhenItsLevelIsMissing) {
    ASSERT_TRUE(designing_guide::GuideFiles().count("save/scripts/glade_to_yard.ai"));
    StartNewGame();
    Tick(40);
    const int hour = std::stoi(Global("time_hour"));
    ExecuteConsoleCommand("runscript glade_to_yard");
    ASSERT_TRUE(TickUntil(200, [&] { return Global("currentlevel") == "glade_hut" && Level(); }));
    Tick(10);
    EXPECT_NEAR(Player().GetPositionX(), Entity("entry0")->GetPositionX(), 1.0f);
    EXPECT_NEAR(Player().GetPositionY(), Entity("entry0")->GetPositionY(), 1.0f);
    EXPECT_EQ(std::stoi(Global("time_hour")) % 24, (hour + 1) % 24);

    ASSERT_TRUE(TakeTheWayTo("glade"));
    ASSERT_TRUE(game->SaveGame("save1", "the glade"));
    std::string script = dir.Read("save/scripts/glade_to_yard.ai");
    script.replace(script.find("'glade_hut'"), 11, "'glade_hat'");
    dir.Write("save/scripts/glade_to_yard.ai", script);

    const std::string asked = "Missing file: data/levels/glade_hat.ls, named by level glade, script "
                              "save/scripts/glade_to_yard.ai, nextlevel glade_hat, level glade_hat";
    const std::string refused = "Error: level glade_hat could not be read: data/levels/glade_hat.ls is "
                                "missing (nextlevel written by script save/scripts/glade_to_yard.ai)";
    EXPECT_TRUE(GuideSays(asked));
    EXPECT_TRUE(GuideSays(refused));
    // (The game's own prompt writes the first line; the world's tests hold
    // it to these words.)
    ExecuteConsoleCommand("runscript glade_to_yard");
    Tick(40);
    ASSERT_EQ(host->fileErrors.size(), 1u);
    EXPECT_EQ(host->fileErrors[0], "data/levels/glade_hat.ls");
    EXPECT_TRUE(host->quitting) << "the disc prompt answered Cancel";

    host->quitting = false;
    ASSERT_TRUE(game->LoadGame("save1"));
    Tick(40);
    ExecuteConsoleCommand("runscript glade_to_yard");
    Tick(40);
    EXPECT_EQ(Global("currentlevel"), "glade");
    EXPECT_NE(host->log.find(refused + "\n"), std::string::npos) << host->log;
    EXPECT_EQ(host->fileErrors.size(), 1u) << "no prompt for a loaded game";
}

// The tool chest takes the yard's key alone: clicked with an empty hand
// nothing opens; with the key, its script takes the key and makes it a
// chest, which the next click opens. A script that does not take the key
// leaves it in the player's hand, its item_return being empty.
TEST_F(DesigningGuideTest, TheYardsKeyOpensTheToolChestAndAKeyNotTakenStaysInHand) {
    StartNewGame();
    Tick(40);
    ASSERT_TRUE(TakeTheWayTo("glade_hut"));
    CEntity* const chest = Entity("obj_toolchest");
    CEntity* const key = Entity("item1");
    ASSERT_TRUE(chest && key);
    const auto standByChest = [&] { PutPlayerAt(chest->GetPositionX(), chest->GetPositionY() - 60.0f); };
    standByChest();
    Level()->ClickObject(Player(), *chest, CLevel::kClickUse);
    EXPECT_EQ(LevelVariable("container"), "");

    PutPlayerAt(key->GetPositionX() - 60.0f, key->GetPositionY());
    Level()->UseOrExamineItem(Player(), *key, CLevel::kClickUse);
    EXPECT_EQ(Global("cursor_item"), "yard_key");
    EXPECT_EQ(Global("cursor_count"), "1");

    // A script that takes nothing: the key stays on the pointer.
    const std::string script = "data/scripts/glade_toolchest.ai";
    const std::string guideScript = dir.Read(script);
    dir.Write(script, "\"this.is_chest = 1;\"");
    standByChest();
    Level()->ClickObject(Player(), *chest, CLevel::kClickUse);
    EXPECT_EQ(chest->GetVariable("is_chest")->GetInt(), 1);
    EXPECT_EQ(Global("cursor_item"), "yard_key");
    EXPECT_EQ(Global("cursor_count"), "1");
    EXPECT_EQ(LevelVariable("container"), "");

    // The guide's script, on the chest locked again.
    chest->GetVariable("is_chest")->SetInt(0);
    dir.Write(script, guideScript);
    Level()->ClickObject(Player(), *chest, CLevel::kClickUse);
    EXPECT_EQ(std::stoi("0" + Global("cursor_count")), 0) << "the script took the key";
    EXPECT_EQ(Held("yard_key"), 0);
    EXPECT_EQ(chest->GetVariable("is_chest")->GetInt(), 1);
    EXPECT_EQ(std::string(chest->GetVariable("examine_text")->GetString()),
              "The woodcutter's tool chest. Its lock is open.");
    Level()->ClickObject(Player(), *chest, CLevel::kClickUse);
    EXPECT_EQ(LevelVariable("container"), "obj_toolchest");
    EXPECT_EQ(std::string(chest->GetVariable("container_item0")->GetString()), "hook");
    EXPECT_TRUE(host->fatalErrors.empty());
}

// The glade's start script shows its marker on the world map; the map opens
// there, with the player's mark where the glade's variables put it, and the
// yard, which has none, shows him there still.
TEST_F(DesigningGuideTest, TheWorldMapShowsTheGladeAndThePlayerInIt) {
    StartNewGame();
    Tick(40);
    EXPECT_EQ(Global("map0_marker3_enabled"), "1");
    EXPECT_EQ(Global("journal_msg"), Global("msg_mapupdate"));
    const auto markAt = [&](const char* level) {
        SCOPED_TRACE(level);
        // The bar's buttons, as the game gives them to a game under way.
        engine->FindProcess("menubuttons")->GetVariable("enabled")->SetBool(true);
        Press(kActionMap);
        auto* const map = dynamic_cast<CMapScreen*>(engine->FindProcess("overlay"));
        ASSERT_NE(map, nullptr);
        Tick(30);
        const CEntity* const mark = map->FindEntity("playericon");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->GetPositionX(), 560.0f);
        EXPECT_EQ(mark->GetPositionY(), -470.0f);
        const CEntity* const marker = map->FindEntity("markerw3");
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetPositionX(), 560.0f);
        EXPECT_EQ(marker->GetPositionY(), -470.0f);
        Press(kActionEscape);
        EXPECT_TRUE(
            TickUntil(60, [&] { return !dynamic_cast<CMapScreen*>(engine->FindProcess("overlay")); }));
    };
    markAt("glade");
    ASSERT_TRUE(TakeTheWayTo("glade_hut"));
    markAt("glade_hut");
}

// The health script: what he has of how much, and a line more when he has
// less than half.
TEST_F(DesigningGuideTest, TheHealthScriptSaysWhatThePlayerHasOfHowMuch) {
    StartNewGame();
    Tick(40);
    std::size_t from = host->log.size();
    ExecuteConsoleCommand("runscript glade_health");
    EXPECT_EQ(LoggedSince(from), "Script message: Health 40 of 40\n");
    SetGlobal("health_total", "15");
    from = host->log.size();
    ExecuteConsoleCommand("runscript glade_health");
    EXPECT_EQ(LoggedSince(from), "Script message: Health 15 of 40\nScript message: He is badly hurt.\n");
}
