// The player's frame update: once a tick the level hands its entity
// "player" to UpdatePlayer, which picks the routines that run this tick
// (scripted control while the level holds him, else the attack in
// progress, the stun count-down, one control branch, the charge timer, the
// hot keys and his needs), runs the death sequence instead while he is dead
// or the game is over, and then what runs every tick whatever his state:
// triggers, teleports, portrait and body-part states, his night light and
// the position copies scripts read.
#pragma once

class CEntity;
class CLevel;

// Once a tick, for the level's entity "player"; the flag (the player is the
// entity under the cursor) is not used.
void UpdatePlayer(CLevel& level, CEntity& player, bool hovered);
// Every tick on which he is not alive: a death cutscene in place of death
// once, else the dying, the death message fading in and out, and the end
// of the game 180 ticks in.
void UpdatePlayerDeath(CLevel& level, CEntity& player);
// His own light (slot 61) burns at night on lit levels, 16 units below
// him, its range 240 units and more by "player_lightadd".
void UpdatePlayerNightLight(CLevel& level, CEntity& player);
