// The freeze written with the level's state and read back from it. A state
// is outside input: what it says of the freeze is held to what play can
// make of it ("wait" to the longest cast's, the scripts' debt to the most
// they can owe, the waiting casts to as many as the level keeps), and a
// state without it, as older saves are, is read as before: all of "wait"
// the game's own, nothing owed.
#include "core/variables/hot_name.h"
#include "core/variables/list.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "world/level/level.h"
#include "world/level/level_freeze.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr struct {
    SScriptCast::EKind kind;
    const char* word;
} kCastKinds[] = {
    {SScriptCast::EKind::Self, "self"},
    {SScriptCast::EKind::Target, "target"},
    {SScriptCast::EKind::Ground, "ground"},
    {SScriptCast::EKind::Fighting, "fighting"},
};

constexpr const char* kNoTarget = "-";

bool IsWord(const std::string& name) {
    return !name.empty() && name.size() <= static_cast<std::size_t>(CList::kMaxNameLength) &&
           name.find_first_of(" \t\r\n\v\f") == std::string::npos;
}

// The whole text is words, each read in turn; false when one is missing.
class CWords {
public:
    explicit CWords(std::string_view text) : in_(std::string(text)) {}
    bool Next(std::string& word) { return static_cast<bool>(in_ >> word); }
    bool AtEnd() {
        std::string rest;
        return !(in_ >> rest);
    }

private:
    std::istringstream in_;
};

bool IsNumber(const std::string& word) { return ScanNumberLength(word) == word.size(); }

} // namespace

std::string DescribeFreezeHeld(const SLevelFreeze& freeze) {
    return FormatInt(freeze.own) + " " + FormatInt(freeze.owed);
}

bool ReadFreezeHeld(std::string_view text, int& own, int& owed) {
    CWords words(text);
    std::string first, second;
    if (!words.Next(first) || !words.Next(second) || !words.AtEnd() || !IsNumber(first) || !IsNumber(second))
        return false;
    own = ParseInt(first);
    owed = ParseInt(second);
    return true;
}

bool IsStorableScriptCast(const SScriptCast& cast) {
    return IsWord(cast.caster) && IsWord(cast.skill) &&
           (cast.kind != SScriptCast::EKind::Target || IsWord(cast.target));
}

std::string DescribeScriptCast(const SScriptCast& cast) {
    const char* kind = "self";
    for (const auto& entry : kCastKinds)
        if (entry.kind == cast.kind)
            kind = entry.word;
    const bool targeted = cast.kind == SScriptCast::EKind::Target;
    return std::string(kind) + " " + FormatInt(cast.level) + " " + FormatFloatG(cast.x) + " " +
           FormatFloatG(cast.y) + " " + cast.caster + " " + (targeted ? cast.target : kNoTarget) + " " +
           cast.skill;
}

bool ReadScriptCast(std::string_view text, SScriptCast& cast) {
    CWords words(text);
    std::string kind, level, x, y;
    SScriptCast read;
    if (!words.Next(kind) || !words.Next(level) || !words.Next(x) || !words.Next(y) ||
        !words.Next(read.caster) || !words.Next(read.target) || !words.Next(read.skill) || !words.AtEnd())
        return false;
    const auto entry = std::find_if(std::begin(kCastKinds), std::end(kCastKinds),
                                    [&](const auto& known) { return kind == known.word; });
    if (entry == std::end(kCastKinds) || !IsNumber(level) || !IsNumber(x) || !IsNumber(y))
        return false;
    read.kind = entry->kind;
    read.level = ParseInt(level);
    read.x = ParseFloat(x);
    read.y = ParseFloat(y);
    if (read.kind != SScriptCast::EKind::Target)
        read.target.clear();
    if (!IsStorableScriptCast(read))
        return false;
    cast = std::move(read);
    return true;
}

void CLevel::TakeFreezeFromState() {
    CVariable* const wait = FindVariable("wait"_hot);
    if (wait && wait->GetInt() > kLongestCastFreeze)
        wait->SetInt(kLongestCastFreeze);
    freeze_ = {};
    freeze_.known = wait ? wait->GetInt() : 0;
    freeze_.own = std::max(freeze_.known, 0);
    int own = 0, owed = 0;
    if (const CVariable* const held = FindVariable(kFreezeHeld);
        held && ReadFreezeHeld(held->GetString(), own, owed)) {
        freeze_.own = std::clamp(own, 0, freeze_.own);
        freeze_.owed = std::clamp(owed, 0, kMostOwed);
    }
    for (int i = 0; i < kMostWaitingCasts; ++i) {
        SScriptCast cast;
        if (const CVariable* const saved = FindVariable(kFreezeCast, i);
            saved && ReadScriptCast(saved->GetString(), cast))
            freeze_.waiting.push_back(std::move(cast));
    }
    ForgetFreezeVariables();
}

void CLevel::ForgetFreezeVariables() {
    RemoveVariable(kFreezeHeld);
    for (int i = 0; i < kMostWaitingCasts; ++i)
        RemoveVariable(kFreezeCast, i);
}

void CLevel::SaveState(std::FILE* file) {
    // A write of "wait" the next tick would take back is not kept.
    TakeScriptsFreeze();
    // Only the level's own account is written, whatever a script put there.
    ForgetFreezeVariables();
    if (freeze_.own != std::max(freeze_.known, 0) || freeze_.owed != 0)
        GetVariable(kFreezeHeld)->SetString(DescribeFreezeHeld(freeze_));
    for (std::size_t i = 0; i < freeze_.waiting.size(); ++i)
        GetVariable(kFreezeCast, static_cast<int>(i))->SetString(DescribeScriptCast(freeze_.waiting[i]));
    CProcess::SaveState(file);
    ForgetFreezeVariables();
}
