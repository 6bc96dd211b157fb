#include "core/variable.h"

#include "core/numbers.h"

#include <algorithm>
#include <climits>
#include <cstring>

void CVariable::SetString(std::string_view text) {
    // A C string: it ends at the first zero byte.
    text = text.substr(0, text.find('\0'));
    const std::size_t length = std::min<std::size_t>(text.size(), kMaxLength);
    // The source may be this variable's own text.
    std::memmove(text_, text.data(), length);
    text_[length] = '\0';
    std::replace(text_, text_ + length, '"', '\'');
}

int CVariable::GetInt() const { return ParseInt(text_); }

float CVariable::GetFloat() const { return ParseFloat(text_); }

void CVariable::SetInt(int value) { SetString(FormatInt(value)); }

void CVariable::SetFloat(float value) { SetString(FormatFloat(value)); }

// Integer sums wrap as on the original 32-bit machine instead of overflowing.
void CVariable::AddInt(int amount) {
    SetInt(static_cast<int>(static_cast<unsigned>(GetInt()) + static_cast<unsigned>(amount)));
}

void CVariable::SubInt(int amount) {
    SetInt(static_cast<int>(static_cast<unsigned>(GetInt()) - static_cast<unsigned>(amount)));
}

void CVariable::AddFloat(float amount) { SetString(FormatFloatF(ParseDouble(text_) + amount)); }

void CVariable::SubFloat(float amount) { SetString(FormatFloatF(ParseDouble(text_) - amount)); }
