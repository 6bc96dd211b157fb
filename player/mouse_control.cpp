// The mouse's part of the player's free control: the buttons act only over
// the level's view (attacks and guards in the fight stance, drawing and
// lowering a bow or gun, using or examining what lies under the cursor);
// the skill key casts the selected chakra skill wherever the cursor is.
#include "player/player_controls.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/action_state.h"
#include "player/player_actions.h"
#include "player/player_turns.h"
#include "player/portrait_voice.h"
#include "player/skill_casting.h"
#include "runtime/engine.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"
#include "world/level/level_services.h"

#include <string>

namespace {

// Interaction kinds handed to what is clicked.
constexpr int kUse = 1;
constexpr int kExamine = 2;

bool Held(int action) { return g_engine && g_engine->GetInput().IsHeld(action); }
bool Pressed(int action) { return g_engine && g_engine->GetInput().WasPressed(action); }

// The aiming helpers fade out unless aiming or casting shows them again.
void FadeAimingHelpers(CLevel& level) {
    if (CEntity* const charge = level.FindEntity("sfxCharge"))
        charge->FadeAlpha(0.0f, 0.04f);
    for (const char* const key : {"sfxBowBar", "sfxBowCase"})
        if (CEntity* const helper = level.FindEntity(key))
            helper->FadeAlpha(0.0f, 0.1f);
}

// A hostile character (or one charmed away from hostility) or an object
// that can be struck.
bool IsValidTarget(CLevel& level, std::string_view key) {
    CEntity* const target = key.empty() ? nullptr : level.FindEntity(key);
    if (!target)
        return false;
    if (KeyBeginsWith(key, "npc"))
        return VariableText(*target, "side") == "hostile" ||
               VariableText(*target, "original_side") == "hostile";
    return KeyBeginsWith(key, "obj") && VariableIsTrue(*target, "is_attackable");
}

// An attack on what lies under the cursor; a charged STRIKE rides on it.
void AttackTarget(CLevel& level, int action) {
    CVariableTable& globals = LevelGlobals();
    if (!IsValidTarget(level, VariableText(level, "cursorentity")))
        return;
    if (SetPlayerAction(level, action) && VariableIsTrue(globals, "is_charged") &&
        VariableText(globals, "charged_skill") == "STRIKE")
        globals.GetVariable("strike_hit")->SetBool(true);
}

// Drawing a bow or a gun takes ammunition of the kind the weapon names.
void DrawRangedWeapon(CLevel& level, int drawAction, const char* noAmmunition) {
    CVariableTable& globals = LevelGlobals();
    const std::string ammunition(
        VariableText(globals, "item_weapon_ammo_" + std::string(VariableText(globals, "equip_secondary"))));
    if (level.PlayerHasItem(ammunition) > 0) {
        globals.GetVariable("is_aiming")->SetBool(true);
        SetPlayerAction(level, drawAction);
    } else {
        PlayerSay(level, noAmmunition);
    }
}

// The buttons; the interaction kind they ask for (0: none).
int UpdateButtons(CLevel& level, CEntity& player) {
    if (!g_cursorOnGround)
        return 0;
    CVariableTable& globals = LevelGlobals();
    const std::string state(VariableText(globals, "state"));
    const int mode = VariableInt(globals, "cursor_mode");
    const int set = VariableInt(globals, "renderer_index");
    int kind = 0;
    if (state == "astral" || state == "normal") {
        if (!Pressed(kActionPrimaryClick))
            return 0;
        if (mode == 0 && state == "astral")
            LevelServices().StartSelfSkill(level, player, "ASTRAL", 1); // ends the astral form
        else if (mode == 0)
            kind = kUse;
        else if (mode == 1)
            kind = kExamine;
        StopWhereItStands(player);
    } else if (state == "fighting") {
        if (Held(kActionPrimaryClick)) {
            AttackTarget(level, kPlayerAttack1);
            StopWhereItStands(player);
        } else if (Held(kActionSecondaryClick)) {
            const std::string_view key = VariableText(level, "cursorentity");
            if (!key.empty() && level.FindEntity(key)) {
                AttackTarget(level, kPlayerAttack2);
                StopWhereItStands(player);
            }
        }
    } else if (state == "bowaim" || state == "gunaim") {
        const bool bow = state == "bowaim";
        if (Pressed(kActionPrimaryClick)) {
            DrawRangedWeapon(level, bow ? kPlayerBowDraw : kPlayerGunDraw,
                             bow ? "say_noarrows" : "say_nobullets");
            StopWhereItStands(player);
        } else if (Pressed(kActionSecondaryClick)) {
            if (set == (bow ? kSetBow : kSetGun))
                SetPlayerAction(level, bow ? kPlayerBowLower : kPlayerGunLower);
            else
                AttackTarget(level, kPlayerAttack2);
            StopWhereItStands(player);
        }
    }
    return kind;
}

// Using or examining what lies under the cursor. What is clicked may run a
// script that removes entities: the call is the last use of both.
void Interact(CLevel& level, CEntity& player, int kind) {
    const std::string key(VariableText(level, "cursorentity"));
    CEntity* const target = key.empty() ? nullptr : level.FindEntity(key);
    if (target && key != CLevel::kPlayerKey)
        TurnToward(player, target->GetPositionX(), target->GetPositionY());
    if (target && KeyBeginsWith(key, "obj"))
        level.ClickObject(player, *target, kind);
    else if (target && KeyBeginsWith(key, "item"))
        level.UseOrExamineItem(player, *target, kind);
    else if (target && KeyBeginsWith(key, "npc"))
        LevelServices().InteractWithCharacter(level, player, *target, kind);
    else if (key == CLevel::kPlayerKey)
        ReturnCursorItem(level, player, kind);
    else
        level.DropCursorItem();
}

// The skill key casts the selected skill of its colour.
void CastSelectedSkill(CLevel& level, CEntity& player) {
    CVariableTable& globals = LevelGlobals();
    const std::string colour(VariableText(globals, "chakraselected_color"));
    const int slot = VariableInt(globals, "chakraselected_index");
    if (!CanAffordSkill(level, colour, slot)) {
        PlayerSay(level, "say_noenergy");
        return;
    }
    const std::string suffix = colour + std::to_string(slot);
    const std::string type(VariableText(globals, "skill_type_" + suffix));
    const std::string skill(VariableText(globals, "skill_" + suffix));
    const int skillLevel = VariableInt(globals, "skill_level_" + suffix);
    const int set = VariableInt(globals, "renderer_index");
    if (type == "fighting") {
        // A fight skill charged already is not paid for again.
        if (VariableIsTrue(globals, "is_charged") && VariableText(globals, "charged_skill") == skill)
            return;
        PaySkillCost(level, colour, slot);
        LevelServices().ChargeFightSkill(level, player, skill, skillLevel);
        globals.GetVariable("is_charged")->SetBool(true);
    } else if (KeyBeginsWith(type, "target")) {
        // Aimed from the next tick on; paid when it is let loose.
        globals.GetVariable("is_charging")->SetBool(true);
        if (set == kSetBow)
            SetPlayerAction(level, kPlayerBowLower);
        else if (set == kSetGun)
            SetPlayerAction(level, kPlayerGunLower);
        else if (set == kSetFight)
            SetPlayerAction(level, kPlayerFightIdle);
        else if (VariableText(globals, "state") == "normal")
            SetPlayerAction(level, kPlayerCastBegin);
    } else if (type == "nontarget") {
        // Ending the astral form is free.
        if (!(skill == "ASTRAL" && VariableText(globals, "state") == "astral"))
            PaySkillCost(level, colour, slot);
        globals.GetVariable("is_casting")->SetBool(true);
        SetPlayerAction(level, kPlayerFightIdle);
        SetPlayerAction(level, kPlayerCastBegin);
        LevelServices().StartSelfSkill(level, player, skill, skillLevel);
    }
}

} // namespace

void UpdatePlayerMouse(CLevel& level, CEntity& player) {
    FadeAimingHelpers(level);
    const int kind = UpdateButtons(level, player);
    if (kind == kUse || kind == kExamine) {
        Interact(level, player, kind);
        // The click may have taken him out of the level.
        CEntity* const current = level.FindPlayer();
        if (!current)
            return;
        if (Pressed(kActionKeyE))
            CastSelectedSkill(level, *current);
        return;
    }
    if (Pressed(kActionKeyE))
        CastSelectedSkill(level, player);
}
