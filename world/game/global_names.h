// The globals' room for the game's own names (core/variables/name_reserve.h):
// the globals that the game's rules, the player, the characters and the
// screens make of their own, or read through get-or-create. Names that
// scripts and saved games bring, or that follow from them (an item's
// definitions by its name, a journal entry, a map marker), are not among
// them: they stop the reserve short of the globals' capacity.
#pragma once

class CNameReserve;

const CNameReserve& GlobalsReserve();
