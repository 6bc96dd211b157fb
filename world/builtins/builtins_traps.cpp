// The built-in a trap's script calls to hand its hit to the level.
#include "world/builtins/builtin_support.h"
#include "world/work/work_prices.h"
#include "world/builtins/builtins.h"
#include "world/level/level.h"

#include <string>

// The trap's script hands its hit to the level: kind, damage, special,
// source, target and effect renderer.
bool BuiltinStartTrap(const SBuiltinCall& call) {
    if (!ChargeBuiltinWork(call, work_prices::kTrapHit))
        return true;
    const std::string kind = call.Text(0), special = call.Text(2), source = call.Text(3),
                      target = call.Text(4), effect = call.Text(5);
    call.level->ProjectileHit(kind, call.Float(1), special, source, target, effect);
    return true;
}
