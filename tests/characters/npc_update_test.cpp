// A character's tick: its requests, disappearing, death and revival, sleep,
// the behaviour table, a fighter's conditions, random lines and teleports.
#include "characters/behaviour/npc_update.h"
#include "characters/behaviour/npc_update_steps.h"
#include "runtime/screens/text_process.h"

#include "tests/characters/npc_fixture.h"
#include "tests/support/text_count.h"

#include <string>

namespace {

class NpcUpdateTest : public NpcTest {};

TEST_F(NpcUpdateTest, DisableHidesAndEndsTheTick) {
    CEntity& npc = AddNpc("npc_a", 500, -500, {{"is_disabled", "1"}, {"teleport_x", "700"}});
    Tick("npc_a");
    EXPECT_FALSE(npc.IsVisible());
    EXPECT_EQ(Var(npc, "light_showbyday"), "0");
    EXPECT_EQ(Var(npc, "is_disabled"), "0");
    EXPECT_EQ(npc.GetPositionX(), 500.0f); // the teleport waits
}

TEST_F(NpcUpdateTest, DisappearingFadesThenRemovesAndLowersTheCounts) {
    CEntity& summoner = AddNpc("npc_caster", 300, -300, {{"num_summoned", "2"}});
    CEntity& source = AddNpc("npc_source", 320, -300, {{"num_projections", "1"}});
    CEntity& npc = AddNpc("npc_summoned", 500, -500,
                          {{"disappear_timer", "22"}, {"summoner", "npc_caster"}, {"source", "npc_source"}});
    Tick("npc_summoned");
    EXPECT_EQ(npc.GetAlphaTarget(), 0.0f); // fading from 21
    Ticks("npc_summoned", 20);
    ASSERT_NE(level->FindEntity("npc_summoned"), nullptr); // at 1
    Tick("npc_summoned");
    EXPECT_EQ(level->FindEntity("npc_summoned"), nullptr);
    EXPECT_EQ(Int(summoner, "num_summoned"), 1);
    EXPECT_EQ(Int(source, "num_projections"), 0);
}

TEST_F(NpcUpdateTest, RevivalBringsBackTheOldBodyWithFullHealth) {
    dir.Write("data/npc/corpse.rs", RendererText(2));
    CEntity& npc = AddNpc("npc_a", 500, -500,
                          {{"state", "dead"},
                           {"revive", "1"},
                           {"old_rs", kBody},
                           {"health_totalmult", "20"},
                           {"health_headmult", "4"},
                           {"health_total", "-1"},
                           {"states_removed", "1"}},
                          "data/npc/corpse.rs");
    Tick("npc_a");
    EXPECT_EQ(Var(npc, "state"), "normal");
    EXPECT_EQ(npc.GetRendererName(), kBody);
    EXPECT_EQ(Int(npc, "health_total"), 20);
    EXPECT_EQ(Int(npc, "health_head"), 4);
    EXPECT_EQ(Var(npc, "revive"), "0");
    EXPECT_EQ(Var(npc, "states_removed"), "0");
    EXPECT_TRUE(npc.CastsShadow());
}

TEST_F(NpcUpdateTest, DeathCutsceneWaitsForTheBodyToLie) {
    CEntity& npc = AddNpc("npc_a", 500, -500, {{"state", "dead"}, {"death_cutscene", "fallen"}});
    npc.SetAnimation(6);
    Tick("npc_a");
    EXPECT_EQ(Var(*level, "startcutscene"), "");
    npc.SetAnimation(7);
    Tick("npc_a");
    EXPECT_EQ(Var(*level, "startcutscene"), "fallen");
    EXPECT_EQ(Var(npc, "death_cutscene"), "");
}

TEST_F(NpcUpdateTest, DeathScriptRunsOnceWithTheCharacterAsThis) {
    dir.Write("data/scripts/mourn.ai", "\"this.mourned = this.mourned + 1;\"");
    CEntity& npc = AddNpc("npc_a", 500, -500, {{"state", "dead"}, {"death_startscript", "mourn"}});
    Ticks("npc_a", 3);
    EXPECT_EQ(Int(npc, "mourned"), 1);
}

TEST_F(NpcUpdateTest, SleepStopsEverythingElse) {
    CEntity& npc = AddNpc("npc_a", 500, -500,
                          {{"state_sleep", "3"},
                           {"num_talk_random", "1"},
                           {"talk_random0", "Zzz"},
                           {"teleport_x", "700"},
                           {"behavior", "idle"}});
    npc.SetPosition(510, -500, 0);
    Tick("npc_a");
    EXPECT_EQ(Int(npc, "state_sleep"), 2);
    EXPECT_EQ(npc.GetAnimation(), 1);
    EXPECT_EQ(Float(npc, "position_x"), 500.0f); // no mirror
    EXPECT_EQ(npc.GetPositionX(), 510.0f);       // no teleport
    EXPECT_EQ(npc.FindVariable("talk_random_delay"), nullptr);
    EXPECT_EQ(npc.FindVariable("idle_lag_time"), nullptr);
    Ticks("npc_a", 3);
    EXPECT_EQ(npc.GetPositionX(), 700.0f);
}

TEST_F(NpcUpdateTest, StuckWalkerStandsAndAsksToPause) {
    CEntity& npc = AddNpc("npc_a", 500, -500, {{"behavior", "walker"}});
    npc.SetAnimation(5);
    UpdateNpc(*level, npc, false);
    EXPECT_EQ(npc.GetAnimation(), 1);
    // The walker consumed the request and pauses.
    EXPECT_EQ(Var(npc, "is_walking"), "0");
    EXPECT_EQ(Int(npc, "walk_length_time"), 150);
}

TEST_F(NpcUpdateTest, BehaviourWordsPickTheirRoutine) {
    struct Case {
        const char* word;
        const char* written; // a variable only that routine writes; null: none runs
    };
    const Case cases[] = {
        {"idle", "idle_lag_time"},
        {"Idle", nullptr},
        {"idle ", nullptr},
        {"walker_guard", "walk_lag_time"},
        {"walker", "walk_lag_time"},
        {"random", "random_lag_time"},
        {"rotate_still", "rotate_lag_time"},
        {"melee_fight", "state_stun"},
        {"fightfight", nullptr},
        {"fighter", nullptr},
        {"still", nullptr},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string key = "npc_case" + std::to_string(index++);
        CEntity& npc = AddNpc(key, 500, -500, {{"behavior", c.word}, {"state_stun", "5"}});
        UpdateNpc(*level, npc, false);
        const bool stunRan = Int(npc, "state_stun") == 4;
        bool ran = stunRan;
        if (c.written && std::string(c.written) != "state_stun")
            ran = npc.FindVariable(c.written) != nullptr;
        EXPECT_EQ(ran, c.written != nullptr) << c.word;
        if (std::string(c.word) != "melee_fight") {
            EXPECT_FALSE(stunRan) << c.word;
        }
    }
}

TEST_F(NpcUpdateTest, FighterConditionsRunDown) {
    SetGlobals({{"npc_regen", "0"}});
    CEntity& npc = AddNpc("npc_a", 500, -500,
                          {{"behavior", "range_fight"},
                           {"state_poison", "10"},
                           {"state_poisonrate", "5"},
                           {"health_total", "30"},
                           {"state_blind", "2"},
                           {"sight_distance", "50"},
                           {"sight_distance_mult", "600"},
                           {"state_possess", "1"},
                           {"side", "hostile"},
                           {"original_side", "neutral"}});
    std::vector<int> lost;
    for (int tick = 0; tick < 11; ++tick) {
        const int before = Int(npc, "health_total");
        const int counter = Int(npc, "state_poison");
        Tick("npc_a");
        if (Int(npc, "health_total") < before)
            lost.push_back(counter);
    }
    EXPECT_EQ(lost, (std::vector<int>{10, 5}));
    EXPECT_EQ(Int(npc, "health_total"), 28);
    EXPECT_EQ(Int(npc, "state_poison"), 0);
    EXPECT_NE(Var(*level, "message_text0").find("poison damage: 1"), std::string::npos);
    EXPECT_EQ(Var(npc, "sight_distance"), "600");
    EXPECT_EQ(Var(npc, "side"), "neutral");
}

TEST_F(NpcUpdateTest, PoisonThatKillsAsksForDeath) {
    CEntity& npc = AddNpc("npc_a", 500, -500,
                          {{"behavior", "melee_fight"},
                           {"state_poison", "4"},
                           {"state_poisonrate", "2"},
                           {"health_total", "1"}});
    Tick("npc_a");
    EXPECT_EQ(Int(npc, "health_total"), -1);
    EXPECT_EQ(Var(npc, "next_state"), "dead");
    EXPECT_EQ(Var(npc, "script"), "1");
}

TEST_F(NpcUpdateTest, RandomLinesWaitThenShowForTheirTime) {
    CEntity& npc = AddNpc("npc_a", 500, -500,
                          {{"num_talk_random", "2"},
                           {"talk_random0", "Nice day."},
                           {"talk_random1", "Hm."},
                           {"talk_randomlag_min", "0"}});
    Tick("npc_a");
    const int wait = Int(npc, "talk_random_delay");
    EXPECT_GE(wait, 200);
    EXPECT_LT(wait, 400);
    Ticks("npc_a", wait);
    const std::string said = Var(npc, "npc_message");
    EXPECT_TRUE(said == "Nice day." || said == "Hm.") << said;
    EXPECT_EQ(Int(npc, "talk_delay"), 119); // shown this tick already
    Ticks("npc_a", 119);
    EXPECT_EQ(Int(npc, "talk_delay"), 0);
}

// A villager standing by an edge of the screen says his whole line over
// his head: it is moved in from the edge rather than cut off there ("The
// well never ru"). One whose head is off the screen is not brought in: far
// off, nothing of his line shows; just past an edge, only what falls on the
// screen.
TEST_F(NpcUpdateTest, ALineSaidByTheScreensEdgeShowsWholeAndOneSaidOffItIsNotBroughtIn) {
    // Every world point shows at its own screen pixel, on a 1024 x 768 screen.
    CTextProcess::SetWorldToScreen([](CProcess&, float x, float y, float, float& screenX, float& screenY) {
        screenX = x;
        screenY = y;
    });
    engine->GetSettings().SetScreenSize(1024, 768);
    CTextProcess& text = *engine->GetSmallText();
    const char* const line = "The well never runs dry.";
    constexpr int kWhole = 20; // the letters and the full stop
    constexpr int kNone = 0, kPart = -1;
    // Where his head shows, and how much of the line with it.
    const struct {
        float x, top;
        int glyphs;
    } spots[] = {
        // By the right and the left edge, under the top.
        {1015, 400, kWhole},
        {10, 400, kWhole},
        {512, 4, kWhole},
        {1015, 4, kWhole},
        // Far off to the left, to the right and above.
        {-400, 400, kNone},
        {1500, 400, kNone},
        {512, -200, kNone},
        // Just past the left and the right edge.
        {-20, 400, kPart},
        {1044, 400, kPart},
    };
    for (const auto& spot : spots) {
        SCOPED_TRACE(std::to_string(spot.x) + ", " + std::to_string(spot.top));
        CEntity& npc = AddNpc("npc_villager", spot.x, 0, {{"npc_message", line}, {"talk_delay", "60"}});
        npc.SetPosition(spot.x, spot.top - npc.GetBoundY2(), 0.0f);
        text.Clear();
        ShowNpcMessage(*level, npc);
        if (spot.glyphs == kPart) {
            EXPECT_GT(text.GetPrintedCount(), kNone);
            EXPECT_LT(text.GetPrintedCount(), kWhole);
        } else {
            EXPECT_EQ(text.GetPrintedCount(), spot.glyphs);
        }
        level->RemoveEntity("npc_villager");
    }
    CTextProcess::SetWorldToScreen(nullptr);
}

TEST_F(NpcUpdateTest, EqualLagsGiveThatPause) {
    CEntity& npc = AddNpc("npc_a", 500, -500,
                          {{"num_talk_random", "1"},
                           {"talk_random0", "Yes."},
                           {"talk_randomlag_min", "50"},
                           {"talk_randomlag_max", "50"}});
    Tick("npc_a");
    EXPECT_EQ(Int(npc, "talk_random_delay"), 50);
}

TEST_F(NpcUpdateTest, TeleportsPlaceTheCharacter) {
    AddNpc("npc_mark", 900, -900);
    CEntity& npc = AddNpc("npc_a", 500, -500, {{"teleport_y", "300"}});
    Tick("npc_a");
    EXPECT_EQ(npc.GetPositionX(), 500.0f);
    EXPECT_EQ(npc.GetPositionY(), -300.0f);
    npc.GetVariable("teleport_to")->SetString("npc_mark");
    Tick("npc_a");
    EXPECT_EQ(npc.GetPositionX(), 900.0f);
    EXPECT_EQ(Var(npc, "teleport_to"), "");
    EXPECT_EQ(Float(npc, "position_y"), -900.0f);
}

// The tick stops after the behaviour when the character no longer stands
// under its name; it finds out afresh however often it asked before.
TEST_F(NpcUpdateTest, ACharacterNoLongerUnderItsNameStopsAfterItsBehaviour) {
    CEntity& npc = AddNpc("npc_a", 500, -500, {{"behavior", "still"}});
    Tick("npc_a");
    level->RenameEntity("npc_a", "npc_b");
    npc.GetVariable("name")->SetString("npc_a"); // its name says what it was
    npc.GetVariable("teleport_x")->SetInt(700);
    Tick("npc_b");
    EXPECT_EQ(npc.GetPositionX(), 500.0f);
    level->RenameEntity("npc_b", "npc_a");
    Tick("npc_a");
    EXPECT_EQ(npc.GetPositionX(), 700.0f);
}

TEST_F(NpcUpdateTest, ScriptedCharacterRunsItsScriptAndLogsAMissingOneOnce) {
    dir.Write("data/scripts/pace.ai", "\"this.paces = this.paces + 1;\"");
    CEntity& npc =
        AddNpc("npc_a", 500, -500, {{"behavior", "scripted"}, {"running_script", "data/scripts/pace.ai"}});
    Ticks("npc_a", 3);
    EXPECT_EQ(Int(npc, "paces"), 3);
    npc.GetVariable("running_script")->SetString("data/scripts/gone.ai");
    host->log.clear();
    Ticks("npc_a", 5);
    EXPECT_EQ(Int(npc, "paces"), 8); // keeps the script it had
    const auto count = [&](const std::string& text) { return CountOf(host->log, text); };
    // Ours once, naming the character and the script, and the loader's
    // line at most once beside it; not one a tick.
    EXPECT_EQ(count("Character npc_a keeps its script: data/scripts/gone.ai cannot be loaded"), 1u)
        << host->log;
    EXPECT_LE(count("gone.ai"), 2u) << host->log;
}

// A file that holds no script is not read again on every tick: only once it
// has changed.
TEST_F(NpcUpdateTest, AScriptThatFailedToLoadIsReadAgainOnlyWhenItsFileChanges) {
    dir.Write("data/scripts/pace.ai", "this.paces = this.paces + 1;"); // the quotes forgotten
    CEntity& npc =
        AddNpc("npc_a", 500, -500, {{"behavior", "scripted"}, {"running_script", "data/scripts/pace.ai"}});
    host->log.clear();
    Ticks("npc_a", 5);
    EXPECT_EQ(host->log, "Error Loading Script:  data/scripts/pace.ai\n"
                         "Character npc_a keeps its script: data/scripts/pace.ai cannot be loaded\n");
    dir.Write("data/scripts/pace.ai", "\"this.paces = this.paces + 1;\"");
    Ticks("npc_a", 3);
    EXPECT_EQ(Int(npc, "paces"), 3);
}

} // namespace
