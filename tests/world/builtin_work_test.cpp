// The work that built-ins do for a script is charged to its run and the
// tick's script allowance: a script that calls them without end gets no
// more of their work than its steps pay for, a level starts again at most
// once a tick, and what a start costs beyond the tick's allowance the ticks
// after it repay, keeping their room for the scripts that run once.
#include "core/resources/renderer.h"
#include "core/script/script.h"
#include "core/script/script_steps.h"
#include "core/script/script_work.h"
#include "tests/support/text_count.h"
#include "tests/world/builtin_fixture.h"
#include "world/paths/path_grid.h"
#include "world/work/work_prices.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Level starts, counted by the characters set up in them.
int g_starts = 0;

class BuiltinWorkTest : public BuiltinTest {
protected:
    BuiltinWorkTest() {
        CLevelServices services = LevelServices();
        services.InitNpcStats = [](CLevel&, CEntity& npc) {
            if (VariableText(npc, "name") == "npc_counted")
                ++g_starts;
        };
        previous_ = SetLevelServices(services);
        AddEntity(*level, "npc_counted");
        g_starts = 0;
    }
    ~BuiltinWorkTest() override { SetLevelServices(previous_); }

    // One tick's run of the call in an endless loop; how many calls it made.
    int CallsInOneTick(const std::string& call) {
        SetGlobals({{"n", "0"}});
        const CScriptAllowance tick;
        level->RunScriptText("loop", "while (1) { " + call + " globals.n = globals.n + 1; }");
        return std::stoi(Global("n"));
    }
    void ExpectReInitRestartsAndRepays(int side, int starts);
    // Characters standing about, under keys after "npc_counted".
    void AddCharacters(int count) {
        for (int i = 0; i < count; ++i)
            AddEntity(*level, "npc_w" + std::to_string(10000 + i), {{"side", "enemy"}});
    }

private:
    CLevelServices previous_;
};

// The sample's character renderer with one texture set of 20,000 textures.
std::string WideRenderer() {
    std::ifstream body(SourcePath("data/npcs/body.rs"));
    std::string line, texture;
    std::getline(body, line); // sets and textures per set
    std::getline(body, texture);
    for (int i = 0; i < 8; ++i)
        std::getline(body, line); // the other textures
    std::string text = "1 20000\n";
    for (int i = 0; i < 20000; ++i)
        text += texture + "\n";
    std::ostringstream rest;
    rest << body.rdbuf();
    return text + rest.str();
}

} // namespace

// Each of these took one step a call, whatever it did: an endless loop of
// one made some hundred thousand calls in a run, each walking thousands of
// characters, journal entries or textures (seconds of a tick). Their work
// is charged now, and a run holds only as many as its steps pay for.
TEST_F(BuiltinWorkTest, EndlessLoopsGetNoMoreWorkThanTheirStepsPayFor) {
    dir.Write("data/levels/wide.rs", WideRenderer());
    AddCharacters(2000);
    CEntity* const wide = AddEntity(*level, "npc_wide");
    wide->SetRenderer("data/levels/wide.rs");
    ASSERT_EQ(wide->GetRenderer()->GetTexturesPerSet(), 20000);
    SetGlobals({{"journal_numactiveentries", "4000"}});

    const struct {
        const char* call;
        int most; // calls in a run
    } cases[] = {
        // A walk over 2,000 characters or the 2,000 entities of the level.
        {"StopFighting(); ResumeFighting();", 60},
        {"RestartLevel();", 150},
        {"GiveItemGround('gem');", 1000},
        // A journal that claims 4,000 entries.
        {"CheckEntry(-1);", 150},
        // 20,000 textures asked for, or let go and taken again.
        {"CacheGraphics('npc_wide');", 150},
        {"SetRenderer('npc_wide', 'data/npcs/body.rs'); SetRenderer('npc_wide', 'data/levels/wide.rs');",
         600},
        // Time passed, an award: each places a floating message among up
        // to 64 live ones and more.
        {"PassTime(1);", 3000},
        {"StatUp();", 3000},
        // A character summoned each time.
        {"CastNonTarget('npc_counted', 'SUMMON', 1);", 600},
        // Each was charged nothing beyond its call, and took ten to a
        // hundred times a step's time: a floating message placed among
        // hundreds of live ones, a container's slots looked through, the
        // player's equipment entities found by name, six colours' maxima.
        {"ScreenMessageUp('npc_counted', 'a line', 1);", 3000},
        {"PutItem('npc_counted', 'gem', 1);", 30000},
        {"HidePlayer(); ShowPlayer();", 30000},
        {"GetPlayerDrain();", 30000},
    };
    for (const auto& c : cases) {
        const int calls = CallsInOneTick(c.call);
        EXPECT_GT(calls, 0) << c.call;
        EXPECT_LE(calls, c.most) << c.call;
    }
}

// "while (1) { ReInit(); }" started the level again some 20,000 times a
// run (seconds a tick on a level 2,048 units wide): now once a tick, and
// again on the next.
TEST_F(BuiltinWorkTest, ReInitStartsTheLevelAtMostOnceATick) {
    EXPECT_GT(CallsInOneTick("ReInit();"), 1000);
    EXPECT_EQ(g_starts, 1);
    CallsInOneTick("ReInit(); ReInit();");
    EXPECT_EQ(g_starts, 2);
    // Outside a tick, the level as loaded has started in it already.
    ASSERT_TRUE(level->RunScriptText("again", "ReInit();"));
    EXPECT_EQ(g_starts, 2);
}

// On a level of about 16,800 units square or more a start was refused
// outright: its known work (a million cells and the routes of 1,024 zones
// on the largest) was more than a tick's allowance, so ReInit never
// restarted it. Now the start is made whole, as a load makes it, and the
// ticks after it repay what it cost beyond their allowance: until they
// have, the loop's calls start nothing (the log says why, once), and over
// its ticks it has had no more work than their allowances. (A start of the
// largest level takes about a second: that one is started once.)
void BuiltinWorkTest::ExpectReInitRestartsAndRepays(int side, int starts) {
    level->GetVariable("boundx2")->SetInt(side);
    level->GetVariable("boundy1")->SetInt(-side);
    const std::int64_t start = level->GetStartWork();
    ASSERT_GT(start, CScriptAllowance::kTickSteps);
    const std::int64_t before = CScriptWork::GetSpent();
    host->log.clear();
    int ticks = 0;
    for (; ticks < 60 && g_starts < starts; ++ticks) {
        const CTickScriptWork::CTick tick(level->GetTickWork());
        level->RunScriptText("loop", "while (1) { ReInit(); }");
    }
    EXPECT_EQ(g_starts, starts) << host->log;
    // A second start waited for the first one's debt; the last one's is
    // repaid by as many ticks as it took whole allowances.
    if (starts > 1) {
        EXPECT_GT(ticks, start / CScriptAllowance::kTickSteps);
        EXPECT_EQ(CountOf(host->log,
                          "Tick work: the debt of work done beyond earlier ticks refused a start of "
                          "the level (ReInit); "),
                  1u)
            << host->log;
    }
    int repaying = 0;
    for (; level->GetTickWork().GetDebt() > 0; ++repaying) {
        const CTickScriptWork::CTick tick(level->GetTickWork());
    }
    EXPECT_GE(repaying, start / CScriptAllowance::kTickSteps - 1);
    ticks += repaying;
    const std::int64_t owed = level->GetTickWork().GetDebt();
    EXPECT_LE(CScriptWork::GetSpent() - before - owed, ticks * CScriptAllowance::kTickSteps);
    // The grid is the whole one a load builds.
    EXPECT_EQ(level->GetPathGrid()->GetWidth(), std::min(side / 40, CPathGrid::kMaxGridSide));
    EXPECT_EQ(host->log.find("Path grid: the build stopped"), std::string::npos) << host->log;
}

TEST_F(BuiltinWorkTest, ReInitRestartsALevelOf16800UnitsSquareAgainOnceItsStartIsRepaid) {
    ExpectReInitRestartsAndRepays(16800, 2);
}

TEST_F(BuiltinWorkTest, ReInitRestartsALevelOf40960UnitsSquareAndTheTicksAfterRepayIt) {
    ExpectReInitRestartsAndRepays(40960, 1);
}

// A start is made whole however little is left of the tick: the grid's
// marking of blocked cells is not cut short (it once drew on what was
// left, and stopped there). The tick pays what it holds beyond the room it
// keeps for its other scripts, the rest is owed, and the level's next tick
// repays it from its allowance.
TEST_F(BuiltinWorkTest, AStartIsMadeWholeAndTheNextTickRepaysWhatItOwes) {
    // A wall across the level's whole width, for the marking to follow.
    CEntity* const wall = AddEntity(*level, "struc_wall");
    wall->SetRenderer("data/models/test_crate.rs");
    wall->SetScale(60.0f, 1.0f, 1.0f);
    wall->SetPosition(1000.0f, -500.0f, 0.0f);
    wall->SetVisible(true);
    level->RefreshCollisionEntry("struc_wall");
    level->StartLevel();
    const std::int64_t marking = level->GetPathGrid()->GetBuildSteps();
    ASSERT_GT(marking, 100);

    // The script's own making and steps, the call, the room kept and ten
    // steps more.
    const std::string text = "ReInit();";
    const std::int64_t before = script_steps::MakingSteps(static_cast<std::int64_t>(text.size())) + 2 +
                                work_prices::BuiltinCallSteps("ReInit");
    const std::int64_t start = level->GetStartWork() + (marking + work_prices::kGridMarkingStepsPerStep - 1) /
                                                           work_prices::kGridMarkingStepsPerStep;
    {
        const CScriptAllowance tick(before + CTickScriptWork::kKeptForOthers + 10);
        EXPECT_TRUE(level->RunScriptText("tight", text));
        EXPECT_EQ(tick.GetSpent(), before + 10);
    }
    EXPECT_EQ(g_starts, 2);
    EXPECT_EQ(level->GetPathGrid()->GetBuildSteps(), marking);
    EXPECT_EQ(host->log.find("Path grid: the build stopped"), std::string::npos) << host->log;
    // The ten steps beyond the room kept were paid.
    EXPECT_GE(level->GetTickWork().GetDebt(), start - 10);
    ASSERT_LT(level->GetTickWork().GetDebt(), start);
    ASSERT_LT(start, CScriptAllowance::kTickSteps);

    level->Update();
    EXPECT_EQ(level->GetTickWork().GetDebt(), 0);
}

// After a start that a script asked for on a large level, the next ticks
// repaid what it cost out of their whole allowances: on a level of 16,800
// units square the next three held none, on one of 40,960 the next ten, and
// every run in them stopped at its first step, so that a death script met
// there was lost. The ticks now repay only what lies beyond the room they
// keep for their other scripts: a death script in each of the next twelve
// ticks runs.
TEST_F(BuiltinWorkTest, OneShotRunsInTheTicksAfterALargeStartRun) {
    dir.Write("data/scripts/restart.ai", "\"ReInit();\"");
    dir.Write("data/scripts/mourn.ai", "\"globals.mourned = globals.mourned + 1;\"");
    for (const int side : {16800, 40960}) {
        SCOPED_TRACE(side);
        level->GetVariable("boundx2")->SetInt(side);
        level->GetVariable("boundy1")->SetInt(-side);
        ASSERT_GT(level->GetStartWork(), 3 * CScriptAllowance::kTickSteps);
        AddEntity(*level, "npc_restarter" + std::to_string(side),
                  {{"state", "dead"}, {"death_startscript", "restart"}});
        g_starts = 0;
        engine->UpdateProcesses();
        ASSERT_EQ(g_starts, 1) << host->log;
        SetGlobals({{"mourned", "0"}});
        std::string lost;
        for (int tick = 1; tick <= 12; ++tick) {
            AddEntity(*level, "npc_mourner" + std::to_string(side) + "_" + std::to_string(100 + tick),
                      {{"state", "dead"}, {"death_startscript", "mourn"}});
            const std::string before = Global("mourned");
            engine->UpdateProcesses();
            if (Global("mourned") == before)
                lost += " " + std::to_string(tick);
        }
        EXPECT_EQ(lost, "") << "death scripts lost in the ticks after the start";
        EXPECT_EQ(Global("mourned"), "12");
        EXPECT_EQ(g_starts, 1);
    }
}
