// The built-in a trap's script calls to hand its hit to the level.
#include "world/builtins/builtin_support.h"
#include "world/builtins/builtin_work.h"
#include "world/builtins/builtins.h"
#include "world/level/level.h"

#include <string>

// The trap's script hands its hit to the level: kind, damage, special,
// source, target and effect renderer.
bool BuiltinStartTrap(const SBuiltinCall& call) {
    if (!ChargeBuiltinWork(call, builtin_work::kTrapHit))
        return true;
    const std::string kind = call.Text(0), special = call.Text(2), source = call.Text(3),
                      target = call.Text(4), effect = call.Text(5);
    call.level->ProjectileHit(kind, call.Float(1), special, source, target, effect);
    return true;
}
