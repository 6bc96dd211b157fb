// Healing points spread over the body parts at random, each going to a part
// drawn with a chance in proportion to what it misses. The player's healing
// and the characters' share it.
#pragma once

#include "player/health_chakra.h"

#include <array>

// Per body part, in the order of kBodyParts.
using BodyPartAmounts = std::array<long long, kBodyParts.size()>;

// What each part receives of the points, given one at a time: each point
// goes to the first part whose running sum of missing points passes a draw
// of 0 to the sum less 1, and the spreading stops when the points run out
// or the parts together miss nothing. A part above its maximum misses a
// negative amount: it takes nothing and shifts the draw of those after it.
// A heal far beyond what any body holds (only saved numbers reach it) gives
// several points a draw, so that a heal never takes more than some 65,000
// draws.
BodyPartAmounts SpreadHealing(BodyPartAmounts missing, int points);
