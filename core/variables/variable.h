// CVariable: one named value of the game state. Every value is text of at
// most 511 characters; numbers and truth values are converted at each read
// and write, so what scripts, files and the console see is always the text.
//
// The text is always written at once. Beside it a variable remembers the
// integer and the number its text reads as, once it has written or read
// them, so a value used as a number again and again is parsed only once.
#pragma once

#include "core/variables/object.h"
#include "core/variables/value_shortcuts.h"

#include <cstdint>
#include <string>
#include <string_view>

class CVariable : public CObject {
public:
    static constexpr int kTextSize = 512;
    static constexpr int kMaxLength = kTextSize - 1;

    CVariable() { Know(0); }
    explicit CVariable(std::string_view text) { SetString(text); }
    CVariable(const CVariable& other) : CObject(other) { CopyFrom(other); }
    CVariable& operator=(const CVariable& other) {
        CopyFrom(other);
        return *this;
    }

    std::size_t GetMemorySize() const override { return sizeof(CVariable); }

    const char* GetString() const { return text_; }
    // The same text with its length, which the variable keeps beside it.
    std::string_view GetStringView() const { return {text_, length_ != kLengthUnknown ? length_ : Length()}; }
    // Stores at most 511 characters; a double quote becomes a single quote.
    void SetString(std::string_view text);

    // The text's leading decimal integer and number (atoi and atof).
    int GetInt() const { return (known_ & kKnowsInt) ? integer_ : ReadInt(); }
    float GetFloat() const { return (known_ & kKnowsFloat) ? number_ : ReadFloat(); }
    bool IsTrue() const { return text_[0] != '\0' && !(text_[0] == '0' && text_[1] == '\0'); }
    bool IsEmpty() const { return text_[0] == '\0'; }

    void SetBool(bool value);
    void SetInt(int value);
    // "%d" when the value is whole and fits in 32 bits, else "%g".
    void SetFloat(float value);

    void AddInt(int amount);
    void SubInt(int amount);
    // Computed in double precision and written with six decimals ("%f").
    void AddFloat(float amount);
    void SubFloat(float amount);

    void Clear() {
        text_[0] = '\0';
        Wrote(0);
        Know(0);
    }

    // The text as a buffer of kTextSize bytes for an editor that writes into
    // it in place (a typed line). From then on, for as long as it lives, the
    // variable measures its text and parses its numbers at every read.
    char* GetEditBuffer() {
        editedInPlace_ = true;
        length_ = kLengthUnknown;
        known_ = 0;
        return text_;
    }

    // A text worked out once for storing again and again (a script's
    // constants): the text as SetString stores it and what it reads as.
    struct Prepared {
        std::string text;
        char head[16] = {}; // the text's first bytes, zero after its end
        int integer = 0;
        float number = 0.0f;
    };
    static Prepared Prepare(std::string_view text);
    void SetPrepared(const Prepared& prepared);

    // The other variable's text (which holds no double quote), with what is
    // known of its numbers.
    void CopyFrom(const CVariable& other);
    // The other variable's text appended to this one's, cut at 511 characters.
    void Append(const CVariable& other);

private:
    enum : std::uint8_t { kKnowsInt = 1, kKnowsFloat = 2, kWroteFloat = 4 };
    static constexpr std::uint16_t kLengthUnknown = 0xffff;

    // The text is now exactly "%d" of the value, or empty for 0.
    void Know(int value) {
        if (!Remembers()) {
            known_ = 0;
            return;
        }
        integer_ = value;
        number_ = static_cast<float>(value);
        known_ = kKnowsInt | kKnowsFloat;
    }
    // Whether the variable may keep what it learnt of its text.
    bool Remembers() const { return ValueShortcutsOn() && !editedInPlace_; }
    void Wrote(std::size_t length) {
        length_ = editedInPlace_ ? kLengthUnknown : static_cast<std::uint16_t>(length);
    }
    int ReadInt() const;
    float ReadFloat() const;
    std::size_t Length() const;

    char text_[kTextSize] = {};
    // What the text reads as, where known_ says so.
    mutable float number_ = 0.0f;
    mutable int integer_ = 0;
    // The number SetFloat wrote last, where known_ says so.
    float written_ = 0.0f;
    mutable std::uint8_t known_ = 0;
    bool editedInPlace_ = false;
    // The text's length, or kLengthUnknown while an editor owns the buffer.
    std::uint16_t length_ = 0;
};
