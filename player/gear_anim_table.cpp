#include "player/gear_anim_table.h"

namespace {

std::vector<int> g_playerGearAnim;

} // namespace

void InitPlayerGearAnimTable(CLevel&) {
    g_playerGearAnim.assign(kGearRendererSets * kGearPlayerAnimations * kGearKinds, -1);
}

const std::vector<int>& GetPlayerGearAnimTable() { return g_playerGearAnim; }
