// The sample game played in the real program as a player plays it: walking
// with the keys, clicking on what he sees, reading the quick save (F5) for
// what the game holds and the window's pixels for what it shows. The
// program runs in verbose mode (its log names every level it loads) and
// with the pointer moving one unit a pixel.
//
// Everything is paced by the game: a step is a key held for frames of its
// window, as many as the ticks the frames lasted before make a little
// short of the way (step_pace.h), or a few taps, and a quick save after it
// shows where he got to; a blow lasts so many ticks of the game's clock
// ("time_tic", a tick at a time); a fight, a rest and a walk end by what
// the saves show, and give up after so many of the game's ticks. A busy
// machine that plays fewer ticks a second, and takes longer to save, takes
// longer on the wall clock and plays the same game.
#pragma once

#include "tests/e2e/level_view.h"
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/saved_level.h"
#include "tests/e2e/step_pace.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

class PlaythroughTest : public ProgramTest {
protected:
    // A character's figure stands up from his foot: he is picked this far
    // beyond it.
    static constexpr float kFigureMiddle = 30.0f;
    // An item lying on the ground is picked a little beyond its foot, by
    // a player standing this near on both axes (he reaches 150).
    static constexpr float kItemMiddle = 10.0f;
    static constexpr float kNearItem = 90.0f;
    // A conversation's lines last 300 ticks each; the frames it may take.
    static constexpr int kConversationFrames = 2700;
    // The conversation panel's next button, in the screen frame.
    static constexpr SFramePoint kNextButton{928, 213};
    // The sabre reaches 65: a foe farther than this is stepped toward, one
    // nearer struck at with the button held this many ticks before he looks
    // again.
    static constexpr float kStrikeDistance = 60.0f;
    static constexpr long kStrikeTicks = 36;
    // The highest point of a figure he points at, beyond its foot.
    static constexpr float kFigureTop = 56.0f;
    // A foe this far away who has not noticed him lets him rest; a rest
    // lasts until his health is back, at most this many ticks, with a quick
    // save every so many frames to see.
    static constexpr float kRestDistance = 300.0f;
    static constexpr long kRestTicks = 4500;
    static constexpr int kRestPollFrames = 90;
    // A walk covers 9 units a tick across and 7.2 up and down; a step in
    // the fight stance 6.
    static constexpr float kWalkAcross = 9.0f;
    static constexpr float kWalkUp = 7.2f;
    static constexpr float kFightStep = 6.0f;

    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        dir_.Write("save/config.ini",
                   "DisplayResolution = 0\nDisplayMode = 0\nVerboseMode = 1\nSensitivity = 5\n"
                   "{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");
    }
    // The game's time the test took, for the log: its clock at the last
    // look, and the looks.
    void TearDown() override {
        if (looks_ > 0)
            std::printf("the game's clock at the last of %ld looks: %ld ticks\n", looks_, lastTic_);
        ProgramTest::TearDown();
    }

    // The program's window once its main menu is open.
    std::optional<X11WindowInfo> OpenMainMenu(CKorvaProcess& program) {
        std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
        if (!window || !WaitForOpenMainMenu(window->id))
            return std::nullopt;
        return window;
    }

    // A quick save: the globals and the level the player is in.
    struct SSaved {
        std::string globals;
        std::string level;
        std::string Global(const char* name) const { return SavedGlobal(globals, name).value_or(""); }
        // The level's own variables come first in its file.
        std::string LevelVariable(const char* name) const { return SavedGlobal(level, name).value_or(""); }
        std::optional<SSavedPosition> At(const char* key) const { return SavedEntityPosition(level, key); }
        std::string Variable(const char* key, const char* name) const {
            return SavedEntityVariable(level, key, name).value_or("");
        }
        // The game's clock: one a tick in a level.
        long Tic() const { return std::stol("0" + Global("time_tic")); }
        std::string Level() const { return Global("currentlevel"); }
    };
    std::optional<SSaved> Save(unsigned long window) {
        SSaved saved;
        const bool written = QuickSave(window, [&] {
            saved.globals = dir_.Read("save/quicksave/globals.gs");
            const std::optional<std::string> name = SavedGlobal(saved.globals, "currentlevel");
            if (!name)
                return false;
            saved.level = dir_.Read("save/quicksave/" + *name + ".ls");
            return saved.At("player").has_value();
        });
        if (!written)
            return std::nullopt;
        ++looks_;
        lastTic_ = saved.Tic();
        return saved;
    }
    long looks_ = 0;
    long lastTic_ = 0;

    // True once the running game has gone into the named level (it writes
    // its globals at every level change).
    bool InLevel(const std::string& name) const {
        return SavedGlobal(dir_.Read("save/current/globals.gs"), "currentlevel") == name;
    }

    static bool KeyDown(unsigned long window, const std::string& key) {
        return WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs) &&
               std::system(("xdotool keydown " + key).c_str()) == 0;
    }
    static bool KeyUp(const std::string& key) { return std::system(("xdotool keyup " + key).c_str()) == 0; }

    // Holds the key down until the condition holds (or the game has shown
    // the frames).
    template <class Condition>
    bool HoldKeyUntil(unsigned long window, const std::string& key, Condition condition,
                      int frames = kLongFrames) {
        if (!KeyDown(window, key))
            return false;
        const bool held = WaitShown(condition, frames);
        return KeyUp(key) && held;
    }

    // Holds the key down while `holding` finds in a quick save, made again
    // and again, that he should go on (and he is still in the level where he
    // set out). The quick save once the key is up and the tick that reads
    // its release has walked him its step.
    template <class Holding>
    std::optional<SSaved> HoldKeyWhile(unsigned long window, const std::string& key, Holding holding) {
        if (!KeyDown(window, key))
            return std::nullopt;
        std::optional<SSaved> saved = Save(window);
        const std::string level = saved ? saved->Level() : "";
        while (saved && saved->Level() == level && holding(*saved))
            saved = Save(window);
        if (!KeyUp(key) || !saved || !WaitForFrames(kInputTakenFrames))
            return std::nullopt;
        return Save(window);
    }

    // A step of about `ticks` ticks with the key (step_pace.h): taps, or
    // the key held for frames; then the quick save once the game has read
    // the release. The plan carried out, with the save.
    struct SStep {
        CStepPace::SPlan plan;
        SSaved saved;
    };
    std::optional<SStep> Step(unsigned long window, const std::string& key, long ticks) {
        const CStepPace::SPlan plan = pace_.Plan(ticks);
        for (long tap = 0; tap < plan.taps; ++tap)
            if (!SendKeys(window, key) || !WaitForFrames(kInputTakenFrames))
                return std::nullopt;
        if (plan.frames > 0) {
            if (!KeyDown(window, key))
                return std::nullopt;
            const bool held = WaitForFrames(static_cast<int>(plan.frames));
            if (!KeyUp(key) || !held || !WaitForFrames(kInputTakenFrames))
                return std::nullopt;
        }
        std::optional<SSaved> saved = Save(window);
        if (!saved)
            return std::nullopt;
        return SStep{plan, std::move(*saved)};
    }

    // Walks with W A S D toward (x, y) until he stands within `near` of it:
    // each round a step along the axis with the longer way, as far as the
    // pace of the steps before lets him go without passing the goal, and a
    // look. A round that got him nowhere may have met a wall, a tree or a
    // man (or a key the game dropped): the next goes a step along the other
    // axis, toward the goal (or, when he is level with it, to one side), and
    // on that way while the longer axis stays shut, round a stone as wide
    // as several steps; when the side is shut too, a step the other way, and
    // then the longer axis again. He gives up when he has walked the
    // straight way's ticks three times over and ten seconds more, or looked
    // so often that the steps between were a few ticks each. The looks'
    // own ticks are not counted: a busy machine takes many of them.
    std::optional<SSaved> WalkTo(unsigned long window, float x, float y, float near) {
        return Walk(window, x, y, near, true);
    }
    // The same walk where the goal may prove out of reach (a spot beside a
    // thing may lie under a tent): when he gives up, the game as it stands.
    std::optional<SSaved> WalkToward(unsigned long window, float x, float y, float near) {
        return Walk(window, x, y, near, false);
    }
    // A walk toward an exit (`exit`: the level it leads to) may end in that
    // level: a detour may take him through it.
    std::optional<SSaved> Walk(unsigned long window, float x, float y, float near, bool mustArrive,
                               const std::string& exit = "") {
        std::optional<SSaved> saved = Save(window);
        if (!saved)
            return std::nullopt;
        const SSavedPosition from = *saved->At("player");
        const long budget =
            3 * static_cast<long>(std::fabs(x - from.x) / kWalkAcross + std::fabs(y - from.y) / kWalkUp) +
            300;
        const long looks = 20 + budget / CStepPace::kTapTicks;
        const std::string level = saved->Level();
        bool sidestep = false, away = false;
        int kept = 0; // the side kept: 1 the positive, -1 the negative, 0 none
        long walked = 0;
        for (long look = 0; walked <= budget && look < looks; ++look) {
            if (saved->Level() != level && !exit.empty() && saved->Level() == exit)
                return saved;
            if (saved->Level() != level) {
                ADD_FAILURE() << "on his way to (" << x << ", " << y << ") he walked out of the " << level
                              << " into the " << saved->Level();
                return std::nullopt;
            }
            const SSavedPosition at = *saved->At("player");
            const float dx = x - at.x, dy = y - at.y;
            if (std::hypot(dx, dy) <= near)
                return saved;
            bool across = std::fabs(dx) / kWalkAcross >= std::fabs(dy) / kWalkUp;
            long ticks = std::clamp(
                std::lround(std::fabs(across ? dx : dy) / (across ? kWalkAcross : kWalkUp)), 1L, 60L);
            bool positive = (across ? dx : dy) > 0.0f;
            if (sidestep) {
                across = !across;
                const float way = across ? dx : dy;
                positive = (kept != 0 ? kept > 0 : std::fabs(way) > near / 2.0f ? way > 0.0f : true) != away;
                ticks = 8;
            }
            const char* const key = across ? (positive ? "d" : "a") : (positive ? "w" : "s");
            const std::optional<SStep> step = Step(window, key, ticks);
            if (!step)
                return std::nullopt;
            const SSavedPosition end = *step->saved.At("player");
            const long held = step->plan.ticks;
            walked += held;
            std::printf("walk to %.0f,%.0f: %s from %.0f,%.0f for %ld of %ld ticks (%ld taps, %ld frames at "
                        "%.1f + %.1f; %ld with the look) to %.0f,%.0f\n",
                        x, y, key, at.x, at.y, held, ticks, step->plan.taps, step->plan.frames,
                        pace_.TicksPerFrame(), pace_.LateTicks(), step->saved.Tic() - saved->Tic(), end.x,
                        end.y);
            const bool stuck =
                std::hypot(end.x - at.x, end.y - at.y) < 0.25f * static_cast<float>(held) * kWalkUp;
            if (!stuck && step->saved.Level() == level)
                pace_.Learn(step->plan.frames, std::fabs(across ? end.x - at.x : end.y - at.y) /
                                                   (across ? kWalkAcross : kWalkUp));
            if (sidestep && stuck && !away) {
                away = true;
            } else {
                if (sidestep)
                    kept = stuck ? 0 : positive ? 1 : -1;
                else if (!stuck)
                    kept = 0;
                sidestep = stuck && !sidestep;
                away = false;
            }
            saved = step->saved;
        }
        if (saved->Level() != level && !exit.empty() && saved->Level() == exit)
            return saved;
        if (!mustArrive) {
            std::printf("walk to %.0f,%.0f: given up\n", x, y);
            return saved;
        }
        ADD_FAILURE() << "he did not get near (" << x << ", " << y << ") in " << budget
                      << " ticks walked and " << looks << " looks: he stands at " << saved->At("player")->x
                      << ", " << saved->At("player")->y;
        return std::nullopt;
    }

    // Walks to (x, y) on the road a little short of a level's exit (not so
    // near that a detour round a stone takes him through it unawares), and
    // on with the key held until the game has gone into the next level.
    bool WalkOut(unsigned long window, float x, float y, const char* key, const std::string& next) {
        const std::optional<SSaved> near = Walk(window, x, y, 40.0f, true, next);
        if (!near)
            return false;
        if (near->Level() != next && !HoldKeyUntil(window, key, [&] { return InLevel(next); })) {
            ADD_FAILURE() << "the way out did not lead to " << next;
            return false;
        }
        return WaitForLog("Loading level: " + next);
    }

    // True once a quick save shows the entity under the game's pointer: the
    // game picks what lies under it on its ticks, and a camera still coming
    // to rest after a walk moves the ground under a pointer that stands
    // still.
    bool PointedAt(unsigned long window, const char* key) {
        for (int look = 0; look < 20; ++look) {
            const std::optional<SSaved> saved = Save(window);
            if (!saved)
                return false;
            if (saved->LevelVariable("cursorentity") == key)
                return true;
        }
        return false;
    }

    // Points at the ground `north` units beyond the entity's foot (a
    // character is picked by his figure, which stands up from it) and
    // clicks once the game has him under the pointer.
    bool ClickOn(unsigned long window, const SSaved& saved, const char* key, float north) {
        const std::optional<SSavedPosition> at = saved.At(key);
        if (!at) {
            ADD_FAILURE() << "no " << key << " in the saved level";
            return false;
        }
        const std::optional<SFramePoint> point =
            FramePointOf(saved.globals, saved.level, at->x, at->y + north);
        if (!point || !WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs) ||
            !MovePointerTo(point->x, point->y) || !PointedAt(window, key))
            return false;
        return Click();
    }

    // ---- Fights, as a newcomer fights: with the mouse and the keys ----
    // The game reads the mouse by its motion; from a known place the pointer
    // is moved straight to the next, without the trip to the corner that
    // would swing the view toward it in a fight stance.
    bool PointerTo(int x, int y) {
        if (!pointer_) {
            if (!MovePointerTo(x, y))
                return false;
        } else if (std::system(("xdotool mousemove_relative -- " + std::to_string(x - pointer_->x) + " " +
                                std::to_string(y - pointer_->y))
                                   .c_str()) != 0 ||
                   !WaitForFrames(kInputTakenFrames)) {
            return false;
        }
        pointer_ = SFramePoint{x, y};
        return true;
    }

    static bool Down(const SSaved& saved, const char* key) {
        const std::string state = saved.Variable(key, "state");
        return !saved.At(key) || state == "dead" || state == "dying";
    }

    // Full health at his constitution, as the game counts it.
    static int FullHealth(const SSaved& saved) {
        return std::stoi("0" + saved.Global("health_totalmult")) *
               std::stoi("0" + saved.Global("stat_cur_constitution")) / 10;
    }

    // No standing foe has noticed him (each goes about as before) nor
    // stands near.
    static bool Unnoticed(const SSaved& saved, std::initializer_list<const char*> foes) {
        const SSavedPosition player = *saved.At("player");
        for (const char* key : foes)
            if (!Down(saved, key) &&
                (saved.Variable(key, "state") != "normal" ||
                 std::hypot(saved.At(key)->x - player.x, saved.At(key)->y - player.y) < kRestDistance))
                return false;
        return true;
    }

    // Where he points to strike the foe standing at `foe`: the middle of
    // the figure; when the foe stands just north of him, his own figure
    // hides the foe's lower part, and he points higher up on the foe.
    static SSavedPosition StrikePoint(const SSavedPosition& at, const SSavedPosition& foe) {
        float lift = kFigureMiddle;
        if (std::fabs(foe.x - at.x) < level_view::kPlayerBox.x2 - level_view::kPlayerBox.x1 && foe.y > at.y)
            lift = std::clamp(at.y + level_view::kPlayerBox.y2 + 6.0f - foe.y, kFigureMiddle, kFigureTop);
        return SSavedPosition{foe.x, foe.y + lift};
    }

    static float DistanceTo(const SSaved& saved, const char* key) {
        const SSavedPosition at = *saved.At("player"), foe = *saved.At(key);
        return std::hypot(foe.x - at.x, foe.y - at.y);
    }

    // Rests where he stands until his health is back, a foe notices him or
    // the rest's ticks have run, looking every so many frames.
    std::optional<SSaved> Rest(unsigned long window, SSaved saved, std::initializer_list<const char*> foes) {
        const int full = FullHealth(saved);
        std::printf("resting: hp %s of %d\n", saved.Global("health_total").c_str(), full);
        const long began = saved.Tic();
        do {
            if (!WaitForFrames(kRestPollFrames))
                return std::nullopt;
            const std::optional<SSaved> now = Save(window);
            if (!now)
                return std::nullopt;
            saved = *now;
        } while (Unnoticed(saved, foes) && std::stoi("0" + saved.Global("health_total")) < full &&
                 saved.Tic() - began < kRestTicks);
        return saved;
    }

    // Fights until every named foe is down: Space takes up the fight stance;
    // each round a quick save shows where everyone stands, and the nearest
    // foe standing is struck (the pointer on his figure and the left button
    // held for a blow's ticks, as the game's hints tell; the button stays
    // down from one round to the next while he is in reach, the pointer
    // following the foe) or, when he stands beyond the sabre's reach,
    // stepped toward with the keys until he is in reach. Down by an eighth
    // of his health while no foe has noticed him, he first rests where he
    // stands until it has come back. The quick save after the fight; none
    // when the player fell or the fight's ticks (rests not counted) ran out.
    std::optional<SSaved> FightUntilDown(unsigned long window, SSaved saved,
                                         std::initializer_list<const char*> foes, long ticks) {
        pointer_.reset();
        long fought = 0;
        int rounds = 0;
        // Where the last step began and how far it should have gone: a step
        // that left him where he was (a body, a tent or a tree between him
        // and the foe) is followed by one across the way, then by one the
        // other way across, then by one back, until he moves again.
        bool stepped = false;
        SSavedPosition stepFrom;
        float stepLength = 0.0f;
        int blocked = 0;
        bool striking = false;
        const auto stopStriking = [&] {
            const bool released = !striking || std::system("xdotool mouseup 1") == 0;
            striking = false;
            return released;
        };
        // The margins, for the log: his lowest health in the fight, and each
        // foe's health as it stands.
        int lowest = std::stoi("0" + saved.Global("health_total"));
        const auto foesHealth = [&] {
            std::string text;
            for (const char* key : foes)
                text +=
                    std::string(text.empty() ? "" : ", ") + key + " " + saved.Variable(key, "health_total");
            return text;
        };
        while (fought < ticks) {
            lowest = std::min(lowest, std::stoi("0" + saved.Global("health_total")));
            if (std::stoi("0" + saved.Global("health_total")) <= 0 || saved.Global("state") == "dead") {
                stopStriking();
                ADD_FAILURE() << "he fell after " << rounds << " rounds; " << foesHealth();
                return std::nullopt;
            }
            const SSavedPosition at = *saved.At("player");
            const char* foe = nullptr;
            float nearest = 0.0f;
            for (const char* key : foes)
                if (!Down(saved, key) && (!foe || DistanceTo(saved, key) < nearest)) {
                    foe = key;
                    nearest = DistanceTo(saved, key);
                }
            if (!foe) {
                if (!stopStriking())
                    return std::nullopt;
                std::printf("fight over in %d rounds, %ld ticks, health %s left (lowest %d); %s\n", rounds,
                            fought, saved.Global("health_total").c_str(), lowest, foesHealth().c_str());
                return saved;
            }
            const int health = std::stoi("0" + saved.Global("health_total"));
            if (Unnoticed(saved, foes) && health < FullHealth(saved) * 7 / 8) {
                // Resting is not fighting: its ticks are not the fight's.
                if (!stopStriking())
                    return std::nullopt;
                const std::optional<SSaved> rested = Rest(window, saved, foes);
                if (!rested)
                    return std::nullopt;
                saved = *rested;
                continue;
            }
            ++rounds;
            std::printf("round %d: player %.0f,%.0f %s/%s hp %s; %s %.0f,%.0f %s hp %s at %.0f cursor '%s'\n",
                        rounds, at.x, at.y, saved.Global("state").c_str(),
                        saved.Global("state_detail").c_str(), saved.Global("health_total").c_str(), foe,
                        saved.At(foe)->x, saved.At(foe)->y, saved.Variable(foe, "state").c_str(),
                        saved.Variable(foe, "health_total").c_str(), nearest,
                        saved.LevelVariable("cursorentity").c_str());
            const long start = saved.Tic();
            std::optional<SSaved> now;
            if (saved.Global("state") != "fighting") {
                stepped = false;
                if (!stopStriking() || !SendKeysUntil(window, "space", [&] {
                        now = Save(window);
                        return now && now->Global("state") == "fighting";
                    }))
                    return std::nullopt;
            } else if (nearest > kStrikeDistance) {
                if (!stopStriking())
                    return std::nullopt;
                const SSavedPosition there = *saved.At(foe);
                const float dx = there.x - at.x, dy = there.y - at.y;
                const bool stuck =
                    stepped && std::hypot(at.x - stepFrom.x, at.y - stepFrom.y) < 0.25f * stepLength;
                blocked = stuck ? blocked + 1 : 0;
                bool across = std::fabs(dx) >= std::fabs(dy);
                const char* key = across ? (dx > 0 ? "d" : "a") : (dy > 0 ? "w" : "s");
                long stepTicks = std::clamp(
                    static_cast<long>((std::fabs(across ? dx : dy) - kStrikeDistance / 2.0f) / kFightStep),
                    3L, 30L);
                if (blocked > 0) {
                    const int turn = (blocked - 1) % 3;
                    const bool toward = turn == 2 ? false : (across ? dy : dx) >= 0.0f;
                    if (turn != 2)
                        across = !across;
                    const bool positive =
                        turn == 1 ? !toward : (turn == 2 ? (across ? dx : dy) < 0.0f : toward);
                    key = across ? (positive ? "d" : "a") : (positive ? "w" : "s");
                    stepTicks = 10;
                }
                stepped = true;
                stepFrom = at;
                if (blocked > 0) {
                    // A step across the way goes its length, without a look
                    // on the way that would carry him on past it.
                    if (const std::optional<SStep> step = Step(window, key, stepTicks)) {
                        now = step->saved;
                        stepLength = static_cast<float>(step->plan.ticks) * kFightStep;
                    }
                } else {
                    // One toward him goes on while he looks, and ends where
                    // he is in reach (or against him) or the step's ticks
                    // have run: a foe who keeps away is chased.
                    now = HoldKeyWhile(window, key, [&](const SSaved& look) {
                        return look.Tic() - start < stepTicks && !Down(look, foe) &&
                               DistanceTo(look, foe) > kStrikeDistance;
                    });
                    if (now)
                        stepLength = static_cast<float>(std::min(now->Tic() - start, stepTicks)) * kFightStep;
                }
            } else {
                stepped = false;
                blocked = 0;
                const SSavedPosition aimed = *saved.At(foe);
                const SSavedPosition there = StrikePoint(at, aimed);
                const std::optional<SFramePoint> point =
                    FramePointInFight(saved.globals, saved.level, there.x, there.y);
                if (!point || !WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs) ||
                    !PointerTo(point->x, point->y))
                    return std::nullopt;
                if (!striking) {
                    if (std::system("xdotool mousedown 1") != 0)
                        return std::nullopt;
                    striking = true;
                }
                // The blow's ticks, unless he falls, the foe goes down or
                // moves from where the pointer is.
                do
                    now = Save(window);
                while (now && now->Tic() - start < kStrikeTicks && !Down(*now, foe) &&
                       std::stoi("0" + now->Global("health_total")) > 0 &&
                       std::hypot(now->At(foe)->x - aimed.x, now->At(foe)->y - aimed.y) < 20.0f);
            }
            if (!now) {
                stopStriking();
                return std::nullopt;
            }
            fought += std::max(now->Tic() - start, 0L);
            saved = *now;
        }
        stopStriking();
        ADD_FAILURE() << "the fight was not over after " << rounds << " rounds, " << fought
                      << " ticks; health " << saved.Global("health_total") << ", " << foesHealth();
        return std::nullopt;
    }

    // Where the game's pointer stands, once a move has put it somewhere known.
    std::optional<SFramePoint> pointer_;
    // The ticks a frame has lasted in his steps.
    CStepPace pace_;

    static bool Parchment(unsigned long window, int x, int y) {
        return ColourAt(window, x, y, 0) > 170 && ColourAt(window, x, y, 1) > 160 &&
               ColourAt(window, x, y, 2) > 130;
    }
    // The inventory screen's stats plate, parchment at two heights.
    static bool InventoryScreenShows(unsigned long window) {
        return Parchment(window, 37, 187) && Parchment(window, 37, 293);
    }
    // Whether the picture stands still: pixels across the window, read
    // before and after a few frames, are the same. A screen's halves slide
    // in and its frames fade in a step a tick.
    bool PictureHoldsStill(unsigned long window) const {
        constexpr int kPoints[][2] = {{255, 118}, {120, 200}, {400, 150}, {500, 250}, {450, 350}, {300, 420}};
        long first[std::size(kPoints)];
        for (std::size_t i = 0; i < std::size(kPoints); ++i)
            first[i] = ReadX11Pixel(window, kPoints[i][0], kPoints[i][1]);
        if (!WaitForFrames(kInputTakenFrames))
            return false;
        for (std::size_t i = 0; i < std::size(kPoints); ++i)
            if (first[i] < 0 || ReadX11Pixel(window, kPoints[i][0], kPoints[i][1]) != first[i])
                return false;
        return true;
    }

    // Takes the item lying on the ground onto the cursor: he steps close
    // (within reach on both axes) and clicks on it once the game has it
    // under the pointer, again while characters about him push him off his
    // way or the click falls beside it. The quick save after the last try.
    // Where the pointer goes about a thing's frame point, in frame pixels.
    static constexpr std::array<std::pair<int, int>, 5> kFeelAbout = {
        {{0, 0}, {0, -12}, {-10, -4}, {10, -4}, {0, 8}}};
    // Clicks on a thing under the pointer, and the frames each waits for it
    // to come onto the pointer.
    static constexpr int kTakeClicks = 3;
    static constexpr int kTakeFrames = 60;
    std::optional<SSaved> TakeItem(unsigned long window, SSaved saved, const char* key, const char* item) {
        const std::optional<SSavedPosition> at = saved.At(key);
        if (!at) {
            ADD_FAILURE() << "no " << key << " in the saved level";
            return std::nullopt;
        }
        // Where he stands after a try that did not take it: where he ended a
        // walk he may stand over the thing, or something else may, so he
        // goes round it (south of it first); a side he cannot reach (a tent
        // may stand there) he tries from as near as he got.
        static constexpr std::array<std::pair<float, float>, 5> kBeside = {
            {{0.0f, -60.0f}, {-70.0f, -30.0f}, {70.0f, -30.0f}, {-70.0f, 40.0f}, {70.0f, 40.0f}}};
        for (int attempt = 0; attempt < 6 && saved.Global("cursor_item") != item; ++attempt) {
            // The fight's last click may have opened a fallen man's
            // belongings, and nothing is picked while they are open: Escape
            // closes them, as a player does.
            if (const std::string open = saved.LevelVariable("container"); !open.empty()) {
                std::printf("take %s: Escape closes %s's belongings\n", key, open.c_str());
                if (!SendKeysUntil(window, "Escape", [&] {
                        const std::optional<SSaved> now = Save(window);
                        if (now)
                            saved = *now;
                        return now && now->LevelVariable("container").empty();
                    }))
                    return std::nullopt;
            }
            const SSavedPosition player = *saved.At("player");
            if (attempt > 0) {
                const auto [dx, dy] = kBeside[(attempt - 1) % kBeside.size()];
                std::printf("take %s: pointer on '%s', to its side %+.0f,%+.0f\n", key,
                            saved.LevelVariable("cursorentity").c_str(), dx, dy);
                const std::optional<SSaved> beside = WalkToward(window, at->x + dx, at->y + dy, 20.0f);
                if (!beside)
                    return std::nullopt;
                saved = *beside;
            } else if (std::fabs(player.x - at->x) > kNearItem || std::fabs(player.y - at->y) > kNearItem) {
                const std::optional<SSaved> near = WalkTo(window, at->x, at->y, kNearItem);
                if (!near)
                    return std::nullopt;
                saved = *near;
            }
            const std::optional<SFramePoint> point =
                FramePointOf(saved.globals, saved.level, at->x, at->y + kItemMiddle);
            if (!point || !WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs))
                return std::nullopt;
            // As a player does, he moves the pointer a little about the
            // thing until the game has it under the pointer.
            bool pointed = false;
            for (const auto& [px, py] : kFeelAbout) {
                if (!MovePointerTo(point->x + px, point->y + py))
                    return std::nullopt;
                if ((pointed = PointedAt(window, key)))
                    break;
            }
            // The game reads a click only in his stance: one that comes while
            // a move plays (lowering the weapon after the fight, a blow) is
            // lost, one while his last step plays is acted on (the mouse
            // control's unit tests keep that). He clicks once he is in his
            // stance, and again when nothing came of it, as a player does.
            for (int click = 0; pointed && click < kTakeClicks; ++click) {
                if (!WaitShown([&] {
                        const std::optional<SSaved> now = Save(window);
                        return now && now->Global("state_detail") == "stance";
                    }))
                    break;
                if (!Click())
                    return std::nullopt;
                if (WaitShown(
                        [&] {
                            const std::optional<SSaved> now = Save(window);
                            return now && now->Global("cursor_item") == item;
                        },
                        kTakeFrames))
                    break;
                std::printf("take %s: a click came to nothing\n", key);
            }
            const std::optional<SSaved> after = Save(window);
            if (!after)
                return std::nullopt;
            saved = *after;
        }
        return saved;
    }

    // ---- What a careful player does before a hard fight ----
    // The figure's head on the inventory screen, where the helm's slot
    // stands, in the screen frame.
    static constexpr SFramePoint kHeadSlot{540, 123};

    // Out of the fight stance, the helm lying in the grass (the level's
    // item3) taken up; I opens the inventory screen and a click on the
    // figure's head puts it on. The quick save once it is on, the screen
    // still open.
    std::optional<SSaved> PutOnTheHelm(unsigned long window) {
        std::optional<SSaved> saved;
        if (!SendKeysUntil(window, "space", [&] {
                saved = Save(window);
                return saved && saved->Global("state") == "normal";
            }))
            return std::nullopt;
        saved = TakeItem(window, *saved, "item3", "helm");
        if (!saved || saved->Global("cursor_item") != "helm") {
            ADD_FAILURE() << "the helm did not come onto the pointer";
            return std::nullopt;
        }
        EXPECT_EQ(saved->Global("cursor_count"), "1");
        if (!SendKeysUntil(window, "i", [&] { return InventoryScreenShows(window); })) {
            ADD_FAILURE() << "the inventory screen did not open";
            return std::nullopt;
        }
        // Its halves slide in over some ticks: a click before they stand may
        // fall on another slot.
        EXPECT_TRUE(WaitShown([&] { return PictureHoldsStill(window); }))
            << "the inventory screen did not come to rest";
        if (!MovePointerTo(kHeadSlot.x, kHeadSlot.y) || !Click())
            return std::nullopt;
        // The quick save may come in the tick before the click is taken.
        WaitShown([&] {
            saved = Save(window);
            return saved && saved->Global("equip_helm") == "helm";
        });
        return saved;
    }

    // From where the village lets him in by the east gate: north along the
    // gate house to the bed in front of it, and a click on it with an empty
    // hand: he sleeps the night (the picture goes dark and comes back) and
    // wakes whole. The quick save once he is awake and whole.
    std::optional<SSaved> SleepInTheBed(unsigned long window) {
        std::optional<SSaved> saved = Save(window);
        const std::optional<SSavedPosition> entry = saved ? saved->At("entry1") : std::nullopt;
        const std::optional<SSavedPosition> bed = saved ? saved->At("obj_bed") : std::nullopt;
        if (!entry || !bed) {
            ADD_FAILURE() << "no bed by the village's east gate";
            return std::nullopt;
        }
        if (!WalkTo(window, entry->x, bed->y - 80.0f, 30.0f) ||
            !(saved = WalkTo(window, bed->x, bed->y - 80.0f, 30.0f)))
            return std::nullopt;
        std::printf("to bed: hp %s of %d\n", saved->Global("health_total").c_str(), FullHealth(*saved));
        // The game's clock in minutes: a night's sleep moves it eight hours on.
        const auto minutes = [](const SSaved& at) {
            return (std::stol("0" + at.Global("time_day")) * 24 + std::stol("0" + at.Global("time_hour"))) *
                       60 +
                   std::stol("0" + at.Global("time_minute"));
        };
        const long before = minutes(*saved);
        // The sleep (a cutscene of the level) is over.
        const auto whole = [&] {
            saved = Save(window);
            return saved && !saved->At("cutscene") && minutes(*saved) >= before + 8 * 60 &&
                   std::stoi("0" + saved->Global("health_total")) >= FullHealth(*saved);
        };
        for (int click = 0; click < 3 && !whole(); ++click)
            if (!saved || !ClickOn(window, *saved, "obj_bed", 0.0f) || WaitShown(whole, kFrames))
                break;
        if (!saved || !whole()) {
            ADD_FAILURE() << "he did not sleep in the bed";
            return std::nullopt;
        }
        return saved;
    }

    // ---- The conversation panel over the top of the view ----
    // Its paper is darker than the other screens' (about 130, 122, 106),
    // a warm grey: more red than blue, and darker than the light grounds
    // under it.
    static bool DialoguePaper(unsigned long window, int x, int y) {
        const int red = ColourAt(window, x, y, 0);
        const int green = ColourAt(window, x, y, 1);
        const int blue = ColourAt(window, x, y, 2);
        return std::abs(red - 130) <= 12 && std::abs(green - 122) <= 12 && std::abs(blue - 106) <= 12 &&
               red > blue + 8;
    }
    // A line spoken: the speaker's portrait, dark behind the face.
    static bool Speaking(unsigned long window) {
        return DialoguePaper(window, 320, 130) && ColourAt(window, 50, 45, 0) < 80 &&
               ColourAt(window, 50, 45, 2) < 90;
    }
    // The options of a choice, where the portrait stood.
    static bool Choosing(unsigned long window) {
        return DialoguePaper(window, 320, 130) && DialoguePaper(window, 50, 45);
    }
    static bool Conversing(unsigned long window) { return Speaking(window) || Choosing(window); }
    // The panel's next button skips the lines spoken, as a reader does.
    bool SkipLine(unsigned long window) {
        return WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs) &&
               MovePointerTo(kNextButton.x, kNextButton.y) && Click();
    }
    // From where a new game starts: north to a line short of the square
    // before the well, then west until the square's trigger shows the well
    // and Maren (a short cutscene) and walks him to the well's edge; then to
    // Maren and a click on her. True once she speaks.
    bool WalkToTheWellAndTalkToMaren(unsigned long window) {
        return WalkToTheWell(window) && TalkToMaren(window);
    }
    // The walk to the well's edge, where the welcome leaves him.
    bool WalkToTheWell(unsigned long window) {
        // North of the road, short of the square before the well.
        constexpr float kBeforeTheWell = -860.0f;
        // The square's trigger lies a hundred units or so west: he walks
        // there for these ticks at the most.
        constexpr long kToTheSquare = 150;
        std::optional<SSaved> saved = Save(window);
        const std::optional<SSavedPosition> start = saved ? saved->At("player") : std::nullopt;
        const std::optional<SSavedPosition> well = saved ? saved->At("spot_well") : std::nullopt;
        if (!start || !well) {
            ADD_FAILURE() << "no quick save of the village";
            return false;
        }
        saved = WalkTo(window, start->x, kBeforeTheWell, 30.0f);
        if (saved && saved->LevelVariable("trigger_1_1_0_enabled") != "0") {
            const long west = saved->Tic();
            saved = HoldKeyWhile(window, "a", [&](const SSaved& now) {
                return now.LevelVariable("trigger_1_1_0_enabled") != "0" && now.Tic() - west < kToTheSquare;
            });
        }
        if (!saved || saved->LevelVariable("trigger_1_1_0_enabled") != "0") {
            ADD_FAILURE() << "no welcome by the well";
            return false;
        }
        if (!WaitShown(
                [&] {
                    saved = Save(window);
                    return saved && !saved->At("cutscene") &&
                           std::hypot(saved->At("player")->x - well->x, saved->At("player")->y - well->y) <
                               5.0f;
                },
                kLongFrames)) {
            ADD_FAILURE() << "he was not walked to the well";
            return false;
        }
        return true;
    }

    // A few steps to Maren by the well, and a click on her. True once she
    // speaks.
    bool TalkToMaren(unsigned long window) {
        std::optional<SSaved> saved = Save(window);
        const std::optional<SSavedPosition> maren = saved ? saved->At("npc_maren") : std::nullopt;
        if (!maren) {
            ADD_FAILURE() << "Maren is not in the quick save";
            return false;
        }
        saved = WalkTo(window, maren->x + 140.0f, maren->y - 50.0f, 60.0f);
        if (!saved || !ClickOn(window, *saved, "npc_maren", kFigureMiddle)) {
            ADD_FAILURE() << "he did not reach Maren or click on her";
            return false;
        }
        if (!WaitShown([&] { return Speaking(window); })) {
            ADD_FAILURE() << "Maren did not speak";
            return false;
        }
        return true;
    }

    // Maren's lines read (skipped), her question answered with 1, yes, and
    // her answer read to the conversation's end.
    bool TakeTheQuest(unsigned long window) {
        if (!WaitShown(
                [&] {
                    if (Speaking(window))
                        SkipLine(window);
                    return Choosing(window);
                },
                kConversationFrames)) {
            ADD_FAILURE() << "no choice came";
            return false;
        }
        if (!SendKeysUntil(window, "1", [&] { return Speaking(window); })) {
            ADD_FAILURE() << "1 chose nothing";
            return false;
        }
        if (!WaitShown(
                [&] {
                    if (Speaking(window))
                        SkipLine(window);
                    return !Conversing(window);
                },
                kConversationFrames)) {
            ADD_FAILURE() << "the conversation stayed";
            return false;
        }
        return true;
    }
};
