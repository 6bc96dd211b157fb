// Built-ins that make characters cast skills, stop and resume the fights
// and start the level over. The skills themselves are the characters'
// rules, reached through the level services. A cast is paid for when it is
// asked for; the level makes it, or makes it once the level has run off
// the ticks scripts held it still, or refuses it (CLevel::CastForScript).
#include "core/variables/list.h"
#include "world/builtins/builtin_support.h"
#include "world/work/work_prices.h"
#include "world/builtins/builtins.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <cstdint>
#include <string>

namespace {

using EKind = SScriptCast::EKind;

// How each kind of cast starts its skill.
ESkillStart StartOf(EKind kind) {
    switch (kind) {
    case EKind::Ground:
        return ESkillStart::kMove;
    case EKind::Target:
        return ESkillStart::kTarget;
    case EKind::Self:
        return ESkillStart::kSelf;
    case EKind::Fighting:
        return ESkillStart::kFight;
    }
    return ESkillStart::kSelf;
}

// The caster (and the target) must be on the level. A skill that the cast's
// way of starting does not know starts nothing; the level logs it once.
bool CastForScript(const SBuiltinCall& call, const SScriptCast& cast) {
    if (!call.level->FindEntity(cast.caster) ||
        (cast.kind == EKind::Target && !call.level->FindEntity(cast.target)))
        return false;
    if (!LevelServices().StartsSkill(StartOf(cast.kind), cast.skill))
        LogMistakeOnce(call,
                       std::string(call.name) + " casts no skill \"" + cast.skill + "\": nothing is cast");
    call.level->CastForScript(cast);
    return true;
}

// The caster's, the skill's and the level's arguments.
SScriptCast CastOf(const SBuiltinCall& call, EKind kind, int caster, int skill) {
    SScriptCast cast;
    cast.kind = kind;
    cast.caster = call.Text(caster);
    cast.skill = call.Text(skill);
    cast.level = call.Int(skill + 1);
    return cast;
}

} // namespace

bool BuiltinCastTargetGround(const SBuiltinCall& call) {
    SScriptCast cast = CastOf(call, EKind::Ground, 0, 1);
    cast.x = call.Float(3);
    cast.y = call.Float(4);
    return CastForScript(call, cast);
}

bool BuiltinCastTargetEntity(const SBuiltinCall& call) {
    SScriptCast cast = CastOf(call, EKind::Target, 0, 2);
    cast.target = call.Text(1);
    return CastForScript(call, cast);
}

bool BuiltinCastNonTarget(const SBuiltinCall& call) {
    return CastForScript(call, CastOf(call, EKind::Self, 0, 1));
}

bool BuiltinCastFighting(const SBuiltinCall& call) {
    return CastForScript(call, CastOf(call, EKind::Fighting, 0, 1));
}

// Both walk over every character of the level, its sides switched.
bool BuiltinStopFighting(const SBuiltinCall& call) {
    if (ChargeBuiltinWork(call, work_prices::kSideSwitch * call.level->GetActors().GetCount()))
        call.level->StopFights();
    return true;
}

bool BuiltinResumeFighting(const SBuiltinCall& call) {
    if (ChargeBuiltinWork(call, work_prices::kSideSwitch * call.level->GetActors().GetCount()))
        call.level->ResumeFights();
    return true;
}

// The level's start-up once more, as after a load, with all its work (the
// path grid built again among it): at most once a tick, and not while an
// earlier one's debt is repaid. What the tick cannot pay of it beyond the
// room it keeps for its other scripts, the ticks after it repay.
bool BuiltinReInit(const SBuiltinCall& call) {
    call.level->StartAgainForScript();
    return true;
}

// Only the day or night lights and ambient sound of the present hour: a
// walk over every entity, and the ambient stream opened again when it is
// another.
bool BuiltinRestartLevel(const SBuiltinCall& call) {
    if (ChargeBuiltinWork(call, work_prices::kLightsPerEntity * call.level->GetEntityCount()))
        call.level->UpdateLights();
    return true;
}
