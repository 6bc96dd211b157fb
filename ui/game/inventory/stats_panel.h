// The stats panel: the left half of the inventory screen and of the skill
// chart. It shows the four attributes with a raise button each while
// points are in the pool ("stat_allocatable"), the body figure with its
// five life parts pulsing in the colour of their condition, and the
// read-outs of attack, defence, damage, life and energy. Raising
// constitution or wisdom also gives back the gained share of life or energy.
//
// It is not a process of its own: each host screen builds the panel's
// entities in its own process and runs the steps below from its Load,
// Update and Draw. When the player switches straight between the two
// screens with the menu-buttons bar, the panel neither slides out nor in:
// the leaving screen leaves it in place and the arriving one builds its
// copy in place.
#pragma once

#include <array>
#include <string_view>

class CProcess;
class CVariableTable;

// The pulse of the life parts, kept per screen class for the whole run.
struct CStatsPulse {
    int tick = 0;
    float colour[3] = {0.0f, 0.0f, 0.0f};
    float alpha = -0.24f;
};

// The attributes in panel order with the resting height of their button.
struct CStatRow {
    std::string_view attribute;
    float y;
};
inline constexpr std::array<CStatRow, 4> kStatRows = {
    {{"strength", -188.0f}, {"agility", -270.0f}, {"constitution", -345.0f}, {"wisdom", -424.0f}}};

// The bar button of each host screen: the other screen's button tells
// whether the panel slides.
inline constexpr std::string_view kInventoryBarButton = "inventoryhighlight";
inline constexpr std::string_view kSkillChartBarButton = "skillcharthighlight";

// Load: the panel's entities, sliding in from the left unless the bar's
// previous button was otherButton (the player came from that screen).
void BuildStatsPanel(CProcess& screen, std::string_view otherButton);
// Each tick while the host leaves: the panel slides out unless the bar's
// button is otherButton (the player goes to that screen).
void LeaveStatsPanel(CProcess& screen, std::string_view otherButton);
// On a tick with an activated element: the raise of the attribute whose
// highlight it is (other names do nothing); true when one was raised.
bool RaiseStat(std::string_view element);
// On every tick with an activated element, after RaiseStat: with the pool
// empty the raise buttons fade out and stop reacting.
void CheckStatPool(CProcess& screen);
// Every tick of the host's Update, open or leaving, after its own work.
void PulseLifeParts(CProcess& screen, CStatsPulse& pulse);

// Draw: the read-outs, printed only while the panel rests (its plate at x
// 0). examineHides: attack, defence and the attribute, attack and defence
// labels wait while the examine panel shows.
void PrintStatsReadouts(CProcess& screen, bool examineHides);
// Draw: the body and life parts (under the host's middle layer), then the
// buttons and the plate (over it).
void DrawStatsBody(CProcess& screen);
void DrawStatsButtons(CProcess& screen);

// The energy maximum the read-out shows: the sum over the colours of
// wisdom / 10 (held as a float) times the colour's multiplier, each
// truncated. It can differ from the sum of the colours' own maxima.
int GetShownEnergyMaximum(CVariableTable& globals);
