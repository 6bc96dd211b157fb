#include "core/variables/variable.h"

#include "core/variables/numbers.h"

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
    Wrote(length);
    known_ = 0;
}

std::size_t CVariable::Length() const { return length_ != kLengthUnknown ? length_ : std::strlen(text_); }

int CVariable::ReadInt() const {
    const int value = ParseInt(std::string_view(text_, Length()));
    if (Remembers()) {
        integer_ = value;
        known_ |= kKnowsInt;
    }
    return value;
}

float CVariable::ReadFloat() const {
    const float value = ParseFloat(std::string_view(text_, Length()));
    if (Remembers()) {
        number_ = value;
        known_ |= kKnowsFloat;
    }
    return value;
}

void CVariable::SetBool(bool value) {
    text_[0] = value ? '1' : '0';
    text_[1] = '\0';
    Wrote(1);
    Know(value ? 1 : 0);
}

void CVariable::SetInt(int value) {
    char* const end = WriteInt(text_, value);
    *end = '\0';
    Wrote(static_cast<std::size_t>(end - text_));
    Know(value);
}

void CVariable::SetFloat(float value) {
    int whole = 0;
    if (IsWholeInt(value, whole)) {
        SetInt(whole);
        return;
    }
    // The same number again (a position that did not move) would write the same text.
    if ((known_ & kWroteFloat) && std::memcmp(&written_, &value, sizeof value) == 0)
        return;
    // "%g" keeps six digits: the text reads back as another number, read when needed.
    char* const end = WriteFloatG(text_, value);
    *end = '\0';
    Wrote(static_cast<std::size_t>(end - text_));
    known_ = 0;
    if (Remembers()) {
        written_ = value;
        known_ = kWroteFloat;
    }
}

// Integer sums wrap as on the original 32-bit machine instead of overflowing.
void CVariable::AddInt(int amount) {
    SetInt(static_cast<int>(static_cast<unsigned>(GetInt()) + static_cast<unsigned>(amount)));
}

void CVariable::SubInt(int amount) {
    SetInt(static_cast<int>(static_cast<unsigned>(GetInt()) - static_cast<unsigned>(amount)));
}

void CVariable::AddFloat(float amount) { SetString(FormatFloatF(ParseDouble(text_) + amount)); }

void CVariable::SubFloat(float amount) { SetString(FormatFloatF(ParseDouble(text_) - amount)); }

namespace {

constexpr std::size_t kHead = 16;

bool HasZeroByte(std::uint64_t word) {
    return ((word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull) != 0;
}

// Copies a zero-terminated text between buffers of kTextSize bytes. Short
// texts, the common case, are copied as one fixed block.
void CopyText(char* to, const char* from) {
    std::uint64_t first, second;
    std::memcpy(&first, from, 8);
    std::memcpy(&second, from + 8, 8);
    std::memcpy(to, &first, 8);
    std::memcpy(to + 8, &second, 8);
    if (!HasZeroByte(first) && !HasZeroByte(second))
        std::memcpy(to + kHead, from + kHead, std::strlen(from + kHead) + 1);
}

} // namespace

CVariable::Prepared CVariable::Prepare(std::string_view text) {
    CVariable stored(text);
    Prepared prepared{stored.text_, {}, stored.ReadInt(), stored.ReadFloat()};
    std::memcpy(prepared.head, prepared.text.c_str(), std::min(kHead, prepared.text.size() + 1));
    return prepared;
}

void CVariable::SetPrepared(const Prepared& prepared) {
    if (prepared.text.size() < kHead)
        std::memcpy(text_, prepared.head, kHead);
    else
        std::memcpy(text_, prepared.text.c_str(), prepared.text.size() + 1);
    Wrote(prepared.text.size());
    if (!Remembers()) {
        known_ = 0;
        return;
    }
    integer_ = prepared.integer;
    number_ = prepared.number;
    known_ = kKnowsInt | kKnowsFloat;
}

void CVariable::CopyFrom(const CVariable& other) {
    if (&other == this)
        return;
    CopyText(text_, other.text_);
    Wrote(other.Length());
    number_ = other.number_;
    integer_ = other.integer_;
    written_ = other.written_;
    known_ = Remembers() ? other.known_ : 0;
}

void CVariable::Append(const CVariable& other) {
    const std::size_t length = Length();
    // Appending its own text copies from the part before the end only.
    const std::size_t added = std::min(other.Length(), static_cast<std::size_t>(kMaxLength) - length);
    std::memcpy(text_ + length, other.text_, added);
    text_[length + added] = '\0';
    Wrote(length + added);
    known_ = 0;
}
