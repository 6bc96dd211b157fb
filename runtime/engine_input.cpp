// Keyboard and mouse input as the 53 input actions. Once a tick the buffered
// events of both devices are mapped through the bindings into the pressed,
// released and held tables; an action stays held during the tick in which
// its release arrives and is clear from the next. The mouse moves a virtual
// cursor in a 1024 x 768 space. A capture in progress turns the next release
// (key, button or wheel) into the capturing action's binding instead.
#include "runtime/engine.h"

#include "core/numbers.h"
#include "platform/input_device.h"
#include "runtime/key_names.h"
#include "runtime/screen_hooks.h"
#include "runtime/shell_flags.h"

#include <algorithm>

namespace {

bool IsAction(int action) { return action >= 0 && action < kActionCount; }

// The grave-accent key opens the console and is never captured.
constexpr int kConsoleKeyCode = 52;

} // namespace

bool CEngine::WasPressed(int action) const { return IsAction(action) && pressed_[action]; }
bool CEngine::WasReleased(int action) const { return IsAction(action) && released_[action]; }
bool CEngine::IsHeld(int action) const { return IsAction(action) && held_[action]; }

void CEngine::SetMousePosition(int x, int y) {
    mouseX_ = std::clamp(x, 0, kMouseWidth - 1);
    mouseY_ = std::clamp(y, 0, kMouseHeight - 1);
}

// ---- Bindings and capture ----

int CEngine::GetKeyBinding(int action) const { return IsAction(action) ? bindings_[action] : 0; }

void CEngine::SetKeyBinding(int action, int code) {
    if (IsAction(action) && code >= 0 && code < kKeyCodeCount)
        bindings_[action] = code;
}

void CEngine::ResetKeyBindings(int first, int last) {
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

void CEngine::BackupKeyBindings() {
    std::copy(bindings_.begin() + kFirstBindableAction, bindings_.end(),
              bindingsBackup_.begin() + kFirstBindableAction);
    sensitivityBackup_ = sensitivity_;
}

void CEngine::RestoreKeyBindings() {
    std::copy(bindingsBackup_.begin() + kFirstBindableAction, bindingsBackup_.end(),
              bindings_.begin() + kFirstBindableAction);
    sensitivity_ = sensitivityBackup_;
}

void CEngine::SetCapturingAction(int action) {
    if (action >= kFirstBindableAction && action <= kLastBindableAction)
        capturingAction_ = action;
}

bool CEngine::IsCapturingKey() const {
    return capturingAction_ >= kFirstBindableAction && capturingAction_ <= kLastBindableAction;
}

int CEngine::GetCapturingAction() const { return IsCapturingKey() ? capturingAction_ : -1; }

void CEngine::BindCapturedCode(int code) {
    for (int action = kFirstBindableAction; action <= kLastBindableAction; ++action)
        if (bindings_[action] == code)
            bindings_[action] = 0;
    bindings_[capturingAction_] = code;
    capturingAction_ = -1;
    // The capturing key does nothing else in this tick.
    g_inputResetPending = true;
}

// ---- The input hold ----

void CEngine::AddMouseHold() {
    if (++mouseHoldCount_ == 1) {
        if (hooks_)
            hooks_->ShowSystemCursor(false);
        if (input_)
            input_->Acquire();
    }
    g_inputResetPending = true;
    g_resyncPending = true;
}

void CEngine::ReleaseMouseHold() {
    if (--mouseHoldCount_ == 0) {
        if (input_)
            input_->Unacquire();
        if (hooks_)
            hooks_->ShowSystemCursor(true);
    }
    g_inputResetPending = true;
    g_resyncPending = true;
}

// ---- The poll ----

void CEngine::ClearActionStates() {
    pressed_.fill(false);
    released_.fill(false);
    held_.fill(false);
}

template <class Event, class Read> bool CEngine::ReadDevice(std::vector<Event>& events, Read read) {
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

void CEngine::HandleKey(int code, bool down) {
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
        } else if (held_[action]) {
            released_[action] = true;
        }
    }
}

void CEngine::HandleMouseButton(int code, bool down) {
    if (IsCapturingKey()) {
        if (!down)
            BindCapturedCode(code);
        return;
    }
    HandleKey(code, down);
}

void CEngine::HandleWheel(int code) {
    if (IsCapturingKey()) {
        BindCapturedCode(code);
        return;
    }
    // A notch is a press and a release in one.
    for (int action = 0; action < kActionCount; ++action)
        if (bindings_[action] == code)
            pressed_[action] = released_[action] = held_[action] = true;
}

void CEngine::PollInput() {
    mouseActive_ = false;
    for (int action = 0; action < kActionCount; ++action) {
        if (released_[action])
            held_[action] = false;
        pressed_[action] = false;
        released_[action] = false;
    }

    if (input_) {
        std::vector<platform::KeyEvent> keys;
        if (ReadDevice(keys, [this](auto& events) { return input_->ReadKeyboard(events); })) {
            for (const platform::KeyEvent& key : keys)
                if (key.scanCode >= 0 && key.scanCode < kScanCodeCount)
                    HandleKey(kKeyCodeFirstScanCode + key.scanCode, key.down);
        }

        std::vector<platform::MouseEvent> mouse;
        if (ReadDevice(mouse, [this](auto& events) { return input_->ReadMouse(events); })) {
            const double factor = sensitivity_ / 8.0 + 0.375;
            for (const platform::MouseEvent& event : mouse) {
                switch (event.kind) {
                case platform::MouseEvent::Kind::MoveX:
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

    if (held_[kActionMouseButton1] || held_[kActionMouseButton2])
        mouseActive_ = true;

    if (g_inputResetPending) {
        ClearActionStates();
        g_inputResetPending = false;
    }
}
