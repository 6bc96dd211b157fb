/*
 * Turns each event report into engine input calls, display-mode restarts, quitting, or device
 * resume and suspend. HandleWindowEvent picks a handler by the event kind. Each key handler first
 * checks the movie-playing and input-reset flags. Mode switches rebuild the display settings and
 * restart the engine.
 */
#include "runtime/shell/shell_events.h"

#include "platform/key_scancodes.h"
#include "runtime/engine.h"
#include "runtime/shell/shell_flags.h"

namespace {

using platform::EditKey;
using platform::Event;
using platform::EventKind;

// One row of the key-down table: an edit key and the CEngineInput member it triggers.
struct EditKeyCall {
    EditKey key;
    void (CEngineInput::*call)();
};

// Key-down calls of the text-line editing keys and the menus.
constexpr EditKeyCall kKeyDownCalls[] = {
    {EditKey::Backspace, &CEngineInput::Backspace},   {EditKey::Delete, &CEngineInput::DeleteChar},
    {EditKey::Left, &CEngineInput::CaretLeft},        {EditKey::Right, &CEngineInput::CaretRight},
    {EditKey::Up, &CEngineInput::PressUpKey},         {EditKey::Down, &CEngineInput::PressDownKey},
    {EditKey::Home, &CEngineInput::CaretHome},        {EditKey::End, &CEngineInput::CaretEnd},
    {EditKey::PageUp, &CEngineInput::PressPageUpKey}, {EditKey::PageDown, &CEngineInput::PressPageDownKey},
    {EditKey::Tab, &CEngineInput::PressTabKey},       {EditKey::Enter, &CEngineInput::PressEnterKey},
};

void HandleKeyDown(const Event& event, CEngine& engine) {
    // While a movie plays or an input reset is pending, key-down is dropped. Keys not in the table
    // do nothing.
    if (g_moviePlaying || g_inputResetPending)
        return;
    // A linear search; the first row matching the key is called and the search stops.
    for (const EditKeyCall& entry : kKeyDownCalls)
        if (entry.key == event.key) {
            (engine.GetInput().*entry.call)();
            return;
        }
}

void HandleKeyUp(const Event& event, CEngine& engine, CDeviceControl& devices) {
    // During a pending input reset, key-up still passes while a movie plays, so Escape can end the
    // movie.
    if (g_inputResetPending && !g_moviePlaying)
        return;
    if (event.key == EditKey::Escape) {
        // Escape over a movie only ends the movie; the game never sees it.
        if (g_moviePlaying)
            devices.StopMediaLocked();
        else
            engine.GetInput().PressEscapeKey();
    } else if (event.scanCode == platform::scan::kGrave && !g_moviePlaying) {
        engine.GetInput().PressConsoleKey();
    }
}

void HandleCharacter(const Event& event, CEngine& engine) {
    if (g_moviePlaying || g_inputResetPending)
        return;
    // The grave accent is the console key and never typed into a line.
    if (event.character >= 32 && event.character <= 126 && event.character != '`')
        engine.GetInput().InsertChar(event.character);
}

// The media stop first. Then every display setting is written back unchanged except the mode, and
// the engine restarts with them.
void SwitchDisplayMode(int mode, CEngine& engine, CDeviceControl& devices) {
    devices.StopMediaLocked();
    engine.GetSettings().SetDisplaySettings(
        engine.GetSettings().GetDisplayResolution(), mode, engine.GetSettings().GetTextureMode(),
        engine.GetSettings().GetTextureQuality(), engine.GetSettings().GetTextureFilter(),
        engine.GetSettings().GetDisplayMethod());
    engine.Restart();
}

void HandleFocus(bool active, CDeviceControl& devices) {
    // The change is found before the flag is overwritten. The flag follows every report, but
    // devices that never came up are not touched, and a repeated report of the same state does
    // nothing.
    const bool changed = active != g_windowActive;
    g_windowActive = active;
    if (!g_deviceReady || !changed)
        return;
    if (active)
        devices.ResumeDevices();
    else
        devices.SuspendDevices();
}

} // namespace

// 16 or fewer colour bits give mode 1, so 16 gives 1 and 32 gives 2.
int FullscreenModeFor(int backBufferBits) { return backBufferBits <= 16 ? 1 : 2; }

void HandleWindowEvent(const Event& event, CEngine& engine, CDeviceControl& devices) {
    switch (event.kind) {
    case EventKind::KeyDown:
        HandleKeyDown(event, engine);
        return;
    case EventKind::KeyUp:
        HandleKeyUp(event, engine, devices);
        return;
    case EventKind::Character:
        HandleCharacter(event, engine);
        return;
    case EventKind::ToggleFullscreen:
        // In fullscreen the toggle asks for windowed mode 0. Otherwise it asks for the fullscreen
        // mode that matches the current back buffer.
        SwitchDisplayMode(g_fullscreen ? 0 : FullscreenModeFor(devices.GetBackBufferBits()), engine, devices);
        return;
    case EventKind::Maximize:
        // A window that already covers the screen stays as it is (restarting
        // into the mode it has would only repeat itself).
        if (!g_fullscreen)
            SwitchDisplayMode(FullscreenModeFor(devices.GetBackBufferBits()), engine, devices);
        return;
    case EventKind::Quit:
        devices.StopMediaLocked();
        engine.Quit();
        return;
    case EventKind::FocusGained:
    case EventKind::FocusLost:
        HandleFocus(event.kind == EventKind::FocusGained, devices);
        return;
    case EventKind::WakeUp:
        // Only wakes the loop (a worker thread has stopped).
        return;
    }
}
