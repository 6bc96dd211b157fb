// CVariable: one named value of the game state. Every value is text of at
// most 511 characters; numbers and truth values are converted at each read
// and write, so what scripts, files and the console see is always the text.
#pragma once

#include "core/object.h"

#include <string_view>

class CVariable : public CObject {
public:
    static constexpr int kTextSize = 512;
    static constexpr int kMaxLength = kTextSize - 1;

    CVariable() = default;
    explicit CVariable(std::string_view text) { SetString(text); }

    std::size_t GetMemorySize() const override { return sizeof(CVariable); }

    const char* GetString() const { return text_; }
    // Stores at most 511 characters; a double quote becomes a single quote.
    void SetString(std::string_view text);

    int GetInt() const;
    float GetFloat() const;
    bool IsTrue() const { return text_[0] != '\0' && !(text_[0] == '0' && text_[1] == '\0'); }
    bool IsEmpty() const { return text_[0] == '\0'; }

    void SetBool(bool value) { SetString(value ? "1" : "0"); }
    void SetInt(int value);
    // "%d" when the value is whole and fits in 32 bits, else "%g".
    void SetFloat(float value);

    void AddInt(int amount);
    void SubInt(int amount);
    // Computed in double precision and written with six decimals ("%f").
    void AddFloat(float amount);
    void SubFloat(float amount);

    void Clear() { text_[0] = '\0'; }

private:
    char text_[kTextSize] = {};
};
