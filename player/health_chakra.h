// The player's health by body part and his chakra by colour, all kept in
// the globals table: "health_<part>" beside "health_total", "chakra_<c>"
// for each colour. Their maxima are the multipliers of the globals scaled
// by a statistic: "health_<part>mult" and "health_totalmult" by the
// constitution, "chakra_<c>mult" by the wisdom, each times the statistic
// over ten. The tables and the maxima here are the one place the game and
// the interface read them from.
#pragma once

#include <array>
#include <string_view>

class CEntity;
class CLevel;
class CVariableTable;

// The body parts, in the order every table by part follows.
inline constexpr std::array<std::string_view, 5> kBodyParts = {"head", "torso", "leftarm", "rightarm",
                                                               "legs"};
// The chakra colours that hold energy, in order (brown, before them, holds none).
inline constexpr std::array<std::string_view, 6> kChakraColours = {"red",   "orange", "yellow",
                                                                   "green", "blue",   "white"};

// "health_totalmult" x "stat_cur_constitution" / 10.
int PlayerHealthMaximum(CVariableTable& globals);
// "health_<part>mult" x "stat_cur_constitution" / 10.
int PlayerPartMaximum(CVariableTable& globals, std::string_view part);
// "chakra_<colour>mult" x "stat_cur_wisdom" / 10.
int PlayerChakraMaximum(CVariableTable& globals, std::string_view colour);

// Health given back: 0 points (or enough to fill him) sets every part and
// the total to its maximum; otherwise the total rises by the points and
// each point goes to a part drawn in proportion to what it misses.
void HealPlayer(CLevel& level, int points);
// Every colour's energy raised by the points, up to its maximum; 0 points
// fills each one.
void RestoreChakra(CLevel& level, int points);
void RestoreChakraColor(CLevel& level, std::string_view colour, int points);
// Health and chakra at their maxima.
void RestorePlayerMaxima(CLevel& level);
// The states of a body part ("health_<part>state"): above half its maximum
// it is sound, above nothing wounded, else disabled.
enum BodyPartStateValue : int { kPartDisabled = 1, kPartWounded = 2, kPartSound = 3 };
// The state of a part with that health and (unrounded) maximum.
int BodyPartState(float health, float maximum);
// Once a tick: each body part's state from its health.
void UpdateBodyPartStates(CLevel& level, CEntity& player);
