/*
 * Turns SDL events into the game's report list, feeding each raw event to the attached input
 * device before any filtering. Handle decides each report from the event alone, plus one
 * remembered state: whether Left Alt is held. Poll and Wait both clear the list and then pass
 * every pending event through Handle. Editing keys are mapped through a table that respects Num
 * Lock, and PostWakeUp queues a user event that Handle turns back into a WakeUp report.
 */
#include "platform/events.h"

#include "platform/input_device.h"
#include "platform/key_scancodes.h"
#include "platform/sdl_input_feed.h"

#include <SDL.h>

namespace platform {

namespace {

// The code of our wake-up among SDL's user events.
constexpr Sint32 kWakeUpCode = 0x4b57;

struct EditKeyPair {
    SDL_Keycode sdl;
    EditKey key;
    bool keypad; // only while Num Lock is off
};

// Searched in order, and the first match is taken. The keypad entries count only while Num Lock is
// off, so keypad 4 with Num Lock on gives EditKey::None.
constexpr EditKeyPair kEditKeys[] = {
    {SDLK_BACKSPACE, EditKey::Backspace, false},
    {SDLK_DELETE, EditKey::Delete, false},
    {SDLK_LEFT, EditKey::Left, false},
    {SDLK_RIGHT, EditKey::Right, false},
    {SDLK_UP, EditKey::Up, false},
    {SDLK_DOWN, EditKey::Down, false},
    {SDLK_HOME, EditKey::Home, false},
    {SDLK_END, EditKey::End, false},
    {SDLK_PAGEUP, EditKey::PageUp, false},
    {SDLK_PAGEDOWN, EditKey::PageDown, false},
    {SDLK_TAB, EditKey::Tab, false},
    {SDLK_RETURN, EditKey::Enter, false},
    {SDLK_KP_ENTER, EditKey::Enter, false},
    {SDLK_ESCAPE, EditKey::Escape, false},
    {SDLK_KP_PERIOD, EditKey::Delete, true},
    {SDLK_KP_4, EditKey::Left, true},
    {SDLK_KP_6, EditKey::Right, true},
    {SDLK_KP_8, EditKey::Up, true},
    {SDLK_KP_2, EditKey::Down, true},
    {SDLK_KP_7, EditKey::Home, true},
    {SDLK_KP_1, EditKey::End, true},
    {SDLK_KP_9, EditKey::PageUp, true},
    {SDLK_KP_3, EditKey::PageDown, true},
};

EditKey EditKeyOf(const SDL_Keysym& keysym) {
    const bool numLock = (keysym.mod & KMOD_NUM) != 0;
    for (const EditKeyPair& pair : kEditKeys)
        if (pair.sdl == keysym.sym && !(pair.keypad && numLock))
            return pair.key;
    return EditKey::None;
}

bool IsEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

// Checks only this call's reports, so a window close and SDL's quit event arriving in one pass
// give a single Quit.
void AddOnce(std::vector<Event>& reports, EventKind kind) {
    for (const Event& report : reports)
        if (report.kind == kind)
            return;
    reports.push_back(Event{kind});
}

} // namespace

// The destructor undoes the init only when it succeeded.
EventPump::EventPump() { started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0; }

EventPump::~EventPump() {
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void EventPump::Handle(const void* sdlEvent, std::vector<Event>& reports) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    // Every event reaches the input device, including the ones that give no report or are dropped
    // below.
    if (input_)
        FeedInputEvent(*input_, event);

    switch (event.type) {
    case SDL_QUIT:
        AddOnce(reports, EventKind::Quit);
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            reports.push_back(Event{EventKind::FocusGained});
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            leftAltDown_ = false; // its release goes to whoever has the focus now
            reports.push_back(Event{EventKind::FocusLost});
            return;
        case SDL_WINDOWEVENT_CLOSE:
            AddOnce(reports, EventKind::Quit);
            return;
        case SDL_WINDOWEVENT_MAXIMIZED:
            reports.push_back(Event{EventKind::Maximize});
            return;
        default:
            return;
        }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keysym& keysym = event.key.keysym;
        const bool down = event.type == SDL_KEYDOWN;
        if (keysym.scancode == SDL_SCANCODE_LALT)
            leftAltDown_ = down;
        // With Alt held keys are system keys: only Alt+Enter and Alt+F4 mean something.
        if (keysym.mod & KMOD_ALT) {
            if (down && !event.key.repeat && IsEnter(keysym.sym))
                reports.push_back(Event{EventKind::ToggleFullscreen});
            else if (down && !event.key.repeat && keysym.sym == SDLK_F4)
                AddOnce(reports, EventKind::Quit);
            return;
        }
        Event report{down ? EventKind::KeyDown : EventKind::KeyUp};
        report.scanCode = ScanCodeFromSdl(keysym.scancode);
        report.key = EditKeyOf(keysym);
        report.repeat = down && event.key.repeat != 0;
        // A key with neither a scan code nor an editing meaning gives no report, though the input
        // device has already seen it.
        if (report.scanCode != 0 || report.key != EditKey::None)
            reports.push_back(report);
        return;
    }
    case SDL_TEXTINPUT:
        // Left Alt makes letters into system keys; Right Alt may be AltGr and type.
        if (leftAltDown_)
            return;
        // The bytes of a multi-byte UTF-8 character fall outside 32 to 126 whether char is signed
        // or not, so only ASCII characters are reported.
        for (const char* c = event.text.text; *c; ++c)
            if (*c >= 32 && *c <= 126) {
                Event report{EventKind::Character};
                report.character = *c;
                reports.push_back(report);
            }
        return;
    case SDL_USEREVENT:
        if (event.user.code == kWakeUpCode)
            reports.push_back(Event{EventKind::WakeUp});
        return;
    default:
        return;
    }
}

bool EventPump::Poll(std::vector<Event>& reports) {
    reports.clear();
    bool handled = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(&event, reports);
        handled = true;
    }
    return handled;
}

bool EventPump::Wait(std::vector<Event>& reports, int timeoutMs) {
    reports.clear();
    SDL_Event event;
    // SDL gives 0 on timeout or on error; both return false with the list left empty.
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
    if (!got)
        return false;
    Handle(&event, reports);
    while (SDL_PollEvent(&event))
        Handle(&event, reports);
    return true;
}

// SDL_PushEvent may be called from any thread; the code tells this event apart from other user
// events.
void PostWakeUp() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = kWakeUpCode;
    SDL_PushEvent(&event);
}

} // namespace platform
