// The peaceful behaviours of a character, one per "behavior" word (the
// frame update's dispatch table picks them): standing about with idle
// animations, turning now and then, walking a circuit of points, following
// an entity, wandering, fleeing from enemies and the firefly's flight.
// Phases change by countdowns and a 3-in-200 chance a tick once a countdown
// has run out; countdowns run on below 0 until a change resets them.
#pragma once

class CEntity;
class CLevel;

void NpcIdle(CLevel& level, CEntity& npc);
void NpcIdleBack(CLevel& level, CEntity& npc);
void NpcRotate(CLevel& level, CEntity& npc);
void NpcRotateOnStill(CLevel& level, CEntity& npc);
void NpcWalker(CLevel& level, CEntity& npc);
void NpcFollow(CLevel& level, CEntity& npc);
void NpcRandomWalk(CLevel& level, CEntity& npc);
void NpcRun(CLevel& level, CEntity& npc);
void NpcFirefly(CLevel& level, CEntity& npc);
