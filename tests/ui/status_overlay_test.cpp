// The status overlay on the real standard processes, headless, driven by
// its globals as the game drives it: read-outs, the score counter, the
// journal notice, the quest timer and the scripted message.
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "tests/ui/screen_fixture.h"
#include "ui/game/screens/status_overlay.h"

#include <climits>
#include <string>

namespace {

// Fixture: the standard screens with a CStatusOverlay added as "overlay", read and driven through
// the script globals.
class StatusOverlay : public CStandardScreens {
protected:
    StatusOverlay() : CStandardScreens({}) { engine.AddProcess("overlay", new CStatusOverlay); }

    // Dereferences the lookup without a check, so each name used must exist among the globals.
    CVariable& Global(const std::string& name) { return *globals.GetGlobals().GetVariable(name); }
    CProcess& Overlay() { return Process("overlay"); }
    float Own(const char* name) { return Overlay().GetVariable(name)->GetFloat(); }
    // The reference dynamic_cast throws std::bad_cast if the named process is not a CTextProcess.
    CTextProcess& Text(const char* name) { return dynamic_cast<CTextProcess&>(Process(name)); }
    // One tick of play: the game clock moves on with it.
    void PlayTick() {
        // The clock moves before the tick, because the score count and the journal notice are
        // timed against "time_tic". A plain Tick leaves the clock where it is.
        Global("time_tic").SetInt(Global("time_tic").GetInt() + 1);
        Tick();
    }

    CScriptGlobals globals;
};

} // namespace

TEST(PadNumberText, WidensToThreeCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"7", "007"}, {"42", "042"}, {"123", "123"}, {"1234", "1234"}, {"", ""}};
    for (const auto& [in, out] : cases) {
        std::string text = in;
        PadNumberText(text);
        EXPECT_EQ(text, out) << in;
    }
}

TEST_F(StatusOverlay, IsTheStatusScreenAndShowsTheEnergyTableOverTheHealthFigure) {
    EXPECT_STREQ(Overlay().GetVariable("name")->GetString(), "status");
    Global("display_health_timer").SetInt(15);
    Tick();
    EXPECT_FLOAT_EQ(Own("health_alpha"), 0.1f);
    // Raising the energy timer switches the health figure off: its alpha drops to 0 and its timer
    // is cleared.
    Global("display_energy_timer").SetInt(15);
    Tick();
    EXPECT_FLOAT_EQ(Own("energy_alpha"), 0.1f);
    EXPECT_FLOAT_EQ(Own("health_alpha"), 0.0f);
    EXPECT_EQ(Global("display_health_timer").GetInt(), 0);
}

TEST_F(StatusOverlay, TheScoreCountsUpOneStepEveryEightTicksThenFadesOut) {
    Global("score_current").SetInt(123);
    Global("score_old").SetInt(120);
    int ticks = 0;
    while (Global("score_alpha").GetFloat() < 1.0f && ticks < 40) {
        PlayTick();
        ++ticks;
    }
    // Full alpha is reached after 25 ticks, and counting starts only after that.
    EXPECT_EQ(ticks, 25);
    // One step every eight ticks: 120→121 after 8 ticks, and 16 more ticks reach 123.
    for (int i = 0; i < 8; ++i)
        PlayTick();
    EXPECT_EQ(Global("score_old").GetInt(), 121);
    for (int i = 0; i < 16; ++i)
        PlayTick();
    EXPECT_EQ(Global("score_old").GetInt(), 123);
    for (int i = 0; i < 20; ++i)
        PlayTick();
    EXPECT_FLOAT_EQ(Global("score_alpha").GetFloat(), 0.0f);
}

TEST_F(StatusOverlay, TheJournalNoticeSpellsItselfInAndEnds) {
    Global("journal_msg").SetString("New entry");
    Global("journal_updateflag").SetBool(true);
    Global("journal_updatestart").SetInt(0);
    PlayTick();
    EXPECT_EQ(Text("text").GetPrintedCount(), 8); // one glyph a letter, the blank has none
    // n is the length of "New entry". The notice stays through tick 3n + 100, which is 127, and
    // ends on the next one.
    const int n = 9;
    for (int t = 2; t <= 3 * n + 100; ++t)
        PlayTick();
    EXPECT_TRUE(Global("journal_updateflag").IsTrue());
    PlayTick();
    EXPECT_FALSE(Global("journal_updateflag").IsTrue());
}

TEST_F(StatusOverlay, SavedNumbersAtTheEndsOfTheIntRangeCountAndSpellWithinIt) {
    // A journal notice whose start lies past the clock.
    Global("journal_msg").SetString("New entry");
    Global("journal_updateflag").SetBool(true);
    Global("journal_updatestart").SetInt(INT_MAX);
    Global("time_tic").SetInt(INT_MIN);
    // The start lies past the clock, so the notice waits and keeps its flag.
    Tick();
    EXPECT_TRUE(Global("journal_updateflag").IsTrue());
    // The score fading in keeps the notice waiting.
    Global("score_current").SetInt(0);
    Global("score_old").SetInt(INT_MAX);
    Global("score_alpha").SetFloat(0.5f);
    Global("journal_updatestart").SetInt(INT_MAX);
    Tick();
    // While the score fades in, the notice's start moves to the current clock, here INT_MIN.
    EXPECT_EQ(Global("journal_updatestart").GetInt(), INT_MIN);
    // A score counting past the int range's end stays there.
    Global("score_alpha").SetFloat(1.0f);
    Global("score_startplus").SetInt(INT_MAX);
    // With "score_startplus" at INT_MAX, the count stays at INT_MAX at both ends of the clock.
    for (const int tic : {INT_MIN, INT_MAX}) {
        Global("time_tic").SetInt(tic);
        Tick();
        EXPECT_EQ(Global("score_old").GetInt(), INT_MAX);
    }
}

TEST_F(StatusOverlay, TheQuestTimerReadsMinutesAndSecondsAndStartsItsCutsceneAtZero) {
    Global("quest_timer").SetInt(5430);
    Global("quest_time").SetInt(6000);
    Tick();
    EXPECT_EQ(Text("smalltext").GetPrintedCount(), 4); // "3:01"
    // The timer drops by one each tick.
    EXPECT_EQ(Global("quest_timer").GetInt(), 5429);

    Global("quest_timer").SetInt(2);
    Global("quest_cutscene").SetString("data/cutscenes/late.cs");
    Tick();
    // At 2 the cutscene is not started yet.
    EXPECT_TRUE(Process("game").GetVariable("startcutscene")->IsEmpty());
    Tick();
    // It is started on the tick after that, once the timer has dropped.
    EXPECT_STREQ(Process("game").GetVariable("startcutscene")->GetString(), "data/cutscenes/late.cs");
    Tick();
    // The timer stops at 0 and does not go negative.
    EXPECT_EQ(Global("quest_timer").GetInt(), 0);
}

TEST_F(StatusOverlay, AScriptedMessageFadesInHoldsAndFadesOut) {
    Global("smpl_message_text").SetString("Hello");
    Global("smpl_message_color").SetInt(3);
    Global("smpl_message_x").SetInt(512);
    Global("smpl_message_y").SetInt(-384);
    Global("smpl_message_delay").SetInt(80);
    const auto alphaNow = [this] {
        Tick();
        CTextProcess& text = Text("smalltext");
        // -1 stands for nothing printed, so the LE checks while invisible pass whether or not
        // glyphs exist.
        return text.GetPrintedCount() > 0 ? text.GetGlyphEntity(0)->GetAlpha() : -1.0f;
    };
    // The message stays invisible from delay 80 down to 60.
    for (int d = 80; d >= 60; --d)
        EXPECT_LE(alphaNow(), 0.0f) << d;
    // It then fades in by 0.1 a tick, reaches 1 at 50, and begins fading out near the end.
    EXPECT_NEAR(alphaNow(), 0.1f, 1e-6f); // d = 59
    for (int d = 58; d > 50; --d)
        alphaNow();
    EXPECT_FLOAT_EQ(alphaNow(), 1.0f); // d = 50
    for (int d = 49; d > 9; --d)
        alphaNow();
    EXPECT_NEAR(alphaNow(), 0.9f, 1e-6f); // d = 9
    for (int d = 8; d > 0; --d)
        alphaNow();
    EXPECT_EQ(Global("smpl_message_delay").GetInt(), 0);
}
