// The least of the player's services that the level calls: the player
// entity made when a level is entered, his health and chakra refilled by
// the rules of the globals, his conditions cleared and counted down, his
// light at night. His renderer sets, statistics, gear animations and status
// icons belong to the player's own code and are left empty here.
#include "world/level.h"

#include "core/entity.h"
#include "core/random.h"
#include "core/variable.h"
#include "world/level_globals.h"

#include <array>
#include <string>

namespace {

// Renderer sets by player animations, three gear kinds each.
constexpr int kGearAnimEntries = 10 * 24 * 3;
// The player's own light slot.
constexpr int kPlayerLightSlot = 61;

// The order pairs each part with its "health_<part>" and "health_<part>mult" globals.
constexpr std::array<const char*, 5> kBodyParts = {"head", "torso", "leftarm", "rightarm", "legs"};
constexpr std::array<const char*, 6> kChakraColours = {"red", "orange", "yellow", "green", "blue", "white"};

int Global(CVariableTable& globals, const std::string& name) { return globals.GetVariable(name)->GetInt(); }

} // namespace

// Ten renderer sets by 24 animations by three gear kinds gives 720 entries, each -1.
void CLevel::InitPlayerGearAnimTable() { gearAnimTable_.assign(kGearAnimEntries, -1); }

void CLevel::LoadPlayerRenderers() {
    // The player is made only when absent, so entering again keeps the existing entity.
    if (!FindEntity("player"))
        AddEntity("player", new CEntity(this));
    RecalcPlayerStats();
}

void CLevel::RecalcPlayerStats() {}

void CLevel::RefreshPlayerStateEffects(CEntity& player) {
    RecalcPlayerStats();
    // A speed factor of 0 is taken as unset and becomes 1.
    if (VariableFloat(player, "speedfactor") == 0.0f)
        player.GetVariable("speedfactor")->SetFloat(1.0f);
    if (g_isNight && !g_lightingFlag) {
        // A "player_lightadd" of 0 gives a range of 240 and 0.5 gives 360; the light sits 16 below
        // the player.
        const float range = (VariableFloat(LevelGlobals(), "player_lightadd") + 1.0f) * 240.0f;
        SetLight(kPlayerLightSlot, 0, 0.08f, 0.08f, 0.06f, 0.0f, range, 0.0f, player.GetPositionX(),
                 player.GetPositionY(), player.GetPositionZ() - 16.0f);
        SetLightEnabled(kPlayerLightSlot, true);
    } else {
        SetLightEnabled(kPlayerLightSlot, false);
    }
}

// Ends script control and zeroes the walk and turn inputs, so the player does not keep moving
// after the script.
void CLevel::EndPlayerScriptControl() {
    CEntity* const player = FindEntity("player");
    if (!player)
        return;
    player->GetVariable("script")->SetBool(false);
    player->GetVariable("walk_x")->SetInt(0);
    player->GetVariable("walk_y")->SetInt(0);
    player->GetVariable("rotate_direction")->SetInt(0);
}

void CLevel::HealPlayer(int points) {
    CVariableTable& globals = LevelGlobals();
    const int constitution = Global(globals, "stat_cur_constitution");
    std::array<int, kBodyParts.size()> maximum{};
    for (std::size_t i = 0; i < kBodyParts.size(); ++i)
        maximum[i] = Global(globals, std::string("health_") + kBodyParts[i] + "mult") * constitution / 10;
    const int totalMaximum = Global(globals, "health_totalmult") * constitution / 10;
    CVariable* const total = globals.GetVariable("health_total");

    // Points of 0, or enough to reach the total maximum, fill every part and the total. Example:
    // maximum 100, total 90, points 10 fills everything.
    if (points == 0 || points >= totalMaximum - total->GetInt()) {
        for (std::size_t i = 0; i < kBodyParts.size(); ++i)
            globals.GetVariable(std::string("health_") + kBodyParts[i])->SetInt(maximum[i]);
        total->SetInt(totalMaximum);
        return;
    }
    // The total is raised by the whole amount at once, and the parts then get the points one by
    // one.
    total->AddInt(points);
    // One point at a time, to a part chosen in proportion to what it misses.
    for (int given = 0; given < points; ++given) {
        std::array<int, kBodyParts.size()> missing{};
        int sum = 0;
        for (std::size_t i = 0; i < kBodyParts.size(); ++i) {
            missing[i] = std::max(0, maximum[i] - Global(globals, std::string("health_") + kBodyParts[i]));
            sum += missing[i];
        }
        if (sum <= 0)
            return;
        // With missing {2, 0, 3, 0, 0} the sum is 5. A roll of 3 passes head (leaving 1) and torso
        // (still 1), then lands on leftarm. A part missing nothing is never picked.
        int roll = Random() % sum;
        for (std::size_t i = 0; i < kBodyParts.size(); ++i) {
            if (roll < missing[i]) {
                globals.GetVariable(std::string("health_") + kBodyParts[i])->AddInt(1);
                break;
            }
            roll -= missing[i];
        }
    }
}

void CLevel::RestoreChakraColor(std::string_view colour, int points) {
    CVariableTable& globals = LevelGlobals();
    const std::string name = "chakra_" + std::string(colour);
    // The maximum is the colour's mult times wisdom, divided by 10.
    const int maximum = Global(globals, name + "mult") * Global(globals, "stat_cur_wisdom") / 10;
    CVariable* const energy = globals.GetVariable(name);
    if (points == 0)
        energy->SetInt(maximum);
    else
        energy->SetInt(std::min(energy->GetInt() + points, maximum));
}

void CLevel::RestoreChakra(int points) {
    for (const char* const colour : kChakraColours)
        RestoreChakraColor(colour, points);
}

void CLevel::RestorePlayerMaxima() {
    // A count of 0 fills health and every chakra colour to its maximum.
    HealPlayer(0);
    RestoreChakra(0);
}

void CLevel::ClearPlayerConditions() {
    CVariableTable& globals = LevelGlobals();
    // The charged skill is cleared along with the states.
    for (const char* const name : {"state_focus", "state_avoid", "state_sense", "state_curse", "state_poison",
                                   "state_read", "state_reversal", "is_charged", "charged_skill"})
        globals.GetVariable(name)->Clear();
    RecalcPlayerStats();
}

void CLevel::TickPlayerSkillStates() {
    CVariableTable& globals = LevelGlobals();
    // Each call counts these states down by one and stops at 0; curse and poison are not counted
    // down here.
    for (const char* const name :
         {"state_focus", "state_avoid", "state_sense", "state_read", "state_reversal"}) {
        CVariable* const state = globals.GetVariable(name);
        if (state->GetInt() > 0)
            state->SubInt(1);
    }
}
