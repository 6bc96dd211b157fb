// The self conditions: REVERSAL, FOCUS, AVOID, READ and SENSE play a
// casting effect and set their timed condition when it runs out; FLASH
// (everyone else slowed, the screen flashing) and ASTRAL (the astral form
// entered or left) act at once. A condition goes on the casting character,
// or into the globals for the player; READ, SENSE and FLASH always write
// the player's.
#pragma once

class CEntity;
class CLevel;

void StartReversal(CLevel& level, CEntity& caster, int skillLevel);
void StartFocus(CLevel& level, CEntity& caster, int skillLevel);
void StartAvoid(CLevel& level, CEntity& caster, int skillLevel);
void StartRead(CLevel& level, CEntity& caster, int skillLevel);
void StartSense(CLevel& level, CEntity& caster, int skillLevel);
void CastFlash(CLevel& level, CEntity& caster, int skillLevel);
void CastAstral(CLevel& level, CEntity& caster, int skillLevel);

void ApplyReversal(CLevel& level, CEntity& effect);
void ApplyFocus(CLevel& level, CEntity& effect);
void ApplyAvoid(CLevel& level, CEntity& effect);
void ApplyRead(CLevel& level, CEntity& effect);
void ApplySense(CLevel& level, CEntity& effect);
