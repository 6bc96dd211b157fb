// Where the points of a hit land: one draw of 0 to 99 walks the chances in
// the order head, torso, legs, left arm; what is left is the right arm's.
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "world/level/level.h"

#include <algorithm>

namespace {

constexpr int kMostSpreadDraws = 1 << 16;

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

// The walk in 64 bits: the chances are numbers a file sets.
int& PartDrawn(const SChances& chances, CLevel::SBodyPartShares& shares) {
    long long roll = rnd(100);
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
    // Every point of a hit of up to kMostSpreadDraws points has a draw of
    // its own; a greater hit (only a file's numbers make one) gives each
    // draw several points, so that no hit takes more draws than that.
    const int batch = std::max(
        1, static_cast<int>((static_cast<long long>(damage) + kMostSpreadDraws - 1) / kMostSpreadDraws));
    for (int left = damage; left > 0; left -= std::min(left, batch))
        PartDrawn(chances, shares) += std::min(left, batch);
    return shares;
}
