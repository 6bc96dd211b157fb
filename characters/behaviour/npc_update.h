// A character's tick. A non-player character is a level entity keyed
// "npc..."; all its state lives in its variables, written by the level
// file, by scripts and by this code alike. Once a tick the level hands each
// visible one to UpdateNpc, which runs its requests, death or behaviour,
// conditions, random lines, message and placement in a fixed order.
//
// The code is split by subject: npc_update.cpp (the order of the steps),
// npc_tint.cpp (the tint and the highlight key), npc_death.cpp (lying dead
// and revival), npc_dispatch.cpp (the behaviour word's table and the
// "scripted" behaviour), npc_fighter_step.cpp (a fighter's conditions and
// its fight), npc_talk_lines.cpp (random lines and the message shown).
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// One tick of the character under the key; hovered: the cursor is over it
// this tick. The character may be gone afterwards (its time ran out, or a
// script removed it).
void UpdateNpc(CLevel& level, std::string_view key, CEntity& npc, bool hovered);
