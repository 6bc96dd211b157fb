// The built-in a trap's script calls to hand its hit to the level.
#include "core/variables/list.h"
#include "world/builtins/builtin_support.h"
#include "world/builtins/builtins.h"
#include "world/level/level.h"
#include "world/work/work_prices.h"

#include <cstdint>
#include <string>

namespace {

// An explosion without a target looks at every character of the level,
// and harms each one within its reach.
std::int64_t ExplosionWork(const SBuiltinCall& call) {
    if (std::string_view(call.Text(0)) != "explode" || !std::string_view(call.Text(4)).empty())
        return 0;
    const std::int64_t actors = call.level->GetActors().GetCount();
    return actors / work_prices::kExplosionChecksPerStep + actors * work_prices::kExplosionHarm;
}

} // namespace

// The trap's script hands its hit to the level: kind, damage, special,
// source, target and effect renderer.
bool BuiltinStartTrap(const SBuiltinCall& call) {
    if (!ChargeBuiltinWork(call, ExplosionWork(call)))
        return true;
    const std::string kind = call.Text(0), special = call.Text(2), source = call.Text(3),
                      target = call.Text(4), effect = call.Text(5);
    call.level->ProjectileHit(kind, call.Float(1), special, source, target, effect);
    return true;
}
