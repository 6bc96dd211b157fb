// Spending the pool of attribute points. Each raise costs one point and
// recomputes the player's statistics; constitution also gives back a tenth
// of the life multiplier plus one, and hands a tenth of the parts'
// multipliers plus one out over the parts, one point at a time, each drawn
// in proportion to what the part misses; wisdom tops every colour's energy
// up by a tenth of its multiplier plus one. Every gain stops at the new
// maximum. Tenths are taken in single precision and truncated.
#include "core/entities/entity.h"
#include "core/maths/int_arithmetic.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/health_chakra.h"
#include "player/player_stats.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/game/inventory/stats_panel.h"
#include "ui/game/inventory/stats_panel_parts.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/screen_protocol.h"
#include "ui/kit/standard_screens.h"
#include "world/level/level.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kTenth = 0.1f;
constexpr long long kMostLifeDraws = 1 << 16;

int Tenth(int multiplier) { return static_cast<int>(static_cast<float>(multiplier) * kTenth); }

// The statistics are saved numbers that may lie anywhere in the int range:
// the sums are worked out in 64 bits and held within it.
void Add(const std::string& name, long long amount) {
    CVariable& variable = GameGlobal(name);
    variable.SetInt(ClampToInt(variable.GetInt() + amount));
}

// One point out of the pool into the base value, then the recompute.
void SpendPointOn(std::string_view attribute) {
    Add("stat_" + std::string(attribute), 1);
    Add("stat_allocatable", -1);
    if (CLevel* const level = FindScreen<CLevel>("game"))
        RecalcPlayerStats(*level);
}

int PartMultiplier(std::string_view part) {
    return GameGlobal("health_" + std::string(part) + "mult").GetInt();
}

// What the part lacks of its maximum at constitution c; negative when it
// holds more.
long long Missing(std::string_view part, int constitution) {
    return static_cast<long long>(ScaledToInt(PartMultiplier(part), constitution, 10)) -
           GameGlobal("health_" + std::string(part)).GetInt();
}

// Hands out up to so many life points in one draw: the part drawn in
// proportion to what each part misses takes them, no more than it misses;
// false when none misses anything. The legs, last, take the remainder only
// while they miss something themselves.
bool HandOutLifePoints(int constitution, long long points) {
    long long total = 0;
    for (const std::string_view part : kBodyParts)
        total += Missing(part, constitution);
    if (total <= 0)
        return false;
    long long r = Random() % total;
    for (const std::string_view part : kBodyParts) {
        const long long missing = Missing(part, constitution);
        if (part == kBodyParts.back() ? missing > 0 : r < missing) {
            Add("health_" + std::string(part), std::min(points, missing));
            break;
        }
        if (part == kBodyParts.back())
            break;
        r -= missing;
    }
    return true;
}

void RaiseConstitution() {
    SpendPointOn("constitution");
    const int c = GameGlobal("stat_cur_constitution").GetInt();
    const int totalMultiplier = GameGlobal("health_totalmult").GetInt();
    CVariable& life = GameGlobal("health_total");
    life.SetInt(SumToInt(life.GetInt(), Tenth(totalMultiplier), 1));
    if (const int most = ScaledToInt(totalMultiplier, c, 10); life.GetInt() > most)
        life.SetInt(most);

    // The five tenths summed in single precision, then truncated once.
    float tenths = 0.0f;
    for (const std::string_view part : kBodyParts)
        tenths += kTenth * static_cast<float>(PartMultiplier(part));
    // Each point is drawn on its own up to kMostLifeDraws points; more (only
    // saved multipliers give that many) come several to a draw.
    const long long points = static_cast<long long>(TruncateToInt(tenths)) + 1;
    const long long batch = (points + kMostLifeDraws - 1) / kMostLifeDraws;
    for (long long left = points; left > 0; left -= batch)
        if (!HandOutLifePoints(c, std::min(batch, left)))
            break;
}

void RaiseWisdom() {
    SpendPointOn("wisdom");
    for (const std::string_view colour : kChakraColours) {
        const int multiplier = GameGlobal("chakra_" + std::string(colour) + "mult").GetInt();
        if (multiplier <= 0)
            continue;
        CVariable& energy = GameGlobal("chakra_" + std::string(colour));
        energy.SetInt(SumToInt(energy.GetInt(), Tenth(multiplier), 1));
        if (const int most = PlayerChakraMaximum(GameGlobals(), colour); energy.GetInt() > most)
            energy.SetInt(most);
    }
}

} // namespace

bool RaiseStat(std::string_view element) {
    for (const CStatRow& row : kStatRows) {
        if (element != HighlightName(row))
            continue;
        if (row.attribute == "constitution")
            RaiseConstitution();
        else if (row.attribute == "wisdom")
            RaiseWisdom();
        else
            SpendPointOn(row.attribute);
        return true;
    }
    return false;
}

void CheckStatPool(CProcess& screen) {
    if (GameGlobal("stat_allocatable").GetInt() != 0)
        return;
    for (const CStatRow& row : kStatRows) {
        const std::string name = HighlightName(row);
        if (CEntity* const highlight = screen.FindEntity(name))
            highlight->FadeAlpha(0.0f, kFadeStep);
        UnregisterElement(screen, name);
    }
}
