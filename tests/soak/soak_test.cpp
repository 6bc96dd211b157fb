// The sample game played headless by a random player (no window, no sound
// card: a graphics device that draws nothing and OpenAL's null output): a
// new game on the sample data, a tour across the levels, then tick after
// tick of random input. Nothing may crash, no message box may come up, and
// the memory after the first game minute (1,800 ticks) may grow by less
// than 5 % to the end. The memory is compared in one state of the game: a
// slot saved after the first minute is loaded then and again at the end
// (the heap in use once the loaded level has settled; the resident size is
// reported beside it, as it is and once the allocator has given its free
// pages back to the kernel).
//
// CI runs a short game. The hour of game time (108,000 ticks) runs with
//   KORVA_SOAK_TICKS=108000 build/tests/korva_soak_tests
// (or `make soak`); KORVA_SOAK_SEED repeats the random player of a run
// whose seed it printed.
#include "core/script/script.h"
#include "core/script/script_work.h"
#include "runtime/engine.h"
#include "runtime/shell/shell_flags.h"
#include "tests/soak/headless_game.h"
#include "tests/soak/headless_game_fixture.h"
#include "tests/support/process_memory.h"
#include "tests/soak/random_player.h"
#include "tests/soak/running_game.h"
#include "tests/soak/reference_state.h"
#include "tests/soak/sanitized_build.h"
#include "world/game/game.h"
#include "world/level/level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

constexpr std::int64_t kShortRunTicks = 3600;
// One game minute: the game's working set is built by then.
constexpr std::int64_t kFirstMinuteTicks = 1800;
constexpr double kMostGrowth = 0.05;
// The game opens with a tour: the player walks from exit to exit until he
// has crossed into another level and back, within the first minute.
constexpr int kTourCrossings = 2;
constexpr std::int64_t kLongestTour = kFirstMinuteTicks;
// A short run (CI's) has no room for the two measures: from this long on
// the memory is measured and checked, and the game must have left its
// first level.
constexpr std::int64_t kShortestMeasuredRun = 18000;
// The last two minutes of a run are kept for the second measure (room for
// a new game when the player lies dead, the load, and the level settling
// after it); a first measure that fails (the player lies dead) is tried
// again this much later.
constexpr std::int64_t kMeasureTicks = 3600;
constexpr std::int64_t kMeasureRetryTicks = 600;
// A game that is not running (back at the main menu after a death, a
// refused load) is started afresh after this many ticks.
constexpr int kIdleTicksBeforeNewGame = 300;
// The resident memory is reported every game minute.
constexpr std::int64_t kReportEvery = 1800;
// Boxes of automated runs are written to the session log under the caption.
constexpr const char* kBoxLine = "\nKorva: ";

std::int64_t NumberFromEnvironment(const char* name, std::int64_t fallback) {
    const char* const text = std::getenv(name);
    return text && *text ? std::strtoll(text, nullptr, 10) : fallback;
}

double MiB(std::int64_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

class SoakTest : public HeadlessGameTest {
protected:
    SoakTest() : HeadlessGameTest(0) {}
};

TEST_F(SoakTest, TheSampleGamePlaysOnUnderRandomInputWithoutBoxesOrGrowingMemory) {
    const std::int64_t ticks = NumberFromEnvironment("KORVA_SOAK_TICKS", kShortRunTicks);
    const auto seed = static_cast<std::uint64_t>(NumberFromEnvironment(
        "KORVA_SOAK_SEED", std::chrono::system_clock::now().time_since_epoch().count() % 1000000007));
    std::printf("soak: %lld ticks, seed %llu (KORVA_SOAK_SEED=%llu repeats it)\n",
                static_cast<long long>(ticks), static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed));
    ASSERT_GE(ticks, kFirstMinuteTicks) << "too short a run";

    CRandomPlayer player(seed);
    CReferenceState reference;
    std::int64_t tick = 0, firstMeasureFrom = kFirstMinuteTicks;
    SMemory first, last;
    bool firstTaken = false, lastTaken = false;
    int passes = 0, newGames = 0, crossings = 0;
    std::set<std::string> levels;
    std::string lastLevel;
    const auto start = std::chrono::steady_clock::now();
    CScriptWork::ForgetMost();
    while (tick < ticks) {
        CHeadlessPass pass;
        ++passes;
        ASSERT_TRUE(pass.Running()) << dir_.Read("save/session.log");
        CEngine& engine = pass.Engine();
        player.Forget();
        int idle = kIdleTicksBeforeNewGame;
        bool ended = false;
        while (tick < ticks && !ended) {
            CLevel* const level = RunningLevel(engine);
            if (level || Loading(engine)) {
                idle = 0;
            } else if (++idle >= kIdleTicksBeforeNewGame && g_game) {
                g_game->GetVariable("player_gender")->SetString(newGames % 2 ? "female" : "male");
                g_game->NewGame();
                ++newGames;
                idle = 0;
            }
            if (level) {
                const std::string current = CurrentLevel();
                if (!lastLevel.empty() && current != lastLevel)
                    ++crossings;
                lastLevel = current;
                levels.insert(current);
            }

            // The tour, the random play, and the two measures.
            const bool touring = crossings < kTourCrossings && tick < kLongestTour;
            bool measuring = false;
            if (!touring && !firstTaken && tick >= firstMeasureFrom && tick < ticks - 2 * kMeasureTicks) {
                measuring = true;
                firstTaken = reference.Step(engine);
                if (firstTaken) {
                    first = reference.Measured();
                    reference.Reset();
                } else if (reference.Failed()) {
                    reference.Reset();
                    firstMeasureFrom = tick + kMeasureRetryTicks;
                }
            } else if (firstTaken && !lastTaken && tick >= ticks - kMeasureTicks) {
                measuring = true;
                lastTaken = reference.Step(engine);
                if (lastTaken)
                    last = reference.Measured();
            }
            player.SetTouring(touring);
            player.SetResting(measuring || lastTaken);
            player.Tick(engine, level, pass.Input());

            ended = !pass.Step();
            if (++tick % kReportEvery == 0)
                std::printf("soak: tick %lld, resident %.1f MiB, heap in use %.1f MiB, level %s\n",
                            static_cast<long long>(tick), MiB(ResidentBytes()), MiB(HeapBytesInUse()),
                            CurrentLevel().c_str());
        }
        if (ended && !pass.Restarting())
            break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::string visited;
    for (const std::string& level : levels)
        visited += " " + level;
    std::printf(
        "soak: %lld ticks in %.1f s (%.0f ticks/s), %d passes, %d new games, %d level changes, levels:%s\n",
        static_cast<long long>(tick), seconds, static_cast<double>(tick) / seconds, passes, newGames,
        crossings, visited.c_str());
    std::string acts;
    for (const auto& [name, count] : player.Acts())
        acts += " " + name + " " + std::to_string(count) + ",";
    std::printf("soak: acts:%s\n", acts.c_str());
    std::printf(
        "soak: the most script work in one tick %lld steps (allowance %lld), in one run %lld (limit %lld)\n",
        static_cast<long long>(CScriptWork::GetMostInTick()),
        static_cast<long long>(CScriptAllowance::kTickSteps),
        static_cast<long long>(CScriptWork::GetMostInRun()),
        static_cast<long long>(CScript::kDefaultStepLimit));
    const double growth = first.heap > 0 ? static_cast<double>(last.heap - first.heap) / first.heap : 0.0;
    const auto change = [](std::int64_t from, std::int64_t to) {
        return from > 0 ? 100.0 * static_cast<double>(to - from) / static_cast<double>(from) : 0.0;
    };
    std::printf(
        "soak: after the first minute (tick %lld): heap in use %.2f MiB, resident %.1f MiB (%.1f MiB "
        "trimmed); at the end: heap in use %.2f MiB (%+.2f %%), resident %.1f MiB (%+.2f %%; %.1f MiB "
        "trimmed, %+.2f %%)\n",
        static_cast<long long>(firstMeasureFrom), MiB(first.heap), MiB(first.resident), MiB(first.trimmed),
        MiB(last.heap), growth * 100.0, MiB(last.resident), change(first.resident, last.resident),
        MiB(last.trimmed), change(first.trimmed, last.trimmed));

    const std::string log = dir_.Read("save/session.log");
    EXPECT_EQ(tick, ticks) << "the game quit after " << tick << " ticks (seed " << seed << ")\n" << log;
    EXPECT_FALSE(g_runFailed) << "seed " << seed << "\n" << log;
    EXPECT_EQ(("\n" + log).find(kBoxLine), std::string::npos) << "a box came up (seed " << seed << ")\n"
                                                              << log;
    // A short run may end before the player has found his way out.
    if (ticks < kShortestMeasuredRun)
        return;
    EXPECT_GT(levels.size(), 1u) << "the game never left its first level (seed " << seed << ")";
    ASSERT_TRUE(firstTaken && lastTaken)
        << "the reference save was not made or not loaded (seed " << seed << ")";
    if (!SanitizedBuild()) {
        EXPECT_LT(growth, kMostGrowth) << "seed " << seed;
    }
}

} // namespace
