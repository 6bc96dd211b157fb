// The sample game played in the real program as a player plays it: walking
// with the keys, clicking on what he sees, reading the quick save (F5) for
// what the game holds and the window's pixels for what it shows. The
// program runs in verbose mode (its log names every level it loads) and
// with the pointer moving one unit a pixel.
#pragma once

#include "tests/e2e/level_view.h"
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/saved_level.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <optional>
#include <string>
#include <thread>

class PlaythroughTest : public ProgramTest {
protected:
    // A character's figure stands up from his foot: he is picked this far
    // beyond it.
    static constexpr float kFigureMiddle = 30.0f;
    // An item lying on the ground is picked a little beyond its foot, by
    // a player standing this near on both axes (he reaches 150).
    static constexpr float kItemMiddle = 10.0f;
    static constexpr float kNearItem = 90.0f;
    // A conversation's lines last some seconds each; a slow machine
    // stretches them.
    static constexpr int kConversationMs = 90000;
    // The conversation panel's next button, in the screen frame.
    static constexpr SFramePoint kNextButton{928, 213};
    // The sabre reaches 65: a foe farther than this is stepped toward, one
    // nearer struck at with the button held this long.
    static constexpr float kStrikeDistance = 60.0f;
    static constexpr int kStrikeMs = 1200;
    // The highest point of a figure he points at, beyond its foot.
    static constexpr float kFigureTop = 56.0f;
    // A foe this far away who has not noticed him lets him rest; a rest
    // lasts until his health is back, at most this long, with a quick save
    // every few seconds to see.
    static constexpr float kRestDistance = 300.0f;
    static constexpr int kRestMs = 150000;
    static constexpr int kRestPollMs = 3000;

    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        dir_.Write("save/config.ini",
                   "DisplayResolution = 0\nDisplayMode = 0\nVerboseMode = 1\nSensitivity = 5\n"
                   "{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");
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
        return saved;
    }

    // True once the running game has gone into the named level (it writes
    // its globals at every level change).
    bool InLevel(const std::string& name) const {
        return SavedGlobal(dir_.Read("save/current/globals.gs"), "currentlevel") == name;
    }

    // Holds the key down until the condition holds (or the time is up).
    template <class Condition>
    static bool HoldKeyUntil(unsigned long window, const std::string& key, Condition condition,
                             int timeoutMs = kLongTimeoutMs) {
        if (!WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs) ||
            std::system(("xdotool keydown " + key).c_str()) != 0)
            return false;
        const bool held = WaitUntil(condition, timeoutMs);
        return std::system(("xdotool keyup " + key).c_str()) == 0 && held;
    }

    // Walks with W A S D toward (x, y) until he stands within `near` of it:
    // each round the key of the axis with the longer way, held for as long
    // as that way takes at a walk (9 units a tick across, 7.2 up and down,
    // 30 ticks a second), and a quick save to see where he got. A busy game
    // drops a short hold now and then (one right after a save most often):
    // a dropped one is simply another round. A round that got him nowhere
    // may have met a wall, a tree or a man: the next goes a step along the
    // other axis, toward the goal or, when he is level with it, to one side
    // (the other when that side is shut too).
    std::optional<SSaved> WalkTo(unsigned long window, float x, float y, float near) {
        std::optional<SSaved> saved = Save(window);
        bool sidestep = false, side = true;
        for (int round = 0; saved && round < 24; ++round) {
            const SSavedPosition at = *saved->At("player");
            const float dx = x - at.x, dy = y - at.y;
            if (std::hypot(dx, dy) <= near)
                return saved;
            const float ticksAcross = std::fabs(dx) / 9.0f, ticksUp = std::fabs(dy) / 7.2f;
            bool across = ticksAcross >= ticksUp;
            float ticks = std::clamp(across ? ticksAcross : ticksUp, 3.0f, 60.0f);
            const char* key = across ? (dx > 0 ? "d" : "a") : (dy > 0 ? "w" : "s");
            if (sidestep) {
                across = !across;
                const float way = across ? dx : dy;
                const bool positive = std::fabs(way) > near / 2.0f ? way > 0 : side;
                key = across ? (positive ? "d" : "a") : (positive ? "w" : "s");
                ticks = 8.0f;
            }
            if (!HoldKey(window, key, std::chrono::milliseconds(static_cast<int>(ticks * 1000.0f / 30.0f))))
                return std::nullopt;
            saved = Save(window);
            if (!saved)
                break;
            const SSavedPosition after = *saved->At("player");
            const bool stuck = std::hypot(after.x - at.x, after.y - at.y) < 0.25f * ticks * 7.2f;
            if (sidestep && stuck)
                side = !side;
            sidestep = stuck;
        }
        if (saved)
            ADD_FAILURE() << "he did not get near (" << x << ", " << y << "): he stands at "
                          << saved->At("player")->x << ", " << saved->At("player")->y;
        return std::nullopt;
    }

    // Points at the ground `north` units beyond the entity's foot (a
    // character is picked by his figure, which stands up from it) and clicks.
    bool ClickOn(unsigned long window, const SSaved& saved, const char* key, float north) {
        const std::optional<SSavedPosition> at = saved.At(key);
        if (!at) {
            ADD_FAILURE() << "no " << key << " in the saved level";
            return false;
        }
        const std::optional<SFramePoint> point =
            FramePointOf(saved.globals, saved.level, at->x, at->y + north);
        if (!point || !WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs) ||
            !MovePointerTo(point->x, point->y))
            return false;
        // The game picks what lies under the pointer on its next ticks.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return Click();
    }

    // Clicks on the ground point with the camera over the player.
    bool ClickAt(unsigned long window, const SSaved& saved, float x, float y) {
        const std::optional<SFramePoint> point = FramePointOf(saved.globals, saved.level, x, y);
        if (!point || !WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs) ||
            !MovePointerTo(point->x, point->y))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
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
                                   .c_str()) != 0) {
            return false;
        }
        pointer_ = SFramePoint{x, y};
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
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

    // Fights until every named foe is down: Space takes up the fight stance;
    // each round a quick save shows where everyone stands, and the nearest
    // foe standing is struck (the pointer on his figure and the left button
    // held, as the game's hints tell; the button stays down from one round
    // to the next while he is in reach, the pointer following the foe) or,
    // when he stands beyond the sabre's reach, stepped toward with the keys.
    // Wounded while no foe has noticed him, he first rests where he stands
    // until his health has come back. The quick save after the fight; none
    // when the player fell or the time ran out.
    std::optional<SSaved> FightUntilDown(unsigned long window, SSaved saved,
                                         std::initializer_list<const char*> foes, int timeoutMs) {
        pointer_.reset();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int rounds = 0;
        // Where the last step began and how far it should have gone: a step
        // that left him where he was (a body, a tent or a tree between him
        // and the foe) is followed by one across the way, then by one the
        // other way across, then by one back, until he moves again.
        bool stepped = false;
        float stepX = 0.0f, stepY = 0.0f;
        float stepLength = 0.0f;
        int blocked = 0;
        bool striking = false;
        const auto stopStriking = [&] {
            const bool released = !striking || std::system("xdotool mouseup 1") == 0;
            striking = false;
            return released;
        };
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::stoi("0" + saved.Global("health_total")) <= 0 || saved.Global("state") == "dead") {
                stopStriking();
                ADD_FAILURE() << "he fell after " << rounds << " rounds";
                return std::nullopt;
            }
            const SSavedPosition at = *saved.At("player");
            const char* foe = nullptr;
            float nearest = 0.0f;
            for (const char* key : foes)
                if (!Down(saved, key)) {
                    const float distance = std::hypot(saved.At(key)->x - at.x, saved.At(key)->y - at.y);
                    if (!foe || distance < nearest) {
                        foe = key;
                        nearest = distance;
                    }
                }
            if (!foe) {
                if (!stopStriking())
                    return std::nullopt;
                std::printf("fight over in %d rounds, health %s left\n", rounds,
                            saved.Global("health_total").c_str());
                return saved;
            }
            const int health = std::stoi("0" + saved.Global("health_total"));
            if (Unnoticed(saved, foes) && health < FullHealth(saved) * 3 / 4) {
                // Resting is not fighting: the time it takes is not the fight's.
                if (!stopStriking())
                    return std::nullopt;
                const int full = FullHealth(saved);
                std::printf("resting: hp %d of %d\n", health, full);
                const auto began = std::chrono::steady_clock::now();
                do {
                    std::this_thread::sleep_for(std::chrono::milliseconds(kRestPollMs));
                    const std::optional<SSaved> now = Save(window);
                    if (!now)
                        return std::nullopt;
                    saved = *now;
                } while (Unnoticed(saved, foes) && std::stoi("0" + saved.Global("health_total")) < full &&
                         std::chrono::steady_clock::now() - began < std::chrono::milliseconds(kRestMs));
                deadline += std::chrono::steady_clock::now() - began;
                continue;
            }
            ++rounds;
            std::printf("round %d: player %.0f,%.0f %s/%s hp %s; %s %.0f,%.0f %s hp %s at %.0f cursor '%s'\n",
                        rounds, at.x, at.y, saved.Global("state").c_str(),
                        saved.Global("state_detail").c_str(), saved.Global("health_total").c_str(), foe,
                        saved.At(foe)->x, saved.At(foe)->y, saved.Variable(foe, "state").c_str(),
                        saved.Variable(foe, "health_total").c_str(), nearest,
                        saved.LevelVariable("cursorentity").c_str());
            if (saved.Global("state") != "fighting") {
                stepped = false;
                if (!stopStriking() || !SendKeysUntil(window, "space", [&] {
                        const std::optional<SSaved> now = Save(window);
                        return now && now->Global("state") == "fighting";
                    }))
                    return std::nullopt;
            } else if (nearest > kStrikeDistance) {
                if (!stopStriking())
                    return std::nullopt;
                // A step in the fight stance covers 6 units a tick.
                const SSavedPosition there = *saved.At(foe);
                const float dx = there.x - at.x, dy = there.y - at.y;
                const bool stuck = stepped && std::hypot(at.x - stepX, at.y - stepY) < 0.25f * stepLength;
                blocked = stuck ? blocked + 1 : 0;
                bool across = std::fabs(dx) >= std::fabs(dy);
                const char* key = across ? (dx > 0 ? "d" : "a") : (dy > 0 ? "w" : "s");
                float ticks =
                    std::clamp((std::fabs(across ? dx : dy) - kStrikeDistance / 2.0f) / 6.0f, 3.0f, 30.0f);
                if (blocked > 0) {
                    const int turn = (blocked - 1) % 3;
                    const bool toward = turn == 2 ? false : (across ? dy : dx) >= 0.0f;
                    if (turn != 2)
                        across = !across;
                    const bool positive =
                        turn == 1 ? !toward : (turn == 2 ? (across ? dx : dy) < 0.0f : toward);
                    key = across ? (positive ? "d" : "a") : (positive ? "w" : "s");
                    ticks = 10.0f;
                }
                stepped = true;
                stepX = at.x;
                stepY = at.y;
                stepLength = ticks * 6.0f;
                if (!HoldKey(window, key,
                             std::chrono::milliseconds(static_cast<int>(ticks * 1000.0f / 30.0f))))
                    return std::nullopt;
            } else {
                stepped = false;
                blocked = 0;
                const SSavedPosition there = StrikePoint(at, *saved.At(foe));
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
                std::this_thread::sleep_for(std::chrono::milliseconds(kStrikeMs));
            }
            const std::optional<SSaved> now = Save(window);
            if (!now) {
                stopStriking();
                return std::nullopt;
            }
            saved = *now;
        }
        stopStriking();
        ADD_FAILURE() << "the fight was not over after " << rounds << " rounds";
        return std::nullopt;
    }

    // Where the game's pointer stands, once a move has put it somewhere known.
    std::optional<SFramePoint> pointer_;

    static bool Parchment(unsigned long window, int x, int y) {
        return ColourAt(window, x, y, 0) > 170 && ColourAt(window, x, y, 1) > 160 &&
               ColourAt(window, x, y, 2) > 130;
    }
    // The inventory screen's stats plate, parchment at two heights.
    static bool InventoryScreenShows(unsigned long window) {
        return Parchment(window, 37, 187) && Parchment(window, 37, 293);
    }
    // Whether the picture stands still: pixels across the window, read twice
    // 200 ms apart, are the same. A screen's halves slide in and its frames
    // fade in over ticks, which a slow build spreads over more time.
    static bool PictureHoldsStill(unsigned long window) {
        constexpr int kPoints[][2] = {{255, 118}, {120, 200}, {400, 150}, {500, 250}, {450, 350}, {300, 420}};
        long first[std::size(kPoints)];
        for (std::size_t i = 0; i < std::size(kPoints); ++i)
            first[i] = ReadX11Pixel(window, kPoints[i][0], kPoints[i][1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (std::size_t i = 0; i < std::size(kPoints); ++i)
            if (first[i] < 0 || ReadX11Pixel(window, kPoints[i][0], kPoints[i][1]) != first[i])
                return false;
        return true;
    }

    // Takes the item lying on the ground onto the cursor: he steps close
    // (within reach on both axes) and clicks on it, again while characters
    // about him push him off his way or the click falls beside it. The
    // quick save after the last try.
    std::optional<SSaved> TakeItem(unsigned long window, SSaved saved, const char* key, const char* item) {
        const std::optional<SSavedPosition> at = saved.At(key);
        if (!at) {
            ADD_FAILURE() << "no " << key << " in the saved level";
            return std::nullopt;
        }
        for (int attempt = 0; attempt < 6 && saved.Global("cursor_item") != item; ++attempt) {
            const SSavedPosition player = *saved.At("player");
            if (std::fabs(player.x - at->x) > kNearItem || std::fabs(player.y - at->y) > kNearItem) {
                const std::optional<SSaved> near = WalkTo(window, at->x, at->y, kNearItem);
                if (!near)
                    return std::nullopt;
                saved = *near;
            }
            if (!ClickAt(window, saved, at->x, at->y + kItemMiddle))
                return std::nullopt;
            const std::optional<SSaved> after = Save(window);
            if (!after)
                return std::nullopt;
            saved = *after;
        }
        return saved;
    }

    // ---- The console (the program started with -qorp) ----
    // The open console dims the view and the HUD; closed, they show again.
    static int Brightness(unsigned long window) {
        int sum = 0;
        for (const auto& [x, y] :
             {std::pair{630, 300}, std::pair{567, 440}, std::pair{320, 100}, std::pair{80, 437}})
            for (int channel = 0; channel < 3; ++channel)
                sum += std::max(0, ColourAt(window, x, y, channel));
        return sum;
    }
    // Its first opening prints the version banner; a later one dims the window.
    bool ShowConsole(unsigned long window) {
        if (CountInLog("Korva version") == 0)
            return OpenConsole(window);
        const int bright = Brightness(window);
        return SendKeysUntil(
            window, "grave", [&] { return 2 * Brightness(window) + 60 < bright; }, kLongTimeoutMs,
            2 * kKeyRetryMs);
    }
    bool HideConsole(unsigned long window) {
        const int dimmed = Brightness(window);
        return SendKeysUntil(
            window, "grave", [&] { return Brightness(window) > 2 * dimmed + 60; }, kLongTimeoutMs,
            2 * kKeyRetryMs);
    }

    // ---- The conversation panel over the top of the view ----
    // Its paper is darker than the other screens' (about 137, 136, 119),
    // a warm grey: more red than blue, unlike the cobbles.
    static bool DialoguePaper(unsigned long window, int x, int y) {
        const int red = ColourAt(window, x, y, 0);
        const int green = ColourAt(window, x, y, 1);
        const int blue = ColourAt(window, x, y, 2);
        return std::abs(red - 137) <= 16 && std::abs(green - 136) <= 16 && std::abs(blue - 119) <= 16 &&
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
    static bool SkipLine(unsigned long window) {
        if (!WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs) ||
            !MovePointerTo(kNextButton.x, kNextButton.y))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return Click();
    }
    // From where a new game starts: north to a line short of the square
    // before the well, then west until the square's trigger shows the well
    // and Maren (a short cutscene) and walks him to the well's edge; then to
    // Maren and a click on her. True once she speaks.
    bool WalkToTheWellAndTalkToMaren(unsigned long window) {
        // North of the road, short of the square before the well.
        constexpr float kBeforeTheWell = -860.0f;
        std::optional<SSaved> saved = Save(window);
        const std::optional<SSavedPosition> start = saved ? saved->At("player") : std::nullopt;
        const std::optional<SSavedPosition> well = saved ? saved->At("spot_well") : std::nullopt;
        if (!start || !well) {
            ADD_FAILURE() << "no quick save of the village";
            return false;
        }
        saved = WalkTo(window, start->x, kBeforeTheWell, 30.0f);
        for (int step = 0; saved && step < 10 && saved->LevelVariable("trigger_1_1_0_enabled") != "0";
             ++step) {
            if (!HoldKey(window, "a", std::chrono::milliseconds(300)))
                break;
            saved = Save(window);
        }
        if (!saved || saved->LevelVariable("trigger_1_1_0_enabled") != "0") {
            ADD_FAILURE() << "no welcome by the well";
            return false;
        }
        if (!WaitUntil(
                [&] {
                    saved = Save(window);
                    return saved && !saved->At("cutscene") &&
                           std::hypot(saved->At("player")->x - well->x, saved->At("player")->y - well->y) <
                               5.0f;
                },
                kLongTimeoutMs)) {
            ADD_FAILURE() << "he was not walked to the well";
            return false;
        }
        return TalkToMaren(window);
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
        if (!WaitUntil([&] { return Speaking(window); }, kTimeoutMs)) {
            ADD_FAILURE() << "Maren did not speak";
            return false;
        }
        return true;
    }

    // Maren's lines read (skipped), her question answered with 1, yes, and
    // her answer read to the conversation's end.
    bool TakeTheQuest(unsigned long window) {
        if (!WaitUntil(
                [&] {
                    if (Speaking(window))
                        SkipLine(window);
                    return Choosing(window);
                },
                kConversationMs)) {
            ADD_FAILURE() << "no choice came";
            return false;
        }
        if (!SendKeysUntil(window, "1", [&] { return Speaking(window); })) {
            ADD_FAILURE() << "1 chose nothing";
            return false;
        }
        if (!WaitUntil(
                [&] {
                    if (Speaking(window))
                        SkipLine(window);
                    return !Conversing(window);
                },
                kConversationMs)) {
            ADD_FAILURE() << "the conversation stayed";
            return false;
        }
        return true;
    }
};
