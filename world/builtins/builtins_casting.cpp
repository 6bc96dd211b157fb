// Built-ins that make characters cast skills, stop and resume the fights
// and start the level over. The skills themselves are the characters'
// rules, reached through the level services. A cast is paid for when it is
// asked for; the level refuses a cast while the ticks scripts held it
// still are still owed (CLevel::MayCastForScript).
#include "core/variables/list.h"
#include "world/builtins/builtin_support.h"
#include "world/work/work_prices.h"
#include "world/builtins/builtins.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <cstdint>
#include <string>

namespace {

// A skill that the cast's way of starting does not know starts nothing; the
// level logs it once.
void NoteUnknownSkill(const SBuiltinCall& call, ESkillStart start, const std::string& skill) {
    if (!LevelServices().StartsSkill(start, skill))
        LogMistakeOnce(call, std::string(call.name) + " casts no skill \"" + skill + "\": nothing is cast");
}

} // namespace

bool BuiltinCastTargetGround(const SBuiltinCall& call) {
    CEntity* const caster = call.level->FindEntity(call.Text(0));
    if (!caster)
        return false;
    const std::string skill = call.Text(1);
    NoteUnknownSkill(call, ESkillStart::kMove, skill);
    if (!call.level->MayCastForScript(call.Text(0), skill))
        return true;
    LevelServices().StartMoveSkill(*call.level, *caster, skill, call.Int(2), call.Float(3), call.Float(4));
    call.level->NoteCastForScript();
    return true;
}

bool BuiltinCastTargetEntity(const SBuiltinCall& call) {
    CEntity* const caster = call.level->FindEntity(call.Text(0));
    CEntity* const target = call.level->FindEntity(call.Text(1));
    if (!caster || !target)
        return false;
    const std::string skill = call.Text(2);
    NoteUnknownSkill(call, ESkillStart::kTarget, skill);
    if (!call.level->MayCastForScript(call.Text(0), skill))
        return true;
    LevelServices().StartTargetSkill(*call.level, *caster, *target, skill, call.Int(3));
    call.level->NoteCastForScript();
    return true;
}

bool BuiltinCastNonTarget(const SBuiltinCall& call) {
    CEntity* const caster = call.level->FindEntity(call.Text(0));
    if (!caster)
        return false;
    const std::string skill = call.Text(1);
    NoteUnknownSkill(call, ESkillStart::kSelf, skill);
    if (!call.level->MayCastForScript(call.Text(0), skill))
        return true;
    LevelServices().StartSelfSkill(*call.level, *caster, skill, call.Int(2));
    call.level->NoteCastForScript();
    return true;
}

bool BuiltinCastFighting(const SBuiltinCall& call) {
    CEntity* const caster = call.level->FindEntity(call.Text(0));
    if (!caster)
        return false;
    const std::string skill = call.Text(1);
    NoteUnknownSkill(call, ESkillStart::kFight, skill);
    if (!call.level->MayCastForScript(call.Text(0), skill))
        return true;
    LevelServices().ChargeFightSkill(*call.level, *caster, skill, call.Int(2));
    call.level->NoteCastForScript();
    return true;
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
