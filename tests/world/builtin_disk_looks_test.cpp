// A built-in that names a file the caches do not know looks for it on the
// disk: its letter case searched folder by folder, its file stamped, and,
// missing, asked for. That costs some tens of system calls where a lookup
// of a known name costs none, and a saved game's script that names new
// spellings or missing files in an endless loop made every tick take
// seconds. Each such look is charged before it is made, and a sound is not
// looked for at all while nothing can play it.
#include "core/files/folder_listings.h"
#include "core/resources/renderer_cache.h"
#include "core/script/script.h"
#include "core/script/script_work.h"
#include "runtime/entity_services.h"
#include "runtime/media/audio_services.h"
#include "runtime/media/sound_system.h"
#include "tests/support/letter_cases.h"
#include "tests/world/builtin_fixture.h"
#include "world/work/work_prices.h"

#include <fcntl.h>
#include <sys/stat.h>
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

    // The turns a run of an endless loop of the call makes (it stops at its
    // step limit), `i` counting up with each.
    int LookingCallsInOneTick(const std::string& call) {
        SetGlobals({{"n", "0"}});
        const CScriptAllowance tick;
        level->RunScriptText(kLookingScript,
                             "i = 0; while (1) { " + call + " globals.n = globals.n + 1; i = i + 1; }");
        return std::stoi(Global("n"));
    }
};

// The most turns a run makes when each is charged a look.
constexpr std::int64_t kMostLookingCalls = CScript::kDefaultStepLimit / work_prices::kNameLook + 1;

} // namespace

// Without a sound device, PlaySoundFX still looked each name up in the
// sound cache, which searched the disk for every name it did not hold
// (about 1.6 s a tick of six characters looping it): nothing can play, so
// nothing is looked for.
TEST_F(DiskLooksTest, PlaySoundFxWithoutSoundLooksForNothing) {
    ASSERT_FALSE(IsAudioPresent());
    const long long matches = CountFolderMatches();
    const CScriptAllowance tick;
    ASSERT_TRUE(level->RunScriptText(kLookingScript,
                                     "i = 0; while (i < 100) { "
                                     "PlaySoundFX('npc_looks', ('data/soundfx/nowhere' & i) & '.wav'); "
                                     "PlaySoundFX('npc_looks', 'DATA/SOUNDFX/NOWHERE.WAV'); "
                                     "i = i + 1; }"))
        << host->log;
    EXPECT_EQ(CountFolderMatches(), matches);
    EXPECT_LT(tick.GetSpent(), 200 * (work_prices::BuiltinCallSteps("PlaySoundFX") + 20));
}

// A look was charged as a lookup in the cache (a few microseconds) while it
// took tens: 1,100 spellings of one renderer (more than are remembered)
// made a tick of six characters looping SetRenderer half a second, new
// missing names over a second. Each look is charged now, before it is made.
TEST_F(DiskLooksTest, NamesTheCachesDoNotKnowAreChargedTheirLook) {
    const char* const calls[] = {
        "SetRenderer('npc_looks', globals.spelling[i % 1100]);",
        "SetRenderer('npc_looks', ('data/models/nowhere' & i) & '.rs');",
        // Spellings the first case did not reach.
        "StartTrap('explode', 0, '', 'npc_looks', 'player', globals.spelling[(i + 550) % 1100]);",
        "StartTrap('explode', 0, '', 'npc_looks', 'player', ('data/models/nowhere' & i) & '.rs');",
        "StartTrap('explode', 0, '', 'npc_looks', 'player', ('save/nowhere' & i) & '.rs');",
    };
    for (const char* call : calls) {
        const int made = LookingCallsInOneTick(call);
        EXPECT_GT(made, 0) << call << host->log;
        EXPECT_LE(made, kMostLookingCalls) << call;
    }
    // Names the cache knows are looked up without a look, and charged none.
    g_rendererCache->GetRenderer("data/npcs/body.rs");
    EXPECT_GT(LookingCallsInOneTick(std::string("SetRenderer('npc_looks', '") + kLookedCrate +
                                    "'); SetRenderer('npc_looks', 'data/npcs/body.rs');"),
              4 * kMostLookingCalls);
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
    const int made = LookingCallsInOneTick(
        "StartTrap('explode', 0, '', 'npc_looks', 'player', ('save/fresh/Nowhere' & i) & '.rs');");
    EXPECT_GT(made, 0) << host->log;
    EXPECT_LE(made,
              CScript::kDefaultStepLimit / (work_prices::kFolderRead + kNames * work_prices::kFolderName) +
                  1);
}

// With sound, a sound that does not load was looked for and read again on
// every call (the cache keeps no samples of it): PlaySoundFX of new missing
// names made a tick of six characters three seconds, of a file that is no
// sound (a renderer) close to one. New names are charged their looks; a
// file that failed to load is only looked at again while it stays as it
// was, and charged that look.
TEST_F(DiskLooksTest, SoundsThatDoNotLoadAreChargedTheirLooks) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    ASSERT_TRUE(StartAudio(*engine));
    if (!IsAudioPresent()) {
        ShutdownAudio();
        GTEST_SKIP() << "no sound device, not even OpenAL's null output";
    }
    InstallEntityServices();
    const struct {
        const char* call;
        std::int64_t least; // steps charged a call
    } cases[] = {
        {"PlaySoundFX('npc_looks', ('data/soundfx/nowhere' & i) & '.wav');", work_prices::kMissingFile},
        {"PlaySoundFX('npc_looks', ('save/nowhere' & i) & '.wav');", work_prices::kMissingFile},
        {"PlaySoundFX('npc_looks', 'data/soundfx/nowhere.wav');", work_prices::kNameLook},
        {"PlaySoundFX('npc_looks', 'data/models/test_crate.rs');", work_prices::kFailedSoundLook},
    };
    std::vector<int> made;
    for (const auto& c : cases)
        made.push_back(LookingCallsInOneTick(c.call));
    RemoveEntityServices();
    ShutdownAudio();
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_GT(made[i], 0) << cases[i].call;
        EXPECT_LE(made[i], CScript::kDefaultStepLimit / cases[i].least + 1) << cases[i].call;
    }
}
