// The player's statistics and equipment, all kept in the globals table:
// the base statistics "stat_<s>" and the current ones "stat_cur_<s>" (the
// base plus "state_cursepoints" while "state_curse" runs), the five
// equipment slots "equip_armor", "equip_helm", "equip_boot",
// "equip_primary", "equip_secondary", and what follows from them: the
// defence and damage bonuses of the armour pieces, the two weapon tables
// ("prim_*", "sec_*", see player/weapon_tables.h), the attack-kind flags
// "is_slash", "is_thrust", "is_shoot", "is_bow", "is_parry" and
// "defense_total". RecalcPlayerStats is the one writer of the derived
// values; it runs after everything they depend on may have changed.
#pragma once

class CLevel;

// The statistics, equipment values and the player's look recomputed; health
// and chakra lowered to their maxima. Item wear scripts
// ("item_wearscript_<item>") run on the globals first; a recompute they ask
// for is not nested: the running one carries on and picks up their changes.
void RecalcPlayerStats(CLevel& level);
