// A character's animations and its script interface. Scripts and cutscenes
// steer a character by writing "next_state", "walk_to", "rotate_to",
// "walk_x"/"walk_y" or "rotate_direction" and setting "script"; the frame
// update then hands it to ApplyNpcNextState instead of its behaviour until
// the request is done. The animation indices below are those of every
// character renderer.
#pragma once

class CEntity;
class CLevel;

namespace npc_anim {
inline constexpr int kFirst = 0; // after a renderer switch; the corpse of a death renderer
inline constexpr int kStand = 1;
inline constexpr int kIdleStart = 2;
inline constexpr int kIdle = 3;
inline constexpr int kIdleBack = 4;
inline constexpr int kWalk = 5;
inline constexpr int kDying = 6;
inline constexpr int kLyingDead = 7;
inline constexpr int kAttack1 = 8; // attack n: 8 + 2 (n - 1); its blow follows at the next index
inline constexpr int kAttack2 = 10;
inline constexpr int kAttack3 = 12;
inline constexpr int kLastAttack = 13;
inline constexpr int kCast1 = 14; // casts 14 and 16; their release follows at the next index
inline constexpr int kCast2 = 16;
inline constexpr int kLastCast = 17;
inline constexpr int kCustom1 = 18;
inline constexpr int kCustom2 = 19;
inline constexpr int kCustom3 = 20;
// From here on an animation is busy: the guarded switch leaves it alone.
inline constexpr int kFirstBusy = 8;
} // namespace npc_anim

// Switches the animation unless it already plays or a busy one plays;
// index 3 (idling) also sets "state" to "idle" in any case.
void SetNpcAnimation(CLevel& level, CEntity& npc, int animation);
// One pass over the script interface; "script" is cleared once the request
// is complete, and stays set while a walk goes on.
void ApplyNpcNextState(CLevel& level, CEntity& npc);
// The target lies inside the character's facing cone: 90 degrees wide at 60
// units, wider nearer and narrower farther. A target standing on the
// character is inside.
bool IsInFacingCone(CLevel& level, CEntity& npc, CEntity& target);
