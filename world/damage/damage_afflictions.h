// The special a damaging hit carries, written as text: "poison<rate>:<ticks>",
// "stun<ticks>", "curse<points>:<ticks>" or "slow<ticks>", told apart by
// its beginning in any letter case; the numbers are read as decimal
// integers (atoi), a missing one as 0.
#pragma once

#include <string_view>

class CEntity;
class CLevel;

struct SDamageSpecial {
    enum EKind { kNone, kPoison, kStun, kCurse, kSlow };
    EKind kind = kNone;
    // Poison: the rate; curse: the points; stun and slow: the ticks.
    int first = 0;
    // Poison and curse: the ticks.
    int second = 0;
};

SDamageSpecial ReadDamageSpecial(std::string_view text);

// The special on the player (the globals): poison, stun, and a curse that
// recomputes his statistics; slow does nothing to him.
void ApplySpecialToPlayer(CLevel& level, const SDamageSpecial& special);
// The same on a character's own variables; slow halves its speed.
void ApplySpecialToNpc(CEntity& npc, const SDamageSpecial& special);
