// The freeze and who holds it (level.h): the game's own casts hold the
// level still as they ask; scripts' casts and writes of "wait" hold it too,
// and each tick they hold it still owes four of the level running before a
// script may hold it still longer again.
#include "core/maths/int_arithmetic.h"
#include "core/services.h"
#include "core/variables/hot_name.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <algorithm>
#include <string>

void CLevel::BoundFreeze() {
    CVariable* const wait = FindVariable("wait"_hot);
    if (wait && wait->GetInt() > kLongestCastFreeze)
        wait->SetInt(kLongestCastFreeze);
    knownWait_ = wait ? wait->GetInt() : 0;
    ownWait_ = std::max(knownWait_, 0);
}

void CLevel::TakeScriptsFreeze() {
    CVariable* const wait = FindVariable("wait"_hot);
    if (!wait) {
        knownWait_ = ownWait_ = 0;
        return;
    }
    if (wait->GetInt() > kLongestCastFreeze)
        wait->SetInt(kLongestCastFreeze);
    const int written = wait->GetInt();
    if (written == knownWait_)
        return;
    if (written > 0 && written > knownWait_ && scriptCastRest_ > 0) {
        wait->SetInt(knownWait_);
        if (!scriptWaitRefusalLogged_) {
            scriptWaitRefusalLogged_ = true;
            LogPrintf("Not held still for a script soon after scripts held the level still: wait %d "
                      "(and any more on this level)\n",
                      written);
        }
        return;
    }
    knownWait_ = written;
    ownWait_ = std::clamp(ownWait_, 0, std::max(written, 0));
}

void CLevel::HoldStill(int ticks) {
    TakeScriptsFreeze();
    GetVariable("wait"_hot)->SetInt(ticks);
    knownWait_ = ticks;
    ownWait_ = castsForScripts_ > 0 ? std::clamp(ownWait_, 0, std::max(ticks, 0)) : std::max(ticks, 0);
}

// The tick looked at what scripts wrote right before (Update).
int CLevel::CountDownFreeze() {
    CVariable* const wait = GetVariable("wait"_hot);
    if (wait->GetInt() > 0) {
        if (ownWait_ > 0)
            --ownWait_;
        else
            scriptCastRest_ = SumToInt(scriptCastRest_, kScriptCastRest);
    }
    const int left = DifferenceToInt(wait->GetInt(), 1);
    wait->SetInt(left);
    knownWait_ = left;
    ownWait_ = std::min(ownWait_, std::max(left, 0));
    return left;
}

bool CLevel::MayCastForScript(std::string_view caster, std::string_view skill) {
    TakeScriptsFreeze();
    if (scriptCastRest_ <= 0) {
        ++castsForScripts_;
        return true;
    }
    if (!scriptCastRefusalLogged_) {
        scriptCastRefusalLogged_ = true;
        LogPrintf("Not cast for a script soon after scripts held the level still: %s by %s "
                  "(and any more on this level)\n",
                  std::string(skill).c_str(), std::string(caster).c_str());
    }
    return false;
}

void CLevel::NoteCastForScript() {
    if (castsForScripts_ > 0)
        --castsForScripts_;
}
