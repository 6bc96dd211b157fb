/*
 * Tests the key-name table and the engine's input layer: key bindings with their reset, backup and
 * capture, per-tick pressed, released and held states, wheel notches, the virtual mouse cursor and
 * the mouse hold that acquires the device. The EngineInput fixture wires a
 * platform::QueuedInputDevice and a cursor recorder into a CEngine. Each test pushes key, button,
 * wheel or move events into the queue and calls PollInput once per tick, which drains the queue
 * and updates every action bound to the event's key code. g_inputResetPending and g_resyncPending
 * are globals, so tests that check them set or clear them first.
 */
#include "platform/input_device.h"
#include "platform/key_scancodes.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "runtime/screen_hooks.h"
#include "runtime/shell/shell_flags.h"
#include "tests/runtime/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

namespace scan = platform::scan;

using platform::MouseEvent;

// Records the last cursor visibility the engine asks for; it starts true so that a hide shows up.
class CCursorRecorder : public CScreenHooks {
public:
    void ShowSystemCursor(bool show) override { visible = show; }
    bool visible = true;
};

// An engine with a queued input device, the hold taken as the devices'
// resume does, and the start-up reset consumed by a first poll.
class EngineInput : public ::testing::Test {
protected:
    // The device and hooks are set before AddMouseHold so the hold acquires this device and hides
    // this cursor; the first poll consumes the start-up reset so each test begins on a clean tick.
    EngineInput() {
        engine.GetInput().SetInputDevice(&device);
        engine.SetScreenHooks(&cursor);
        engine.GetInput().AddMouseHold();
        engine.GetInput().PollInput();
    }

    void Key(int scanCode, bool down) { device.PushKey(scanCode, down); }
    void Button(int button, bool down) { device.PushMouse({MouseEvent::Kind::Button, button, down}); }
    void Wheel(int delta) { device.PushMouse({MouseEvent::Kind::Wheel, delta, false}); }
    // A move is two events, one per axis.
    void Move(int dx, int dy) {
        device.PushMouse({MouseEvent::Kind::MoveX, dx, false});
        device.PushMouse({MouseEvent::Kind::MoveY, dy, false});
    }
    // "pressed/released/held" of an action as three letters, '-' when clear.
    std::string State(int action) const {
        std::string s;
        s += engine.GetInput().WasPressed(action) ? 'P' : '-';
        s += engine.GetInput().WasReleased(action) ? 'R' : '-';
        s += engine.GetInput().IsHeld(action) ? 'H' : '-';
        return s;
    }

    // Declared first, so the save folder exists before the engine reads its configuration and is
    // removed only after the engine writes it back.
    CSaveFolder dir;
    CEngine engine;
    platform::QueuedInputDevice device;
    CCursorRecorder cursor;
};

} // namespace

// Codes 0 to 266 all have names, unnamed ones shown as "---", while 267 and -1 lie outside the
// table and give nullptr. The list holds the name of each action's default key, in action order.
TEST(KeyNames, TableCoversEveryCode) {
    EXPECT_STREQ(GetKeyName(0), "---");
    EXPECT_STREQ(GetKeyName(1), "Wheel Down");
    EXPECT_STREQ(GetKeyName(10), "Mouse 8");
    EXPECT_STREQ(GetKeyName(11), "---");
    EXPECT_STREQ(GetKeyName(54), "\\");
    EXPECT_STREQ(GetKeyName(95), "---");
    EXPECT_STREQ(GetKeyName(248), "Media Select");
    EXPECT_STREQ(GetKeyName(266), "---");
    EXPECT_EQ(GetKeyName(267), nullptr);
    EXPECT_EQ(GetKeyName(-1), nullptr);
    const char* const expected[] = {"Up Arrow",    "Num 8",      "Down Arrow",
                                    "Num 2",       "Left Arrow", "Num 4",
                                    "Right Arrow", "Num 6",      "Mouse 1",
                                    "Mouse 2",     "Space",      "Enter",
                                    "Num Enter",   "Esc",        "Delete",
                                    "Num .",       "`",          "W",
                                    "S",           "A",          "D",
                                    "Mouse 1",     "Mouse 2",    "Q",
                                    "Space",       "E",          "F1",
                                    "F2",          "F3",         "Wheel Up",
                                    "Wheel Down",  "1",          "2",
                                    "3",           "4",          "5",
                                    "6",           "7",          "8",
                                    "9",           "0",          "Tab",
                                    "Esc",         "Left Shift", "M",
                                    "K",           "I",          "J",
                                    "F5",          "F9",         "Print Screen",
                                    "Num +",       "Num -"};
    for (int action = 0; action < kActionCount; ++action)
        EXPECT_STREQ(GetKeyName(g_defaultKeyBindings[action]), expected[action]) << action;
}

// 267 is one past the name table, so the binding keeps 43; 53 is one past the last action, so that
// set is ignored and reads give 0.
TEST_F(EngineInput, BindingAccessorsCheckTheirRanges) {
    engine.GetInput().SetKeyBinding(kActionMoveRight, 267);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveRight), 43);
    engine.GetInput().SetKeyBinding(53, 5);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(53), 0);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(-1), 0);
    // The console action cannot be captured, so capture stays off at -1.
    engine.GetInput().SetCapturingAction(kActionConsole);
    EXPECT_FALSE(engine.GetInput().IsCapturingKey());
    EXPECT_EQ(engine.GetInput().GetCapturingAction(), -1);
    EXPECT_FALSE(engine.GetInput().WasPressed(53));
    EXPECT_FALSE(engine.GetInput().IsHeld(-1));
}

// ResetKeyBindings restores the defaults of an inclusive range of actions and unbinds each
// restored code from other actions.
TEST_F(EngineInput, ResettingAnActionUnbindsItsDefaultElsewhere) {
    engine.GetInput().SetKeyBinding(kActionMap, 28); // M's action now on W as well
    engine.GetInput().SetKeyBinding(kActionMoveForward, 0);
    // Resetting only action 17 gives it W (28) back, and the map action loses that code.
    engine.GetInput().ResetKeyBindings(17, 17);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveForward), 28);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMap), 0);

    // Resetting the fixed actions takes Mouse 1, Space and Esc from 21, 24 and 42.
    engine.GetInput().ResetKeyBindings(0, 16);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionPrimaryClick), 0);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionStateChange), 0);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionGameMenu), 0);
    // Resetting 17 to 52 returns all 36 rebindable actions to their defaults; with the fixed ones
    // reset just before, every action matches the table.
    engine.GetInput().ResetKeyBindings(17, 52);
    for (int action = 0; action < kActionCount; ++action)
        EXPECT_EQ(engine.GetInput().GetKeyBinding(action), g_defaultKeyBindings[action]) << action;
}

// A press and release queued before one poll show pressed, released and held in that tick, and the
// next tick is clear. A key held across ticks shows P only on its first tick and R with H on the
// tick it is let go.
TEST_F(EngineInput, KeyPressedAndReleasedInOneTickShowsForThatTickOnly) {
    Key(scan::kW, true);
    Key(scan::kW, false);
    engine.GetInput().PollInput();
    EXPECT_EQ(State(17), "PRH");
    engine.GetInput().PollInput();
    EXPECT_EQ(State(17), "---");

    Key(scan::kW, true);
    engine.GetInput().PollInput();
    EXPECT_EQ(State(17), "P-H");
    engine.GetInput().PollInput();
    EXPECT_EQ(State(17), "--H");
    Key(scan::kW, false);
    engine.GetInput().PollInput();
    EXPECT_EQ(State(17), "-RH");
    engine.GetInput().PollInput();
    EXPECT_EQ(State(17), "---");
}

// Let go and pressed again within one tick, the key is down: it stays
// held after that tick (before, the game let go of it while it was down,
// and a walk stopped under a held key).
TEST_F(EngineInput, KeyReleasedAndPressedAgainInOneTickStaysHeld) {
    Key(scan::kW, true);
    engine.GetInput().PollInput();
    Key(scan::kW, false);
    Key(scan::kW, true);
    engine.GetInput().PollInput();
    EXPECT_EQ(State(17), "PRH");
    engine.GetInput().PollInput();
    EXPECT_EQ(State(17), "--H");
    // Let go, pressed and let go again: up at the end.
    Key(scan::kW, false);
    Key(scan::kW, true);
    Key(scan::kW, false);
    engine.GetInput().PollInput();
    EXPECT_EQ(State(17), "PRH");
    engine.GetInput().PollInput();
    EXPECT_EQ(State(17), "---");
}

// Space drives 10 and 24, Esc drives 13 and 42, and mouse button 0 drives 8 and 21: the actions
// whose defaults are those keys in the name table.
TEST_F(EngineInput, OneKeyDrivesEveryActionBoundToIt) {
    Key(scan::kSpace, true);
    Key(scan::kEscape, true);
    Button(0, true);
    engine.GetInput().PollInput();
    for (int action : {10, 24, 13, 42, 8, 21})
        EXPECT_EQ(State(action), "P-H") << action;
    EXPECT_TRUE(engine.GetInput().IsMouseActive()); // action 8 held
    // Action 11, Enter, is bound to none of the three.
    EXPECT_EQ(State(11), "---");
}

// A negative delta is a notch of action 30 and a positive one a notch of action 29, even at 1. A
// notch is over after one tick and does not make the mouse active.
TEST_F(EngineInput, WheelNotchIsPressReleaseAndHeldAtOnce) {
    Wheel(-120);
    engine.GetInput().PollInput();
    EXPECT_EQ(State(30), "PRH");
    EXPECT_EQ(State(29), "---");
    EXPECT_FALSE(engine.GetInput().IsMouseActive());
    engine.GetInput().PollInput();
    EXPECT_EQ(State(30), "---");
    Wheel(1);
    engine.GetInput().PollInput();
    EXPECT_EQ(State(29), "PRH");
}

// The cursor is clamped to 0..1023 by 0..767: 512 - 5000 gives 0 and 384 + 5000 gives 767.
TEST_F(EngineInput, MouseMovesTheVirtualCursorScaledAndClamped) {
    engine.GetInput().SetMousePosition(512, 384);
    Move(-5000, 5000);
    engine.GetInput().PollInput();
    EXPECT_EQ(engine.GetInput().GetMouseX(), 0);
    EXPECT_EQ(engine.GetInput().GetMouseY(), 767);
    // Moving makes the mouse active only for the tick of the move.
    EXPECT_TRUE(engine.GetInput().IsMouseActive());
    engine.GetInput().PollInput();
    EXPECT_FALSE(engine.GetInput().IsMouseActive());

    engine.GetSettings().SetSensitivity(10); // 3 × 1.625 = 4.875, truncated
    engine.GetInput().SetMousePosition(100, 100);
    Move(3, -3);
    engine.GetInput().PollInput();
    // Each step of 3 is cut from 4.875 to 4, toward zero: 100 + 4 = 104 and 100 - 4 = 96.
    EXPECT_EQ(engine.GetInput().GetMouseX(), 104);
    EXPECT_EQ(engine.GetInput().GetMouseY(), 96);

    engine.GetSettings().SetSensitivity(0); // 0.375
    Move(8, 2);
    engine.GetInput().PollInput();
    // 8 × 0.375 = 3 gives 107; 2 × 0.375 = 0.75 is cut to 0, so y stays at 96.
    EXPECT_EQ(engine.GetInput().GetMouseX(), 107);
    EXPECT_EQ(engine.GetInput().GetMouseY(), 96);

    engine.GetSettings().SetSensitivity(5); // exactly 1
    Move(1023, 0);
    engine.GetInput().PollInput();
    // 107 + 1023 is clamped to 1023.
    EXPECT_EQ(engine.GetInput().GetMouseX(), 1023);
}

// The binding is taken on release, not on press; W (28) leaves action 17 at 0, shown as "---".
TEST_F(EngineInput, CaptureBindsTheReleasedKeyAndTakesItFromOtherActions) {
    engine.GetInput().BackupKeyBindings();
    engine.GetInput().SetCapturingAction(kActionWheelDown);
    Key(scan::kW, true);
    engine.GetInput().PollInput();
    EXPECT_TRUE(engine.GetInput().IsCapturingKey()); // key downs do not count
    EXPECT_EQ(State(17), "---");

    Key(scan::kW, false);
    engine.GetInput().PollInput();
    EXPECT_FALSE(engine.GetInput().IsCapturingKey());
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionWheelDown), 28);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveForward), 0);
    EXPECT_STREQ(GetKeyName(engine.GetInput().GetKeyBinding(kActionMoveForward)), "---");
    EXPECT_EQ(State(30), "---"); // the capturing key does nothing else in that tick

    engine.GetSettings().SetSensitivity(9);
    // RestoreKeyBindings brings back settings as well as bindings from the backup: sensitivity 9
    // returns to 5.
    engine.GetInput().RestoreKeyBindings();
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionWheelDown), 1);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveForward), 28);
    EXPECT_EQ(engine.GetSettings().GetSensitivity(), 5);
}

// The console key neither ends capture nor gets bound. Mouse button 2 is bound on its release as
// code 5, and a wheel notch is taken at once, with no release needed.
TEST_F(EngineInput, CaptureIgnoresTheConsoleKeyAndTakesButtonsAndWheel) {
    engine.GetInput().SetCapturingAction(kActionKeyE);
    Key(scan::kGrave, true);
    Key(scan::kGrave, false);
    engine.GetInput().PollInput();
    EXPECT_EQ(engine.GetInput().GetCapturingAction(), 25);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionKeyE), 29);

    Button(2, true);
    engine.GetInput().PollInput();
    EXPECT_TRUE(engine.GetInput().IsCapturingKey());
    Button(2, false);
    engine.GetInput().PollInput();
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionKeyE), 5); // Mouse 3

    engine.GetInput().SetCapturingAction(kActionHotKey1);
    Wheel(-1);
    engine.GetInput().PollInput();
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionHotKey1), 1);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionWheelDown), 0); // Wheel Down moved to action 26
}

// The hold is a count: adding and releasing one on top changes nothing. Only the last release,
// from 1 to 0, lets the device go, shows the cursor and sets both pending flags.
TEST_F(EngineInput, HoldIsCountedAndAcquiresOnlyAtTheEdges) {
    EXPECT_TRUE(device.IsAcquired());
    EXPECT_FALSE(cursor.visible);
    engine.GetInput().AddMouseHold();
    engine.GetInput().ReleaseMouseHold();
    EXPECT_TRUE(device.IsAcquired());
    EXPECT_EQ(engine.GetInput().GetMouseHoldCount(), 1);

    // Clear the globals first so the release is seen setting them.
    g_inputResetPending = false;
    g_resyncPending = false;
    engine.GetInput().ReleaseMouseHold();
    EXPECT_FALSE(device.IsAcquired());
    EXPECT_TRUE(cursor.visible);
    EXPECT_TRUE(g_inputResetPending);
    EXPECT_TRUE(g_resyncPending);
    // Reset the resync flag so it does not carry into other tests through the global.
    g_resyncPending = false;
}

// A failed read clears every action at once without asking for an input reset; lost input is
// acquired again without changing the hold count.
TEST_F(EngineInput, ReadFailureClearsEveryActionAndLostInputIsReacquired) {
    Key(scan::kW, true);
    engine.GetInput().PollInput();
    EXPECT_EQ(State(17), "P-H");

    device.FailNextRead(platform::ReadResult::Failed);
    engine.GetInput().PollInput();
    EXPECT_EQ(State(17), "---");
    EXPECT_FALSE(g_inputResetPending);

    device.FailNextRead(platform::ReadResult::InputLost);
    engine.GetInput().PollInput();
    EXPECT_TRUE(device.IsAcquired());
    EXPECT_EQ(engine.GetInput().GetMouseHoldCount(), 1);
}

// With a reset pending, the poll discards the queued key, shows nothing for that tick and clears
// the flag.
TEST_F(EngineInput, PendingInputResetDropsTheWholeTick) {
    Key(scan::kW, true);
    g_inputResetPending = true;
    engine.GetInput().PollInput();
    EXPECT_EQ(State(17), "---");
    EXPECT_FALSE(g_inputResetPending);
}
