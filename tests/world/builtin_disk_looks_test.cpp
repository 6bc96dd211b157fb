// A built-in that names a file the caches do not know looks for it on the
// disk: its letter case searched folder by folder, its file stamped, and,
// missing, asked for. That costs some tens of system calls where a lookup
// of a known name costs none, and a saved game's script that names new
// spellings or missing files in an endless loop made every tick take
// seconds. Each such look is charged before it is made, and a sound is not
// looked for at all while nothing can play it. The tests count what one run
// makes the disk do (its calls that look, the folders read and their
// names) against the time a run may take of a tick, whatever the charges.
#include "core/files/folder_listings.h"
#include "core/resources/renderer_cache.h"
#include "core/script/script.h"
#include "core/script/script_work.h"
#include "runtime/entity_services.h"
#include "runtime/media/audio_services.h"
#include "runtime/media/sound_system.h"
#include "tests/support/scoped_env.h"
#include "tests/support/letter_cases.h"
#include "tests/world/builtin_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The loops' script lies below save/, as a saved game's own does: the
// files it names are outside input, never asked for on the disc.
constexpr const char* kLookingScript = "save/looking.ai";
constexpr const char* kLookedCrate = "data/models/test_crate.rs";
// More spellings than the caches remember.
constexpr int kLookedSpellings = 1100;

// What one run of an endless loop of a call did (the loop stops at the
// run's step limit): the turns it made, each one call, and the disk work
// done for them beyond the calls' own looks: the folders read to match a
// name's letter case (where no listing is kept) and the names read there.
struct SLookingRun {
    int turns = 0;
    long long foldersRead = 0, namesRead = 0;
};

// What a user meets is the time of a tick: the README holds a tick of six
// characters looping such calls to 0.13 s, about 22 ms of disk work a run.
// A call's disk work takes at the least (a little over half what it took
// on the development machine, the processor idle): a name new to the
// caches looked for folder by folder, 30 microseconds; a new name that is
// not there, looked for and said to be missing, 65 in data/ (35 where the
// effect's renderer of a trap is left out unread) and 95 in save/; a name
// already said to be missing, 30; a file that is no sound, looked at to
// see that it is as it was when it failed to load, 12; a folder read, 20,
// and each name read there, 0.3.
constexpr double kRunMicroseconds = 130'000.0 / 6.0;
constexpr double kFolderReadMicroseconds = 20.0, kFolderNameMicroseconds = 0.3;

// A loop's call, and what the disk work of each takes at the least, in
// microseconds.
struct SLookingCall {
    const char* call;
    double eachCall;
};

// The least time the run's disk work took, each call taking `eachCall`.
double LeastMicroseconds(const SLookingRun& run, double eachCall) {
    return run.turns * eachCall + static_cast<double>(run.foldersRead) * kFolderReadMicroseconds +
           static_cast<double>(run.namesRead) * kFolderNameMicroseconds;
}

class DiskLooksTest : public BuiltinTest {
protected:
    DiskLooksTest() {
        AddEntity(*level, "npc_looks");
        // The globals spelling0 to 1099: the crate's renderer, each in a
        // letter case of its own.
        for (int i = 0; i < kLookedSpellings; ++i)
            Globals()
                .GetVariable("spelling" + std::to_string(i))
                ->SetString(SpelledByBits(kLookedCrate, static_cast<unsigned>(i + 1)));
    }

    // One run of an endless loop of the call, `i` counting up with each
    // turn.
    SLookingRun LookingRun(const std::string& call) {
        SetGlobals({{"n", "0"}});
        const SFolderReading before = CountFolderReadingOnThisThread();
        {
            const CScriptAllowance tick;
            level->RunScriptText(kLookingScript,
                                 "i = 0; while (1) { " + call + " globals.n = globals.n + 1; i = i + 1; }");
        }
        const SFolderReading after = CountFolderReadingOnThisThread();
        return {std::stoi(Global("n")), after.folders - before.folders, after.names - before.names};
    }

    // Each call looks at the disk, and the run's disk work stays within its
    // share of the tick.
    void ExpectWithinTheRunsShare(const std::string& call, double eachCall) {
        const SLookingRun run = LookingRun(call);
        EXPECT_GT(run.turns, 0) << call << host->log;
        EXPECT_LE(LeastMicroseconds(run, eachCall), kRunMicroseconds)
            << call << ": " << run.turns << " calls, " << run.foldersRead << " folders read, "
            << run.namesRead << " names";
    }
};

} // namespace

// Without a sound device, PlaySoundFX still looked each name up in the
// sound cache, which searched the disk for every name it did not hold
// (about 1.6 s a tick of six characters looping it): nothing can play, so
// nothing is looked for, and a script that plays a sound in a loop is not
// stopped as one that looks would be.
TEST_F(DiskLooksTest, PlaySoundFxWithoutSoundLooksForNothing) {
    ASSERT_FALSE(IsAudioPresent());
    const long long matches = CountFolderMatches();
    const CScriptAllowance tick;
    ASSERT_TRUE(level->RunScriptText(kLookingScript,
                                     "i = 0; while (i < 1000) { "
                                     "PlaySoundFX('npc_looks', ('data/soundfx/nowhere' & i) & '.wav'); "
                                     "PlaySoundFX('npc_looks', 'DATA/SOUNDFX/NOWHERE.WAV'); "
                                     "i = i + 1; }"))
        << host->log;
    EXPECT_EQ(CountFolderMatches(), matches);
}

// A look was charged as a lookup in the cache (a few microseconds) while it
// took tens: 1,100 spellings of one renderer (more than are remembered)
// made a tick of six characters looping SetRenderer half a second, new
// missing names over a second. Each look is charged now, before it is made.
TEST_F(DiskLooksTest, NamesTheCachesDoNotKnowAreChargedTheirLook) {
    const SLookingCall cases[] = {
        {"SetRenderer('npc_looks', globals.spelling[i % 1100]);", 30.0},
        {"SetRenderer('npc_looks', ('data/models/nowhere' & i) & '.rs');", 65.0},
        // Spellings the first case did not reach.
        {"StartTrap('explode', 0, '', 'npc_looks', 'player', globals.spelling[(i + 550) % 1100]);", 30.0},
        {"StartTrap('explode', 0, '', 'npc_looks', 'player', ('data/models/nowhere' & i) & '.rs');", 35.0},
        {"StartTrap('explode', 0, '', 'npc_looks', 'player', ('save/nowhere' & i) & '.rs');", 95.0},
    };
    int looking = 0;
    for (const auto& c : cases) {
        ExpectWithinTheRunsShare(c.call, c.eachCall);
        looking = std::max(looking, LookingRun(c.call).turns);
    }
    // Names the cache knows are looked up without a look at the disk: a
    // run of them goes on far longer.
    g_rendererCache->GetRenderer("data/npcs/body.rs");
    const long long matches = CountFolderMatches();
    const SLookingRun known = LookingRun(std::string("SetRenderer('npc_looks', '") + kLookedCrate +
                                         "'); SetRenderer('npc_looks', 'data/npcs/body.rs');");
    EXPECT_EQ(CountFolderMatches(), matches);
    EXPECT_GT(known.turns, 4 * looking);
    g_rendererCache->ReleaseRenderer("data/npcs/body.rs");
}

// A folder the game changed a moment ago keeps no listing: every look for
// a name in another letter case there reads the whole folder again (a
// saved game's own folder, just copied at its load, may hold thousands of
// names). What a call's looks read is charged once it has run.
TEST_F(DiskLooksTest, FoldersReadAgainByALookAreChargedByTheirNames) {
    constexpr int kNames = 2000;
    for (int i = 0; i < kNames; ++i)
        dir.Write("save/fresh/state" + std::to_string(i) + ".ls", "");
    // Changed just now.
    ASSERT_EQ(::utimensat(AT_FDCWD, "save/fresh", nullptr, 0), 0);
    const SLookingRun run =
        LookingRun("StartTrap('explode', 0, '', 'npc_looks', 'player', ('save/fresh/Nowhere' & i) & '.rs');");
    EXPECT_GT(run.turns, 0) << host->log;
    EXPECT_GE(run.namesRead, static_cast<long long>(run.turns) * kNames) << "the folder was not read again";
    EXPECT_LE(LeastMicroseconds(run, 95.0), kRunMicroseconds)
        << run.turns << " calls, " << run.foldersRead << " folders read, " << run.namesRead << " names";
}

// With sound, a sound that does not load was looked for and read again on
// every call (the cache keeps no samples of it): PlaySoundFX of new missing
// names made a tick of six characters three seconds, of a file that is no
// sound (a renderer) close to one. New names are charged their looks; a
// file that failed to load is only looked at again while it stays as it
// was, and charged that look.
TEST_F(DiskLooksTest, SoundsThatDoNotLoadAreChargedTheirLooks) {
    const CScopedEnv nullOutput("ALSOFT_DRIVERS", "null");
    ASSERT_TRUE(StartAudio(*engine));
    if (!IsAudioPresent()) {
        ShutdownAudio();
        GTEST_SKIP() << "no sound device, not even OpenAL's null output";
    }
    InstallEntityServices();
    const SLookingCall cases[] = {
        {"PlaySoundFX('npc_looks', ('data/soundfx/nowhere' & i) & '.wav');", 65.0},
        {"PlaySoundFX('npc_looks', ('save/nowhere' & i) & '.wav');", 95.0},
        {"PlaySoundFX('npc_looks', 'data/soundfx/nowhere.wav');", 30.0},
        {"PlaySoundFX('npc_looks', 'data/models/test_crate.rs');", 12.0},
    };
    for (const auto& c : cases)
        ExpectWithinTheRunsShare(c.call, c.eachCall);
    RemoveEntityServices();
    ShutdownAudio();
}
