// The player's actions: every change of what his body does is a request
// for one numbered action. The request checks his action state (see
// player/action_state.h), switches his renderer set and animation, updates
// the state and the weapon gear, and answers. For one-shot actions the
// answer means accepted; for those asked for every tick until they are
// done (walking, standing, fight steps, sitting, lying down, the climbs) it
// means done. A refused request changes nothing. The moves started here
// are finished by the renderer update when their closing animation comes
// (player/player_renderer.h).
#pragma once

class CLevel;

enum PlayerAction : int {
    kPlayerChangeStance = 1,
    kPlayerWalk = 2,
    kPlayerStand = 3,
    kPlayerFightMove1 = 4, // a step forward in the fight stance
    kPlayerFightMove2 = 5, // a step backward
    kPlayerFightIdle = 6,
    kPlayerCastBegin = 7,
    kPlayerCastEnd = 8,
    kPlayerAttack1 = 9,
    kPlayerAttack2 = 10,
    kPlayerCombo = 11,
    // 12 is reserved.
    kPlayerParry = 13,
    kPlayerDodgeLeft = 14,
    kPlayerDodgeRight = 15,
    kPlayerStanceReturn = 16,
    kPlayerSwitchWeapon = 17,
    kPlayerFlinch = 18,
    kPlayerBackToNormal = 19,
    kPlayerDie = 20,
    kPlayerLieDown = 21,
    kPlayerGetUp = 22,
    kPlayerSit = 23,
    // 24 and 25 are reserved.
    kPlayerBowDraw = 26,
    kPlayerBowFire = 27,
    kPlayerBowLower = 28,
    kPlayerGunDraw = 29,
    kPlayerGunFire = 30,
    // 31 is reserved.
    kPlayerGunLower = 32,
    kPlayerClimb = 33,
    kPlayerClimbDown = 34,
    kPlayerEnterAstral = 35,
    kPlayerLeaveAstral = 36,
};
inline constexpr int kLastPlayerAction = kPlayerLeaveAstral;

// Requests the action of the level's player; false for a refused or
// unfinished one, for a code outside 1..36 or a reserved code, and when
// the level has no player.
bool SetPlayerAction(CLevel& level, int code);
