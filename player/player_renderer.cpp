/*
 * Finishes the player's multi-step moves and keeps his equipment state consistent.
 * UpdatePlayerRenderer records the player entity, then lets FinishMove compare the renderer set
 * and animation at the start of the tick with each set's closing animation. On a match it picks
 * the next set and animation, the "state" and "state_detail" globals and the weapon gear, through
 * a CTransition that bundles the level, the player and the globals. After that it moves the gear,
 * the charge glow, a rush and the condition icons. ValidateActiveWeapon, run after equipment
 * changes, brings "weapon_active", the aiming state and the aiming set into line with the items in
 * the slots.
 */
#include "player/player_renderer.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/action_state.h"
#include "player/player_gear.h"
#include "player/player_entity.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <array>
#include <string>

namespace {

// The closing animation of each set whose moves end here.
constexpr int kNormalClosing = 21;
constexpr int kFightClosing = 7;
constexpr int kAttackClosing = 4;
constexpr int kBowClosing = 4;
constexpr int kGunClosing = 5;
// These animation numbers are matched against the player's current animation in FinishMove, each
// only within its own set.
constexpr int kParryClosing = 3;

// Holds references only; it is built for a single FinishMove call and must not outlive that tick's
// level, player or globals.
struct CTransition {
    CLevel& level;
    CEntity& player;
    CVariableTable& globals;

    std::string Text(const char* name) const { return std::string(VariableText(globals, name)); }
    void Set(const char* name, std::string_view value) const { globals.GetVariable(name)->SetString(value); }
    // The set changes first and the animation then starts within the new set.
    void Show(int set, int animation) const {
        SetRendererSet(level, player, set);
        player.SetAnimation(animation);
    }
};

// A weapon switch put the last weapon away: the next one is drawn through
// the normal set's animation 8.
void DrawNextWeapon(const CTransition& t) {
    t.Show(kSetNormal, 8);
    t.Set("state_detail", "change_stance");
    // "weapon_active" 1 is the primary weapon, with its gear in the primary holder unless
    // "prim_type" is "none". Otherwise a bow leaves the hand empty and anything else is taken as a
    // gun in the secondary holder.
    if (VariableInt(t.globals, "weapon_active") == 1) {
        t.Set("state", "fighting");
        if (t.Text("prim_type") != "none")
            TakeUpWeaponGear(t.level, kPrimaryHolder);
        else
            RemoveWeaponGear(t.level);
    } else if (KeyBeginsWith(t.Text("sec_type"), "bow")) {
        t.Set("state", "bowaim");
        RemoveWeaponGear(t.level);
    } else {
        t.Set("state", "gunaim");
        TakeUpWeaponGear(t.level, kSecondaryHolder);
    }
}

// A switch that closes the bow set goes to the fight stance, whatever
// weapon is active. The gear is made as every weapon gear is, so that day
// and night do not hide it.
void BowSwitched(const CTransition& t) {
    t.Show(kSetNormal, 8);
    t.Set("state", "fighting");
    t.Set("state_detail", "change_stance");
    const int active = VariableInt(t.globals, "weapon_active");
    // For example, active 2 with a "sec_type" of "none" removes the gear rather than taking up an
    // empty secondary.
    if ((active == 1 && t.Text("prim_type") == "none") || (active == 2 && t.Text("sec_type") == "none"))
        RemoveWeaponGear(t.level);
    else
        TakeUpWeaponGear(t.level, active == 1 ? kPrimaryHolder : kSecondaryHolder);
}

// At most one transition a tick, by the set and animation the tick began with.
void FinishMove(const CTransition& t, int set, int animation) {
    const std::string state = t.Text("state");
    const std::string detail = t.Text("state_detail");
    // The set and animation are the values passed in, not the live ones, so the Show inside a
    // branch cannot trigger a second branch in the same tick.
    if (set == kSetNormal && animation == kNormalClosing) {
        // A normal-set closing leads into the fight stance only if the state is a weapon stance;
        // otherwise the player stays in the normal set.
        if (IsWeaponStance(state)) {
            t.Show(kSetFight, 0);
            t.Set("state_detail", "stance");
        }
    } else if (set == kSetFight && animation == kFightClosing) {
        // A weapon switch in any state other than "normal" draws the next weapon instead of ending
        // in the normal stance.
        if (state != "normal" && detail == "switch_weapon") {
            DrawNextWeapon(t);
            return;
        }
        t.Show(kSetNormal, 0);
        t.Set("state", "normal");
        t.Set("state_detail", "stance");
        RemoveWeaponGear(t.level, true);
    } else if ((set == kSetSlash || set == kSetThrust) && animation == kAttackClosing) {
        t.Show(kSetFight, 0);
        t.Set("state_detail", "stance");
    } else if (set == kSetBow && animation == kBowClosing) {
        // At the bow closing, a stance change drops to the normal set's animation 7 and a switch
        // goes to the fight stance with new gear; any other detail returns to the fight set's
        // animation 0 and keeps the state.
        if (detail == "change_stance") {
            t.Show(kSetNormal, 7);
            t.Set("state", "normal");
            t.Set("state_detail", "stance");
        } else if (detail == "switch_weapon") {
            BowSwitched(t);
        } else {
            t.Show(kSetFight, 0);
        }
    } else if (set == kSetGun && animation == kGunClosing) {
        // Put away for a stance change or a switch, the gun goes on
        // through the fight set's animation 6 to its closing one.
        t.Show(kSetFight, detail == "change_stance" || detail == "switch_weapon" ? 6 : 0);
    } else if (set == kSetParry && animation == kParryClosing) {
        t.Show(kSetFight, 0);
    }
}

// The icon of each condition while it is above 0 (poison only while its
// rate is above 0 too), in showing order.
struct CConditionIcon {
    const char* condition;
    const char* alsoAboveZero;
    int icon;
};
// Entries are tested in array order, so that is the order the icons are shown in; poison is the
// only one that needs a second value above 0.
constexpr std::array<CConditionIcon, 8> kConditionIcons = {{{"state_curse", nullptr, 7},
                                                            {"state_avoid", nullptr, 1},
                                                            {"state_focus", nullptr, 2},
                                                            {"state_read", nullptr, 3},
                                                            {"state_sense", nullptr, 11},
                                                            {"state_poison", "state_poisonrate", 0},
                                                            {"state_stun", nullptr, 4},
                                                            {"state_reversal", nullptr, 13}}};

// Each entry is tested on its own, so several icons can be shown in one tick.
void ShowConditionIcons(CLevel& level, CEntity& player, CVariableTable& globals) {
    for (const CConditionIcon& entry : kConditionIcons)
        if (VariableInt(globals, entry.condition) > 0 &&
            (!entry.alsoAboveZero || VariableInt(globals, entry.alsoAboveZero) > 0))
            LevelServices().ShowStatusIcon(level, player, entry.icon);
}

} // namespace

void UpdatePlayerRenderer(CLevel& level, CEntity& player) {
    // The player entity is recorded before FinishMove and the gear update, which may read it.
    g_playerEntity = &player;
    CVariableTable& globals = LevelGlobals();
    FinishMove({level, player, globals}, VariableInt(globals, "renderer_index"), player.GetAnimation());

    UpdatePlayerGear(level);
    if (CEntity* const charge = level.FindEntity("sfxCharge")) {
        // The glow is placed one unit below the player in y and at z 0, then updated at once so it
        // does not lag a tick behind.
        charge->SetPosition(player.GetPositionX(), player.GetPositionY() - 1.0f, 0.0f);
        charge->Update(false);
    }
    if (VariableIsTrue(player, "is_rushing"))
        LevelServices().UpdateRush(level, player);
    ShowConditionIcons(level, player, globals);
}

void ValidateActiveWeapon(CLevel& level) {
    CVariableTable& globals = LevelGlobals();
    const std::string secondary(VariableText(globals, "equip_secondary"));
    const std::string secondaryType(VariableText(globals, "item_type_" + secondary));
    const bool ranged = KeyBeginsWith(secondaryType, "bow") || KeyBeginsWith(secondaryType, "gun");
    CVariable* const active = globals.GetVariable("weapon_active");

    // With no primary but a secondary, the active weapon moves to 2 only for a bow or gun. Active
    // 2 falls back to 1 when the secondary is empty or not ranged.
    if (active->GetInt() == 1 && VariableText(globals, "equip_primary").empty() && !secondary.empty()) {
        if (ranged)
            active->SetInt(2);
    } else if (active->GetInt() == 2 && (secondary.empty() || !ranged)) {
        active->SetInt(1);
    }

    CVariable* const stateVariable = globals.GetVariable("state");
    const std::string state = stateVariable->GetString();
    const int set = VariableInt(globals, "renderer_index");
    CEntity* const player = level.FindPlayer();
    // A set change; from the bow to the gun and back the animation goes on.
    const auto show = [&](int next, bool keepAnimation) {
        if (!player)
            return;
        const int animation = player->GetAnimation();
        const int frame = player->GetFrame();
        SetRendererSet(level, *player, next);
        player->SetAnimation(keepAnimation ? animation : 0);
        if (keepAnimation)
            player->SetFrame(frame);
    };
    // The primary weapon cannot aim: the state returns to "fighting", and a bow or gun set gives
    // way to the fight set.
    if (active->GetInt() == 1 && EndsInAim(state)) {
        stateVariable->SetString("fighting");
        if (set == kSetBow || set == kSetGun)
            show(kSetFight, false);
        return;
    }
    if (active->GetInt() != 2)
        return;
    const bool gun = KeyBeginsWith(secondaryType, "gun");
    if (!gun && !KeyBeginsWith(secondaryType, "bow"))
        return;
    const char* const aim = gun ? "gunaim" : "bowaim";
    const char* const otherAim = gun ? "bowaim" : "gunaim";
    // For example, a gun in the secondary slot with state "bowaim" in the bow set becomes "gunaim"
    // and moves to the gun set, keeping its frame.
    if (state == "fighting") {
        stateVariable->SetString(aim);
    } else if (state == otherAim) {
        stateVariable->SetString(aim);
        if (set == (gun ? kSetBow : kSetGun))
            show(gun ? kSetGun : kSetBow, true);
    }
}
