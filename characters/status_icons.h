// Status icons: the small entities over a character or the player that
// show the conditions in force, one per condition.
#pragma once

class CEntity;
class CLevel;

// Keeps the icon of that number over the owner this tick (made when
// absent). Stand-in until the icons are built: shows nothing.
void ShowStatusIcon(CLevel& level, CEntity& owner, int icon);
