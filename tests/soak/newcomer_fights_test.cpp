// The sample game played headless by newcomers with mouse and keys
// (tests/soak/newcomer_fixture.h): a new game made in character creation,
// Old Maren's quest by the well, the walk through the village and the
// meadow's robbers on the road east; a long rest of the day on the meadow
// until he is tired and hungry, the bread on his bar, the walk home to the
// bed by the east gate and a night's sleep; the walk back to the robbers'
// hollow and Black Hannu by his fire; the bell carried home to Maren and
// the credits. Every newcomer is a seed of the hand and of the game's
// dice; most of them must reach the credits, none with the console, and
// nothing but the game heals him. He fights as a newcomer does: he walks up
// to a foe with the button let go, then aims, then holds it
// (tests/soak/fighting_player.h); how often the newcomers beat each of the
// robbers is printed. The hollow's camp has not seen him while he fought on
// its road.
//
// A seed replays its game: the dice of the game are drawn only by the
// game's ticks, never by frames, sounds or the loading screen's wait, whose
// counts vary from run to run (core/maths/random.h).
//
// Two builds of newcomers play it: a strong one with the sabre, and the
// frailest archer character creation allows, the bow first and the sabre
// from the hollow's road on. More newcomers, or other hands and creations,
// are played with
//   KORVA_FIGHT_SEEDS=40 KORVA_FIGHT_LOOK=10 KORVA_FIGHT_SPREAD=16 KORVA_FIGHT_AIM=5
//   KORVA_FIGHT_POINTS="2 2 2 1" KORVA_FIGHT_GENDER=male
// in the environment of build/tests/korva_soak_tests
// --gtest_filter='*NewcomersOfEachBuild.*/FrailArcher' (the points and the
// gender in place of the build's; KORVA_FIGHT_TRACE=1 prints each second of
// the fights and the walks).
// With KORVA_FIGHT_SEEDS set, newcomers also walk on from the meadow to the
// hollow without sleeping, rest between its road and its camp, and how many
// of them win there is told.
//
// A newcomer's blows that land are heard and seen as the game makes them:
// the robber's own hit sound, the damage text rising over him, and, while
// the player senses, the life bars beside him.
#include "core/entities/entity.h"
#include "core/entity_hooks.h"
#include "core/script/script.h"
#include "core/script/script_work.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "runtime/screens/text_process.h"
#include "runtime/shell/tick_scheduler.h"
#include "tests/e2e/saved_level.h"
#include "tests/soak/fighting_player.h"
#include "tests/soak/headless_game.h"
#include "tests/soak/newcomer_fixture.h"
#include "tests/soak/running_game.h"
#include "tests/soak/sanitized_build.h"
#include "ui/menus/credits_screen.h"
#include "world/game/game.h"
#include "world/level/level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The sounds played on the player, passed on to the program's own hooks.
class CPlayerSounds : public CEntityHooks {
public:
    explicit CPlayerSounds(CEngine& engine) : engine_(engine) { previous_ = SetEntityHooks(this); }
    ~CPlayerSounds() override { SetEntityHooks(previous_); }
    CPlayerSounds(const CPlayerSounds&) = delete;
    CPlayerSounds& operator=(const CPlayerSounds&) = delete;

    void DrawEntity(CProcess& process, CEntity& entity) override { previous_->DrawEntity(process, entity); }
    void UpdateSound(CEntity& entity) override { previous_->UpdateSound(entity); }
    void ReleaseSounds(CEntity& entity) override { previous_->ReleaseSounds(entity); }
    void StopSound(CEntity& entity) override { previous_->StopSound(entity); }
    void PlaySound(CEntity& entity, std::string_view name, bool voice, bool loop, bool force) override {
        if (CLevel* const level = RunningLevel(engine_); level && level->FindPlayer() == &entity)
            played.emplace(name.substr(0, name.find_first_of("0123456789.")));
        previous_->PlaySound(entity, name, voice, loop, force);
    }
    // The sounds by name without the variant's number.
    std::set<std::string> played;

private:
    CEngine& engine_;
    CEntityHooks* previous_ = nullptr;
};

// What the frames draw and the sounds played on anyone, passed on to the
// program's own hooks.
class CSeenAndHeard : public CEntityHooks {
public:
    CSeenAndHeard() { previous_ = SetEntityHooks(this); }
    ~CSeenAndHeard() override { SetEntityHooks(previous_); }
    CSeenAndHeard(const CSeenAndHeard&) = delete;
    CSeenAndHeard& operator=(const CSeenAndHeard&) = delete;

    void DrawEntity(CProcess& process, CEntity& entity) override {
        drawn.push_back(&entity);
        previous_->DrawEntity(process, entity);
    }
    void UpdateSound(CEntity& entity) override { previous_->UpdateSound(entity); }
    void ReleaseSounds(CEntity& entity) override { previous_->ReleaseSounds(entity); }
    void StopSound(CEntity& entity) override { previous_->StopSound(entity); }
    void PlaySound(CEntity& entity, std::string_view name, bool voice, bool loop, bool force) override {
        played.emplace_back(&entity, std::string(name));
        previous_->PlaySound(entity, name, voice, loop, force);
    }
    // Forgets what was drawn and heard (entities come and go between steps).
    void Forget() {
        drawn.clear();
        played.clear();
    }
    // In the order drawn: a later one covers an earlier one.
    std::vector<const CEntity*> drawn;
    std::vector<std::pair<const CEntity*, std::string>> played;
    int DrawnAt(const CEntity* entity) const {
        const auto at = std::find(drawn.begin(), drawn.end(), entity);
        return at == drawn.end() ? -1 : static_cast<int>(at - drawn.begin());
    }

private:
    CEntityHooks* previous_ = nullptr;
};

// The key bound to the action goes down and up again.
void PressKey(CEngine& engine, platform::QueuedInputDevice& device, int action) {
    const int code = engine.GetInput().GetKeyBinding(action);
    ASSERT_GE(code, kKeyCodeFirstScanCode);
    device.PushKey(code - kKeyCodeFirstScanCode, true);
    device.PushKey(code - kKeyCodeFirstScanCode, false);
}

// The text the small text process printed this tick in the colour given,
// spaces left out (they take no glyph), read back from its glyphs; the
// glyphs' entities are added to `glyphs`.
std::string PrintedIn(const CTextProcess& text, float red, float green, float blue,
                      std::vector<const CEntity*>& glyphs) {
    std::map<int, char> characters;
    for (int code = 33; code < 127; ++code)
        characters.emplace(text.GetCharacterMap().GetGlyph(code), static_cast<char>(code));
    std::string printed;
    for (int i = 0; i < text.GetPrintedCount(); ++i) {
        const CEntity* const glyph = text.GetGlyphEntity(i);
        if (!glyph || std::fabs(glyph->GetRed() - red) > 0.01f ||
            std::fabs(glyph->GetGreen() - green) > 0.01f || std::fabs(glyph->GetBlue() - blue) > 0.01f)
            continue;
        const auto found = characters.find(glyph->GetAnimation());
        printed += found == characters.end() ? '?' : found->second;
        glyphs.push_back(glyph);
    }
    return printed;
}

// The live floating message over a character's blow in the colour code
// given: its slot, or -1.
int MessageSlot(CLevel& level, int colour) {
    for (int i = 0; i < CLevel::kMaxFloatingMessages; ++i) {
        const std::string slot = std::to_string(i);
        if (level.GetVariable("message_delay" + slot)->GetInt() <= 0)
            return -1;
        if (level.GetVariable("message_color" + slot)->GetInt() == colour)
            return i;
    }
    return -1;
}

// Newcomers played by default, and how many of them may lose. The
// sanitizer build, many times slower, plays the first two (a newcomer's
// game to the credits takes it over a minute); either may lose.
constexpr int kNewcomers = 8;
constexpr int kSanitizedNewcomers = 2;
constexpr int kMostLost = 1;
constexpr int kMeadowTicks = 30 * 180;
constexpr int kHollowTicks = 30 * 240;
// The longest he lingers on the meadow: more than a day of the game's clock.
constexpr int kLingerTicks = 30 * 60 * 30;
// His game from the new game to the credits lasts longer than this: twenty
// minutes of play.
constexpr long long kLongGameTicks = 30 * 60 * 20;

int Setting(const char* name, int otherwise) {
    const char* const text = std::getenv(name);
    return text && *text ? std::atoi(text) : otherwise;
}

CFightingPlayer::SHand NewcomersHand() {
    CFightingPlayer::SHand hand;
    hand.lookEvery = std::max(1, Setting("KORVA_FIGHT_LOOK", hand.lookEvery));
    hand.spread = Setting("KORVA_FIGHT_SPREAD", hand.spread);
    hand.aimTicks = Setting("KORVA_FIGHT_AIM", hand.aimTicks);
    return hand;
}

// How often the newcomers beat each foe: fights, and those he won.
class CFoeTally {
public:
    void Count(std::initializer_list<const char*> foes, const std::vector<std::string>& beaten) {
        for (const char* foe : foes) {
            ++fights_[foe];
            if (std::find(beaten.begin(), beaten.end(), foe) != beaten.end())
                ++beaten_[foe];
        }
    }
    void Print() const {
        for (const auto& [foe, fights] : fights_) {
            const auto won = beaten_.find(foe);
            std::printf("against %s: beaten in %d of %d fights\n", foe.c_str(),
                        won == beaten_.end() ? 0 : won->second, fights);
        }
    }

private:
    std::map<std::string, int> fights_, beaten_;
};

// The builds the newcomers make in character creation, each with the
// weapon he fights the meadow with and the weapon he fights the hollow's
// road and camp with: one who put the seven points into strength and
// fights with the sabre; and the frailest archer the screen allows, who
// put none into constitution (32 life), five into agility and two into
// strength, and takes the bow to the meadow and the sabre from the
// hollow's road on.
struct SNewcomersBuild {
    const char* name;
    const char* gender;
    // Strength, agility, constitution, wisdom: seven in all.
    int points[4];
    CFightingPlayer::Weapon meadow;
    CFightingPlayer::Weapon hollow;
};
const SNewcomersBuild kNewcomersBuilds[] = {
    {"Strong", "female", {7, 0, 0, 0}, CFightingPlayer::Weapon::kSabre, CFightingPlayer::Weapon::kSabre},
    {"FrailArcher", "female", {2, 5, 0, 0}, CFightingPlayer::Weapon::kBow, CFightingPlayer::Weapon::kSabre}};

void PrintTo(const SNewcomersBuild& build, std::ostream* out) { *out << build.name; }

// The build of the test, its gender and points as KORVA_FIGHT_GENDER and
// KORVA_FIGHT_POINTS ask, when set.
SNewcomersBuild BuildAsAsked(SNewcomersBuild build) {
    if (const char* gender = std::getenv("KORVA_FIGHT_GENDER"); gender && *gender)
        build.gender = gender;
    if (const char* spread = std::getenv("KORVA_FIGHT_POINTS"))
        std::sscanf(spread, "%d %d %d %d", &build.points[0], &build.points[1], &build.points[2],
                    &build.points[3]);
    return build;
}

class NewcomersOfEachBuild : public NewcomerFights, public ::testing::WithParamInterface<SNewcomersBuild> {};

// An unhurried newcomer's game to the credits: character creation; the
// walk to the well, where Old Maren asks for the village's bell and he
// says yes; out through the east gate to the meadow, whose robbers he
// beats; he lingers until the day has made him tired and hungry (his
// wounds no longer close, hunger bites), eats the bread on his bar, walks
// home to the bed by the east gate and sleeps the night; back through the
// meadow to the hollow, where he beats Black Hannu and his men, takes up
// the bell by Hannu's tent and puts it on his bar; home on foot, out of the
// hollow where he came in, across the meadow and through the east gate to
// Maren by the well, a click on her, and her thanks end the game with the
// credits and the character file. Only keys and the mouse, paced by the
// ticks; a newcomer loses when he falls or does not reach the credits.
TEST_P(NewcomersOfEachBuild, MostNewcomersBeatTheRobbersRestAtHomeAndBringTheBellHomeToTheCredits) {
    const int newcomers = Setting("KORVA_FIGHT_SEEDS", SanitizedBuild() ? kSanitizedNewcomers : kNewcomers);
    // The share of them that may lose, rounded up.
    const int mostLost = (kMostLost * newcomers + kNewcomers - 1) / kNewcomers;
    const SNewcomersBuild build = BuildAsAsked(GetParam());
    const std::string gender = build.gender;
    const CFightingPlayer::SHand hand = NewcomersHand();

    int meadows = 0, rested = 0, hollows = 0, homes = 0;
    CFoeTally tally;
    const auto began = std::chrono::steady_clock::now();
    CScriptWork::ForgetMost();
    std::set<std::string> heard, inMeadow;
    for (int seed = 1; seed <= newcomers; ++seed) {
        SCOPED_TRACE("newcomer " + std::to_string(seed));
        CHeadlessPass pass;
        ASSERT_TRUE(pass.Running());
        const CPlayerSounds sounds(pass.Engine());
        const auto hear = [&] { heard.insert(sounds.played.begin(), sounds.played.end()); };
        CFightingPlayer player(seed, hand, build.meadow);
        long long start = 0;
        int homeHealth = 0;
        // His game; what stopped it when he lost.
        const auto play = [&]() -> std::string {
            if (!StartNewGame(pass, static_cast<std::uint32_t>(seed), gender, build.points))
                return "no new game";
            start = inGame_;
            if (!TakeTheQuest(pass, player))
                return "no quest";
            if (!WalkThroughGate(pass, player, "meadow", RoadToTheGate(*RunningLevel(pass.Engine()))))
                return "no way to the meadow";
            const int whole = Global("health_total");
            const SOutcome meadow = Fight(pass, player, {"npc_cutthroat0", "npc_poacher0"}, kMeadowTicks);
            tally.Count({"npc_cutthroat0", "npc_poacher0"}, meadow.beaten);
            std::printf("newcomer %d, meadow: %s in %d s, health %d of %d %s\n", seed,
                        meadow.won ? "won" : "LOST", meadow.ticks / 30, meadow.health, whole,
                        meadow.death.c_str());
            hear();
            inMeadow.insert(sounds.played.begin(), sounds.played.end());
            if (!meadow.won)
                return "the meadow's robbers beat him";
            ++meadows;

            // He lingers until the dashboard's signs say tired and hungry:
            // from then on nothing closes his wounds, and hunger takes its
            // bite. He stands still on the cleared meadow meanwhile: the game
            // may run as on a slow machine, four ticks to a frame.
            player.LetGo(pass.Engine(), pass.Input());
            const int startTic = Global("time_tic");
            int tiredHealth = 0;
            for (int tick = 0; tick < kLingerTicks && (Global("state_sleep") > 0 || Global("state_food") > 0);
                 tick += CTickScheduler::kMaxTicksPerPass) {
                if (Global("state_sleep") > 0)
                    tiredHealth = Global("health_total");
                if (!Step(pass, CTickScheduler::kMaxTicksPerPass))
                    return "the game ended on the meadow";
            }
            EXPECT_TRUE(Global("state_sleep") <= 0 && Global("state_food") <= 0)
                << "not tired and hungry: sleep " << Global("state_sleep") << ", food "
                << Global("state_food");
            const int minutes = (Global("time_tic") - startTic) / Global("time_ticloop");
            const int worn = Global("health_total");
            EXPECT_LT(worn, tiredHealth) << "hunger took nothing, or something healed him while tired";
            EXPECT_LT(worn, WholeHealth());
            if (worn <= 0)
                return "hunger";

            // The bread on the bar's first slot: it feeds him, it does not
            // heal.
            const int food = Global("state_food");
            player.Press(pass.Engine(), pass.Input(), kActionSlot1);
            EXPECT_TRUE(StepUntil(pass, 60, [&] { return Global("state_food") > food; })) << "he did not eat";
            EXPECT_GT(Global("state_food"), 0);
            EXPECT_LE(Global("health_total"), worn);

            // Home to the bed by the east gate; a click with an empty hand
            // on it sleeps the night: the picture goes dark, the night
            // passes, and he wakes as it comes back.
            if (!WalkThroughGate(pass, player, "village", {}) ||
                !WalkTo(pass, player, WayToTheBed(*RunningLevel(pass.Engine())), 30.0f, kWalkTicks))
                return "no way to the bed";
            const int beforeSleep = Global("health_total");
            EXPECT_TRUE(ClickOn(pass, player, "obj_bed", 0.0f, [] { return Global("state_sleep") > 0; }))
                << "he did not sleep";
            EXPECT_TRUE(StepUntil(pass, 300, [&] {
                CLevel* const village = RunningLevel(pass.Engine());
                return village && !village->FindEntity("cutscene");
            })) << "he did not wake";
            EXPECT_EQ(Global("health_total"), WholeHealth());
            std::printf("newcomer %d: tired and hungry after %d game minutes with health %d; in the bed %d, "
                        "awake %d of %d\n",
                        seed, minutes, worn, beforeSleep, Global("health_total"), WholeHealth());
            if (Global("state_sleep") <= 0)
                return "no sleep";
            ++rested;

            // Back east through the meadow to the hollow.
            if (!WalkThroughGate(pass, player, "meadow", WayFromTheBed(*RunningLevel(pass.Engine()))) ||
                !WalkThroughGate(pass, player, "hollow", {}))
                return "no way to the hollow";
            // The two on the road first; the camp, out of their sight, has
            // not seen him meanwhile. Then Black Hannu by his fire.
            const int before = Global("health_total");
            player.SetWeapon(build.hollow);
            const SOutcome road = Fight(pass, player, {"npc_cutthroat1", "npc_cutthroat2"}, kHollowTicks);
            tally.Count({"npc_cutthroat1", "npc_cutthroat2"}, road.beaten);
            if (road.won) {
                for (const char* camp : {"npc_hannu", "npc_poacher1"}) {
                    if (CEntity* const foe = RunningLevel(pass.Engine())->FindEntity(camp)) {
                        EXPECT_STREQ(foe->GetVariable("target_entity")->GetString(), "") << camp;
                    }
                }
            }
            SOutcome camp;
            if (road.won) {
                camp = Fight(pass, player, {"npc_hannu", "npc_poacher1"}, kHollowTicks);
                tally.Count({"npc_hannu", "npc_poacher1"}, camp.beaten);
            }
            const SOutcome& last = road.won ? camp : road;
            std::printf("newcomer %d, hollow: %s in %d s, health %d of %d %s\n", seed,
                        last.won ? "won" : "LOST", (road.ticks + camp.ticks) / 30, last.health, before,
                        last.death.c_str());
            hear();
            if (!last.won)
                return "Black Hannu's men beat him";
            ++hollows;

            // The bell home to Maren, and her thanks read to the end.
            if (!TakeTheBell(pass, player))
                return "no bell";
            if (!WalkHome(pass, player))
                return "no way home";
            homeHealth = Global("health_total");
            if (!TalkToMaren(pass, player))
                return "no talk with Maren";
            if (!StepUntil(pass, kConversationTicks, [&] { return Credits(pass) != nullptr; }))
                return "no credits";
            return "";
        };
        const std::string lost = play();
        player.LetGo(pass.Engine(), pass.Input());
        const long long ticks = inGame_ - start;
        if (!lost.empty()) {
            std::printf("newcomer %d LOST: %s after %lld ticks of play, health %d\n", seed, lost.c_str(),
                        ticks, Global("health_total"));
            continue;
        }
        ++homes;

        // The credits show the whole score and where the character was
        // written: his file holds the quest's last entry.
        CCreditsScreen* const credits = Credits(pass);
        const std::string saved = credits->GetVariable("endsave")->GetString();
        EXPECT_TRUE(saved.starts_with("save/characters/")) << saved;
        const std::string file = dir_.Read(saved);
        EXPECT_EQ(SavedGlobal(file, "journal_active0"), "3");
        EXPECT_STREQ(credits->GetVariable("endscore")->GetString(),
                     credits->GetVariable("endscoremax")->GetString());
        EXPECT_GT(ticks, kLongGameTicks);
        std::printf(
            "newcomer %d: home with health %d; the credits after %lld ticks of play (%lld min %lld s), "
            "score %s of %s\n",
            seed, homeHealth, ticks, ticks / 1800, ticks / 30 % 60,
            credits->GetVariable("endscore")->GetString(), credits->GetVariable("endscoremax")->GetString());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%d of %d newcomers won the meadow, %d slept at home, %d won the hollow, %d brought the bell "
                "home to the credits; %lld ticks of play (%d walked) in %.0f s\n",
                meadows, newcomers, rested, hollows, homes, played_, walked_, seconds);
    tally.Print();
    std::printf(
        "the most script work in one tick %lld steps (allowance %lld), in one run %lld (limit %lld)\n",
        static_cast<long long>(CScriptWork::GetMostInTick()),
        static_cast<long long>(CScriptAllowance::kTickSteps),
        static_cast<long long>(CScriptWork::GetMostInRun()),
        static_cast<long long>(CScript::kDefaultStepLimit));
    EXPECT_GE(homes, newcomers - mostLost);
    // The robbers' blows on him sound as their knives and arrows do, not as
    // a blow that meets his clothes. The meadow has no trap: in the hollow a
    // newcomer may step on the road's spikes, whose hit sounds as his armour
    // does, as every trap's hit does.
    EXPECT_TRUE(heard.count("data/soundfx/blade_hit")) << testing::PrintToString(heard);
    EXPECT_FALSE(inMeadow.count("data/soundfx/player/armorhit")) << testing::PrintToString(inMeadow);
}

// Newcomers who walk on from the meadow's fight to the hollow without going
// home to sleep (with KORVA_FIGHT_TIRED=1 once the day has made them tired
// and hungry): the two robbers on the hollow's road; then, tired, a night's
// sleep on the straw by the road, as the journal and the hints tell him,
// and a rest where they fell, out of the camp's sight, until his wounds
// have closed or three minutes have passed (the bread on his bar once he
// is hungry); then Black Hannu by his fire. How many of them win the
// hollow is a figure printed, not a gate, played only when
// KORVA_FIGHT_SEEDS asks for newcomers, as the other soak figures are.
// (The rest once stepped four ticks where it counted thirty, and lasted a
// fraction of its three minutes.)
TEST_P(NewcomersOfEachBuild, NewcomersWhoWalkOnFromTheMeadowWithoutSleepingRestBetweenTheRoadAndTheCamp) {
    if (Setting("KORVA_FIGHT_SEEDS", 0) <= 0)
        GTEST_SKIP() << "a figure for KORVA_FIGHT_SEEDS newcomers";
    const int newcomers = Setting("KORVA_FIGHT_SEEDS", 0);
    const SNewcomersBuild build = BuildAsAsked(GetParam());
    // With KORVA_FIGHT_TIRED=1 he lingers on the meadow after its fight
    // until he is tired and hungry, and walks on to the hollow so.
    const bool tired = Setting("KORVA_FIGHT_TIRED", 0) != 0;
    int meadows = 0, roads = 0, hollows = 0;
    CFoeTally tally;
    for (int seed = 1; seed <= newcomers; ++seed) {
        SCOPED_TRACE("newcomer " + std::to_string(seed));
        CHeadlessPass pass;
        ASSERT_TRUE(pass.Running());
        CFightingPlayer player(seed, NewcomersHand(), build.meadow);
        const auto play = [&]() -> std::string {
            if (!StartNewGame(pass, static_cast<std::uint32_t>(seed), build.gender, build.points) ||
                !TakeTheQuest(pass, player) ||
                !WalkThroughGate(pass, player, "meadow", RoadToTheGate(*RunningLevel(pass.Engine()))))
                return "no way to the meadow";
            const SOutcome meadow = Fight(pass, player, {"npc_cutthroat0", "npc_poacher0"}, kMeadowTicks);
            tally.Count({"npc_cutthroat0", "npc_poacher0"}, meadow.beaten);
            if (!meadow.won)
                return "the meadow's robbers beat him";
            ++meadows;
            if (tired && !LingerUntilTired(pass, player))
                return "hunger";
            if (!WalkThroughGate(pass, player, "hollow", {}))
                return "no way to the hollow";
            player.SetWeapon(build.hollow);
            const int arrived = Global("health_total");
            const SOutcome road = Fight(pass, player, {"npc_cutthroat1", "npc_cutthroat2"}, kHollowTicks);
            tally.Count({"npc_cutthroat1", "npc_cutthroat2"}, road.beaten);
            if (!road.won)
                return "the road's robbers beat him";
            ++roads;
            CLevel* const hollow = RunningLevel(pass.Engine());
            player.LetGo(pass.Engine(), pass.Input());
            const int hurt = Global("health_total");
            // Tired, he sleeps where the hollow lets him, if it does.
            if (Global("state_sleep") <= 0)
                if (const char* const bed = SleepingPlace(*hollow); bed && !SleepOn(pass, player, bed))
                    return "no sleep in the hollow";
            for (int tick = 0; tick < 30 * 180 && Global("health_total") < WholeHealth();
                 tick += CTickScheduler::kMaxTicksPerPass) {
                if (Global("state_food") <= 0 && InventorySlot(InventoryBarSeed()).Holds("bread"))
                    player.Press(pass.Engine(), pass.Input(), kActionSlot1);
                if (!Step(pass, CTickScheduler::kMaxTicksPerPass))
                    return "the game ended in his rest";
                if (hollow->FindEntity("npc_hannu")->GetVariable("target_entity")->GetString() ==
                    std::string("player"))
                    return "Black Hannu came for him in his rest";
            }
            std::printf("newcomer %d, the hollow's road: won with health %d of %d (in at %d), rested to %d\n",
                        seed, hurt, WholeHealth(), arrived, Global("health_total"));
            const SOutcome camp = Fight(pass, player, {"npc_hannu"}, kHollowTicks);
            tally.Count({"npc_hannu"}, camp.beaten);
            if (!camp.won)
                return "Black Hannu beat him";
            ++hollows;
            return "";
        };
        const std::string lost = play();
        player.LetGo(pass.Engine(), pass.Input());
        std::printf("newcomer %d without sleep%s: %s, health %d\n", seed, tired ? ", tired" : "",
                    lost.empty() ? "won the hollow" : lost.c_str(), Global("health_total"));
    }
    std::printf("without sleep: %d of %d newcomers won the meadow and walked on; of them %d won the hollow's "
                "road and %d of those %d the hollow\n",
                meadows, newcomers, roads, hollows, meadows);
    tally.Print();
}

INSTANTIATE_TEST_SUITE_P(Builds, NewcomersOfEachBuild, ::testing::ValuesIn(kNewcomersBuilds),
                         [](const ::testing::TestParamInfo<SNewcomersBuild>& info) {
                             return std::string(info.param.name);
                         });

// A blow of his that lands on Black Hannu: the robber plays his own hit
// sound and the damage text rises over him in the blue of damage dealt. No
// life bar shows until the player senses; sensing, two bars stand by the
// robber, the green one of his health drawn over the red one of the whole,
// as high as the share of health the blow left him. (Hannu, whose health
// and head outlast any one blow of a new game's sabre: a meadow robber's
// head, a third of his 18, often goes with the first blow that lands, and
// he falls without a hit sound or a damage text, as a felled character does.)
TEST_F(NewcomerFights, HisBlowThatLandsIsHeardAndSeenOverTheRobberAndOnHisSensedLifeBar) {
    CHeadlessPass pass;
    ASSERT_TRUE(pass.Running());
    CSeenAndHeard watch;
    const int strength[4] = {7, 0, 0, 0};
    ASSERT_TRUE(StartNewGame(pass, 1, "female", strength));
    ASSERT_TRUE(EnterByTeleport(pass, "spot_gate", "meadow"));
    ASSERT_TRUE(EnterByTeleport(pass, "spot_east", "hollow"));
    CLevel* level = RunningLevel(pass.Engine());
    ASSERT_NE(level, nullptr);
    // Hannu alone (his men would only lengthen the test), and his wounds do
    // not close while it runs: what he loses, the blow took.
    for (const char* other : {"npc_cutthroat1", "npc_cutthroat2", "npc_poacher1"})
        level->RemoveEntity(other);
    const char* const robber = "npc_hannu";
    CEntity* foe = level->FindEntity(robber);
    ASSERT_NE(foe, nullptr);
    foe->GetVariable("regen")->SetInt(1000000);
    foe->GetVariable("regen_time")->SetInt(1000000);
    EXPECT_EQ(foe->GetVariable("sound_hit")->GetString(), std::string("npc_hit"));
    CTextProcess* const text = pass.Engine().GetSmallText();
    ASSERT_NE(text, nullptr);
    const std::string lifeKey = std::string("sfxIconSenseLife_") + robber;
    const std::string fullKey = std::string("sfxIconSenseLifeMax_") + robber;

    // He fights with his hand on the keys and the mouse: the robber's health
    // before this step, and whether a blow of his landed in it.
    CFightingPlayer player(1, CFightingPlayer::SHand{});
    player.SetFoes({robber});
    int before = 0;
    const auto fightOneTick = [&] {
        before = foe->GetVariable("health_total")->GetInt();
        player.Tick(pass.Engine(), *level, pass.Input());
        watch.Forget();
        return pass.Step() && RunningLevel(pass.Engine()) == level &&
               foe->GetVariable("health_total")->GetInt() < before;
    };
    const auto near = [&] {
        const CEntity* const him = level->FindPlayer();
        return him && std::hypot(him->GetPositionX() - foe->GetPositionX(),
                                 him->GetPositionY() - foe->GetPositionY()) < 250.0f;
    };

    // No life bar while he does not sense, on his way to the robber. Near
    // him, SENSE (the blue chakra's third skill, chosen on the dashboard and
    // cast with the skill key) shows them: whole while the robber is unhurt.
    for (int tick = 0; tick < 30 * 60 && !near(); ++tick)
        ASSERT_FALSE(fightOneTick()) << "a blow landed on the way";
    ASSERT_TRUE(near()) << Situation(pass.Engine(), *level);
    EXPECT_EQ(level->FindEntity(lifeKey), nullptr);
    EXPECT_EQ(level->FindEntity(fullKey), nullptr);
    player.LetGo(pass.Engine(), pass.Input());
    g_game->GetVariable("chakraselected_color")->SetString("blue");
    g_game->GetVariable("chakraselected_index")->SetInt(2);
    // A key struck while the game does not read it is struck again.
    for (int tries = 0; tries < 10 && Global("state_sense") <= 0; ++tries) {
        PressKey(pass.Engine(), pass.Input(), kActionKeyE);
        StepUntil(pass, 30, [] { return Global("state_sense") > 0; });
    }
    ASSERT_GT(Global("state_sense"), 0) << "SENSE was not cast; blue energy " << Global("chakra_blue");
    // The casting holds the world still a moment.
    ASSERT_TRUE(StepUntil(pass, 120, [&] {
        return level->FindEntity(lifeKey) && level->FindEntity(fullKey);
    })) << "no life bars while he senses";
    EXPECT_FLOAT_EQ(level->FindEntity(lifeKey)->GetScaleY(),
                    static_cast<float>(foe->GetVariable("health_total")->GetInt()) /
                        static_cast<float>(foe->GetVariable("health_totalmult")->GetInt()));

    // On until a blow of his lands.
    bool landed = false;
    for (int tick = 0; tick < 30 * 30 && !landed && Global("health_total") > 0; ++tick)
        landed = fightOneTick();
    ASSERT_TRUE(landed) << Situation(pass.Engine(), *level);
    ASSERT_GT(Global("state_sense"), 0) << "he no longer senses";
    const int after = foe->GetVariable("health_total")->GetInt();
    const bool felled = after <= 0;

    // Heard: his own hit sound, a variant of the shipped npc_hit (or, felled,
    // his death's sound).
    bool heard = false;
    std::string onHim;
    for (const auto& [entity, name] : watch.played)
        if (entity == foe) {
            heard = heard || name.rfind(felled ? "data/soundfx/npc_death" : "data/soundfx/npc_hit", 0) == 0;
            onHim += name + " ";
        }
    EXPECT_TRUE(heard) << onHim;

    // Seen: "Hit (damage)" over him, in colour 0; a blow that destroys his
    // head names it and fells him (a blow that fells him outright shows no
    // text).
    const int slot = MessageSlot(*level, CLevel::kMessageBlue);
    ASSERT_GE(slot, 0) << "no damage text; health " << before << " -> " << after;
    const std::string shown = level->GetVariable("message_text" + std::to_string(slot))->GetString();
    if (felled)
        EXPECT_EQ(shown.rfind(GlobalText("msg_npc_partdead") + " (", 0), 0u) << shown;
    else
        EXPECT_EQ(shown, GlobalText("msg_npc_damaged") + " (" + std::to_string(before - after) + ")");
    // Over him: within his knock-back of his middle.
    EXPECT_NEAR(level->GetVariable("message_x" + std::to_string(slot))->GetFloat(), foe->GetCenterX(), 60.0f);
    EXPECT_NEAR(level->GetVariable("message_y" + std::to_string(slot))->GetFloat(), foe->GetCenterY(), 60.0f);

    // The bars, drawn with him: the green one of his health over the red one
    // of the whole, as high as the share of health he has left. A robber
    // felled has no bars.
    if (felled) {
        ASSERT_TRUE(pass.Step());
        ASSERT_TRUE(pass.Step());
        EXPECT_EQ(level->FindEntity(lifeKey), nullptr);
        EXPECT_EQ(level->FindEntity(fullKey), nullptr);
    } else {
        const CEntity* const life = level->FindEntity(lifeKey);
        const CEntity* const full = level->FindEntity(fullKey);
        ASSERT_TRUE(life && full);
        EXPECT_GE(watch.DrawnAt(foe), 0);
        EXPECT_GE(watch.DrawnAt(full), 0);
        EXPECT_GT(watch.DrawnAt(life), watch.DrawnAt(full));
        EXPECT_FLOAT_EQ(life->GetScaleY(),
                        static_cast<float>(after) /
                            static_cast<float>(foe->GetVariable("health_totalmult")->GetInt()));
        EXPECT_LT(life->GetScaleY(), 1.0f);
        EXPECT_FLOAT_EQ(full->GetScaleY(), 1.0f);
        EXPECT_GT(life->GetGreen(), life->GetRed());
        EXPECT_GT(full->GetRed(), full->GetGreen());
        EXPECT_FLOAT_EQ(life->GetPositionX(), full->GetPositionX());
        EXPECT_FLOAT_EQ(life->GetPositionY(), full->GetPositionY() - 0.25f);
        EXPECT_NEAR(full->GetPositionX(), foe->GetBoundX1(), 20.0f);
        EXPECT_NEAR(full->GetPositionY(), foe->GetBoundY1(), 20.0f);
    }

    // The text printed in the blue of damage dealt, and drawn: in this tick,
    // or in the next when the messages were shown before his blow fell.
    std::string spaceless = shown;
    std::erase(spaceless, ' ');
    std::vector<const CEntity*> glyphs;
    std::string printed = PrintedIn(*text, 0.2f, 0.2f, 0.9f, glyphs);
    if (printed.find(spaceless) == std::string::npos) {
        watch.Forget();
        ASSERT_TRUE(pass.Step());
        glyphs.clear();
        printed = PrintedIn(*text, 0.2f, 0.2f, 0.9f, glyphs);
    }
    EXPECT_NE(printed.find(spaceless), std::string::npos) << printed;
    ASSERT_FALSE(glyphs.empty());
    for (const CEntity* glyph : glyphs)
        EXPECT_GE(watch.DrawnAt(glyph), 0);
}

} // namespace
