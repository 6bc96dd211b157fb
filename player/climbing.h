// Climbing up or down a ledge under script control: the player turns to
// the wall, puts a shield or bow away, climbs on the climbing renderer with
// his walls off, and stands on the normal renderer at the top or the foot.
// Asked for every tick until it reports done; the level keeps the steps in
// "hide_flag" (past the preparation), "climb_flag" (moving) and
// "climb_pos" (where the climb began); the player's "climb_target" is the
// height to climb (200 when unset).
#pragma once

class CEntity;
class CLevel;

// True on the tick the climb ends.
bool ClimbPlayer(CLevel& level, CEntity& player, bool up);
