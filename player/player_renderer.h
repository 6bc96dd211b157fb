// The player's renderer update: the actions start his multi-step moves
// (stance changes, weapon switches, attacks, bow and gun moves, parries) by
// switching his renderer set and starting an animation; his renderer files
// chain each animation to the next, and every chain ends in a closing
// animation. Once a tick this update watches for the closing animations
// and finishes each move: the set and animation that follow, the action
// state, the weapon gear shown or removed. Then it moves the gear along,
// keeps the charge glow on him, runs a rush and shows his conditions'
// icons.
#pragma once

class CEntity;
class CLevel;

// Once a tick for the level's player, after his frame update and the
// entity update that advanced his animation.
void UpdatePlayerRenderer(CLevel& level, CEntity& player);
// After equipment changed: "weapon_active", the state and the aiming set
// brought in line with what is equipped.
void ValidateActiveWeapon(CLevel& level);
