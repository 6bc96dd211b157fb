// The built-in functions, one per script name (world/builtins/builtin_table.cpp).
// Each reads its arguments as it needs them (text, integer or float, no
// type test) and returns false only for its own listed failures.
#pragma once

#include "world/builtins/builtin_table.h"

// Items, trade and the player's money (builtins_items.cpp, builtins_money.cpp).
bool BuiltinOpenBuySell(const SBuiltinCall& call);
bool BuiltinGiveItem(const SBuiltinCall& call);
bool BuiltinGiveItemGround(const SBuiltinCall& call);
bool BuiltinCheckItem(const SBuiltinCall& call);
bool BuiltinCheckItemType(const SBuiltinCall& call);
bool BuiltinIsType(const SBuiltinCall& call);
bool BuiltinTakeItem(const SBuiltinCall& call);
bool BuiltinPutItem(const SBuiltinCall& call);
bool BuiltinGiveMoney(const SBuiltinCall& call);
bool BuiltinTakeMoney(const SBuiltinCall& call);
bool BuiltinCheckMoney(const SBuiltinCall& call);

// The player's weapons and secondary item (builtins_equipment.cpp).
bool BuiltinEquipMelee(const SBuiltinCall& call);
bool BuiltinEquipGun(const SBuiltinCall& call);
bool BuiltinEquipBow(const SBuiltinCall& call);
bool BuiltinEquipRanged(const SBuiltinCall& call);
bool BuiltinEquipShield(const SBuiltinCall& call);
bool BuiltinUnequipMelee(const SBuiltinCall& call);
bool BuiltinUnequipSecondary(const SBuiltinCall& call);

// Time, rest and needs (builtins_time.cpp).
bool BuiltinPassTime(const SBuiltinCall& call);
bool BuiltinRest(const SBuiltinCall& call);
bool BuiltinEat(const SBuiltinCall& call);

// Health and chakra energy (builtins_health.cpp).
bool BuiltinRecomputeStats(const SBuiltinCall& call);
bool BuiltinHeal(const SBuiltinCall& call);
bool BuiltinHealNpc(const SBuiltinCall& call);
bool BuiltinEnergize(const SBuiltinCall& call);
bool BuiltinMaxLife(const SBuiltinCall& call);
bool BuiltinMaxEnergy(const SBuiltinCall& call);
bool BuiltinMaxAll(const SBuiltinCall& call);
bool BuiltinGetPlayerDamage(const SBuiltinCall& call);
bool BuiltinGetNpcDamage(const SBuiltinCall& call);
bool BuiltinGetPlayerDrain(const SBuiltinCall& call);

// Attribute, skill and score awards (builtins_awards.cpp).
bool BuiltinStatUp(const SBuiltinCall& call);
bool BuiltinSkillUp(const SBuiltinCall& call);
bool BuiltinNewSkill(const SBuiltinCall& call);
bool BuiltinScoreUp(const SBuiltinCall& call);

// Random numbers.
bool BuiltinRandomInt(const SBuiltinCall& call);
bool BuiltinRandomFloat(const SBuiltinCall& call);
bool BuiltinRound(const SBuiltinCall& call);

// Entities of the level (builtins_entities.cpp).
bool BuiltinRemoveEntity(const SBuiltinCall& call);
bool BuiltinSetAnimation(const SBuiltinCall& call);
bool BuiltinSetRenderer(const SBuiltinCall& call);
bool BuiltinCacheGraphics(const SBuiltinCall& call);
bool BuiltinTeleportTo(const SBuiltinCall& call);
bool BuiltinDisablePlayerWalls(const SBuiltinCall& call);
bool BuiltinEnablePlayerWalls(const SBuiltinCall& call);
bool BuiltinDisableEntityWalls(const SBuiltinCall& call);
bool BuiltinEnableEntityWalls(const SBuiltinCall& call);
bool BuiltinBump(const SBuiltinCall& call);
bool BuiltinRemoveShadow(const SBuiltinCall& call);
bool BuiltinRestoreShadow(const SBuiltinCall& call);
bool BuiltinGetDistance(const SBuiltinCall& call);
bool BuiltinHidePlayer(const SBuiltinCall& call);
bool BuiltinShowPlayer(const SBuiltinCall& call);
bool BuiltinFace2Face(const SBuiltinCall& call);

// Casting, traps, fights and level control (builtins_casting.cpp).
bool BuiltinCastTargetGround(const SBuiltinCall& call);
bool BuiltinCastTargetEntity(const SBuiltinCall& call);
bool BuiltinCastNonTarget(const SBuiltinCall& call);
bool BuiltinCastFighting(const SBuiltinCall& call);
bool BuiltinStartTrap(const SBuiltinCall& call);
bool BuiltinStopFighting(const SBuiltinCall& call);
bool BuiltinResumeFighting(const SBuiltinCall& call);
bool BuiltinReInit(const SBuiltinCall& call);
bool BuiltinRestartLevel(const SBuiltinCall& call);

// Screen, sound, hints and timers.
bool BuiltinFadeOut(const SBuiltinCall& call);
bool BuiltinBlackOut(const SBuiltinCall& call);
bool BuiltinFadeIn(const SBuiltinCall& call);
bool BuiltinMessage(const SBuiltinCall& call);
bool BuiltinStartMusic(const SBuiltinCall& call);
bool BuiltinActivateHint(const SBuiltinCall& call);
bool BuiltinPlaySoundFx(const SBuiltinCall& call);
bool BuiltinSetTimer(const SBuiltinCall& call);
bool BuiltinScreenMessage(const SBuiltinCall& call);
bool BuiltinScreenMessageUp(const SBuiltinCall& call);
bool BuiltinPlayMovie(const SBuiltinCall& call);

// Journal and map markers.
bool BuiltinActivateEntry(const SBuiltinCall& call);
bool BuiltinDeactivateEntry(const SBuiltinCall& call);
bool BuiltinRemapEntry(const SBuiltinCall& call);
bool BuiltinCheckEntry(const SBuiltinCall& call);
bool BuiltinUpdateMap(const SBuiltinCall& call);
