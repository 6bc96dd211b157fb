// Casts that scripts ask for: each freezes the level as a cast does, and
// the level runs four times as long before the next may (level.h).
#include "core/maths/int_arithmetic.h"
#include "core/services.h"
#include "world/level/level.h"

#include <string>

bool CLevel::MayCastForScript(std::string_view caster, std::string_view skill) {
    if (VariableInt(*this, "wait") <= 0 && scriptCastRest_ <= 0)
        return true;
    if (!scriptCastRefusalLogged_) {
        scriptCastRefusalLogged_ = true;
        LogPrintf("Not cast for a script while the level stands still, or soon after a script's cast froze "
                  "it: %s by %s (and any more on this level)\n",
                  std::string(skill).c_str(), std::string(caster).c_str());
    }
    return false;
}

void CLevel::NoteCastForScript() {
    const int wait = VariableInt(*this, "wait");
    if (wait > 0)
        scriptCastRest_ = ProductToInt(wait, kScriptCastRest);
}
