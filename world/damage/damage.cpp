// Harm that costs health: the player's lives in the globals, a character's
// in its own variables, under the same names ("health_total" and one
// "health_<part>" per body part).
#include "core/entities/entity.h"
#include "core/maths/int_arithmetic.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "world/damage/damage_afflictions.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <array>
#include <string>

namespace {

// Ticks for which the HUD shows the player's body after a part gave out.
constexpr int kHealthShownTicks = 60;

struct SPartShare {
    const char* variable;
    int CLevel::SBodyPartShares::*share;
};
constexpr std::array<SPartShare, 5> kPartShares = {{
    {"health_head", &CLevel::SBodyPartShares::head},
    {"health_torso", &CLevel::SBodyPartShares::torso},
    {"health_leftarm", &CLevel::SBodyPartShares::leftArm},
    {"health_rightarm", &CLevel::SBodyPartShares::rightArm},
    {"health_legs", &CLevel::SBodyPartShares::legs},
}};

// Takes the shares off the parts, none left below 0 (also a part that was
// below 0 before and takes nothing now); true when a part was below 0. A
// part the table does not have and that takes nothing is not made.
bool TakeFromParts(CVariableTable& table, const CLevel::SBodyPartShares& shares) {
    bool exhausted = false;
    for (const SPartShare& part : kPartShares) {
        const int share = shares.*part.share;
        CVariable* const health =
            share == 0 ? table.FindVariable(part.variable) : table.GetVariable(part.variable);
        if (!health)
            continue;
        const int left = DifferenceToInt(health->GetInt(), share);
        if (share == 0 && left >= 0)
            continue; // untouched
        if (left < 0)
            exhausted = true;
        health->SetInt(left < 0 ? 0 : left);
    }
    return exhausted;
}

bool Spreads(CEntity* attacker) { return attacker && VariableIsTrue(*attacker, "trap_spread"); }

std::string DamageText(int damage) {
    return std::string(VariableText(LevelGlobals(), "msg_npc_damaged")) + " (" + FormatInt(damage) + ")";
}

} // namespace

void CLevel::DamagePlayer(int damage, std::string_view special, CEntity* attacker) {
    CVariableTable& globals = LevelGlobals();
    if (damage > 0) {
        // Saved health may lie at the int range's end: it stops there.
        CVariable* const total = globals.GetVariable("health_total");
        total->SetInt(DifferenceToInt(total->GetInt(), damage));
        CEntity* const player = FindPlayer();
        if (total->GetInt() > 0) {
            if (TakeFromParts(globals, SplitDamageByBodyPart(attacker, damage, Spreads(attacker))))
                globals.GetVariable("display_health_timer")->SetInt(kHealthShownTicks);
            if (player)
                AddFloatingMessage(player, DamageText(damage), kMessageRed);
        } else if (player) {
            LevelServices().CreateEffect(*this, *player, nullptr, "blood", "");
        }
        if (!attacker || !VariableIsTrue(*attacker, "no_react"))
            LevelServices().PlayerTakeHit(*this, attacker);
    }
    if (!special.empty())
        ApplySpecialToPlayer(*this, ReadDamageSpecial(special));
}

void CLevel::DamageNpc(CEntity& npc, int damage, std::string_view special, CEntity& attacker) {
    // The characters' rules may end the character (a death script may take
    // it away): it is found again by its key afterwards.
    const std::string key = FindEntityKey(npc);
    CVariable* const total = npc.GetVariable("health_total");
    total->SetInt(DifferenceToInt(total->GetInt(), damage));
    if (total->GetInt() <= 0) {
        total->SetInt(-1);
        npc.GetVariable("state")->SetString("dying");
    } else {
        TakeFromParts(npc, SplitDamageByBodyPart(&attacker, damage, Spreads(&attacker)));
        AddFloatingMessage(&npc, DamageText(damage),
                           VariableText(npc, "side") == "hostile" ? kMessageBlue : kMessageRed);
    }
    LevelServices().KillOrHurtCharacter(*this, npc, attacker);
    if (special.empty())
        return;
    if (CEntity* const still = key.empty() ? nullptr : FindEntity(key))
        ApplySpecialToNpc(*still, ReadDamageSpecial(special));
}
