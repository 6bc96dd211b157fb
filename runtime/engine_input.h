// The engine's input: keyboard and mouse read once a tick as the 53 input
// actions (pressed, released and held), the key bindings with their
// backup and the key capture, the virtual mouse in a 1024 x 768 space, the
// counted input hold, the attached text-input line and the one-shot
// editing keys. The engine holds one; what needs input takes this object.
//
// The code is split by subject: engine_input.cpp (the poll, the bindings,
// the capture and the hold), engine_text_line.cpp (line editing).
#pragma once

#include "runtime/key_bindings.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {
class InputDevice;
}
class CEngineSettings;
class CScreenHooks;

class CEngineInput {
public:
    static constexpr int kMouseWidth = 1024;
    static constexpr int kMouseHeight = 768;

    // The settings give the mouse sensitivity (kept with the bindings'
    // backup). Every action starts at its default binding.
    explicit CEngineInput(CEngineSettings& settings);
    CEngineInput(const CEngineInput&) = delete;
    CEngineInput& operator=(const CEngineInput&) = delete;

    // ---- Devices (not owned; null when absent) ----
    void SetInputDevice(platform::InputDevice* device) { device_ = device; }
    // The system cursor is hidden while the input is held.
    void SetScreenHooks(CScreenHooks* hooks) { hooks_ = hooks; }

    // ---- Actions ----
    // Once a tick: reads the buffered keyboard and mouse events into the
    // pressed, released and held tables.
    void PollInput();
    bool WasPressed(int action) const;
    bool WasReleased(int action) const;
    bool IsHeld(int action) const;
    int GetMouseX() const { return mouseX_; }
    int GetMouseY() const { return mouseY_; }
    void SetMousePosition(int x, int y);
    // The mouse in the middle, not active (a new process table).
    void CentreMouse();
    bool IsMouseActive() const { return mouseActive_; }

    // ---- Bindings and capture ----
    int GetKeyBinding(int action) const;
    void SetKeyBinding(int action, int code);
    // For each action from first to last: every bindable action holding its
    // default code is unbound, then it takes its default.
    void ResetKeyBindings(int first, int last);
    // The bindable actions' bindings and the sensitivity, kept and given back.
    void BackupKeyBindings();
    void RestoreKeyBindings();
    // The next key, button or wheel release binds this action (17 to 52).
    void SetCapturingAction(int action);
    bool IsCapturingKey() const;
    int GetCapturingAction() const;
    // The configuration file's "Controls" line: the bindable actions' codes,
    // each clamped to the key codes; and the same written back.
    void ReadControls(std::FILE* file);
    std::string FormatControls() const;

    // ---- The counted input hold: while held the devices are acquired
    // and the system cursor is hidden ----
    void AddMouseHold();
    void ReleaseMouseHold();
    int GetMouseHoldCount() const { return mouseHoldCount_; }

    // ---- Text-input line (engine_text_line.cpp) ----
    // A caller-owned buffer; capacity below 1 detaches. Clears the one-shot keys.
    // Typing stops at capacity - 1 characters. A buffer larger than that
    // (bufferSize) may hold a longer text, which is kept whole and can only
    // be shortened until it fits.
    void SetInputLine(char* buffer, int capacity, int caret, int bufferSize = 0);
    char* GetInputLine() const { return inputLine_; }
    int GetInputCursor() const { return inputCaret_; }
    void InsertChar(char c);
    void Backspace();
    void DeleteChar();
    void CaretLeft();
    void CaretRight();
    void CaretHome();
    void CaretEnd();

    enum OneShotKey {
        kKeyUp,
        kKeyDown,
        kKeyPageUp,
        kKeyPageDown,
        kKeyTab,
        kKeyEnter,
        kKeyEscape,
        kKeyConsole,
        kOneShotKeyCount
    };
    void PressUpKey() { oneShot_[kKeyUp] = true; }
    void PressDownKey() { oneShot_[kKeyDown] = true; }
    void PressPageUpKey() { oneShot_[kKeyPageUp] = true; }
    void PressPageDownKey() { oneShot_[kKeyPageDown] = true; }
    void PressTabKey() { oneShot_[kKeyTab] = true; }
    void PressEnterKey() { oneShot_[kKeyEnter] = true; }
    void PressEscapeKey() { oneShot_[kKeyEscape] = true; }
    void PressConsoleKey() { oneShot_[kKeyConsole] = true; }
    bool TakeUpKey() { return TakeKey(kKeyUp); }
    bool TakeDownKey() { return TakeKey(kKeyDown); }
    bool TakePageUpKey() { return TakeKey(kKeyPageUp); }
    bool TakePageDownKey() { return TakeKey(kKeyPageDown); }
    bool TakeTabKey() { return TakeKey(kKeyTab); }
    bool TakeEnterKey() { return TakeKey(kKeyEnter); }
    bool TakeEscapeKey() { return TakeKey(kKeyEscape); }
    bool TakeConsoleKey() { return TakeKey(kKeyConsole); }

private:
    bool TakeKey(OneShotKey key);
    void ClearActionStates();
    // Reads one device's events after a lost-input recovery; false when the
    // device failed (the action state is then cleared at the end of the poll).
    template <class Event, class Read> bool ReadDevice(std::vector<Event>& events, Read read);
    void HandleKey(int code, bool down);
    void HandleMouseButton(int code, bool down);
    void HandleWheel(int code);
    void BindCapturedCode(int code);
    int InputLineLength() const;
    int ClampedInputLength();

    CEngineSettings& settings_;
    platform::InputDevice* device_ = nullptr;
    CScreenHooks* hooks_ = nullptr;

    int mouseX_ = 0;
    int mouseY_ = 0;
    bool mouseActive_ = false;
    std::array<bool, kActionCount> pressed_{};
    std::array<bool, kActionCount> released_{};
    std::array<bool, kActionCount> held_{};
    // Pressed again after its release in the same tick: still held after it.
    std::array<bool, kActionCount> pressedAgain_{};
    std::array<int, kActionCount> bindings_{};
    std::array<int, kActionCount> bindingsBackup_{};
    int sensitivityBackup_ = 0;
    int capturingAction_ = -1;
    int mouseHoldCount_ = 0;

    char* inputLine_ = nullptr;
    int inputCapacity_ = 0;
    int inputCaret_ = 0;
    std::array<bool, kOneShotKeyCount> oneShot_{};
};
