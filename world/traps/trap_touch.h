// Who touches a trap: an actor (the player or a character) whose world
// bounds overlap the trap's and whose walls, counted in the traps'
// collision group for the test, meet the trap's walls or stand inside
// their outline. The actor's own collision group is back afterwards
// whatever the test found.
#pragma once

#include <string>
#include <vector>

class CEntity;
class CLevel;

// The group trap walls are drawn in: actors meet them only in the test.
inline constexpr int kTrapCollisionGroup = 8;

bool ActorTouchesTrap(CEntity& actor, CEntity& trap);

// The keys of the actors whose bounds overlap the trap's, in the order of
// the actors list: those that may touch it. Kept as keys, because the
// scripts a trap runs may add, remove or replace actors.
std::vector<std::string> ActorsNearTrap(CLevel& level, CEntity& trap);
