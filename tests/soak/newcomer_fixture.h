// The headless sample game as a newcomer plays it, for the newcomers' fight
// tests: character creation with the keys, walks by the places of the
// levels (their entries, spots and triggers, read from the running level),
// the gates between them, clicks on what lies under the pointer, the talk
// with Old Maren and the bell. Everything he does goes through the keys
// and the mouse (tests/soak/fighting_player.h), paced by the game's ticks;
// the test only reads what the game holds and shows.
#pragma once

#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/shell/tick_scheduler.h"
#include "tests/soak/action_keys.h"
#include "tests/soak/fighting_player.h"
#include "tests/soak/headless_game.h"
#include "tests/soak/headless_game_fixture.h"
#include "tests/soak/running_game.h"
#include "tests/support/level_triggers.h"
#include "ui/game/hud/game_ui.h"
#include "ui/game/hud/inventory_rules.h"
#include "ui/menus/credits_screen.h"
#include "ui/menus/new_game_screen.h"
#include "world/game/game.h"
#include "world/items/item_slots.h"
#include "world/level/level.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

inline int Global(const char* name) { return g_game ? g_game->GetVariable(name)->GetInt() : 0; }
inline std::string GlobalText(const char* name) {
    return g_game ? g_game->GetVariable(name)->GetString() : "";
}

// Where the player and the robbers stand, and how they fare.
inline std::string Situation(CEngine& engine, CLevel& level) {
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

// Where the level's entity stands (an entry, a spot, a bed).
inline std::optional<SPlace> PlaceOf(CLevel& level, const char* key) {
    const CEntity* const entity = level.FindEntity(key);
    if (!entity)
        return std::nullopt;
    return SPlace{entity->GetPositionX(), entity->GetPositionY()};
}

// A trigger of the level: its variables' prefix and its middle.
struct STrigger {
    std::string prefix;
    SPlace middle;
};
// The level's trigger of the type whose description names the level it
// leads to or the script it runs.
inline std::optional<STrigger> FindTrigger(CLevel& level, const char* type, const std::string& description) {
    const std::vector<SLevelTrigger> found = LevelTriggers(level, description, type);
    if (found.empty())
        return std::nullopt;
    return STrigger{found.front().prefix, {found.front().MiddleX(), found.front().MiddleY()}};
}

// He counts a place of his way reached this near; a walk between two
// levels' gates takes him at most so many ticks.
constexpr float kWayPointReach = 40.0f;
constexpr int kWalkTicks = 30 * 90;
// A character's figure stands up from his foot, an item lying on the
// ground a little: he points this far beyond the foot.
constexpr float kCharacterMiddle = 30.0f;
constexpr float kItemMiddle = 10.0f;
// He takes up an item from this near (he reaches 150).
constexpr float kNearItem = 60.0f;
// He speaks to Maren from beside her, east of her and a little south.
constexpr SPlace kBesideMaren{140.0f, -50.0f};
// A conversation's lines stay 300 ticks each: the most it takes, read to
// its end.
constexpr int kConversationTicks = 30 * 90;

class NewcomerFights : public HeadlessGameTest {
protected:
    NewcomerFights() : HeadlessGameTest(1) {}

    // Ticks the game ran in this test's steps; of them the ticks he walked,
    // and the ticks a level of the game ran (the loading screen's not
    // counted), the game's time played.
    long long played_ = 0;
    int walked_ = 0;
    long long inGame_ = 0;
    bool Step(CHeadlessPass& pass, int ticks = 1) {
        const long long before = pass.Ticks();
        const bool inGame = RunningLevel(pass.Engine()) && !Loading(pass.Engine());
        const bool running = pass.Step(ticks);
        played_ += pass.Ticks() - before;
        if (inGame)
            inGame_ += pass.Ticks() - before;
        // He has seen the dusk's and the dawn's movies before: Escape ends
        // them (the game runs no tick while they play, but the movie runs
        // on the clock).
        if (pass.MoviePlays())
            pass.EscapeMovie();
        return running;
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

    // The key or button of the action goes down in one tick and up in the
    // next, as a finger strikes it.
    bool Strike(CHeadlessPass& pass, int action) {
        PushAction(pass.Engine(), pass.Input(), action, true);
        if (!Step(pass))
            return false;
        PushAction(pass.Engine(), pass.Input(), action, false);
        return Step(pass);
    }

    // The element the screen ("ui") has lit for the keys.
    static std::string Focused(CHeadlessPass& pass) {
        CProcess* const screen = pass.Engine().FindProcess("ui");
        return screen ? screen->GetVariable("uifocusedelement")->GetString() : "";
    }
    // The arrow key of the action struck until the element is lit.
    bool FocusOn(CHeadlessPass& pass, const std::string& element, int arrow) {
        for (int strokes = 0; strokes < 12 && Focused(pass) != element; ++strokes)
            if (Strike(pass, arrow))
                StepUntil(pass, 10, [&] { return Focused(pass) == element; });
        if (Focused(pass) == element)
            return true;
        std::printf("the keys did not lead to %s: %s is lit\n", element.c_str(), Focused(pass).c_str());
        return false;
    }

    // The player put on the spot (a gate's trigger), again now and then
    // until the level named has loaded and lets him move.
    bool EnterByTeleport(CHeadlessPass& pass, const char* spot, const char* level) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            CLevel* const running = RunningLevel(pass.Engine());
            if (running && running->FindPlayer() && CurrentLevel() != level)
                running->FindPlayer()->GetVariable("teleport_to")->SetString(spot);
            if (StepUntil(pass, 600, [&] { return Arrived(pass, level); }))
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

    // He walks on toward the place (into a trigger) until the condition
    // holds; false when it did not within a walk's ticks.
    template <class Condition>
    bool WalkInto(CHeadlessPass& pass, CFightingPlayer& player, SPlace place, Condition condition) {
        int tick = 0;
        for (; tick < kWalkTicks && !condition(); ++tick) {
            if (CLevel* const now = RunningLevel(pass.Engine()))
                player.WalkToward(pass.Engine(), *now, pass.Input(), place.x, place.y, 0.0f);
            if (!Step(pass))
                return false;
        }
        walked_ += tick;
        player.LetGo(pass.Engine(), pass.Input());
        return condition();
    }

    // He walks by the places of the way into the gate to the level named,
    // until that level has loaded and lets him move.
    bool WalkThroughGate(CHeadlessPass& pass, CFightingPlayer& player, const std::string& destination,
                         const std::vector<SPlace>& way) {
        CLevel* const level = RunningLevel(pass.Engine());
        const std::optional<STrigger> gate =
            level ? FindTrigger(*level, "changelevel", destination) : std::nullopt;
        if (!gate) {
            std::printf("no gate to %s in %s\n", destination.c_str(), CurrentLevel().c_str());
            return false;
        }
        if (!way.empty() && !WalkTo(pass, player, way, kWayPointReach, kWalkTicks))
            return false;
        const std::string where = CurrentLevel();
        WalkInto(pass, player, gate->middle, [&] { return CurrentLevel() != where; });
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

    // Points at the level's entity (`up` beyond its foot) until the game
    // has it under the pointer, and clicks; again until `done` holds, at
    // most ten times. False when it never did.
    template <class Condition>
    bool ClickOn(CHeadlessPass& pass, CFightingPlayer& player, const char* key, float up, Condition done) {
        for (int tries = 0; tries < 10 && !done(); ++tries) {
            CLevel* const level = RunningLevel(pass.Engine());
            const CEntity* const entity = level ? level->FindEntity(key) : nullptr;
            if (!entity)
                break;
            player.PointAt(pass.Engine(), *level, pass.Input(), entity->GetPositionX(),
                           entity->GetPositionY() + up);
            if (!StepUntil(pass, 30, [&] {
                    return level->GetVariable("cursorentity")->GetString() == std::string(key);
                }))
                continue;
            player.Press(pass.Engine(), pass.Input(), kActionPrimaryClick);
            StepUntil(pass, 30, done);
        }
        if (done())
            return true;
        CLevel* const level = RunningLevel(pass.Engine());
        std::printf("a click on %s did nothing: %s\n", key,
                    level ? Situation(pass.Engine(), *level).c_str() : "no level");
        return false;
    }

    // Character creation from the main menu, as a new player goes through
    // it with the keys: Enter on New game; the gender picked (the other
    // gender's figure, below the attributes); the points given with Enter on
    // each attribute's plus (strength, agility, constitution, wisdom: all
    // seven of the pool, or Start takes no game); down to Start and Enter,
    // on the game's dice of the seed; until the village lets him move.
    bool StartNewGame(CHeadlessPass& pass, std::uint32_t seed, const std::string& gender,
                      const int (&points)[4]) {
        const auto creating = [&] {
            return dynamic_cast<CNewGameScreen*>(pass.Engine().FindProcess("ui")) != nullptr;
        };
        for (int strokes = 0; strokes < 20 && !creating(); ++strokes)
            if (Strike(pass, kActionActivateEnter))
                StepUntil(pass, 30, creating);
        if (!creating()) {
            std::printf("New game opened no character creation\n");
            return false;
        }
        if (gender != GlobalText("player_gender")) {
            if (!FocusOn(pass, gender + "highlight", kActionDown))
                return false;
            for (int strokes = 0; strokes < 10 && gender != GlobalText("player_gender"); ++strokes)
                if (Strike(pass, kActionActivateEnter))
                    StepUntil(pass, 10, [&] { return gender == GlobalText("player_gender"); });
            if (gender != GlobalText("player_gender") || !FocusOn(pass, "plushighlight0", kActionUp))
                return false;
        }
        int n = 0;
        for (const char* stat : {"strength", "agility", "constitution", "wisdom"}) {
            const std::string name = std::string("stat_") + stat;
            const int wanted = Global((gender + "_" + stat).c_str()) + points[n];
            if (!FocusOn(pass, "plushighlight" + std::to_string(n++), kActionDown))
                return false;
            for (int strokes = 0; strokes < 20 && Global(name.c_str()) < wanted; ++strokes)
                if (Strike(pass, kActionActivateEnter))
                    StepUntil(pass, 10, [&] { return Global(name.c_str()) >= wanted; });
            if (Global(name.c_str()) != wanted) {
                std::printf("%s is %d, not %d\n", name.c_str(), Global(name.c_str()), wanted);
                return false;
            }
        }
        if (!FocusOn(pass, "okhighlight", kActionDown))
            return false;
        SeedRandom(seed);
        const auto started = [&] {
            return RunningLevel(pass.Engine()) && CurrentLevel() == "village" && !Loading(pass.Engine());
        };
        for (int strokes = 0; strokes < 5 && creating(); ++strokes)
            if (Strike(pass, kActionActivateEnter))
                StepUntil(pass, 30, [&] { return !creating(); });
        if (StepUntil(pass, 3000, started))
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
        // The foes named who were down at the end.
        std::vector<std::string> beaten;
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
        if (CLevel* const level = RunningLevel(pass.Engine()); level && CurrentLevel() == where)
            for (const char* key : foes)
                if (CEntity* const foe = level->FindEntity(key);
                    !foe || foe->GetVariable("state")->GetString() == std::string("dead"))
                    outcome.beaten.emplace_back(key);
        if (!outcome.won)
            for (const std::string& line : trace)
                std::printf("%s\n", line.c_str());
        return outcome;
    }

    // Full health at his constitution, as the game counts it.
    static int WholeHealth() { return Global("health_totalmult") * Global("stat_cur_constitution") / 10; }

    // ---- The village ----
    // Its road: from the square, level with the well's spot, down to the
    // entry where a new game starts and east along it to the entry by the
    // east gate, where one comes in from the meadow.
    static std::vector<SPlace> RoadToTheGate(CLevel& village) {
        const SPlace square = *PlaceOf(village, "spot_well");
        const SPlace start = *PlaceOf(village, "entry0");
        return {{start.x, square.y}, start, *PlaceOf(village, "entry1")};
    }
    static std::vector<SPlace> RoadToTheSquare(CLevel& village) {
        std::vector<SPlace> way = RoadToTheGate(village);
        return {way.rbegin(), way.rend()};
    }
    // The bed in front of the gate house, north of the gate: from the
    // gate's entry straight north, then east to the bed's foot end.
    static std::vector<SPlace> WayToTheBed(CLevel& village) {
        const SPlace bed = *PlaceOf(village, "obj_bed");
        const SPlace entry = *PlaceOf(village, "entry1");
        return {{entry.x, bed.y - 80.0f}, {bed.x, bed.y - 80.0f}};
    }
    static std::vector<SPlace> WayFromTheBed(CLevel& village) {
        const SPlace entry = *PlaceOf(village, "entry1");
        return {WayToTheBed(village).front(), entry};
    }

    // Old Maren by the well: from the square a few steps to her side, a
    // click on her with an empty hand, and the conversation she starts.
    bool TalkToMaren(CHeadlessPass& pass, CFightingPlayer& player) {
        CLevel* const village = RunningLevel(pass.Engine());
        const std::optional<SPlace> maren = village ? PlaceOf(*village, "npc_maren") : std::nullopt;
        if (!maren) {
            std::printf("no Maren in %s\n", CurrentLevel().c_str());
            return false;
        }
        const auto talking = [&] {
            CLevel* const now = RunningLevel(pass.Engine());
            return now && now->FindEntity("cutscene");
        };
        return WalkTo(pass, player, {{maren->x + kBesideMaren.x, maren->y + kBesideMaren.y}}, 30.0f,
                      kWalkTicks) &&
               ClickOn(pass, player, "npc_maren", kCharacterMiddle, talking);
    }

    // From where a new game starts: north to the square, level with the
    // welcome's trigger, and west into it: it shows the well and Maren and
    // walks him to the well's edge. Then to Maren, whose lines he reads;
    // her question he answers with 1, "I will bring your bell back", and
    // reads her answer to the end.
    bool TakeTheQuest(CHeadlessPass& pass, CFightingPlayer& player) {
        CLevel* const village = RunningLevel(pass.Engine());
        const std::optional<STrigger> welcome =
            village ? FindTrigger(*village, "startscript", "welcome") : std::nullopt;
        if (!welcome) {
            std::printf("no welcome in %s\n", CurrentLevel().c_str());
            return false;
        }
        const SPlace start = *PlaceOf(*village, "entry0");
        const SPlace well = *PlaceOf(*village, "spot_well");
        CVariable& waiting = *village->GetVariable(welcome->prefix + "enabled");
        if (!WalkTo(pass, player, {{start.x, welcome->middle.y}}, kWayPointReach, kWalkTicks) ||
            !WalkInto(pass, player, welcome->middle, [&] { return !waiting.IsTrue(); })) {
            std::printf("no welcome by the well: %s\n", Situation(pass.Engine(), *village).c_str());
            return false;
        }
        if (!StepUntil(pass, kWalkTicks, [&] {
                const CEntity* const him = village->FindPlayer();
                return !village->FindEntity("cutscene") && him &&
                       std::hypot(him->GetPositionX() - well.x, him->GetPositionY() - well.y) < 5.0f;
            })) {
            std::printf("he was not led to the well: %s\n", Situation(pass.Engine(), *village).c_str());
            return false;
        }
        if (!TalkToMaren(pass, player))
            return false;
        // The options show where her lines stood; a key struck while the
        // game did not read it is struck again.
        CProcess* const hud = FindGameUi();
        const CEntity* const firstOption = hud ? hud->FindEntity("dialogueoption0") : nullptr;
        int answeredAt = -1000;
        for (int tick = 0; tick < kConversationTicks && village->FindEntity("cutscene"); ++tick) {
            if (firstOption && firstOption->IsVisible() && tick - answeredAt > 30) {
                answeredAt = tick;
                player.Press(pass.Engine(), pass.Input(), kActionSlot1);
            }
            if (!Step(pass))
                return false;
        }
        if (village->FindEntity("cutscene") || Global("journal_numactiveentries") != 1 ||
            GlobalText("journal_active0") != std::string("0")) {
            std::printf("Maren gave no quest: %d entries, the first %s\n", Global("journal_numactiveentries"),
                        GlobalText("journal_active0").c_str());
            return false;
        }
        return true;
    }

    // ---- The bell ----
    // Out of the fight stance to the bell that Black Hannu's fall brought
    // out by his tent: a click takes it up, and a click on the inventory
    // bar's first empty slot puts it there.
    bool TakeTheBell(CHeadlessPass& pass, CFightingPlayer& player) {
        CLevel* const hollow = RunningLevel(pass.Engine());
        const CEntity* const bell = hollow ? hollow->FindEntity("item_bell") : nullptr;
        if (!bell || !StepUntil(pass, 60, [&] { return bell->IsVisible(); })) {
            std::printf("no bell by the tent\n");
            return false;
        }
        if (!WalkTo(pass, player, {{bell->GetPositionX(), bell->GetPositionY()}}, kNearItem, kWalkTicks) ||
            !LeaveTheFightStance(pass, player) ||
            !ClickOn(pass, player, "item_bell", kItemMiddle, [] { return CursorSlot().Holds("bell"); }))
            return false;
        if (!LeaveTheFightStance(pass, player))
            return false;
        CProcess* const hud = FindGameUi();
        int position = 0;
        while (position < 10 && InventorySlot(InventoryBarSeed() + position).IsFilled())
            ++position;
        const CEntity* const slot = hud ? hud->FindEntity("inventory" + std::to_string(position)) : nullptr;
        if (!slot) {
            std::printf("no empty slot on the bar\n");
            return false;
        }
        // The dashboard's frame runs from 0 at the top down to -768.
        const auto inBar = [&] { return InventorySlot(InventoryBarSeed() + position).Holds("bell"); };
        for (int tries = 0; tries < 5 && !inBar(); ++tries) {
            player.PointAtScreen(pass.Engine(), pass.Input(),
                                 (slot->GetBoundX1() + slot->GetBoundX2()) / 2.0f,
                                 -(slot->GetBoundY1() + slot->GetBoundY2()) / 2.0f);
            if (Step(pass) && Strike(pass, kActionPrimaryClick))
                StepUntil(pass, 10, inBar);
        }
        if (inBar() && !CursorSlot().IsFilled())
            return true;
        std::printf("the bell did not go into the bar's slot %d: the cursor holds %s\n", position,
                    CursorSlot().Item().c_str());
        return false;
    }

    // Home on foot with the bell: out of the hollow where he came in, across
    // the meadow from where the hollow lets him in to where the village
    // does, through the village's east gate and along its road to the
    // square by the well.
    bool WalkHome(CHeadlessPass& pass, CFightingPlayer& player) {
        for (const char* level : {"meadow", "village"})
            if (!WalkThroughGate(pass, player, level, {*PlaceOf(*RunningLevel(pass.Engine()), "entry0")}))
                return false;
        return WalkTo(pass, player, RoadToTheSquare(*RunningLevel(pass.Engine())), kWayPointReach,
                      kWalkTicks);
    }

    // Out of the fight stance, where a click strikes (a foe's arrow may put
    // him back in it): the key that changes the stance, struck again while
    // the game did not take it.
    bool LeaveTheFightStance(CHeadlessPass& pass, CFightingPlayer& player) {
        const auto normal = [] { return GlobalText("state") == "normal"; };
        for (int tries = 0; tries < 10 && !normal(); ++tries) {
            player.Press(pass.Engine(), pass.Input(), kActionStateChange);
            StepUntil(pass, 30, normal);
        }
        if (normal())
            return true;
        std::printf("he stays in the %s state\n", GlobalText("state").c_str());
        return false;
    }

    // He stands on the cleared meadow until the dashboard's signs say tired
    // and hungry, and eats the bread on the bar's first slot; false when
    // hunger felled him meanwhile.
    bool LingerUntilTired(CHeadlessPass& pass, CFightingPlayer& player) {
        player.LetGo(pass.Engine(), pass.Input());
        for (int tick = 0; tick < 30 * 60 * 30 && (Global("state_sleep") > 0 || Global("state_food") > 0);
             tick += CTickScheduler::kMaxTicksPerPass)
            if (!Step(pass, CTickScheduler::kMaxTicksPerPass))
                return false;
        const int food = Global("state_food");
        player.Press(pass.Engine(), pass.Input(), kActionSlot1);
        StepUntil(pass, 60, [&] { return Global("state_food") > food; });
        return Global("health_total") > 0;
    }

    // The level's place to sleep: what runs the sleep when clicked.
    static const char* SleepingPlace(CLevel& level) {
        for (int i = 0; i < level.GetEntityCount(); ++i)
            if (const CVariable* const script = level.GetEntityAt(i)->FindVariable("action_startscript");
                script && script->GetString() == std::string("sleep"))
                return level.GetEntityKeyAt(i);
        return nullptr;
    }
    // He walks to the place to sleep and clicks it with an empty hand: the
    // picture goes dark, the night passes, and he wakes as it comes back.
    bool SleepOn(CHeadlessPass& pass, CFightingPlayer& player, const char* key) {
        const std::optional<SPlace> bed = PlaceOf(*RunningLevel(pass.Engine()), key);
        if (!bed || !WalkTo(pass, player, {*bed}, 60.0f, kWalkTicks) || !LeaveTheFightStance(pass, player) ||
            !ClickOn(pass, player, key, 0.0f, [] { return Global("state_sleep") > 0; }))
            return false;
        return StepUntil(pass, 300, [&] {
            CLevel* const level = RunningLevel(pass.Engine());
            return level && !level->FindEntity("cutscene");
        });
    }

    // The credits, after a won game.
    CCreditsScreen* Credits(CHeadlessPass& pass) {
        return dynamic_cast<CCreditsScreen*>(pass.Engine().FindProcess("ui"));
    }
};
