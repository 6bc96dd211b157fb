// Status icons: the small entities over a character or the player that
// show the conditions in force, one per condition, all drawn from one
// renderer whose animation is the icon's number. An icon lives while its
// owner shows it every tick; the level's sweep takes away every icon that
// was not shown since the sweep before.
#pragma once

class CEntity;
class CLevel;

// The icon numbers (animations of the icons renderer).
enum StatusIcon : int {
    kIconPoison = 0,
    kIconAvoid = 1,
    kIconFocus = 2,
    kIconRead = 3,
    kIconStun = 4,
    kIconBlind = 5,
    kIconCharm = 6,
    kIconCurse = 7,
    kIconSlow = 8,
    kIconSpook = 9,
    kIconPossess = 10,
    kIconSense = 11,
    kIconSleep = 12,
    kIconReversal = 13, // drawn at the owner's feet
};

// Keeps the icon of that number over the owner this tick (made when
// absent) and advances it by one step.
void ShowStatusIcon(CLevel& level, CEntity& owner, int icon);
// Takes that icon of the owner away at once (nothing when it is not shown).
void RemoveStatusIcon(CLevel& level, CEntity& owner, int icon);
// The level's sweep, once a tick for every entity keyed "sfxIcon...":
// removed unless shown since the last sweep.
void RefreshStatusIcons(CLevel& level, CEntity& icon);
