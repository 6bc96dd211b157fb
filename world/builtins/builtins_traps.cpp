// The built-in a trap's script calls to hand its hit to the level.
#include "core/resources/renderer_cache.h"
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

// The effect's renderer read when the cache holds none of its file (or
// asked for when it is not there). Its name is looked for on the disk
// first when the cache does not know it: false when that look is refused.
bool ChargeEffectRenderer(const SBuiltinCall& call, std::int64_t& steps) {
    const std::string_view effect = call.Text(5);
    if (effect.empty() || !g_rendererCache)
        return true;
    if (!ChargeNameLook(call, g_rendererCache->IsKnown(effect)))
        return false;
    if (!g_rendererCache->FindRenderer(effect))
        steps += FileReadWork(effect, work_prices::kRendererBytesPerStep);
    return true;
}

} // namespace

// The trap's script hands its hit to the level: kind, damage, special,
// source, target and effect renderer.
bool BuiltinStartTrap(const SBuiltinCall& call) {
    std::int64_t steps = ExplosionWork(call);
    if (!ChargeEffectRenderer(call, steps) || !ChargeBuiltinWork(call, steps))
        return true;
    const std::string kind = call.Text(0), special = call.Text(2), source = call.Text(3),
                      target = call.Text(4), effect = call.Text(5);
    // Any other kind sets nothing off.
    if (!CLevel::IsProjectileKind(kind))
        LogMistakeOnce(call, "StartTrap sets off no \"" + kind +
                                 "\" (it takes arrow, arrow and a speed, or explode): nothing happens");
    call.level->ProjectileHit(kind, call.Float(1), special, source, target, effect);
    return true;
}
