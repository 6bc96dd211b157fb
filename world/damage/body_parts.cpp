// Where the points of a hit land: one draw of 0 to 99 walks the chances in
// the order head, torso, legs, left arm; what is left is the right arm's.
#include "core/entity.h"
#include "core/random.h"
#include "world/level/level.h"

namespace {

struct SChances {
    int head, torso, leftArm, legs;
};

SChances ChancesOf(CEntity* attacker) {
    if (attacker && VariableInt(*attacker, "trap_prob_head") != 0)
        return {VariableInt(*attacker, "trap_prob_head"), VariableInt(*attacker, "trap_prob_torso"),
                VariableInt(*attacker, "trap_prob_larm"), VariableInt(*attacker, "trap_prob_legs")};
    CVariableTable& globals = LevelGlobals();
    return {VariableInt(globals, "prob_head"), VariableInt(globals, "prob_torso"),
            VariableInt(globals, "prob_leftarm"), VariableInt(globals, "prob_legs")};
}

int& PartDrawn(const SChances& chances, CLevel::SBodyPartShares& shares) {
    int roll = rnd(100);
    if (roll < chances.head)
        return shares.head;
    roll -= chances.head;
    if (roll < chances.torso)
        return shares.torso;
    roll -= chances.torso;
    if (roll < chances.legs)
        return shares.legs;
    roll -= chances.legs;
    if (roll < chances.leftArm)
        return shares.leftArm;
    return shares.rightArm;
}

} // namespace

CLevel::SBodyPartShares CLevel::SplitDamageByBodyPart(CEntity* attacker, int damage, bool spread) {
    SBodyPartShares shares;
    const SChances chances = ChancesOf(attacker);
    if (!spread) {
        PartDrawn(chances, shares) = damage;
        return shares;
    }
    for (int point = 0; point < damage; ++point)
        ++PartDrawn(chances, shares);
    return shares;
}
