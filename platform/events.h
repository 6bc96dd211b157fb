// The event pump: it stands where a window procedure would. One call
// handles every pending event of the window system and hands back, as a
// list of reports, what the game reacts to:
//
//   KeyDown      a key went down, or repeats while held (repeat set), Alt not
//                held; for the text-line editing keys and the menus
//   KeyUp        a key came up, Alt not held (Escape, the console key)
//   Character    a typed character 32 to 126 (one report per character)
//   ToggleFullscreen  Alt+Enter
//   Maximize     the window was maximised (the game goes fullscreen then)
//   Quit         the close button, Alt+F4, or the system asking the program to end
//                (once per call; the close button may give a second one in the
//                next call, so treat it as a request, not a count)
//   FocusGained, FocusLost   the window became active or inactive
//   WakeUp       PostWakeUp() was called (worker threads post one when they stop)
//
// Key reports carry the key's classic scan code (platform/key_scancodes.h,
// by position) and, for the editing keys, its meaning in the layout
// (EditKey: Enter covers both Enter keys, the keypad arrows count as arrows
// while Num Lock is off). Keyboard and mouse events also go to the input
// device attached with SetInputDevice, which buffers them for the game's
// per-tick input poll; key repeats are not buffered there.
//
// Typical use in the main loop: Poll() first; when it handled something the
// pass ends; while the window is inactive Wait(reports, -1); while a movie
// plays Wait(reports, 1).
//
// Works without a window (headless): then only wake-ups and the system's
// quit request arrive. Main thread only, except PostWakeUp.
#pragma once

#include <vector>

namespace platform {

class QueuedInputDevice;

enum class EventKind {
    KeyDown,
    KeyUp,
    Character,
    ToggleFullscreen,
    Maximize,
    Quit,
    FocusGained,
    FocusLost,
    WakeUp,
};

enum class EditKey {
    None,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Tab,
    Enter,
    Escape,
};

struct Event {
    EventKind kind = EventKind::WakeUp;
    int scanCode = 0;            // KeyDown, KeyUp: classic scan code, 0 when the key has none
    EditKey key = EditKey::None; // KeyDown, KeyUp
    bool repeat = false;         // KeyDown: an automatic repeat of a held key
    char character = 0;          // Character
};

class EventPump {
public:
    EventPump();
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Keyboard and mouse events go to this device (not owned; null detaches).
    void SetInputDevice(QueuedInputDevice* device) { input_ = device; }

    // Handles every pending event. The reports are cleared first. Returns
    // true when at least one event was handled, reported or not.
    bool Poll(std::vector<Event>& reports);
    // Waits for an event (at most timeoutMs milliseconds; below 0 without
    // limit), then handles it and every other pending one as Poll does.
    // Returns false when the time ran out with nothing handled.
    bool Wait(std::vector<Event>& reports, int timeoutMs);

private:
    void Handle(const void* sdlEvent, std::vector<Event>& reports);

    QueuedInputDevice* input_ = nullptr;
    bool started_ = false;
    bool leftAltDown_ = false;
};

// Wakes the main thread's pump with a WakeUp report. Any thread.
void PostWakeUp();

} // namespace platform
