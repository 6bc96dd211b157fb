/*
 * Releases the player's blow once per striking sequence and sends it to its target. Each tick
 * ExecutePlayerAttack first settles the target: a pending rush target is written into the level's
 * cursorentity, and the key found there is looked up. Only at the strike moment does the renderer
 * set together with the animation pick the branch: MeleeBlow for slash and thrust, an arrow effect
 * for the bow, Shot for the gun. After a melee blow or a shot, the player is found again by lookup
 * rather than through the reference passed in. Bow and gun are lowered by requesting an action
 * once their ammunition is gone.
 */
#include "player/player_attack.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/action_state.h"
#include "player/player_actions.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <string>

namespace {

// The striking sequences of the attack sets.
constexpr int kBowStrikeSequence = 2;
constexpr int kGunStrikeSequence = 3;
constexpr int kComboFirstBlow = 1;

// Only a tick where frame 0 has no time spent on it yet counts, so frame 0 staying on screen into
// later ticks does not strike again.
bool AtStrikeMoment(const CEntity& player) { return player.GetFrame() == 0 && player.GetFrameTime() == 0; }

// A character must have a key beginning with npc and a health_total above 0; a dead npc is neither
// hit nor treated as an object.
bool IsLivingCharacter(std::string_view key, CEntity& entity) {
    return KeyBeginsWith(key, "npc") && VariableInt(entity, "health_total") > 0;
}

bool OutOfAmmunition(CLevel& level) {
    CVariableTable& globals = LevelGlobals();
    // The ammunition item's name is read from the global item_weapon_ammo_ followed by the
    // equip_secondary text, and a count of 0 or less means he is out; bow and gun both use this.
    const std::string ammunition(
        VariableText(globals, "item_weapon_ammo_" + std::string(VariableText(globals, "equip_secondary"))));
    return level.PlayerHasItem(ammunition) <= 0;
}

void MeleeBlow(CLevel& level, CEntity* target, const std::string& key, std::string_view kind) {
    if (target && IsLivingCharacter(key, *target))
        ResolvePlayerHit(level, *target, kind);
    else if (target && KeyBeginsWith(key, "obj") && VariableIsTrue(*target, "is_attackable"))
        level.OnObjectHit(*target, kind);
    // The blow's scripts may have removed the player: look him up again.
    CEntity* const striker = level.FindPlayer();
    if (!striker)
        return;
    // Clearing the rush target after every melee blow means the next blow aims at the cursor
    // again.
    striker->GetVariable("rush_attack_target")->Clear();
    // A combo goes on only when the blow came from its first animation, 1; Combo then plays 2,
    // which is still a melee sequence.
    if (VariableText(LevelGlobals(), "state_detail") == "combo" && striker->GetAnimation() == kComboFirstBlow)
        SetPlayerAction(level, kPlayerCombo);
}

void Shot(CLevel& level, CEntity* target, const std::string& key) {
    if (target && IsLivingCharacter(key, *target)) {
        ResolvePlayerHit(level, *target, "shoot");
        // A death script may have taken the character away.
        if (CEntity* const still = level.FindEntity(key))
            LevelServices().CreateEffect(level, *still, still, "gunsmoke", "");
    }
    CEntity* const shooter = level.FindPlayer();
    if (!shooter)
        return;
    // The gun sound and the ammunition check happen whether or not anything was hit.
    level.PlayVariantSound(shooter, VariableText(LevelGlobals(), "playersound_gun"));
    if (OutOfAmmunition(level))
        SetPlayerAction(level, kPlayerGunLower);
}

} // namespace

void ExecutePlayerAttack(CLevel& level, CEntity& player) {
    CVariable* const cursorEntity = level.GetVariable("cursorentity");
    const std::string rushTarget(VariableText(player, "rush_attack_target"));
    // The rush target replaces the level's cursorentity itself, not just the local key, and this
    // happens on every tick, not only at the strike moment.
    if (!rushTarget.empty())
        cursorEntity->SetString(rushTarget);
    const std::string key(cursorEntity->GetString());
    CEntity* const target = key.empty() ? nullptr : level.FindEntity(key);

    if (!AtStrikeMoment(player))
        return;
    const int set = VariableInt(LevelGlobals(), "renderer_index");
    const int sequence = player.GetAnimation();
    // In the slash and thrust sets each of the sequences 1 to 3 strikes; in the bow and gun sets
    // only the one named striking sequence does.
    const bool melee = sequence >= 1 && sequence <= 3;
    if (set == kSetSlash && melee) {
        MeleeBlow(level, target, key, "slash");
    } else if (set == kSetThrust && melee) {
        MeleeBlow(level, target, key, "thrust");
    } else if (set == kSetBow && sequence == kBowStrikeSequence) {
        // The arrow is created even when target is null, and the bow is lowered straight after
        // loosing if no ammunition is left.
        LevelServices().CreateEffect(level, player, target, "arrow", "");
        if (OutOfAmmunition(level))
            SetPlayerAction(level, kPlayerBowLower);
    } else if (set == kSetGun && sequence == kGunStrikeSequence) {
        Shot(level, target, key);
    }
}
