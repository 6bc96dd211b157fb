// Keyboard and mouse input as the 53 input actions. Once a tick the buffered
// events of both devices are mapped through the bindings into the pressed,
// released and held tables; an action stays held during the tick in which
// its release arrives and is clear from the next. The mouse moves a virtual
// cursor in a 1024 x 768 space. A capture in progress turns the next release
// (key, button or wheel) into the capturing action's binding instead.
#include "runtime/engine_input.h"

#include "core/variables/numbers.h"
#include "core/variables/text_scan.h"
#include "platform/input_device.h"
#include "runtime/engine_settings.h"
#include "runtime/key_names.h"
#include "runtime/screen_hooks.h"
#include "runtime/shell/shell_flags.h"

#include <algorithm>

namespace {

// Every public query and setter checks the action here first, so an out-of-range action reads as
// not pressed, not released, not held, or as binding 0, and never indexes past the tables.
bool IsAction(int action) { return action >= 0 && action < kActionCount; }

// The grave-accent key opens the console and is never captured.
constexpr int kConsoleKeyCode = 52;

} // namespace

// The bindings start all zero, so this reset finds nothing to unbind except a default code shared
// by two bindable actions, where the later action keeps it.
CEngineInput::CEngineInput(CEngineSettings& settings) : settings_(settings) {
    ResetKeyBindings(0, kActionCount - 1);
}

bool CEngineInput::WasPressed(int action) const { return IsAction(action) && pressed_[action]; }
bool CEngineInput::WasReleased(int action) const { return IsAction(action) && released_[action]; }
bool CEngineInput::IsHeld(int action) const { return IsAction(action) && held_[action]; }

// Both axes are clamped into the virtual space, so (1500, -3) becomes (1023, 0).
void CEngineInput::SetMousePosition(int x, int y) {
    mouseX_ = std::clamp(x, 0, kMouseWidth - 1);
    mouseY_ = std::clamp(y, 0, kMouseHeight - 1);
}

// The activity flag is cleared here as well as at the start of each poll, so the cursor counts as
// idle until the mouse next moves or button 1 or 2 is held.
void CEngineInput::CentreMouse() {
    mouseX_ = kMouseWidth / 2;
    mouseY_ = kMouseHeight / 2;
    mouseActive_ = false;
}

// ---- Bindings and capture ----

int CEngineInput::GetKeyBinding(int action) const { return IsAction(action) ? bindings_[action] : 0; }

// An out-of-range action or code is ignored. Unlike capture and reset, this does not unbind other
// actions holding the same code, so two actions can share a key and HandleKey then drives both.
void CEngineInput::SetKeyBinding(int action, int code) {
    if (IsAction(action) && code >= 0 && code < kKeyCodeCount)
        bindings_[action] = code;
}

// The range is clamped to the action table, and first above last does nothing.
void CEngineInput::ResetKeyBindings(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, kActionCount - 1);
    for (int action = first; action <= last; ++action) {
        const int code = g_defaultKeyBindings[action];
        for (int other = kFirstBindableAction; other <= kLastBindableAction; ++other)
            if (bindings_[other] == code)
                bindings_[other] = 0;
        bindings_[action] = code;
    }
}

// The copy runs from the first bindable action to the end of the table. RestoreKeyBindings copies
// the same span back, with the sensitivity, through the settings' own setter.
void CEngineInput::BackupKeyBindings() {
    std::copy(bindings_.begin() + kFirstBindableAction, bindings_.end(),
              bindingsBackup_.begin() + kFirstBindableAction);
    sensitivityBackup_ = settings_.GetSensitivity();
}

void CEngineInput::RestoreKeyBindings() {
    std::copy(bindingsBackup_.begin() + kFirstBindableAction, bindingsBackup_.end(),
              bindings_.begin() + kFirstBindableAction);
    settings_.SetSensitivity(sensitivityBackup_);
}

// An action outside the bindable range leaves any capture already in progress as it was.
void CEngineInput::SetCapturingAction(int action) {
    if (action >= kFirstBindableAction && action <= kLastBindableAction)
        capturingAction_ = action;
}

bool CEngineInput::IsCapturingKey() const {
    return capturingAction_ >= kFirstBindableAction && capturingAction_ <= kLastBindableAction;
}

int CEngineInput::GetCapturingAction() const { return IsCapturingKey() ? capturingAction_ : -1; }

// The code is first taken from every bindable action, so it binds at most one of them. Callers
// reach this only while IsCapturingKey holds, so capturingAction_ is a valid index here.
void CEngineInput::BindCapturedCode(int code) {
    for (int action = kFirstBindableAction; action <= kLastBindableAction; ++action)
        if (bindings_[action] == code)
            bindings_[action] = 0;
    bindings_[capturingAction_] = code;
    capturingAction_ = -1;
    // The capturing key does nothing else in this tick.
    g_inputResetPending = true;
}

// One integer is read per bindable action, in order. A value that does not scan keeps that
// action's binding, and out-of-range codes are clamped, e.g. -5 becomes 0. Unlike capture,
// duplicate codes are kept.
void CEngineInput::ReadControls(std::FILE* file) {
    for (int action = kFirstBindableAction; action <= kLastBindableAction; ++action) {
        int code = 0;
        if (ScanInt(file, code))
            bindings_[action] = code < 0 ? 0 : code >= kKeyCodeCount ? kKeyCodeCount - 1 : code;
    }
}

// The codes are written in the order ReadControls reads them, each followed by a space, so the
// line reads back unchanged.
std::string CEngineInput::FormatControls() const {
    std::string controls;
    for (int action = kFirstBindableAction; action <= kLastBindableAction; ++action)
        controls += FormatInt(bindings_[action]) + " ";
    return controls;
}

// ---- The input hold ----

void CEngineInput::AddMouseHold() {
    // The hold is counted. Only the step from 0 to 1 acquires the device and hides the cursor, and
    // nested holds only count. Every call still asks for the action tables to be cleared and a
    // resync.
    if (++mouseHoldCount_ == 1) {
        if (hooks_)
            hooks_->ShowSystemCursor(false);
        if (device_)
            device_->Acquire();
    }
    g_inputResetPending = true;
    g_resyncPending = true;
}

// Only the step from 1 to 0 gives up the device and shows the cursor.
void CEngineInput::ReleaseMouseHold() {
    if (--mouseHoldCount_ == 0) {
        if (device_)
            device_->Unacquire();
        if (hooks_)
            hooks_->ShowSystemCursor(true);
    }
    g_inputResetPending = true;
    g_resyncPending = true;
}

// ---- The poll ----

void CEngineInput::ClearActionStates() {
    pressed_.fill(false);
    released_.fill(false);
    held_.fill(false);
}

// The release and add pair acquires the device again only when the hold count is exactly 1. With
// deeper nesting it just counts down and up. Both calls also request a reset, so this tick's
// actions are dropped anyway.
template <class Event, class Read> bool CEngineInput::ReadDevice(std::vector<Event>& events, Read read) {
    platform::ReadResult result = read(events);
    if (result == platform::ReadResult::InputLost) {
        // Taken away (focus, another program): acquire again, once per read.
        ReleaseMouseHold();
        AddMouseHold();
        result = read(events);
    }
    if (result != platform::ReadResult::Ok) {
        events.clear();
        g_inputResetPending = true;
        return false;
    }
    return true;
}

// During a capture, presses are swallowed and only the release of a key other than the console key
// binds. Otherwise every action bound to the code is updated. In one tick, down, up, down leaves
// pressedAgain_ set, so the next poll keeps the action held. A release seen without a held action,
// for example after a reset, is ignored.
void CEngineInput::HandleKey(int code, bool down) {
    if (IsCapturingKey()) {
        if (!down && code != kConsoleKeyCode)
            BindCapturedCode(code);
        return;
    }
    for (int action = 0; action < kActionCount; ++action) {
        if (bindings_[action] != code)
            continue;
        if (down) {
            pressed_[action] = true;
            held_[action] = true;
            pressedAgain_[action] = released_[action];
        } else if (held_[action]) {
            released_[action] = true;
            pressedAgain_[action] = false;
        }
    }
}

// During a capture any button release binds, with no console exception. Otherwise a button goes
// through HandleKey like a key.
void CEngineInput::HandleMouseButton(int code, bool down) {
    if (IsCapturingKey()) {
        if (!down)
            BindCapturedCode(code);
        return;
    }
    HandleKey(code, down);
}

// A wheel event has no down or up, so during a capture it binds at once. Outside a capture the
// next poll sees released without pressedAgain_ and clears held, so a notch lasts one tick.
void CEngineInput::HandleWheel(int code) {
    if (IsCapturingKey()) {
        BindCapturedCode(code);
        return;
    }
    // A notch is a press and a release in one.
    for (int action = 0; action < kActionCount; ++action)
        if (bindings_[action] == code)
            pressed_[action] = released_[action] = held_[action] = true;
}

// The order is: retire the previous tick's states, read the keyboard, read the mouse, then clear
// everything if a reset was requested during this poll. This covers a capture, a hold change or a
// device failure.
void CEngineInput::PollInput() {
    mouseActive_ = false;
    // Held ends only here, one tick after its release, unless the action was pressed again in that
    // same tick.
    for (int action = 0; action < kActionCount; ++action) {
        if (released_[action] && !pressedAgain_[action])
            held_[action] = false;
        pressed_[action] = false;
        released_[action] = false;
        pressedAgain_[action] = false;
    }

    if (device_) {
        std::vector<platform::KeyEvent> keys;
        if (ReadDevice(keys, [this](auto& events) { return device_->ReadKeyboard(events); })) {
            for (const platform::KeyEvent& key : keys)
                if (key.scanCode >= 0 && key.scanCode < kScanCodeCount)
                    HandleKey(kKeyCodeFirstScanCode + key.scanCode, key.down);
        }

        std::vector<platform::MouseEvent> mouse;
        if (ReadDevice(mouse, [this](auto& events) { return device_->ReadMouse(events); })) {
            // Sensitivity 0 gives 0.375, 5 gives 1.0 and 10 gives 1.625. A move of 10 at
            // sensitivity 0 becomes 3.75, and the cast to int keeps 3.
            const double factor = settings_.GetSensitivity() / 8.0 + 0.375;
            for (const platform::MouseEvent& event : mouse) {
                switch (event.kind) {
                case platform::MouseEvent::Kind::MoveX:
                    // The sum is taken in long long so that adding a large delta cannot overflow
                    // int before the clamp.
                    mouseX_ = static_cast<int>(std::clamp<long long>(static_cast<long long>(mouseX_) +
                                                                         TruncateToInt(event.value * factor),
                                                                     0, kMouseWidth - 1));
                    mouseActive_ = true;
                    break;
                case platform::MouseEvent::Kind::MoveY:
                    mouseY_ = static_cast<int>(std::clamp<long long>(static_cast<long long>(mouseY_) +
                                                                         TruncateToInt(event.value * factor),
                                                                     0, kMouseHeight - 1));
                    mouseActive_ = true;
                    break;
                case platform::MouseEvent::Kind::Wheel:
                    // Only the sign is used: one notch per event, whatever its size, and a zero
                    // value does nothing.
                    if (event.value != 0)
                        HandleWheel(event.value < 0 ? kKeyCodeWheelDown : kKeyCodeWheelUp);
                    break;
                case platform::MouseEvent::Kind::Button:
                    if (event.value >= 0 && event.value < kMouseButtonCount)
                        HandleMouseButton(kKeyCodeFirstMouseButton + event.value, event.down);
                    break;
                }
            }
        }
    }

    // Holding button 1 or 2 keeps the mouse active without any movement.
    if (held_[kActionMouseButton1] || held_[kActionMouseButton2])
        mouseActive_ = true;

    if (g_inputResetPending) {
        ClearActionStates();
        g_inputResetPending = false;
    }
}

// A press stays pending until its first Take, which returns it and clears it, so each press is
// seen by one caller.
bool CEngineInput::TakeKey(OneShotKey key) {
    const bool pressed = oneShot_[key];
    oneShot_[key] = false;
    return pressed;
}
