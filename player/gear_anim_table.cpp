/*
 * Builds a flat lookup table: for each player renderer set and animation, the animation each gear
 * kind plays. Loading a level fills it with -1 and writes each listed entry. GetGearAnimations
 * reads three neighbouring slots, and returns all -1 when the set or animation is out of range or
 * before the table is first filled.
 */
#include "player/gear_anim_table.h"

namespace {

struct CGearEntry {
    // Row and column of the table; each must stay below kGearRendererSets and
    // kGearPlayerAnimations.
    int set, animation;
    GearAnimations gear; // weapon, secondary, helm
};

// Every pair not listed plays no gear animation. The gear renderers number
// their animations in one run per kind: weapon 0 to 25, secondary 0 to 35,
// helm 0 to 45.
constexpr CGearEntry kGearEntries[] = {
    // normal
    {0, 0, {-1, 0, 0}},
    {0, 1, {-1, 1, 1}},
    {0, 2, {-1, 2, 2}},
    {0, 3, {-1, 3, 3}},
    {0, 4, {-1, 4, 4}},
    {0, 5, {-1, 5, 5}},
    {0, 6, {-1, 6, 6}},
    {0, 7, {-1, 7, 7}},
    {0, 8, {0, 10, 13}},
    {0, 9, {-1, 8, 8}},
    {0, 15, {-1, -1, 10}},
    {0, 16, {-1, -1, 11}},
    {0, 17, {-1, -1, 12}},
    {0, 18, {-1, 9, 9}},
    {0, 19, {-1, 26, 34}},
    {0, 20, {-1, -1, 0}},
    // fight
    {1, 0, {1, 11, 14}},
    {1, 1, {2, 12, 15}},
    {1, 2, {3, 13, 16}},
    {1, 3, {4, 14, 17}},
    {1, 4, {5, 15, 18}},
    {1, 5, {6, 16, 19}},
    {1, 6, {7, 17, 20}},
    // dying
    {2, 0, {24, 34, 42}},
    {2, 1, {25, 35, 43}},
    // slash
    {3, 0, {8, 18, 21}},
    {3, 1, {9, 19, 22}},
    {3, 2, {10, 20, 23}},
    {3, 3, {11, 21, 24}},
    // thrust
    {4, 0, {12, 22, 25}},
    {4, 1, {13, 23, 26}},
    {4, 2, {14, 24, 27}},
    {4, 3, {15, 25, 28}},
    // bow
    {5, 0, {-1, 27, 35}},
    {5, 1, {-1, 28, 36}},
    {5, 2, {-1, 29, 37}},
    {5, 3, {-1, 30, 38}},
    // gun
    {6, 0, {16, -1, 29}},
    {6, 1, {17, -1, 30}},
    {6, 2, {18, -1, 31}},
    {6, 3, {19, -1, 32}},
    {6, 4, {20, -1, 33}},
    // parry
    {7, 0, {21, 31, 39}},
    {7, 1, {22, 32, 40}},
    {7, 2, {23, 33, 41}},
    // climb
    {8, 0, {-1, -1, 44}},
    {8, 1, {-1, -1, 45}},
};

std::vector<int> g_playerGearAnim;

// Example: set 3, animation 2 gives (3 x 24 + 2) x 3 = 222, so slots 222, 223 and 224 hold the
// weapon, secondary and helm.
int EntryIndex(int set, int animation) { return (set * kGearPlayerAnimations + animation) * kGearKinds; }

} // namespace

void InitPlayerGearAnimTable(CLevel&) {
    // 10 x 24 x 3 = 720 slots, all -1 at first; assign replaces any table left by an earlier
    // level.
    g_playerGearAnim.assign(kGearRendererSets * kGearPlayerAnimations * kGearKinds, -1);
    for (const CGearEntry& entry : kGearEntries)
        for (int kind = 0; kind < kGearKinds; ++kind)
            g_playerGearAnim[EntryIndex(entry.set, entry.animation) + kind] = entry.gear[kind];
}

const std::vector<int>& GetPlayerGearAnimTable() { return g_playerGearAnim; }

GearAnimations GetGearAnimations(int set, int animation) {
    // These bounds keep at + 2 inside the vector; an empty vector means it has not been filled
    // yet.
    if (set < 0 || set >= kGearRendererSets || animation < 0 || animation >= kGearPlayerAnimations ||
        g_playerGearAnim.empty())
        return {-1, -1, -1};
    const int at = EntryIndex(set, animation);
    return {g_playerGearAnim[at], g_playerGearAnim[at + 1], g_playerGearAnim[at + 2]};
}
