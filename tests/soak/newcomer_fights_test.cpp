// The sample game's fights played headless by newcomers with mouse and keys
// (tests/soak/fighting_player.h): a new game as character creation makes
// it, the walk through the village and the meadow's robbers on the road
// east; a long rest of the day on the meadow until he is tired and hungry,
// the bread on his bar, the walk home to the bed by the east gate and a
// night's sleep; then the walk back to the robbers' hollow and Black Hannu
// by his fire. Every newcomer is a seed of the hand and of the game's dice;
// most of them must win both fights, none with the console, and nothing
// but the game heals him.
//
// More newcomers, or other hands and creations, are played with
//   KORVA_FIGHT_SEEDS=40 KORVA_FIGHT_LOOK=10 KORVA_FIGHT_SPREAD=16
//   KORVA_FIGHT_POINTS="2 2 2 1" KORVA_FIGHT_GENDER=male
// in the environment of build/tests/korva_soak_tests --gtest_filter='NewcomerFights.*'
// (KORVA_FIGHT_TRACE=1 prints each second of the fights and the walks).
//
// A newcomer's blows that land are heard and seen as the game makes them:
// the robber's own hit sound, the damage text rising over him, and, while
// the player senses, the life bars beside him.
#include "core/entity.h"
#include "core/entity_hooks.h"
#include "core/random.h"
#include "core/variable.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "runtime/screens/text_process.h"
#include "runtime/shell/tick_scheduler.h"
#include "tests/soak/fighting_player.h"
#include "tests/soak/headless_game.h"
#include "tests/soak/headless_game_fixture.h"
#include "tests/soak/running_game.h"
#include "tests/soak/sanitized_build.h"
#include "world/game/game.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

int Global(const char* name) { return g_game ? g_game->GetVariable(name)->GetInt() : 0; }
std::string GlobalText(const char* name) { return g_game ? g_game->GetVariable(name)->GetString() : ""; }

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

// Where the player and the robbers stand, and how they fare.
std::string Situation(CEngine& engine, CLevel& level) {
    char line[2048];
    const CEntity* const player = level.FindPlayer();
    std::snprintf(line, sizeof line, "player %.0f,%.0f %s/%s health %d, pointer %d,%d on '%s'",
                  player ? player->GetPositionX() : 0.0f, player ? player->GetPositionY() : 0.0f,
                  g_game->GetVariable("state")->GetString(), g_game->GetVariable("state_detail")->GetString(),
                  Global("health_total"), engine.GetInput().GetMouseX(), engine.GetInput().GetMouseY(),
                  level.GetVariable("cursorentity")->GetString());
    std::string text = line;
    for (const char* key :
         {"npc_cutthroat0", "npc_poacher0", "npc_hannu", "npc_cutthroat1", "npc_cutthroat2", "npc_poacher1"})
        if (CEntity* const foe = level.FindEntity(key)) {
            std::snprintf(line, sizeof line, " | %s %.0f,%.0f %s health %d", key, foe->GetPositionX(),
                          foe->GetPositionY(), foe->GetVariable("state")->GetString(),
                          foe->GetVariable("health_total")->GetInt());
            text += line;
        }
    return text;
}

// A place of a level.
struct SPlace {
    float x, y;
};

// The middle of the level's trigger that changes to the level named.
std::optional<SPlace> GateTo(CLevel& level, const std::string& destination) {
    for (int i = 0; i < level.GetVariableCount(); ++i) {
        const std::string name = level.GetVariableName(i);
        if (!name.starts_with("trigger_") || !name.ends_with("_description") ||
            level.GetVariableAt(i)->GetString() != destination)
            continue;
        const std::string prefix = name.substr(0, name.size() - std::string("description").size());
        if (level.GetVariable(prefix + "type")->GetString() != std::string("changelevel"))
            continue;
        const auto at = [&](const char* corner) { return level.GetVariable(prefix + corner)->GetFloat(); };
        return SPlace{(at("x1") + at("x2")) / 2.0f, (at("y1") + at("y2")) / 2.0f};
    }
    return std::nullopt;
}

// He counts a place of his way reached this near; a walk between two
// levels' gates takes him at most so many ticks.
constexpr float kWayPointReach = 40.0f;
constexpr int kWalkTicks = 30 * 90;

class NewcomerFights : public HeadlessGameTest {
protected:
    NewcomerFights() : HeadlessGameTest(1) {}

    // Ticks of play (the steps of the game this test took), and of them
    // the ticks he walked.
    long long played_ = 0;
    int walked_ = 0;
    bool Step(CHeadlessPass& pass, int ticks = 1) {
        played_ += ticks;
        return pass.Step(ticks);
    }

    // Steps until the condition holds; false when the ticks ran out. While
    // the loading screen shows, the ticks wait for the loading thread: they
    // are not counted, and five seconds of the clock are the most it takes.
    template <class Condition> bool StepUntil(CHeadlessPass& pass, int ticks, Condition condition) {
        const auto latest = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (int i = 0; i < ticks; ++i) {
            if (condition())
                return true;
            if (!Step(pass))
                return false;
            if (Loading(pass.Engine()) && std::chrono::steady_clock::now() < latest) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                --i;
            }
        }
        return condition();
    }

    // The player put on the spot (a gate's trigger), again now and then
    // until the level named has loaded and lets him move.
    bool EnterByTeleport(CHeadlessPass& pass, const char* spot, const char* level) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            CLevel* const running = RunningLevel(pass.Engine());
            if (running && running->FindPlayer() && CurrentLevel() != level)
                running->FindPlayer()->GetVariable("teleport_to")->SetString(spot);
            if (StepUntil(pass, 600, [&] {
                    CLevel* const now = RunningLevel(pass.Engine());
                    return CurrentLevel() == level && now && !Loading(pass.Engine()) && now->FindPlayer() &&
                           !now->GetVariable("pauseplayer")->IsTrue();
                }))
                return true;
        }
        CLevel* const now = RunningLevel(pass.Engine());
        std::printf("no way into %s: in %s, running %d, loading %d, nextlevel '%s'\n", level,
                    CurrentLevel().c_str(), now != nullptr, Loading(pass.Engine()),
                    g_game ? g_game->GetVariable("nextlevel")->GetString() : "");
        return false;
    }

    // The level named has loaded and lets him move.
    bool Arrived(CHeadlessPass& pass, const std::string& level) {
        CLevel* const now = RunningLevel(pass.Engine());
        return CurrentLevel() == level && now && !Loading(pass.Engine()) && now->FindPlayer() &&
               !now->GetVariable("pauseplayer")->IsTrue();
    }

    // He walks by the places of the way to the last, until he stands within
    // `reach` of it; false when the ticks ran out, he fell or the level
    // changed under him.
    bool WalkTo(CHeadlessPass& pass, CFightingPlayer& player, const std::vector<SPlace>& way, float reach,
                int ticks) {
        const std::string where = CurrentLevel();
        int tick = 0;
        for (std::size_t n = 0; n < way.size(); ++n) {
            const float near = n + 1 == way.size() ? reach : kWayPointReach;
            for (;; ++tick) {
                CLevel* const level = RunningLevel(pass.Engine());
                if (!level || CurrentLevel() != where || tick >= ticks || Global("health_total") <= 0) {
                    std::printf("the walk to %.0f, %.0f in %s stopped after %d ticks: %s\n", way[n].x,
                                way[n].y, where.c_str(), tick,
                                level ? Situation(pass.Engine(), *level).c_str() : "no level");
                    return false;
                }
                if (player.WalkToward(pass.Engine(), *level, pass.Input(), way[n].x, way[n].y, near))
                    break;
                if (tick % 30 == 0 && std::getenv("KORVA_FIGHT_TRACE"))
                    std::printf("  walking, %d s: %s\n", tick / 30, Situation(pass.Engine(), *level).c_str());
                if (!Step(pass))
                    return false;
            }
        }
        walked_ += tick;
        return true;
    }

    // He walks by the places of the way into the gate to the level named,
    // until that level has loaded and lets him move.
    bool WalkThroughGate(CHeadlessPass& pass, CFightingPlayer& player, const std::string& destination,
                         const std::vector<SPlace>& way) {
        CLevel* const level = RunningLevel(pass.Engine());
        const std::optional<SPlace> gate = level ? GateTo(*level, destination) : std::nullopt;
        if (!gate) {
            std::printf("no gate to %s in %s\n", destination.c_str(), CurrentLevel().c_str());
            return false;
        }
        if (!WalkTo(pass, player, way, kWayPointReach, kWalkTicks))
            return false;
        const std::string where = CurrentLevel();
        int tick = 0;
        for (; tick < kWalkTicks && CurrentLevel() == where; ++tick) {
            if (CLevel* const now = RunningLevel(pass.Engine()))
                player.WalkToward(pass.Engine(), *now, pass.Input(), gate->x, gate->y, 0.0f);
            if (!Step(pass))
                return false;
        }
        walked_ += tick;
        player.LetGo(pass.Engine(), pass.Input());
        if (StepUntil(pass, 600, [&] { return Arrived(pass, destination); })) {
            if (std::getenv("KORVA_FIGHT_TRACE"))
                std::printf("arrived in %s: %s\n", destination.c_str(),
                            Situation(pass.Engine(), *RunningLevel(pass.Engine())).c_str());
            return true;
        }
        std::printf("the gate to %s did not lead there: in %s, loading %d, nextlevel '%s'\n",
                    destination.c_str(), CurrentLevel().c_str(), Loading(pass.Engine()),
                    g_game ? g_game->GetVariable("nextlevel")->GetString() : "");
        return false;
    }

    // A new game as character creation makes it (the creation's points on
    // strength, agility, constitution and wisdom), on the game's dice of
    // the seed, until the village lets him move.
    bool StartNewGame(CHeadlessPass& pass, std::uint32_t seed, const std::string& gender,
                      const int (&points)[4]) {
        if (!StepUntil(pass, 600, [] { return g_game != nullptr; }))
            return false;
        SeedRandom(seed);
        g_game->GetVariable("player_gender")->SetString(gender);
        int n = 0;
        for (const char* stat : {"strength", "agility", "constitution", "wisdom"})
            g_game->GetVariable(std::string("stat_") + stat)
                ->SetInt(g_game->GetVariable(gender + "_" + stat)->GetInt() + points[n++]);
        g_game->NewGame();
        if (StepUntil(pass, 3000, [&] {
                return RunningLevel(pass.Engine()) && CurrentLevel() == "village" && !Loading(pass.Engine());
            }))
            return true;
        std::printf("no new game: in '%s'\n%s\n", CurrentLevel().c_str(),
                    dir_.Read("save/session.log").substr(0, 3000).c_str());
        return false;
    }

    struct SOutcome {
        bool won = false;
        int ticks = 0;
        int health = 0;
        std::string death;
    };
    // Plays until every named foe is down (won), the player dies, or the
    // ticks run out.
    SOutcome Fight(CHeadlessPass& pass, CFightingPlayer& player, std::initializer_list<const char*> foes,
                   int ticks) {
        player.SetFoes(std::vector<std::string>(foes.begin(), foes.end()));
        SOutcome outcome;
        std::vector<std::string> trace;
        const std::string where = CurrentLevel();
        for (outcome.ticks = 0; outcome.ticks < ticks; ++outcome.ticks) {
            CLevel* const level = RunningLevel(pass.Engine());
            if (!level || CurrentLevel() != where) {
                outcome.death = "left " + where;
                break;
            }
            if (Global("health_total") <= 0 || Global("health_head") <= 0) {
                outcome.death = Global("health_head") <= 0 ? "head" : "total";
                break;
            }
            bool standing = false;
            for (const char* key : foes) {
                CEntity* const foe = level->FindEntity(key);
                standing = standing || (foe && foe->GetVariable("state")->GetString() != std::string("dead"));
            }
            if (!standing) {
                outcome.won = true;
                break;
            }
            player.Tick(pass.Engine(), *level, pass.Input());
            // A line a second, the last dozen printed when he lost.
            if (outcome.ticks % 30 == 0) {
                trace.push_back("  " + std::to_string(outcome.ticks / 30) +
                                " s: " + Situation(pass.Engine(), *level));
                if (trace.size() > 12)
                    trace.erase(trace.begin());
                if (std::getenv("KORVA_FIGHT_TRACE"))
                    std::printf("%s\n", trace.back().c_str());
            }
            if (!Step(pass))
                break;
        }
        outcome.health = Global("health_total");
        if (!outcome.won)
            for (const std::string& line : trace)
                std::printf("%s\n", line.c_str());
        return outcome;
    }
};

// Newcomers played by default, and how many of them may lose. The
// sanitizer build, many times slower, plays the first two (a newcomer's
// game takes it over a minute); either may lose.
constexpr int kNewcomers = 8;
constexpr int kSanitizedNewcomers = 2;
constexpr int kMostLost = 1;
constexpr int kMeadowTicks = 30 * 180;
constexpr int kHollowTicks = 30 * 240;
// The longest he lingers on the meadow: more than a day of the game's clock.
constexpr int kLingerTicks = 30 * 60 * 30;

int Setting(const char* name, int otherwise) {
    const char* const text = std::getenv(name);
    return text && *text ? std::atoi(text) : otherwise;
}

// The way through the village from the entry to the east gate, and from the
// gate to the bed in front of the gate house: north of the guard's and the
// archer's corner.
const std::vector<SPlace> kVillageToGate = {{1000, -1100}, {1250, -1060}, {1600, -1000}, {1850, -1080}};
const std::vector<SPlace> kGateToBed = {{1815, -1250}, {1815, -1000}};
const std::vector<SPlace> kBedToGate = {{1850, -1080}};

int WholeHealth() { return Global("health_totalmult") * Global("stat_cur_constitution") / 10; }

// An unhurried newcomer's game: he walks through the village to the
// meadow and beats its robbers, then lingers until the day has made him
// tired and hungry (his wounds no longer close, hunger bites); he eats the
// bread on his bar, walks home to the bed by the east gate and sleeps the
// night, walks back through the meadow to the hollow, and there beats
// Black Hannu and his men. Only keys and the mouse, paced by the ticks.
TEST_F(NewcomerFights, MostNewcomersBeatTheMeadowRestAtHomeAndBeatBlackHannu) {
    const int newcomers = Setting("KORVA_FIGHT_SEEDS", SanitizedBuild() ? kSanitizedNewcomers : kNewcomers);
    // The share of them that may lose, rounded up.
    const int mostLost = (kMostLost * newcomers + kNewcomers - 1) / kNewcomers;
    const char* const genderSetting = std::getenv("KORVA_FIGHT_GENDER");
    const std::string gender = genderSetting && *genderSetting ? genderSetting : "female";
    // Character creation's seven points, on strength unless spread otherwise
    // (strength, agility, constitution, wisdom).
    int points[4] = {7, 0, 0, 0};
    if (const char* spread = std::getenv("KORVA_FIGHT_POINTS"))
        std::sscanf(spread, "%d %d %d %d", &points[0], &points[1], &points[2], &points[3]);
    CFightingPlayer::SHand hand;
    hand.lookEvery = Setting("KORVA_FIGHT_LOOK", hand.lookEvery);
    hand.spread = Setting("KORVA_FIGHT_SPREAD", hand.spread);

    int meadows = 0, rested = 0, hollows = 0;
    const auto began = std::chrono::steady_clock::now();
    std::set<std::string> heard, inMeadow;
    for (int seed = 1; seed <= newcomers; ++seed) {
        SCOPED_TRACE("newcomer " + std::to_string(seed));
        CHeadlessPass pass;
        ASSERT_TRUE(pass.Running());
        const CPlayerSounds sounds(pass.Engine());
        const auto hear = [&] { heard.insert(sounds.played.begin(), sounds.played.end()); };
        ASSERT_TRUE(StartNewGame(pass, static_cast<std::uint32_t>(seed), gender, points));
        const int startTic = Global("time_tic");
        CFightingPlayer player(seed, hand);
        ASSERT_TRUE(WalkThroughGate(pass, player, "meadow", kVillageToGate));
        const int start = Global("health_total");
        const SOutcome meadow = Fight(pass, player, {"npc_cutthroat0", "npc_poacher0"}, kMeadowTicks);
        std::printf("newcomer %d, meadow: %s in %d s, health %d of %d %s\n", seed,
                    meadow.won ? "won" : "LOST", meadow.ticks / 30, meadow.health, start,
                    meadow.death.c_str());
        hear();
        inMeadow.insert(sounds.played.begin(), sounds.played.end());
        if (!meadow.won)
            continue;
        ++meadows;

        // He lingers until the dashboard's signs say tired and hungry: from
        // then on nothing closes his wounds, and hunger takes its bite.
        player.LetGo(pass.Engine(), pass.Input());
        int tiredHealth = 0;
        // He stands still on the cleared meadow meanwhile: the game may run
        // as on a slow machine, four ticks to a frame.
        for (int tick = 0; tick < kLingerTicks && (Global("state_sleep") > 0 || Global("state_food") > 0);
             tick += CTickScheduler::kMaxTicksPerPass) {
            if (Global("state_sleep") > 0)
                tiredHealth = Global("health_total");
            ASSERT_TRUE(Step(pass, CTickScheduler::kMaxTicksPerPass));
        }
        ASSERT_TRUE(Global("state_sleep") <= 0 && Global("state_food") <= 0)
            << "not tired and hungry: sleep " << Global("state_sleep") << ", food " << Global("state_food");
        const int minutes = (Global("time_tic") - startTic) / Global("time_ticloop");
        const int worn = Global("health_total");
        EXPECT_LT(worn, tiredHealth) << "hunger took nothing, or something healed him while tired";
        EXPECT_LT(worn, WholeHealth());

        // The bread on the bar's first slot: it feeds him, it does not heal.
        const int food = Global("state_food");
        player.Press(pass.Engine(), pass.Input(), kActionSlot1);
        ASSERT_TRUE(StepUntil(pass, 60, [&] { return Global("state_food") > food; })) << "he did not eat";
        EXPECT_GT(Global("state_food"), 0);
        EXPECT_LE(Global("health_total"), worn);

        // Home to the bed by the east gate; a click with an empty hand on it
        // sleeps the night.
        ASSERT_TRUE(WalkThroughGate(pass, player, "village", {}));
        CLevel* village = RunningLevel(pass.Engine());
        ASSERT_NE(village, nullptr);
        const CEntity* const bed = village->FindEntity("obj_bed");
        ASSERT_NE(bed, nullptr);
        std::vector<SPlace> toBed = kGateToBed;
        toBed.push_back({bed->GetPositionX(), bed->GetPositionY() - 80.0f});
        ASSERT_TRUE(WalkTo(pass, player, toBed, 30.0f, kWalkTicks));
        const int beforeSleep = Global("health_total");
        for (int tries = 0; tries < 10 && Global("state_sleep") <= 0; ++tries) {
            village = RunningLevel(pass.Engine());
            ASSERT_NE(village, nullptr);
            player.PointAt(pass.Engine(), *village, pass.Input(), bed->GetPositionX(), bed->GetPositionY());
            if (!StepUntil(pass, 30, [&] {
                    return village->GetVariable("cursorentity")->GetString() == std::string("obj_bed");
                }))
                continue;
            player.Press(pass.Engine(), pass.Input(), kActionPrimaryClick);
            StepUntil(pass, 30, [] { return Global("state_sleep") > 0; });
        }
        ASSERT_GT(Global("state_sleep"), 0) << "he did not sleep: " << Situation(pass.Engine(), *village);
        EXPECT_EQ(Global("health_total"), WholeHealth());
        std::printf("newcomer %d: tired and hungry after %d game minutes with health %d; in the bed %d, "
                    "awake %d of %d\n",
                    seed, minutes, worn, beforeSleep, Global("health_total"), WholeHealth());
        ++rested;

        // Back east through the meadow to the hollow.
        ASSERT_TRUE(WalkThroughGate(pass, player, "meadow", kBedToGate));
        ASSERT_TRUE(WalkThroughGate(pass, player, "hollow", {}));
        const int before = Global("health_total");
        const SOutcome hollow =
            Fight(pass, player, {"npc_hannu", "npc_cutthroat1", "npc_cutthroat2"}, kHollowTicks);
        std::printf("newcomer %d, hollow: %s in %d s, health %d of %d %s\n", seed,
                    hollow.won ? "won" : "LOST", hollow.ticks / 30, hollow.health, before,
                    hollow.death.c_str());
        hear();
        if (hollow.won)
            ++hollows;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%d of %d newcomers won the meadow, %d slept at home, %d won the hollow too; "
                "%lld ticks of play (%d walked) in %.0f s\n",
                meadows, newcomers, rested, hollows, played_, walked_, seconds);
    EXPECT_GE(hollows, newcomers - mostLost);
    // The robbers' blows on him sound as their knives and arrows do, not as
    // a blow that meets his clothes. The meadow has no trap: in the hollow a
    // newcomer may step on the road's spikes, whose hit sounds as his armour
    // does, as every trap's hit does.
    EXPECT_TRUE(heard.count("data/soundfx/blade_hit")) << testing::PrintToString(heard);
    EXPECT_FALSE(inMeadow.count("data/soundfx/player/armorhit")) << testing::PrintToString(inMeadow);
}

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
