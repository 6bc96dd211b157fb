// Editing the attached text-input line (the console line, name entry): the
// window's character and editing keys arrive here. The buffer belongs to the
// caller; every edit keeps the text terminated within its capacity.
#include "runtime/engine_input.h"

#include <algorithm>
#include <cstring>

void CEngineInput::SetInputLine(char* buffer, int capacity, int caret, int bufferSize) {
    if (buffer && capacity >= 1) {
        inputLine_ = buffer;
        inputCapacity_ = capacity;
        // A buffer without a terminator is cut to fit.
        const int size = std::max(capacity, bufferSize);
        if (std::memchr(buffer, '\0', size) == nullptr)
            buffer[size - 1] = '\0';
        // The caret never stands past the end of the text, where an edit
        // would move bytes beyond the terminator.
        inputCaret_ = std::clamp(caret, 0, InputLineLength());
    } else {
        inputLine_ = nullptr;
        inputCapacity_ = 0;
        inputCaret_ = 0;
    }
    oneShot_.fill(false);
}

int CEngineInput::InputLineLength() const {
    return inputLine_ ? static_cast<int>(std::strlen(inputLine_)) : 0;
}

// The owner may shorten the text between edits: the caret follows.
int CEngineInput::ClampedInputLength() {
    const int length = InputLineLength();
    inputCaret_ = std::min(inputCaret_, length);
    return length;
}

void CEngineInput::InsertChar(char c) {
    if (!inputLine_)
        return;
    const int length = ClampedInputLength();
    if (length >= inputCapacity_ - 1)
        return;
    // The characters from the caret to the terminator move one place right.
    std::memmove(inputLine_ + inputCaret_ + 1, inputLine_ + inputCaret_, length - inputCaret_ + 1);
    inputLine_[inputCaret_] = c;
    ++inputCaret_;
}

void CEngineInput::Backspace() {
    if (!inputLine_)
        return;
    const int length = ClampedInputLength();
    if (inputCaret_ < 1)
        return;
    std::memmove(inputLine_ + inputCaret_ - 1, inputLine_ + inputCaret_, length - inputCaret_ + 1);
    --inputCaret_;
}

void CEngineInput::DeleteChar() {
    if (!inputLine_)
        return;
    const int length = ClampedInputLength();
    if (inputCaret_ >= length)
        return;
    std::memmove(inputLine_ + inputCaret_, inputLine_ + inputCaret_ + 1, length - inputCaret_);
}

void CEngineInput::CaretLeft() {
    if (inputLine_ && inputCaret_ > 0)
        --inputCaret_;
}

void CEngineInput::CaretRight() {
    if (inputLine_ && inputCaret_ < ClampedInputLength())
        ++inputCaret_;
}

void CEngineInput::CaretHome() {
    if (inputLine_)
        inputCaret_ = 0;
}

void CEngineInput::CaretEnd() {
    if (inputLine_)
        inputCaret_ = InputLineLength();
}
