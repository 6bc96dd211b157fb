// What the skill chart's files share: the colour table, the globals the
// chart reads and writes, and the steps of its tick that live with their
// subject (the colour column, the skill blocks, the upgrade).
#pragma once

#include <array>
#include <string>
#include <string_view>

class CProcess;
class CVariable;

// One chakra colour of the chart: its word, the height of its three
// elements, the tint of its button and highlight, the highlight's element
// flags, and the colour of its skill blocks' names and lights.
struct CChartColour {
    const char* word;
    float y;
    std::array<float, 3> tint;
    int flags;
    std::array<float, 3> text;
};

// The seven colours in their fixed order; brown is first.
extern const std::array<CChartColour, 7> kChartColours;
inline constexpr const char* kBrown = "brown";

inline constexpr int kSkillsPerColour = 4;
inline constexpr int kTopSkillLevel = 4;
// The height of one skill block; block n stands at y -180·n.
inline constexpr float kBlockHeight = 180.0f;
// The right-hand parts come in from, and leave to, x 512.
inline constexpr float kSlideX = 512.0f;
inline constexpr float kSlideSpeed = 50.0f;

// A variable of the globals table.
CVariable& ChartGlobal(const std::string& name);
// The same with the decimal index appended.
CVariable& ChartGlobal(const std::string& name, int index);

// Brown always; any other colour while its multiplier is above 0.
bool IsColourPresent(const CChartColour& colour);
// The colour of the word, or null for a word that names none.
const CChartColour* FindChartColour(std::string_view word);
// The chosen colour ("ui_chakra"), brought back to brown when it names no
// colour the player has.
const CChartColour& SettleChosenColour();

// "chakra" + word + part ("base", "button", "highlight").
std::string ColourElement(const CChartColour& colour, std::string_view part);
// "upgrade" + n + part ("base", "button", "highlight").
std::string UpgradeElement(int n, std::string_view part);

// ---- The colour column (skill_chart_colours.cpp) ----
// Load: the base, button and highlight of each present colour.
void BuildColourColumn(CProcess& screen);
// Idle: the colour's name over a hovered colour highlight.
void ShowColourTooltip(CProcess& screen, const std::string& element);
// Idle: a colour highlight activated makes its colour the chosen one.
void ChooseColour(const std::string& element);
// Idle: the blink steps, then each colour's pool count is printed on its
// highlight, which blinks while points wait; element is the one the
// navigation reported this tick.
void ShowPoolCounts(CProcess& screen, const std::string& element, unsigned ticks);
// Leaving: the colours fade out.
void FadeColourColumn(CProcess& screen);

// ---- The skill blocks (skill_chart_blocks.cpp) ----
// Load: the blocks, light rows, next-level light and upgrade column.
void BuildSkillBlocks(CProcess& screen);
// Leaving: the right-hand parts slide back out.
void SlideSkillBlocksOut(CProcess& screen);
// Every tick: the blocks' texts and preview (once they stand in place),
// the light rows, the chosen button and which upgrades can be pressed.
void ShowSkillBlocks(CProcess& screen, const CChartColour& chosen);
// Idle: an upgrade highlight activated spends a point of the chosen
// colour's pool on its skill.
void UpgradeSkill(CProcess& screen, const std::string& element);
