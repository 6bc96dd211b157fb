// The player's action state as the globals keep it: "state" (normal,
// fighting, bowaim, gunaim, astral, dead), "state_detail" (stance,
// change_stance, switch_weapon, attack, back_tonormal), "last_state",
// "renderer_index" (the renderer set he shows) and "weapon_active" (1
// primary, 2 secondary); and the entities that give him his look: the
// hidden set holders "dummy0" .. "dummy9" whose renderers he copies, the
// weapon holders, and the weapon gear in his hand.
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// The renderer sets by "renderer_index".
enum PlayerRendererSet : int {
    kSetNormal = 0,
    kSetFight = 1,
    kSetDying = 2,
    kSetSlash = 3,
    kSetThrust = 4,
    kSetBow = 5,
    kSetGun = 6,
    kSetParry = 7,
    kSetClimb = 8, // loaded by file name, not from a holder
    kSetAstral = 9,
};
inline constexpr int kPlayerRendererSets = 10;

// The hidden entities holding the renderer sets ("dummy" + set number)
// and the weapons.
inline constexpr std::string_view kSetHolderPrefix = "dummy";
inline constexpr std::string_view kPrimaryHolder = "dummyprimary";
inline constexpr std::string_view kSecondaryHolder = "dummysecondary";
// The weapon gear entity as it is made (it then takes a draw-place name).
inline constexpr std::string_view kWeaponGearKey = "gearWeapon";

// "bowaim" and "gunaim": the first "aim" in the state is its end.
bool EndsInAim(std::string_view state);
// Fighting or aiming: a weapon is out.
bool IsWeaponStance(std::string_view state);

// The player shows renderer set N: he copies the renderer of holder
// "dummy" + N (keeping his own when the holder is missing) and
// "renderer_index" becomes N.
void SetRendererSet(CLevel& level, CEntity& player, int set);

// The gear entity that a globals variable ("weapon_entity",
// "secondary_entity", "helm_entity", "boot_entity") names, under whatever
// key a script gave it; null when it names none, or names the player (he
// never plays the part of his own gear).
CEntity* FindGear(CLevel& level, std::string_view variable);
// Removes the weapon gear named by "weapon_entity", when there is one, and
// empties the variable; with emptyAnyway the variable is emptied even when
// it named nothing.
void RemoveWeaponGear(CLevel& level, bool emptyAnyway = false);
// A new weapon gear entity with the renderer of the holder, shown day and
// night, lit, with shadow and reflection; tinted for the level's lighting
// when asked. It replaces any earlier weapon gear and "weapon_entity"
// names it. Null when a full table refused it.
CEntity* MakeWeaponGear(CLevel& level, std::string_view holder, bool tint);
// The weapon gear named by "weapon_entity", or a new tinted one when there
// is none, given the renderer of the holder.
void TakeUpWeaponGear(CLevel& level, std::string_view holder);
