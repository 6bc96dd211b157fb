// The event pump fed with events pushed into SDL's queue: no window is
// needed, so these run headless too.
#include "platform/events.h"
#include "platform/input_device.h"
#include "platform/key_scancodes.h"
#include "platform/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

using platform::EditKey;
using platform::Event;
using platform::EventKind;
using platform::EventPump;

namespace {

// Builds one keyboard event whose state agrees with its type and pushes it onto SDL's process-wide
// queue; a failed ASSERT inside this void helper only returns from the helper, so the calling test
// keeps running and fails later on the report count.
void PushKey(SDL_Scancode scancode, SDL_Keycode key, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The event is zero-initialised and strncpy copies at most one byte less than the buffer, so the
// last byte stays zero and the text is always terminated; longer text is cut to fit.
void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Only the window event id is set; the window id stays 0, so the pump is fed a window event that
// names no particular window.
void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Joins the characters of the Character reports in their order and skips every other kind, so a
// test can check typed text while key and system reports sit in the same list.
std::string Characters(const std::vector<Event>& reports) {
    std::string text;
    for (const Event& report : reports)
        if (report.kind == EventKind::Character)
            text += report.character;
    return text;
}

// Each test gets its own pump and report list, but SDL's queue is shared by the whole process.
class EventPumpTest : public ::testing::Test {
protected:
    // Without this first drain, events left in SDL's queue by an earlier test would show up among
    // this test's reports and shift every index.
    void SetUp() override { pump.Poll(reports); } // start from an empty queue

    EventPump pump;
    std::vector<Event> reports;
};

} // namespace

// Six key events give six reports in push order: repeats stay KeyDown with the repeat flag set,
// the keypad Enter means Enter, and keys with no editing meaning, such as W, report EditKey::None
// with their scan code.
TEST_F(EventPumpTest, ReportsKeysWithRepeatsAndTheirEditingMeaning) {
    PushKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true);
    PushKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true, true);
    PushKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, false);
    PushKey(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, true);
    PushKey(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, false);
    PushKey(SDL_SCANCODE_W, SDLK_w, true);
    ASSERT_TRUE(pump.Poll(reports));
    ASSERT_EQ(reports.size(), 6u);

    EXPECT_EQ(reports[0].kind, EventKind::KeyDown);
    EXPECT_EQ(reports[0].key, EditKey::Backspace);
    EXPECT_EQ(reports[0].scanCode, platform::scan::kBackspace);
    EXPECT_FALSE(reports[0].repeat);
    EXPECT_EQ(reports[1].kind, EventKind::KeyDown);
    EXPECT_TRUE(reports[1].repeat);
    EXPECT_EQ(reports[2].kind, EventKind::KeyUp);
    EXPECT_EQ(reports[2].key, EditKey::Backspace);
    EXPECT_EQ(reports[3].key, EditKey::Enter);
    EXPECT_EQ(reports[3].scanCode, platform::scan::kNumEnter);
    EXPECT_EQ(reports[4].kind, EventKind::KeyUp);
    EXPECT_EQ(reports[4].scanCode, platform::scan::kGrave);
    EXPECT_EQ(reports[5].scanCode, platform::scan::kW);
    EXPECT_EQ(reports[5].key, EditKey::None);

    // With nothing queued, Poll returns false and leaves the list empty, so it replaces the list's
    // contents rather than adding to them.
    EXPECT_FALSE(pump.Poll(reports));
    EXPECT_TRUE(reports.empty());
}

// The editing meaning depends on the modifier state carried by each event, not on earlier keys:
// the first keypad 4 has no KMOD_NUM and means Left, while the second, with KMOD_NUM, means
// nothing and only its scan code is reported.
TEST_F(EventPumpTest, KeypadArrowsEditOnlyWhileNumLockIsOff) {
    PushKey(SDL_SCANCODE_KP_4, SDLK_KP_4, true);
    PushKey(SDL_SCANCODE_KP_4, SDLK_KP_4, true, false, KMOD_NUM);
    PushKey(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, true);
    pump.Poll(reports);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].key, EditKey::Left);
    EXPECT_EQ(reports[1].key, EditKey::None);
    EXPECT_EQ(reports[1].scanCode, 75);
    EXPECT_EQ(reports[2].key, EditKey::Delete);
}

// Three text events give five characters: the space counts as printable, the non-ASCII bytes are
// dropped while the z after them is kept, and the backquote comes through.
TEST_F(EventPumpTest, ReportsPrintableCharactersOnly) {
    PushText("a ~");
    PushText("\xc3\xa4z"); // a non-ASCII letter, then z
    PushText("`");
    pump.Poll(reports);
    EXPECT_EQ(Characters(reports), "a ~z`");
}

// Six pushes give only two reports: the Alt press itself, the held Return's repeat, Alt+A and the
// text it would type all report nothing.
TEST_F(EventPumpTest, AltMakesSystemKeys) {
    PushKey(SDL_SCANCODE_LALT, SDLK_LALT, true, false, KMOD_LALT);
    PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, true, false, KMOD_LALT);
    PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, true, true, KMOD_LALT); // held: no second toggle
    PushKey(SDL_SCANCODE_A, SDLK_a, true, false, KMOD_LALT);
    PushText("a"); // Alt+letter types nothing
    PushKey(SDL_SCANCODE_F4, SDLK_F4, true, false, KMOD_LALT);
    pump.Poll(reports);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].kind, EventKind::ToggleFullscreen);
    EXPECT_EQ(reports[1].kind, EventKind::Quit);

    // This release carries no modifier, and the reports that follow show Alt no longer applies:
    // the next text types b.
    PushKey(SDL_SCANCODE_LALT, SDLK_LALT, false);
    PushText("b");
    PushKey(SDL_SCANCODE_RALT, SDLK_RALT, true, false, KMOD_RALT);
    PushKey(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, true, false, KMOD_RALT);
    PushText("@"); // Right Alt may be AltGr: its characters come through
    // Four reports come in order: the Left Alt release, b, the fullscreen toggle from Right Alt
    // with the keypad Enter, and @; the Right Alt press itself reports nothing.
    pump.Poll(reports);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].kind, EventKind::KeyUp);
    EXPECT_EQ(reports[0].scanCode, platform::scan::kLeftAlt);
    EXPECT_EQ(Characters(reports), "b@");
    EXPECT_EQ(reports[2].kind, EventKind::ToggleFullscreen);
}

// Six window and quit events give four reports: the move gives none, and the close together with
// the SDL_QUIT after it gives exactly one Quit.
TEST_F(EventPumpTest, ReportsWindowStateAndOneQuitForTheCloseButton) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_MOVED); // handled, not reported
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT; // SDL follows the last window's close with this
    SDL_PushEvent(&quit);
    pump.Poll(reports);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].kind, EventKind::FocusGained);
    EXPECT_EQ(reports[1].kind, EventKind::FocusLost);
    EXPECT_EQ(reports[2].kind, EventKind::Maximize);
    EXPECT_EQ(reports[3].kind, EventKind::Quit);
}

// A 1 ms wait on an empty queue returns false; the worker then posts after 20 ms, well inside the
// 5000 ms wait, and the thread is joined before any ASSERT can leave the test.
TEST_F(EventPumpTest, WakeUpFromAnotherThreadEndsTheWait) {
    EXPECT_FALSE(pump.Wait(reports, 1));
    std::thread worker([] {
        SDL_Delay(20);
        platform::PostWakeUp();
    });
    const bool woke = pump.Wait(reports, 5000);
    worker.join();
    ASSERT_TRUE(woke);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, EventKind::WakeUp);
}

// The pump reports every event as before; the device receives only what is described here, and
// only while acquired.
TEST_F(EventPumpTest, FeedsKeysButNotRepeatsAndMouseToTheAttachedDevice) {
    platform::QueuedInputDevice device;
    pump.SetInputDevice(&device);
    PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, true); // not acquired yet: dropped
    pump.Poll(reports);
    device.Acquire();

    PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, true);
    PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, true, true);
    PushKey(SDL_SCANCODE_LALT, SDLK_LALT, true, false, KMOD_LALT); // system keys reach the device too
    PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, false);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = -7;
    event.motion.yrel = 0;
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = -2;
    SDL_PushEvent(&event);
    // The last entry, 8, is past SDL_BUTTON_X2, so the device must map buttons beyond the named
    // ones too.
    const Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE,
                             SDL_BUTTON_X1,   SDL_BUTTON_X2,    8};
    for (Uint8 button : buttons) {
        event = {};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = button;
        SDL_PushEvent(&event);
    }
    pump.Poll(reports);

    std::vector<platform::KeyEvent> keys;
    ASSERT_EQ(device.ReadKeyboard(keys), platform::ReadResult::Ok);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].scanCode, platform::scan::kSpace);
    EXPECT_TRUE(keys[0].down);
    EXPECT_EQ(keys[1].scanCode, platform::scan::kLeftAlt);
    EXPECT_EQ(keys[2].scanCode, platform::scan::kSpace);
    EXPECT_FALSE(keys[2].down);

    std::vector<platform::MouseEvent> mouse;
    ASSERT_EQ(device.ReadMouse(mouse), platform::ReadResult::Ok);
    ASSERT_EQ(mouse.size(), 8u);
    EXPECT_EQ(mouse[0].kind, platform::MouseEvent::Kind::MoveX);
    EXPECT_EQ(mouse[0].value, -7);
    EXPECT_EQ(mouse[1].kind, platform::MouseEvent::Kind::Wheel);
    // Each wheel step becomes 120 units with its sign kept: y of -2 gives -2 × 120 = -240. The
    // motion's yrel of 0 adds no event, which is why eight mouse events come from one motion, one
    // wheel and six buttons.
    EXPECT_EQ(mouse[1].value, -240);
    // Device buttons are SDL's numbers minus one: left 1 becomes 0, X2 5 becomes 4, and 8 becomes
    // 7.
    const int expectedButtons[] = {0, 1, 2, 3, 4, 7};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(mouse[2 + i].kind, platform::MouseEvent::Kind::Button);
        EXPECT_EQ(mouse[2 + i].value, expectedButtons[i]);
        EXPECT_TRUE(mouse[2 + i].down);
    }
    // The pump keeps a pointer to the device, so it is detached before the device goes out of
    // scope.
    pump.SetInputDevice(nullptr);
}

// The E press reaches the device's buffer while acquired; unacquiring discards it, so after
// acquiring again the read succeeds with no keys.
TEST_F(EventPumpTest, UnacquiringTheDeviceDropsWhatItBuffered) {
    platform::SdlInputDevice device;
    pump.SetInputDevice(&device);
    device.Acquire();
    PushKey(SDL_SCANCODE_E, SDLK_e, true);
    pump.Poll(reports);
    device.Unacquire();
    device.Acquire();
    std::vector<platform::KeyEvent> keys;
    EXPECT_EQ(device.ReadKeyboard(keys), platform::ReadResult::Ok);
    EXPECT_TRUE(keys.empty());
    // Unacquire and detach before the device is destroyed at the end of the test.
    device.Unacquire();
    pump.SetInputDevice(nullptr);
}
