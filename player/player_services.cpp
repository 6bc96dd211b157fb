/*
 * Registers the player's operations in the level's services table, so level code reaches them
 * through that table's members rather than calling them directly. Each assignment fills one member
 * with the matching function.
 */
#include "player/player_services.h"

#include "player/combat_formulas.h"
#include "player/conditions.h"
#include "player/gear_anim_table.h"
#include "player/health_chakra.h"
#include "player/player_entity.h"
#include "player/player_hit.h"
#include "player/portrait_voice.h"
#include "player/player_renderer.h"
#include "player/player_update.h"
#include "player/renderer_sets.h"
#include "player/script_control.h"
#include "world/level/level_services.h"

// Must run before the level calls any of these members; members not assigned here keep whatever
// they held.
void InstallPlayerServices(CLevelServices& services) {
    services.InitPlayerGearAnimTable = InitPlayerGearAnimTable;
    services.LoadPlayerRenderers = LoadPlayerRenderers;
    services.RecalcPlayerStats = RecalcPlayerStats;
    services.RefreshPlayerStateEffects = RefreshPlayerStateEffects;
    services.PlayerNoOp = PlayerNoOp;
    services.EndPlayerScriptControl = EndPlayerScriptControl;
    services.HealPlayer = HealPlayer;
    services.RestoreChakra = RestoreChakra;
    services.RestoreChakraColor = RestoreChakraColor;
    services.RestorePlayerMaxima = RestorePlayerMaxima;
    services.PlayerHealthMaximum = PlayerHealthMaximum;
    services.PlayerChakraMaximum = PlayerChakraMaximum;
    services.ClearPlayerConditions = ClearPlayerConditions;
    services.TickPlayerSkillStates = TickPlayerSkillStates;
    services.PlayerSay = PlayerSay;
    services.UpdatePlayer = UpdatePlayer;
    services.UpdatePlayerRenderer = UpdatePlayerRenderer;
    services.ForgetPlayerEntity = ForgetPlayerEntity;
    services.GetPlayerWeaponRange = GetPlayerWeaponRange;
    services.PlayerTakeHit = PlayerTakeHit;
}
