// Built-ins that make characters cast skills, stop and resume the fights
// and start the level over. The skills themselves are the characters'
// rules, reached through the level services.
#include "world/builtins/builtins.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <string>

bool BuiltinCastTargetGround(const SBuiltinCall& call) {
    CEntity* const caster = call.level->FindEntity(call.Text(0));
    if (!caster)
        return false;
    const std::string skill = call.Text(1);
    LevelServices().StartMoveSkill(*call.level, *caster, skill, call.Int(2), call.Float(3), call.Float(4));
    return true;
}

bool BuiltinCastTargetEntity(const SBuiltinCall& call) {
    CEntity* const caster = call.level->FindEntity(call.Text(0));
    CEntity* const target = call.level->FindEntity(call.Text(1));
    if (!caster || !target)
        return false;
    const std::string skill = call.Text(2);
    LevelServices().StartTargetSkill(*call.level, *caster, *target, skill, call.Int(3));
    return true;
}

bool BuiltinCastNonTarget(const SBuiltinCall& call) {
    CEntity* const caster = call.level->FindEntity(call.Text(0));
    if (!caster)
        return false;
    const std::string skill = call.Text(1);
    LevelServices().StartSelfSkill(*call.level, *caster, skill, call.Int(2));
    return true;
}

bool BuiltinCastFighting(const SBuiltinCall& call) {
    CEntity* const caster = call.level->FindEntity(call.Text(0));
    if (!caster)
        return false;
    const std::string skill = call.Text(1);
    LevelServices().ChargeFightSkill(*call.level, *caster, skill, call.Int(2));
    return true;
}

bool BuiltinStopFighting(const SBuiltinCall& call) {
    call.level->StopFights();
    return true;
}

bool BuiltinResumeFighting(const SBuiltinCall& call) {
    call.level->ResumeFights();
    return true;
}

// The level's start-up once more, as after a load.
bool BuiltinReInit(const SBuiltinCall& call) {
    call.level->StartLevel();
    return true;
}

// Only the day or night lights and ambient sound of the present hour.
bool BuiltinRestartLevel(const SBuiltinCall& call) {
    call.level->UpdateLights();
    return true;
}
