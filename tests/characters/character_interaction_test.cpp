// The player's clicks on characters: reach, sleep, talk, item reactions,
// merchants, corpses and the examine screen.
#include "characters/character_interaction.h"

#include "tests/characters/npc_fixture.h"
#include "world/level/level_services.h"

#include <string>
#include <vector>

namespace {

// Puts the player at (500, -500) and routes the level's PlayerSay service into a static list, so
// each test reads the lines the player would say; the destructor puts back the services that were
// installed before.
class InteractionTest : public NpcTest {
protected:
    InteractionTest() {
        player = level->FindPlayer();
        player->SetPosition(500, -500, 0);
        CLevelServices services = LevelServices();
        // Each line is recorded by the name it is given, such as "say_getcloser".
        services.PlayerSay = [](CLevel&, std::string_view array) { Said().emplace_back(array); };
        previous_ = SetLevelServices(services);
        // The list is static and outlives each test, so it is emptied here or lines from an
        // earlier test would show up in the checks.
        Said().clear();
    }
    ~InteractionTest() override { SetLevelServices(previous_); }

    static std::vector<std::string>& Said() {
        static std::vector<std::string> lines;
        return lines;
    }
    // The cursor globals stand for what the player clicks with: an item name and how many.
    void Hold(const char* item, const char* count) {
        SetGlobals({{"cursor_item", item}, {"cursor_count", count}});
    }
    void Use(CEntity& npc) { InteractWithCharacter(*level, *player, npc, CLevel::kClickUse); }
    void Examine(CEntity& npc) { InteractWithCharacter(*level, *player, npc, CLevel::kClickExamine); }

    CEntity* player = nullptr;

private:
    CLevelServices previous_;
};

// The character is 150 off on x and 250 off on y, about 291.5 in a straight line; the default
// reach falls short, while a talk_distance of 260 covers both axes and lets the talk through.
TEST_F(InteractionTest, ReachIsMeasuredOnEachAxis) {
    CEntity& npc = AddNpc("npc_a", 650, -750, {{"talk_message", "Hello."}});
    Use(npc);
    EXPECT_EQ(Said(), std::vector<std::string>{"say_getcloser"});
    EXPECT_EQ(Var(npc, "npc_message"), "");
    npc.GetVariable("talk_distance")->SetFloat(260);
    Use(npc);
    EXPECT_EQ(Var(npc, "npc_message"), "Hello.");
    EXPECT_EQ(Int(npc, "talk_delay"), 120);
    // Examining has no reach.
    CEntity& far = AddNpc("npc_far", 1500, -1500, {{"real_name", "Far"}});
    Examine(far);
    EXPECT_EQ(Var(*level, "examine_name"), "Far");
}

TEST_F(InteractionTest, TalkRunsTheCharactersReactionsInOrder) {
    // A script file holds its text as one quoted string; this one marks the character so the test
    // can see the start script ran.
    dir.Write("data/scripts/greet.ai", "\"this.greeted = 1;\"");
    CEntity& npc = AddNpc("npc_a", 550, -500,
                          {{"talk_anim", "18"},
                           {"talk_startscript", "greet"},
                           {"talk_cutscene", "nocutscene"},
                           {"talk_rotate", "1"},
                           {"talk_message", "unused"}});
    Use(npc);
    EXPECT_EQ(npc.GetAnimation(), 18);
    EXPECT_EQ(Var(npc, "greeted"), "1");
    EXPECT_EQ(Var(npc, "npc_message"), ""); // a cutscene instead of the line
    // Asleep or hostile: no talk.
    CEntity& sleeper = AddNpc("npc_b", 550, -500, {{"state_sleep", "5"}, {"talk_message", "Zz"}});
    Use(sleeper);
    EXPECT_EQ(Said().back(), "say_noeffect");
    CEntity& foe = AddNpc("npc_c", 550, -500, {{"side", "hostile"}, {"talk_message", "Grr"}});
    // Clearing here leaves the list holding only what the hostile click says, which is nothing at
    // all, where the sleeper's click said "say_noeffect".
    Said().clear();
    Use(foe);
    EXPECT_EQ(Var(foe, "npc_message"), "");
    EXPECT_TRUE(Said().empty());
}

TEST_F(InteractionTest, ItemsHandedOverRunTheirReaction) {
    // The global gives rusty_key the type "key", which is how it matches reaction 1 below, named
    // by type and not by item.
    SetGlobals({{"item_type_rusty_key", "key"}});
    // The third reaction names no item: it answers none, not every item
    // without a type (a stone's type reads empty).
    CEntity& npc = AddNpc("npc_a", 550, -500,
                          {{"num_interactive_items", "3"},
                           {"item_name0", "apple"},
                           {"item_name1", "key"},
                           {"item_miniscript1", "this.opened = 1;"},
                           {"item_miniscript2", "this.took_anything = 1;"}});
    Hold("rusty_key", "1");
    Use(npc);
    EXPECT_EQ(Var(npc, "opened"), "1");
    Hold("stone", "1");
    Use(npc);
    EXPECT_EQ(Said(), std::vector<std::string>{"say_notwork"});
    EXPECT_EQ(Var(npc, "took_anything"), "");
    // However many reactions it claims, none lies past what it can hold.
    npc.GetVariable("num_interactive_items")->SetInt(2147483647);
    npc.GetVariable("item_name300")->SetString("stone");
    npc.GetVariable("item_miniscript300")->SetString("this.took_stone = 1;");
    Said().clear();
    Use(npc);
    EXPECT_EQ(Var(npc, "took_stone"), "");
    EXPECT_EQ(Said(), std::vector<std::string>{"say_notwork"});
}

// Paying leaves the trade panel where it was scrolled to.
TEST_F(InteractionTest, AMerchantTakesThePouchAndOpensItsWares) {
    // The merchant keeps the container seed of 10, while a corpse below resets it to 0; the 30 in
    // the pouch move into the money global and leave the cursor count at 0.
    CEntity& npc = AddNpc("npc_trader", 550, -500, {{"is_merchant", "1"}});
    level->GetVariable("container_seed")->SetInt(10);
    Hold("money_pouch", "30");
    Use(npc);
    EXPECT_EQ(Var(*level, "container"), "npc_trader");
    EXPECT_EQ(Var(*level, "container_vend"), "1");
    EXPECT_EQ(Var(*level, "container_seed"), "10");
    EXPECT_EQ(Global("cursor_count"), "0");
    EXPECT_EQ(Global("money"), "30");
    // Once the pouch is paid, any other item gets the plain refusal.
    Hold("apple", "1");
    Use(npc);
    EXPECT_EQ(Said().back(), "say_notwork");
}

TEST_F(InteractionTest, ACorpseOpensAsAContainerEvenWhenHostile) {
    CEntity& corpse = AddNpc("npc_dead", 550, -500, {{"state", "dead"}, {"side", "hostile"}});
    level->GetVariable("container_seed")->SetInt(10);
    Use(corpse);
    EXPECT_EQ(Var(*level, "container"), "npc_dead");
    EXPECT_EQ(Var(*level, "container_vend"), "0");
    EXPECT_EQ(Var(*level, "container_seed"), "0");
    // Moving the corpse to x 750 puts it 250 off on x, out of the default reach, so the second
    // click only asks the player to get closer.
    corpse.SetPosition(750, -500, 0);
    // The container is cleared first, so the empty result proves the out-of-reach click opened
    // nothing.
    level->GetVariable("container")->Clear();
    Use(corpse);
    EXPECT_EQ(Said().back(), "say_getcloser");
    EXPECT_EQ(Var(*level, "container"), "");
}

TEST_F(InteractionTest, ExaminingFillsTheScreenInPagesOfSixLines) {
    std::string text;
    for (int line = 1; line <= 13; ++line)
        text += (line > 1 ? "\n" : "") + std::string("line ") + std::to_string(line);
    CEntity& npc =
        AddNpc("npc_a", 550, -500, {{"real_name", "Ansa"}, {"portrait", "ansa"}, {"state", "dead"}});
    npc.GetVariable("examine_text")->SetString(text);
    level->GetVariable("examine_stats")->SetString("old");
    Examine(npc);
    EXPECT_EQ(Var(*level, "examine"), "data/npcs/EXAMINE/ansa.rs");
    EXPECT_EQ(Var(*level, "examine_red"), "1");
    EXPECT_EQ(Var(*level, "examine_pages"), "3");
    EXPECT_EQ(Var(*level, "examine_desc0"), "line 1\nline 2\nline 3\nline 4\nline 5\nline 6");
    EXPECT_EQ(Var(*level, "examine_desc2"), "line 13");
    EXPECT_EQ(Var(*level, "examine_name"), "Ansa");
    EXPECT_EQ(Var(*level, "examine_stats"), "");
    // Without a portrait the examine screen falls back to default.rs.
    CEntity& plain = AddNpc("npc_b", 550, -500);
    Examine(plain);
    EXPECT_EQ(Var(*level, "examine"), "data/npcs/EXAMINE/default.rs");
}

TEST_F(InteractionTest, ReadingAddsItsTextOrShowsItsCutsceneOnce) {
    // A reading level of 3 is above the character's read_level of 2, so the read text is added
    // after a blank line; with the level at 2 further down, only the examine text shows.
    SetGlobals({{"state_read", "5"}, {"state_readlevel", "3"}});
    CEntity& npc = AddNpc("npc_a", 550, -500,
                          {{"read_level", "2"}, {"examine_text", "A man."}, {"read_text", "He lies."}});
    Examine(npc);
    EXPECT_EQ(Var(*level, "examine_desc0"), "A man.\n\nHe lies.");
    npc.GetVariable("read_cutscene")->SetString("truth");
    npc.GetVariable("examine_cutscene")->SetString("look");
    // When both cutscenes are set, the read cutscene goes first and is cleared, so the next
    // examine plays the examine cutscene, which is cleared in turn.
    Examine(npc);
    EXPECT_EQ(Var(*level, "startcutscene"), "truth");
    EXPECT_EQ(Var(npc, "read_cutscene"), "");
    Examine(npc);
    EXPECT_EQ(Var(*level, "startcutscene"), "look");
    EXPECT_EQ(Var(npc, "examine_cutscene"), "");
    // Not good enough a reader: the plain text.
    SetGlobals({{"state_readlevel", "2"}});
    Examine(npc);
    EXPECT_EQ(Var(*level, "examine_desc0"), "A man.");
}

} // namespace
