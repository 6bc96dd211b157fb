// Casts that scripts ask for: each is made, and freezes the level as a cast
// does; a scripted character's run, which comes again on every tick it can,
// freezes it anew only once the level has run four times as long as the
// last freeze a script's cast made (level.h).
#include "core/maths/int_arithmetic.h"
#include "core/services.h"
#include "world/level/level.h"

#include <string>

bool CLevel::MayCastForScript(std::string_view caster, std::string_view skill) {
    // Within a freeze a cast only holds the level longer: the run that began
    // it makes the rest of its casts.
    if (!tickWork_.IsInTurnRun() || VariableInt(*this, "wait") > 0 || scriptCastRest_ <= 0)
        return true;
    if (!scriptCastRefusalLogged_) {
        scriptCastRefusalLogged_ = true;
        LogPrintf(
            "Not cast for a scripted character's run soon after a script's cast froze the level: %s by %s "
            "(and any more on this level)\n",
            std::string(skill).c_str(), std::string(caster).c_str());
    }
    return false;
}

void CLevel::NoteCastForScript() {
    const int wait = VariableInt(*this, "wait");
    if (wait > 0)
        scriptCastRest_ = ProductToInt(wait, kScriptCastRest);
}
