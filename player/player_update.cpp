#include "player/player_update.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/action_state.h"
#include "player/bow_aim.h"
#include "player/health_chakra.h"
#include "player/needs.h"
#include "player/player_actions.h"
#include "player/player_attack.h"
#include "player/player_controls.h"
#include "player/player_entity.h"
#include "player/portrait_voice.h"
#include "player/script_control.h"
#include "player/skill_casting.h"
#include "player/skill_hotkeys.h"
#include "runtime/engine.h"
#include "runtime/screens/fader_process.h"
#include "runtime/screens/text_process.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <string>

namespace {

constexpr int kNightLightSlot = 61;
constexpr float kNightLightRange = 240.0f;
// The death sequence, in ticks from its first: the message fades in from
// the second, out from this one, and the game ends at the last.
constexpr int kDeathMessageFadeOut = 136;
constexpr int kDeathEndsGame = 180;

bool IsAlive(CVariableTable& globals) {
    return VariableInt(globals, "health_total") > 0 && VariableInt(globals, "health_head") > 0 &&
           !VariableIsTrue(globals, "gameover");
}

// Held by the level: a script steers him, or he stands.
void UpdateHeldPlayer(CLevel& level, CEntity& player) {
    if (VariableIsTrue(player, "script")) {
        RunPlayerScriptControl(level, player);
        return;
    }
    const int set = VariableInt(LevelGlobals(), "renderer_index");
    if (set == kSetNormal)
        SetPlayerAction(level, kPlayerStand);
    else if (set == kSetFight)
        SetPlayerAction(level, kPlayerFightIdle);
}

// Alive, not held and not casting: the blow in progress, the stun, one way
// of control, the charge timer, the hot keys and the needs.
void UpdateFreePlayer(CLevel& level, CEntity& striker) {
    CVariableTable& globals = LevelGlobals();
    ExecutePlayerAttack(level, striker);
    // What the blow set off (a death script, an object's hit script) may
    // have taken him out of the level: the rest of his tick is then over.
    CEntity* const current = level.FindPlayer();
    if (!current)
        return;
    CEntity& player = *current;
    if (CVariable* const stun = globals.FindVariable("state_stun"); stun && stun->GetInt() > 0) {
        stun->SubInt(1);
    } else {
        const std::string detail(VariableText(globals, "state_detail"));
        if (detail == "back_tonormal")
            SetPlayerAction(level, kPlayerBackToNormal);
        else if (VariableIsTrue(globals, "is_aiming"))
            UpdateBowAim(level, player);
        else if (VariableIsTrue(globals, "is_charging"))
            UpdateSkillCast(level, player);
        else if (detail == "stance" && !VariableIsTrue(player, "is_rushing")) {
            UpdatePlayerKeyboard(level, player);
            UpdatePlayerMouse(level, player);
        }
        // Otherwise a move is under way; the renderer update ends it.
    }
    if (VariableIsTrue(globals, "is_charged")) {
        CVariable* const timer = globals.GetVariable("charged_timer");
        timer->SubInt(1);
        if (timer->GetInt() == 0)
            globals.GetVariable("is_charged")->SetBool(false);
    }
    UpdateSkillHotkeys(level);
    // A click may have run a script that took him out of the level.
    if (CEntity* const still = level.FindPlayer())
        PlayerTimeTick(level, *still);
}

// One-shot moves that scripts ask for; 0 means none. A script gives
// "teleport_y" with the opposite sign to the entity's y.
void ServeTeleports(CLevel& level, CEntity& player) {
    if (CVariable* const x = player.FindVariable("teleport_x"); x && x->GetFloat() != 0.0f) {
        player.SetPosition(x->GetFloat(), player.GetPositionY(), 0.0f);
        x->SetInt(0);
    }
    if (CVariable* const y = player.FindVariable("teleport_y"); y && y->GetFloat() != 0.0f) {
        player.SetPosition(player.GetPositionX(), -y->GetFloat(), 0.0f);
        y->SetInt(0);
    }
    if (CVariable* const to = player.FindVariable("teleport_to"); to && !to->IsEmpty()) {
        if (const CEntity* const target = level.FindEntity(to->GetString()))
            player.SetPosition(target->GetPositionX(), target->GetPositionY(), target->GetPositionZ());
        to->Clear();
    }
}

} // namespace

void UpdatePlayer(CLevel& level, CEntity& entity, bool) {
    g_playerEntity = &entity;
    CVariableTable& globals = LevelGlobals();
    if (!IsAlive(globals)) {
        UpdatePlayerDeath(level, entity);
    } else {
        // A player brought back during a death sequence starts the next one
        // from its first tick.
        if (CVariable* const timer = level.FindVariable("death_timer"); timer && timer->GetInt() != 0)
            timer->SetInt(0);
        if (VariableIsTrue(level, "pauseplayer"))
            UpdateHeldPlayer(level, entity);
        else if (VariableIsTrue(globals, "is_casting"))
            PlayerTimeTick(level, entity);
        else
            UpdateFreePlayer(level, entity);
    }

    // What ran above can run scripts, and a script can remove him: from here
    // on he is looked up again, and again after the triggers.
    CEntity* player = level.FindPlayer();
    if (!player)
        return;
    if (VariableText(globals, "nextlevel").empty()) {
        level.CheckTriggers(*player);
        if (!(player = level.FindPlayer()))
            return;
    }
    g_playerEntity = player;
    ServeTeleports(level, *player);
    UpdatePlayerPortrait(level, *player);
    UpdateBodyPartStates(level, *player);
    UpdatePlayerNightLight(level, *player);
    player->GetVariable("position_x")->SetFloat(player->GetPositionX());
    player->GetVariable("position_y")->SetFloat(player->GetPositionY());
}

void UpdatePlayerDeath(CLevel& level, CEntity& player) {
    CVariableTable& globals = LevelGlobals();
    if (CVariable* const cutscene = player.FindVariable("death_cutscene"); cutscene && !cutscene->IsEmpty()) {
        for (const char* const part : {"health_total", "health_head"}) {
            CVariable* const health = globals.GetVariable(part);
            if (health->GetInt() <= 0)
                health->SetInt(1);
        }
        level.GetVariable("startcutscene")->SetString(cutscene->GetString());
        cutscene->Clear();
        return;
    }

    if (auto* const fader =
            g_engine ? dynamic_cast<CFaderProcess*>(g_engine->FindProcess("uifader")) : nullptr)
        fader->StartFade(0.5f, 0.025f);
    CVariable* const timer = level.GetVariable("death_timer");
    const int t = timer->GetInt();
    auto* const text = g_engine ? dynamic_cast<CTextProcess*>(g_engine->FindProcess("smalltext")) : nullptr;
    if (t == 0) {
        globals.GetVariable("state")->SetString("dead");
        // A game ended with health left shows no dying.
        if (VariableInt(globals, "health_total") <= 0 || VariableInt(globals, "health_head") <= 0)
            SetPlayerAction(level, kPlayerDie);
        if (text)
            text->SetAlpha(0.0f);
    } else if (text) {
        if (t < kDeathMessageFadeOut)
            text->SetAlphaFade(1.0f, 0.06f);
        else
            text->SetAlphaFade(0.0f, 0.07f);
    }
    if (t == kDeathEndsGame)
        globals.GetVariable("endgame")->SetBool(true);
    if (text) {
        text->SetAlignment(0);
        text->SetColour(1.0f, 1.0f, 1.0f);
        text->PrintAt(&level, level.GetPositionX(), level.GetPositionY(), VariableText(globals, "msg_death"),
                      false, -1);
    }
    timer->SetInt(t + 1);
}

void UpdatePlayerNightLight(CLevel& level, CEntity& player) {
    if (g_isNight && !g_lightingFlag) {
        const float range = (VariableFloat(LevelGlobals(), "player_lightadd") + 1.0f) * kNightLightRange;
        level.SetLight(kNightLightSlot, 0, 0.08f, 0.08f, 0.06f, 0.0f, range, 0.0f, player.GetPositionX(),
                       player.GetPositionY(), player.GetPositionZ() - 16.0f);
        level.SetLightEnabled(kNightLightSlot, true);
    } else {
        level.SetLightEnabled(kNightLightSlot, false);
    }
}
