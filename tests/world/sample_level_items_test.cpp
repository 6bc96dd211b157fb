// The items and objects of the village, the level a new game starts on, as
// the game ships them: its globals and the lever's script read from data/.
// The player is put beside each thing as if he had walked there, and the
// container and inventory panels' moves between slots are made by hand: the
// chest's rope is put down, lies on the ground, is taken again and tied to
// the hook; the apple runs its script when taken; the lever brings the
// hidden gem out; the sign is read; the apple tree gives apples, the well
// takes the rope, the crate breaks under a blow; the starting READ and
// SENSE skills read the sign and the gem and show the traps.
#include "tests/world/builtin_fixture.h"

#include "core/files/files.h"
#include "world/items/item_slots.h"
#include "world/level/level_globals.h"
#include "world/level/level_services.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

class SampleLevelItemsTest : public LevelTest {
protected:
    SampleLevelItemsTest() {
        namespace fs = std::filesystem;
        for (const char* name : {"village", "hollow"})
            fs::create_symlink(SourcePath((std::string("data/levels/") + name + ".ls").c_str()),
                               dir.Path() / "data/levels" / (std::string(name) + ".ls"));
        // The fixture's own globals come again after the shipped ones.
        ReadShippedGlobals();
        SetGlobals({{"player_present", "1"},
                    {"player_ai_directory", "data/scripts/"},
                    {"camera_zoom", "400"},
                    {"time_hour", "12"},
                    {"time_ticloop", "30"},
                    {"time_tic", "1000"},
                    {"spawnx", "0"},
                    {"skill_number", "0"},
                    {"player_cs_directory", "data/cutscenes/"}});
        g_cursorOnGround = false;
        level = EnterLevel("data/levels/village.ls");
        player = level->FindPlayer();
    }

    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->UpdateProcesses();
    }
    void StandAt(float x, float y) { player->SetPosition(x, y, 0.0f); }
    // The bed clicked with an empty hand from beside it, and the sleep it
    // starts played through as the dialogue panel plays a cutscene (the
    // sample's bed test of the interface plays it in the game): each
    // part's script as the part starts, in the order the parts lead to each
    // other, to the end.
    void SleepInTheBed() {
        CEntity* const bed = level->FindEntity("obj_bed");
        ASSERT_NE(bed, nullptr);
        StandAt(bed->GetPositionX(), bed->GetPositionY() - 70.0f);
        level->ClickObject(*player, *bed, CLevel::kClickUse);
        EXPECT_EQ(Var(*level, "startcutscene"), "sleep");
        EXPECT_EQ(Var(*level, "pauseplayer"), "1") << "he is not held still while he sleeps";
        // Started as the level's tick starts it, with no tick of the clock.
        level->StartCutscene(Var(*level, "startcutscene"));
        level->GetVariable("startcutscene")->Clear();
        CEntity* const sleep = level->FindEntity("cutscene");
        ASSERT_NE(sleep, nullptr);
        ASSERT_EQ(sleep->GetRendererName(), "data/cutscenes/sleep.cs");
        int parts = 0;
        for (int part = 1; part != 0 && parts < 10; ++parts) {
            sleep->SetAnimation(part);
            sleep->CreateScript(sleep->GetRendererName(), sleep->GetAnimationName());
            sleep->RunScript();
            part = sleep->GetAnimationCode();
        }
        EXPECT_LT(parts, 10) << "the sleep does not end";
        level->RemoveEntity("cutscene");
        level->GetVariable("pauseplayer")->SetBool(false);
    }
    std::string Cursor() { return Global("cursor_item") + ":" + Global("cursor_count"); }

    // The scripts reach the game's real built-ins.
    CBuiltinScriptGame builtins{Globals()};
    CLevel* level = nullptr;
    CEntity* player = nullptr;
};

TEST_F(SampleLevelItemsTest, TheChestsRopeIsPutDownTakenAgainAndTiedToTheHook) {
    ASSERT_NE(player, nullptr);
    CEntity* const chest = level->FindEntity("obj_chest1");
    ASSERT_NE(chest, nullptr);
    StandAt(1130.0f, -1240.0f);
    level->ClickObject(*player, *chest, CLevel::kClickUse);
    EXPECT_EQ(Var(*level, "container"), "obj_chest1");
    EXPECT_EQ(chest->GetAnimation(), 1);

    // The container panel hands the rope to the cursor.
    CItemSlot rope = ContainerSlot(*chest, 0);
    ASSERT_TRUE(rope.Holds("rope"));
    CursorSlot().SetItem(rope.Item());
    CursorSlot().SetCount(rope.Count());
    rope.SetCount(0);

    level->DropCursorItem();
    EXPECT_EQ(Global("cursor_count"), "0");
    CEntity* const dropped = level->FindEntity("item4"); // items 1 to 3 lie in the level file
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(Var(*dropped, "item_name"), "rope");
    Tick(12);
    // Fallen at the player's feet, and landed.
    EXPECT_EQ(dropped->GetPositionX(), 1130.0f);
    EXPECT_EQ(dropped->GetPositionY(), -1240.0f);
    EXPECT_EQ(Var(*dropped, "sound_timer"), "0");

    level->UseOrExamineItem(*player, *dropped, CLevel::kClickUse);
    EXPECT_EQ(level->FindEntity("item4"), nullptr);
    EXPECT_EQ(Cursor(), "rope:1");
    // The inventory panel takes it into a slot.
    const int slot = level->AddToInventory("rope", 1);
    ASSERT_GE(slot, 0);
    CursorSlot().SetCount(0);

    CEntity* const hook = level->FindEntity("item1");
    ASSERT_NE(hook, nullptr);
    level->UseOrExamineItem(*player, *hook, CLevel::kClickUse);
    EXPECT_EQ(Cursor(), "hook:1");
    EXPECT_TRUE(level->CombineItems(slot));
    EXPECT_EQ(InventorySlot(slot).Item(), "grapple");
    EXPECT_EQ(InventorySlot(slot).Count(), 1);
    EXPECT_EQ(Global("cursor_count"), "0");

    level->FillExamineScreen("grapple");
    EXPECT_EQ(Var(*level, "examine_name"), "Grappling hook");
    EXPECT_EQ(Var(*level, "examine"), "data/items/examine/grapple.rs");
    EXPECT_TRUE(std::filesystem::exists(SourcePath("data/items/examine/grapple.rs")));
}

TEST_F(SampleLevelItemsTest, TheAppleRunsItsScriptTheLeverShowsTheGemAndTheSignIsRead) {
    ASSERT_NE(player, nullptr);
    CEntity* const apple = level->FindEntity("item2");
    ASSERT_NE(apple, nullptr);
    StandAt(980.0f, -1300.0f);
    level->UseOrExamineItem(*player, *apple, CLevel::kClickUse);
    EXPECT_EQ(Global("apples_picked"), "1");
    EXPECT_EQ(Var(*level, "item_text"), "An apple");
    EXPECT_EQ(Cursor(), "apple:1");
    CursorSlot().SetCount(0);

    CEntity* const gem = level->FindEntity("item3");
    ASSERT_NE(gem, nullptr);
    EXPECT_FALSE(gem->IsVisible());
    StandAt(1200.0f, -1250.0f);
    level->ClickObject(*player, *level->FindEntity("obj_lever1"), CLevel::kClickUse);
    EXPECT_EQ(level->FindEntity("obj_lever1")->GetAnimation(), 1);
    EXPECT_EQ(Var(*gem, "is_enabled"), "1");
    Tick();
    EXPECT_TRUE(gem->IsVisible());

    StandAt(1250.0f, -1250.0f);
    level->UseOrExamineItem(*player, *gem, CLevel::kClickUse);
    EXPECT_EQ(Cursor(), "gem:1");
    // Its arrival is told once.
    level->AddToInventory("gem", 1);
    CursorSlot().SetCount(0);
    EXPECT_EQ(Global("item_acquirescript_gem"), "");

    CEntity* const sign = level->FindEntity("obj_sign1");
    ASSERT_NE(sign, nullptr);
    StandAt(900.0f, -1200.0f);
    level->ClickObject(*player, *sign, CLevel::kClickUse);
    EXPECT_EQ(Var(*sign, "display_text"), "North: the well. East: the gate to the meadow.");
    // The first use also brings up the hint on reading.
    EXPECT_EQ(Global("hint_index"), "5");
    EXPECT_GT(std::stoi(Global("hint_counter")), 0);
    SetGlobals({{"state_read", "1"}, {"state_readlevel", "1"}});
    level->ClickObject(*player, *sign, CLevel::kClickExamine);
    EXPECT_EQ(Var(*sign, "display_text"), "Scratched under the arrows: the lever opens the hiding place.");
}

TEST_F(SampleLevelItemsTest, TheAppleTreeGivesThreeApplesTheWellTakesTheRopeAndTheCrateBreaksOpen) {
    ASSERT_NE(player, nullptr);
    CEntity* const tree = level->FindEntity("obj_appletree");
    ASSERT_NE(tree, nullptr);
    StandAt(430.0f, -1120.0f);
    for (int apple = 0; apple < 3; ++apple) {
        level->ClickObject(*player, *tree, CLevel::kClickUse);
        EXPECT_EQ(Cursor(), "apple:1") << apple;
        CursorSlot().SetCount(0);
    }
    EXPECT_FALSE(VariableIsTrue(*tree, "is_interactive")) << "picked bare, it is scenery";
    level->ClickObject(*player, *tree, CLevel::kClickUse);
    EXPECT_EQ(Global("cursor_count"), "0");

    // Rope in hand, the well gives water that heals.
    SetGlobals({{"health_total", "5"}});
    CursorSlot().SetItem("rope");
    CursorSlot().SetCount(1);
    StandAt(800.0f, -880.0f);
    level->ClickObject(*player, *level->FindEntity("obj_well"), CLevel::kClickUse);
    EXPECT_GT(std::stoi(Global("health_total")), 5);
    EXPECT_NE(Var(*level->FindEntity("obj_well"), "display_text").find("cold water"), std::string::npos);
    CursorSlot().SetCount(0);

    // A blow within the sabre's reach splits the crate, and the bread shows.
    CEntity* const crate = level->FindEntity("obj_crate");
    ASSERT_NE(crate, nullptr);
    StandAt(1340.0f, -1200.0f);
    level->OnObjectHit(*crate, "slash");
    EXPECT_EQ(crate->GetAnimation(), 1);
    EXPECT_FALSE(VariableIsTrue(*crate, "is_attackable"));
    EXPECT_EQ(Var(*crate, "display_text"), "The crate splits open.");
    Tick();
    EXPECT_TRUE(level->FindEntity("item_crate_bread")->IsVisible());
}

// A player worn out late at night, hurt, spent and hungry, clicks the bed
// by the east gate with an empty hand: he sleeps the night through and
// wakes rested, his wounds closed and his chakras full, as hungry as he
// lay down. The bed serves at any hour, and its line tells when he wakes.
TEST_F(SampleLevelItemsTest, TheBedByTheEastGateSleepsTheNightAndHealsButDoesNotFeed) {
    ASSERT_NE(player, nullptr);
    SetGlobals({{"time_day", "2"},
                {"time_hour", "22"},
                {"time_minute", "30"},
                {"state_sleep", "-200"},
                {"state_food", "-30"},
                {"health_total", "3"},
                {"health_head", "1"},
                {"health_legs", "0"},
                {"chakra_blue", "0"},
                {"state_poison", "40"}});
    SleepInTheBed();

    EXPECT_EQ(Global("time_day"), "3");
    EXPECT_EQ(Global("time_hour"), "6");
    EXPECT_EQ(Global("time_minute"), "30");
    EXPECT_EQ(Global("state_sleep"), "1050");
    EXPECT_EQ(Global("state_food"), "-30") << "sleep does not feed";
    EXPECT_EQ(Global("state_poison"), "0");
    const auto whole = [&](const std::string& share) {
        return std::stoi(Global(share.c_str())) * std::stoi(Global("stat_cur_constitution")) / 10;
    };
    EXPECT_GT(whole("health_totalmult"), 3);
    EXPECT_EQ(std::stoi(Global("health_total")), whole("health_totalmult"));
    EXPECT_EQ(std::stoi(Global("health_head")), whole("health_headmult"));
    EXPECT_EQ(std::stoi(Global("health_legs")), whole("health_legsmult"));
    EXPECT_EQ(std::stoi(Global("chakra_blue")),
              std::stoi(Global("chakra_bluemult")) * std::stoi(Global("stat_cur_wisdom")) / 10);
    EXPECT_NE(Global("smpl_message_text").find("sleep"), std::string::npos) << Global("smpl_message_text");

    SleepInTheBed();
    EXPECT_EQ(Global("time_hour"), "14");

    // The hints and the quest's first journal entry tell where to sleep,
    // and that food does not heal.
    std::string hints, journal;
    for (int page = 0; page < std::stoi(Global("num_hints")); ++page)
        hints += Global(("hint_text" + std::to_string(page)).c_str()) + " " +
                 Global(("hint_text" + std::to_string(page) + "_2").c_str()) + " ";
    CVariableTable entries(256);
    UniqueFile file = OpenFile("data/misc/journal.gs", "r");
    ASSERT_TRUE(file);
    entries.ReadVariableBlock(file.get());
    for (int line = 0; entries.FindVariable("text0_" + std::to_string(line)); ++line)
        journal += std::string(entries.FindVariable("text0_" + std::to_string(line))->GetString()) + " ";
    for (const std::string& told : {hints, journal}) {
        EXPECT_NE(told.find("bed by the east gate"), std::string::npos) << told;
        EXPECT_NE(told.find("not heal"), std::string::npos) << told;
    }
}

// Tired from the hollow's road, his wounds no longer closing, the player
// finds the straw heaped by it a little way in from where he comes in, out
// of the sight of every robber: a click with an empty hand sleeps the night
// there as the village's bed does, and he wakes rested and whole for the
// camp. The hints and the journal tell of it. Once the only bed stood two
// levels back, and a tired newcomer met Black Hannu with the road's wounds
// open.
TEST_F(SampleLevelItemsTest, TheStrawByTheHollowsRoadSleepsATiredPlayerWholeOutOfTheRobbersSight) {
    level = EnterLevel("data/levels/hollow.ls");
    player = level->FindPlayer();
    ASSERT_NE(player, nullptr);
    const CEntity* const straw = level->FindEntity("obj_bed");
    ASSERT_NE(straw, nullptr) << "no place to sleep in the hollow";
    int robbers = 0;
    for (int i = 0; i < level->GetEntityCount(); ++i) {
        CEntity& npc = *level->GetEntityAt(i);
        if (!std::string_view(level->GetEntityKeyAt(i)).starts_with("npc") || Var(npc, "side") != "hostile")
            continue;
        ++robbers;
        EXPECT_GT(std::hypot(npc.GetPositionX() - straw->GetPositionX(),
                             npc.GetPositionY() - straw->GetPositionY()),
                  npc.GetVariable("sight_distance")->GetFloat() + 100.0f)
            << level->GetEntityKeyAt(i);
    }
    EXPECT_GE(robbers, 4);
    SetGlobals(
        {{"state_sleep", "-200"}, {"state_food", "300"}, {"health_total", "9"}, {"health_torso", "1"}});
    SleepInTheBed();
    EXPECT_EQ(Global("state_sleep"), "1050");
    EXPECT_EQ(std::stoi(Global("health_total")),
              std::stoi(Global("health_totalmult")) * std::stoi(Global("stat_cur_constitution")) / 10);
    EXPECT_EQ(std::stoi(Global("health_torso")),
              std::stoi(Global("health_torsomult")) * std::stoi(Global("stat_cur_constitution")) / 10);

    std::string hints = Global("hint_text6");
    CVariableTable entries(256);
    UniqueFile file = OpenFile("data/misc/journal.gs", "r");
    ASSERT_TRUE(file);
    entries.ReadVariableBlock(file.get());
    std::string journal;
    for (int line = 0; entries.FindVariable("text0_" + std::to_string(line)); ++line)
        journal += std::string(entries.FindVariable("text0_" + std::to_string(line))->GetString()) + " ";
    for (const std::string& told : {hints, journal})
        EXPECT_NE(told.find("straw by the hollow's road"), std::string::npos) << told;
}

// The bed's line tells when he wakes by the clock's own day, 05:30 to
// 19:29: once it took 05:00 to 05:29 for the morning and 19:30 to 19:59
// for the evening, under the night that had fallen.
TEST_F(SampleLevelItemsTest, TheBedsLineSaysWhenHeWakesByTheClocksDayAndNight) {
    ASSERT_NE(player, nullptr);
    const auto wakeAt = [&](int hour, int minute) {
        // Lying down eight hours before (the clock's hours run from 1 to 24).
        SetGlobals({{"time_hour", std::to_string((hour + 15) % 24 + 1).c_str()},
                    {"time_minute", std::to_string(minute).c_str()}});
        SleepInTheBed();
        EXPECT_EQ(Global("time_hour"), std::to_string(hour));
        const std::string line = Global("smpl_message_text");
        const std::string start = "You sleep eight hours and wake ", end = ", rested, your wounds closed.";
        EXPECT_TRUE(line.starts_with(start) && line.ends_with(end)) << line;
        return line.substr(start.size(), line.size() - start.size() - end.size());
    };
    struct SWake {
        int hour, minute;
        const char* words;
    };
    for (const SWake& wake : {SWake{24, 0, "in the dark of night"}, SWake{5, 0, "in the dark of night"},
                              SWake{5, 29, "in the dark of night"}, SWake{5, 30, "in the morning"},
                              SWake{11, 59, "in the morning"}, SWake{12, 0, "in the afternoon"},
                              SWake{16, 59, "in the afternoon"}, SWake{17, 0, "in the evening"},
                              SWake{19, 29, "in the evening"}, SWake{19, 30, "in the dark of night"},
                              SWake{19, 59, "in the dark of night"}, SWake{23, 0, "in the dark of night"}})
        EXPECT_EQ(wakeAt(wake.hour, wake.minute), wake.words)
            << "waking at " << wake.hour << ":" << wake.minute;

    // Every half hour of the clock: the dark of night exactly when the
    // clock says night.
    for (int hour = 1; hour <= 24; ++hour) {
        std::string byTheHour = std::to_string(hour) + ":00 ";
        for (const int minute : {0, 29, 30, 59}) {
            const std::string words = wakeAt(hour, minute);
            EXPECT_EQ(words == "in the dark of night", IsNightTime(hour, minute)) << hour << ":" << minute;
            if (minute == 0 || minute == 30)
                byTheHour += (minute == 30 ? ", :30 " : "") + words;
        }
        std::printf("waking at %s\n", byTheHour.c_str());
    }
}

TEST_F(SampleLevelItemsTest, TheStartingReadAndSenseSkillsReadTheSignAndTheGemAndShowTheTraps) {
    ASSERT_NE(player, nullptr);
    for (const auto& [slot, skill] : {std::pair{"yellow2", "READ"}, std::pair{"blue2", "SENSE"}}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Global((std::string("skill_") + slot).c_str()), skill);
        const int skillLevel = std::stoi(Global((std::string("skill_level_") + slot).c_str()));
        EXPECT_GE(skillLevel, 1) << "usable from the start";
        LevelServices().StartSelfSkill(*level, *player, skill, skillLevel);
        Tick(90); // the casting freezes the world, then the skill takes hold
    }
    EXPECT_GT(std::stoi(Global("state_read")), 0);
    EXPECT_GT(std::stoi(Global("state_sense")), 0);

    CEntity* const sign = level->FindEntity("obj_sign1");
    level->ClickObject(*player, *sign, CLevel::kClickExamine);
    EXPECT_EQ(Var(*sign, "display_text"), "Scratched under the arrows: the lever opens the hiding place.");
    level->FillExamineScreen("gem");
    EXPECT_NE(Var(*level, "examine_desc0").find("for the keeper of the well"), std::string::npos);
    // The traps by the square show their sign.
    EXPECT_NE(level->FindEntity("sfxIconSense_trap_spikes"), nullptr);
}

// The bell's old letters are harder writing: READ at the level a new game
// starts with shows only its plain words, which tell of the letters; yellow's
// starting point, spent on READ as the skill chart spends it, reads them.
TEST_F(SampleLevelItemsTest, TheBellsOldLettersNeedReadRaisedByYellowsStartingPoint) {
    ASSERT_NE(player, nullptr);
    const auto readAndExamineBell = [&] {
        LevelServices().StartSelfSkill(*level, *player, "READ", std::stoi(Global("skill_level_yellow2")));
        Tick(90);
        EXPECT_GT(std::stoi(Global("state_read")), 0);
        level->FillExamineScreen("bell");
        return Var(*level, "examine_desc0");
    };
    const std::string inscription = "I ring for those who come home.";

    const std::string plain = readAndExamineBell();
    EXPECT_EQ(plain.find(inscription), std::string::npos) << plain;
    EXPECT_NE(plain.find("Old letters"), std::string::npos) << plain;

    ASSERT_EQ(Global("skill_allocatable_yellow"), "1");
    const int read = std::stoi(Global("skill_level_yellow2"));
    ASSERT_LT(read, 4) << "a skill at its last level takes no point";
    SetGlobals(
        {{"skill_allocatable_yellow", "0"}, {"skill_level_yellow2", std::to_string(read + 1).c_str()}});
    const std::string read2 = readAndExamineBell();
    // The letters come first, then the plain words.
    EXPECT_EQ(read2.rfind("The old letters round its lip say: '" + inscription + "'", 0), 0u) << read2;
    EXPECT_NE(read2.find(plain), std::string::npos) << read2;
}

// Every item the sample level holds or can make has its pictures.
TEST_F(SampleLevelItemsTest, EverySampleItemHasItsPictures) {
    for (const char* item : {"rope", "hook", "grapple", "apple", "gem"}) {
        EXPECT_TRUE(std::filesystem::exists(SourcePath(std::string("data/items/world/") + item + ".rs")))
            << item;
        EXPECT_TRUE(std::filesystem::exists(SourcePath(std::string("data/items/examine/") + item + ".rs")))
            << item;
        EXPECT_FALSE(Global((std::string("item_name_") + item).c_str()).empty()) << item;
    }
}

} // namespace
