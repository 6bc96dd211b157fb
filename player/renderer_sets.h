// The player's renderer sets. He never loads a look of his own: his
// renderer is always a copy of one of ten hidden holder entities of the
// level ("dummy0" .. "dummy9", see player/action_state.h), loaded from the
// armour sets of the current armour type under
// "<player_directory>armor<equip_armortype>/" (the astral form, one for
// every armour, under "<player_directory>astral/"). Beside them the level
// keeps the weapon holders, four holders of his skill effects and the
// charge glow "sfxCharge".
#pragma once

#include <string>
#include <string_view>

class CLevel;

// "<player_directory>armor<equip_armortype>/" + file.
std::string PlayerArmorFile(std::string_view file);
// "<player_directory>armor<armorType>/" + file.
std::string PlayerArmorFile(int armorType, std::string_view file);
// The holders of the armour sets (every set but climbing) given the sets of
// that armour type, and the astral form; missing holders are skipped. With
// requestStreamed the normal and fight sets ask for their textures as each
// is loaded, so that they stream in while the other sets load.
void LoadArmorSets(CLevel& level, int armorType, bool requestStreamed = false);
// The textures of the normal and fight sets asked for at once.
void RequestStreamedSetTextures(CLevel& level);

// Sets the player up on entering a level: the player, the charge glow and
// every holder made when missing (kept when present, as a saved level
// brings them back), the armour sets loaded into the holders, his name and
// portrait, his statistics, the set that matches his state, and the aura
// of a charged skill.
void LoadPlayerRenderers(CLevel& level);
