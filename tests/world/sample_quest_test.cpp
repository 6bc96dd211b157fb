// The sample game's quest, played through on a game without devices from
// the shipped data: a new game in the village, Maren's conversation gives
// the quest (its sequences run as the dialogue panel runs them) and she
// trades for the money pouch, the gates lead through the meadow to the
// robbers' hollow, the skill she taught slows a cutthroat, Black Hannu
// falls and the bell comes out, the bell is taken, saved and loaded,
// carried home through the gates, and Maren's thanks end the game with the
// credits and the character file.
#include "characters/character_interaction.h"
#include "characters/skills/targeted_skills.h"
#include "core/resources/renderer.h"
#include "tests/support/loading_picture.h"
#include "tests/world/game_fixture.h"
#include "world/items/item_slots.h"

#include <string>

namespace {

class SampleQuestTest : public GameTest {
protected:
    SampleQuestTest() {
        LinkShippedStart();
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "female");
        game->NewGame();
    }

    CEntity& Entity(const char* key) {
        CEntity* const entity = Level() ? Level()->FindEntity(key) : nullptr;
        if (!entity)
            ADD_FAILURE() << "no " << key << " in " << Global("currentlevel");
        static CEntity none(nullptr);
        return entity ? *entity : none;
    }
    CEntity& Player() { return Entity("player"); }
    static std::string Var(CEntity& entity, const char* name) {
        return entity.GetVariable(name)->GetString();
    }
    void StandBy(const char* key, float dx = 0.0f, float dy = 0.0f) {
        CEntity& target = Entity(key);
        Player().SetPosition(target.GetPositionX() + dx, target.GetPositionY() + dy, 0.0f);
        Player().Update(false);
    }

    // Talks to the character with an empty hand; the conversation it starts.
    std::string TalkTo(const char* key) {
        StandBy(key, 60.0f);
        InteractWithCharacter(*Level(), Player(), Entity(key), 1);
        CEntity* const cutscene = Level()->FindEntity("cutscene");
        return cutscene ? cutscene->GetRendererName() : "";
    }
    // One sequence of the running conversation entered and its script run,
    // as the dialogue panel does at the sequence's start.
    CEntity& Play(int sequence) {
        CEntity& cutscene = Entity("cutscene");
        cutscene.SetAnimation(sequence);
        EXPECT_EQ(cutscene.GetAnimation(), sequence) << cutscene.GetRendererName();
        cutscene.CreateScript(cutscene.GetRendererName(), cutscene.GetAnimationName());
        EXPECT_TRUE(cutscene.RunScript()) << cutscene.GetRendererName() << " sequence " << sequence;
        return cutscene;
    }
    // Game ticks until the condition holds (at most two seconds of them).
    // Without a streaming thread the loading picture would stay up and hold
    // the world: it is taken away before each tick.
    template <typename Condition> bool TickUntil(Condition done, int ticks = 60) {
        for (int tick = 0; tick < ticks && !done(); ++tick) {
            TakeDownLoadingPicture(*engine);
            engine->UpdateProcesses();
        }
        return done();
    }
    void EndConversation() {
        Level()->GetVariable("remove_cutscene")->SetBool(true);
        EXPECT_TRUE(TickUntil([&] { return !Level()->FindEntity("cutscene"); }));
    }
    // Through the gate the named spot stands on, to the level it leads to.
    void WalkThroughGate(const char* spot, const char* expectedLevel) {
        StandBy(spot);
        Level()->CheckTriggers(Player());
        ASSERT_EQ(Global("nextlevel"), expectedLevel) << "from " << Global("currentlevel");
        game->ChangeLevel();
        ASSERT_EQ(Global("currentlevel"), expectedLevel);
    }

    std::string ActiveEntries() {
        std::string entries;
        for (int i = 0; i < std::stoi("0" + Global("journal_numactiveentries")); ++i)
            entries += (i ? "," : "") + Global("journal_active" + std::to_string(i));
        return entries;
    }
};

TEST_F(SampleQuestTest, TheQuestIsGivenWonAndEndsTheGame) {
    ASSERT_EQ(Global("currentlevel"), "village");
    // The journal's texts come with the new game.
    CVariable* const title = game->FindJournalVariable("entry0");
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetString(), "The silver bell");
    // A new game starts no more rested or fed than resting and eating can make it.
    EXPECT_LE(std::stoi(Global("state_sleep")), 1050);
    EXPECT_LE(std::stoi(Global("state_food")), 1440);

    // Maren asks; the player first asks about the robbers, then says yes.
    EXPECT_EQ(TalkTo("npc_maren"), "data/cutscenes/maren_ask.cs");
    // The conversation stays until the player has been through it.
    TickUntil([] { return false; });
    ASSERT_NE(Level()->FindEntity("cutscene"), nullptr);
    CEntity& intro = Play(1);
    EXPECT_EQ(Var(intro, "voicefocus"), "npc_maren");
    EXPECT_NE(Var(intro, "line0"), "");
    EXPECT_EQ(intro.GetAnimationCode(), 2);
    CEntity& choice = Play(2);
    EXPECT_EQ(choice.GetAnimationCode(), 2) << "a choice point waits on itself";
    EXPECT_NE(Var(choice, "line2"), "");
    EXPECT_EQ(Var(choice, "line3"), "");
    const int about = std::stoi(Var(choice, "target1"));
    EXPECT_EQ(Play(about).GetAnimationCode(), 2) << "asking leads back to the choice";
    EXPECT_EQ(ActiveEntries(), "");
    const int yes = std::stoi(Var(Play(2), "target0"));
    CEntity& given = Play(yes);
    EXPECT_EQ(given.GetAnimationCode(), 0);
    EXPECT_EQ(ActiveEntries(), "0");
    EXPECT_EQ(Global("map0_marker2_enabled"), "1") << "the hollow shows on the world map";
    EXPECT_EQ(Global("skill_level_yellow0"), "1") << "Maren teaches the yellow skill";
    EXPECT_EQ(Global("chakraselected_color"), "yellow");
    EXPECT_GE(std::stoi(Global("chakra_yellow")), std::stoi(Global("skill_chakra_level1_yellow0")))
        << "enough yellow energy to cast it";
    // The first skill brings up the hint on skill points: K spends them.
    // The journal's entry says it too, and how a blow is struck.
    const std::string hint = Global("hint_index");
    EXPECT_GT(std::stoi("0" + Global("hint_counter")), 0);
    const std::string hintText = Global("hint_text" + hint) + " " + Global("hint_text" + hint + "_2");
    EXPECT_NE(hintText.find("K opens the skill chart"), std::string::npos) << hintText;
    EXPECT_NE(Global("hint_entry" + hint).find("Skill"), std::string::npos);
    std::string entry;
    for (int line = 0; const CVariable* const text = game->FindJournalVariable("text0_", line); ++line)
        entry += std::string(text->GetString()) + " ";
    for (const char* words : {"Space", "hold the left", "K opens"})
        EXPECT_NE(entry.find(words), std::string::npos) << words << " in " << entry;
    EndConversation();
    EXPECT_EQ(TalkTo("npc_maren"), "data/cutscenes/maren_wait.cs");
    EndConversation();
    // Paid with the money pouch, she opens her larder for trade.
    SetGlobal("cursor_item", "money_pouch");
    SetGlobal("cursor_count", "5");
    InteractWithCharacter(*Level(), Player(), Entity("npc_maren"), 1);
    EXPECT_EQ(LevelVariable("container"), "npc_maren");
    EXPECT_EQ(LevelVariable("container_vend"), "1");
    SetGlobal("cursor_count", "0");
    Level()->GetVariable("container")->Clear();

    // East through the meadow to the hollow.
    WalkThroughGate("spot_gate", "meadow");
    ASSERT_NE(Level()->FindEntity("npc_cutthroat0"), nullptr);
    WalkThroughGate("spot_east", "hollow");
    EXPECT_EQ(LevelVariable("levelname"), "The robbers' hollow");

    // Maren's skill, cast at a cutthroat, slows him.
    CEntity& cutthroat = Entity("npc_cutthroat1");
    StandBy("npc_cutthroat1", 150.0f);
    StartTargetSkill(*Level(), Player(), cutthroat, Global("skill_yellow0"),
                     std::stoi(Global("skill_level_yellow0")));
    EXPECT_TRUE(TickUntil([&] { return std::stoi("0" + Var(cutthroat, "state_slow")) > 0; }, 300))
        << "the slowing skill never took";

    // Black Hannu falls; the bell comes out by his tent.
    CEntity& bell = Entity("item_bell");
    EXPECT_FALSE(bell.IsVisible());
    Level()->DamageNpc(Entity("npc_hannu"), 1000, "", Player());
    EXPECT_EQ(Var(Entity("npc_hannu"), "state"), "dead");
    EXPECT_TRUE(TickUntil([&] { return bell.IsVisible(); }));
    EXPECT_EQ(ActiveEntries(), "1");

    StandBy("item_bell", 30.0f);
    Level()->UseOrExamineItem(Player(), bell, CLevel::kClickUse);
    EXPECT_EQ(Global("cursor_item"), "bell");
    EXPECT_EQ(ActiveEntries(), "2");
    // The inventory bar takes it off the cursor.
    ASSERT_GE(Level()->AddToInventory("bell", 1), 0);
    CursorSlot().SetCount(0);

    // Saved and loaded, the quest stands where it stood.
    ASSERT_TRUE(game->SaveGame("save1", std::nullopt));
    SetGlobal("journal_numactiveentries", "0");
    ASSERT_TRUE(game->LoadGame("save1"));
    EXPECT_EQ(Global("currentlevel"), "hollow");
    EXPECT_EQ(ActiveEntries(), "2");
    EXPECT_EQ(Level()->PlayerHasItem("bell"), 1);

    // Home through the meadow, and the bell goes back to Maren.
    WalkThroughGate("spot_gate", "meadow");
    WalkThroughGate("spot_gate", "village");
    const int money = std::stoi("0" + Global("money"));
    EXPECT_EQ(TalkTo("npc_maren"), "data/cutscenes/maren_thanks.cs");
    EXPECT_EQ(Play(1).GetAnimationCode(), 2);
    EXPECT_EQ(Level()->PlayerHasItem("bell"), 0);
    EXPECT_EQ(ActiveEntries(), "3");
    EXPECT_EQ(std::stoi("0" + Global("money")), money + 50);
    EXPECT_EQ(Play(2).GetAnimationCode(), 0);
    EXPECT_EQ(Global("wingame"), "1");

    // The level fades out and the game is won: the credits, and the
    // character file with the finished journal.
    TickUntil([&] { return dynamic_cast<CCreditsStandIn*>(engine->FindProcess("ui")) != nullptr; });
    CProcess* const credits = engine->FindProcess("ui");
    ASSERT_NE(dynamic_cast<CCreditsStandIn*>(credits), nullptr) << "the game did not end";
    const std::string saved = credits->GetVariable("endsave")->GetString();
    EXPECT_EQ(saved,
              "save/characters/" + std::string(game->GetVariable("name_female")->GetString()) + "1.korva");
    EXPECT_NE(dir.Read(saved).find(" journal_active0 \"3\""), std::string::npos);
    EXPECT_STREQ(credits->GetVariable("endscore")->GetString(),
                 credits->GetVariable("endscoremax")->GetString())
        << "the quest brings the whole score";
}

// The board by the hollow's road, read on the way to the camp, brings up
// the hint on saving: a save made in a fight loads in that fight (a quick
// save taken as Black Hannu came for a player still hurt from the road's
// fight once replayed a lost fight on every load).
TEST_F(SampleQuestTest, TheHollowsBoardBringsUpTheHintThatASaveMadeInAFightLoadsInIt) {
    WalkThroughGate("spot_gate", "meadow");
    WalkThroughGate("spot_east", "hollow");
    StandBy("obj_sign_hollow", 0.0f, -60.0f);
    Level()->ClickObject(Player(), Entity("obj_sign_hollow"), CLevel::kClickUse);
    EXPECT_GT(std::stoi("0" + Global("hint_counter")), 0) << "no hint came up";
    const std::string hint = "hint_text" + Global("hint_index");
    const std::string text = Global(hint) + "\n" + Global(hint + "_2");
    EXPECT_NE(text.find("F5"), std::string::npos) << text;
    EXPECT_NE(text.find("A save made in a fight loads in that fight"), std::string::npos) << text;
}

} // namespace
