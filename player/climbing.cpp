/*
 * Climbing spans many ticks, with ClimbPlayer called on each one until it returns true. While the
 * level's "hide_flag" is false, Prepare stops walking, drops any weapon stance, turns him to the
 * wall and plays the put-away for a shield or bow; its begin step records "climb_pos" and sets
 * "hide_flag". After that ClimbPlayer waits for the climb facing and starts a single move past the
 * goal, guarded by "climb_flag". On reaching the goal it snaps him there and restores his normal
 * look.
 */
#include "player/climbing.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/action_state.h"
#include "player/player_actions.h"
#include "player/player_turns.h"
#include "player/renderer_sets.h"
#include "world/level/level.h"

#include <string>

namespace {

constexpr float kDefaultClimbHeight = 200.0f;
// Facings: toward the wall for putting a shield or bow away, then the climb.
constexpr float kPutAwayFacing = 1.25f * kPi;
constexpr float kClimbFacing = 1.75f * kPi;
// The move goes this far past the goal; the climb ends on reaching it.
constexpr float kClimbOvershoot = 10.0f;
constexpr float kClimbSpeed = 7.0f;
constexpr int kAnimWalk = 4;
constexpr int kAnimStand = 0;
constexpr int kAnimPutAway = 9;
constexpr int kAnimClimbWithGear = 20;

bool CarriesShieldOrBow() {
    const std::string_view secondary = VariableText(LevelGlobals(), "sec_type");
    return KeyBeginsWith(secondary, "shield") || KeyBeginsWith(secondary, "bow");
}

bool FacingOutside(const CEntity& player, float low, float high) {
    const float facing = player.GetRotationX();
    return facing > high || facing < low;
}

// Turned to the wall, shield or bow put away: the climb can begin.
bool Prepare(CLevel& level, CEntity& player, bool up) {
    // Always returns false; the climb itself starts on a later tick, once begin has set
    // "hide_flag".
    CVariableTable& globals = LevelGlobals();
    if (up) {
        // Going up, a walking player is only stopped on this tick and prepared on the next.
        if (player.GetAnimation() == kAnimWalk) {
            player.SetAnimation(kAnimStand);
            return false;
        }
    } else if (IsWeaponStance(VariableText(globals, "state"))) {
        globals.GetVariable("state")->SetString("normal");
        globals.GetVariable("state_detail")->SetString("stance");
        SetRendererSet(level, player, kSetNormal);
        player.SetAnimation(kAnimStand);
        RemoveWeaponGear(level, true);
    } else if (player.GetAnimation() == kAnimWalk) {
        player.SetAnimation(kAnimStand);
    }

    const auto begin = [&] {
        TurnTo(player, kClimbFacing);
        level.GetVariable("climb_pos")->SetFloat(player.GetPositionY());
        level.GetVariable("hide_flag")->SetBool(true);
    };
    if (!CarriesShieldOrBow()) {
        player.SetAnimation(kAnimStand);
        begin();
    } else if (FacingOutside(player, 1.2f * kPi, 1.3f * kPi)) {
        TurnTo(player, kPutAwayFacing);
        if (!up)
            player.SetAnimation(kAnimStand);
    } else if (player.GetAnimation() == kAnimStand) {
        player.SetAnimation(kAnimPutAway);
    } else if (player.GetAnimation() == kAnimPutAway &&
               player.GetFrame() == player.GetAnimationFrameCount(kAnimPutAway) - 1) {
        // The climb starts only once the put-away animation has reached its last frame.
        player.SetAnimation(kAnimClimbWithGear);
        begin();
    }
    return false;
}

} // namespace

bool ClimbPlayer(CLevel& level, CEntity& player, bool up) {
    CVariableTable& globals = LevelGlobals();
    // Every tick in astral state asks to leave it, without waiting for the result.
    if (VariableText(globals, "state") == "astral")
        SetPlayerAction(level, kPlayerLeaveAstral);
    if (!level.GetVariable("hide_flag")->IsTrue())
        return Prepare(level, player, up);

    float height = VariableFloat(player, "climb_target");
    // A climb_target of 0 means the default height of 200.
    if (height == 0.0f)
        height = kDefaultClimbHeight;
    // Waits until TurnTo has brought him within 1.7π to 1.8π, around kClimbFacing.
    if (FacingOutside(player, 1.7f * kPi, 1.8f * kPi))
        return false;
    const float start = level.GetVariable("climb_pos")->GetFloat();
    // Example: start 500 and height 200 give goal 700 and move target 710 going up; going down,
    // goal 300 and target 290.
    const float goal = up ? start + height : start - height;
    const float y = player.GetPositionY();
    CVariable* const moving = level.GetVariable("climb_flag");

    if (up ? y >= goal : y <= goal) {
        player.SetRenderer(PlayerArmorFile("normal.rs"));
        player.SetAnimation(0);
        // He is snapped exactly onto the goal, since the move aimed past it.
        player.SetPosition(player.GetPositionX(), goal, up ? -1.0f : 0.0f);
        player.EnableWalls();
        globals.GetVariable("renderer_index")->SetInt(kSetNormal);
        level.GetVariable("hide_flag")->SetBool(false);
        moving->SetBool(false);
        return true;
    }
    // "climb_flag" makes the move start once rather than on every tick.
    if (!moving->IsTrue()) {
        player.SetRenderer(PlayerArmorFile("climb.rs"));
        player.SetAnimation(up ? 0 : 1);
        player.DisableWalls();
        player.MoveTo(player.GetPositionX(), up ? goal + kClimbOvershoot : goal - kClimbOvershoot, -1.0f,
                      kClimbSpeed, 1.0f);
        globals.GetVariable("renderer_index")->SetInt(kSetClimb);
        moving->SetBool(true);
    }
    return false;
}
