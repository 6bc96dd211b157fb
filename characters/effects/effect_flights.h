// The moving effects' steps of the effect update: following an entity
// (with the charge auras' pulses), an arrow's flight and what it hits, and
// a targeting spark's curve flight around its target.
#pragma once

#include <string>

class CEntity;
class CLevel;

// Places the effect where the target stands after this tick's motion
// step; the predicted point is returned through x and y.
void FollowTarget(CEntity& effect, CEntity& target, float& x, float& y);
// The aura behaviours after the follow step; t is the effect's next timer
// (set to 0 when the source's charge is over).
void StepAura(CLevel& level, CEntity& effect, CEntity& target, const std::string& effex, float x, float y,
              int& t);
// One tick of an arrow's flight. True when it stopped against something
// and was removed.
bool FlyArrow(CLevel& level, CEntity& arrow, const std::string& key);
// One tick of a "bezier" spark; t is its next timer (ghosts on even ones).
void FlyCurve(CLevel& level, CEntity& effect, int t);
