/*
 * Floats the message text and the name of the weapon in hand over the player, taking the secondary
 * item when "weapon_active" is 2 and the primary otherwise.
 */
#include "player/weapon_in_hand.h"

#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <string>

void AnnounceWeaponInHand(CLevel& level, CEntity& player) {
    CVariableTable& globals = LevelGlobals();
    const std::string_view words = VariableText(globals, "msg_weaponinhand");
    const std::string item(VariableText(
        globals, VariableInt(globals, "weapon_active") == 2 ? "equip_secondary" : "equip_primary"));
    if (words.empty() || item.empty())
        return;
    std::string name(VariableText(globals, "item_name_" + item));
    // An item without a display name shows its item key instead.
    if (name.empty())
        name = item;
    level.AddFloatingMessage(&player, std::string(words) + " " + name, CLevel::kMessageWhite);
}
