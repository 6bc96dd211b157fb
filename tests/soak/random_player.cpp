/*
 * Gives the soak test a random player that turns random choices into engine input. Tick runs the
 * whole flow each tick: it lets go of held input whose time has come, closes an overlay screen
 * when it is due, keeps steering an exit walk, or, one tick in kActEvery, starts a weighted act.
 * Press and the releases list pair each press with a later release, and held_ keeps at most one
 * press per action at a time. Exits reads the level's trigger variables to find the middles of its
 * level-changing triggers, and SteerTowardExit walks toward one of them.
 */
#include "tests/soak/random_player.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "platform/input_device.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "tests/soak/action_keys.h"
#include "world/level/level.h"
#include "world/triggers/trigger_cells.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

// One tick in this many starts an act (about four a second).
constexpr int kActEvery = 8;
// The view of the level on the 1024 x 768 virtual mouse, clear of the bars
// along its edges (the game menu's button is never clicked: its choices end
// the game).
constexpr int kViewLeft = 96, kViewRight = 928, kViewTop = 120, kViewBottom = 620;
// How far the level's trigger cells are searched for exits.
constexpr int kTriggerCells = 16;
// A walk toward an exit looks again at the way every so many ticks.
constexpr int kSteerEvery = 10;

// StartAct's switch handles each of these, and each is drawn through its entry in kActs.
enum class EAct {
    MouseWalk,
    KeyWalk,
    NumberKey,
    SkillKey,
    HotKey,
    FightStance,
    SwitchWeapon,
    Blow,
    Wheel,
    Overlay,
    QuickSave,
    QuickLoad,
    TowardExit,
};

struct SAct {
    EAct act;
    const char* name;
    int weight;
};

// The weights add up to 757, so each act is chosen with a chance of weight / 757; mouse walk, for
// example, has 300 / 757, about 40%.
constexpr SAct kActs[] = {
    {EAct::MouseWalk, "mouse walk", 300},
    {EAct::KeyWalk, "key walk", 120},
    {EAct::NumberKey, "number key", 60},
    {EAct::SkillKey, "skill key", 40},
    {EAct::HotKey, "hot key", 20},
    {EAct::FightStance, "fight stance", 40},
    {EAct::SwitchWeapon, "switch weapon", 10},
    {EAct::Blow, "blow", 120},
    {EAct::Wheel, "wheel", 10},
    {EAct::Overlay, "overlay screen", 25},
    {EAct::QuickSave, "quick save", 4},
    {EAct::QuickLoad, "quick load", 2},
    {EAct::TowardExit, "toward an exit", 6},
};

// StartAct indexes this with Between(0, 3), so it must keep four entries; the same shortcut both
// opens and closes a screen.
constexpr int kOverlays[] = {kActionJournal, kActionMap, kActionSkillChart, kActionInventory};

struct SExit {
    float x = 0.0f, y = 0.0f;
};

// The middles of the level's triggers that change the level.
std::vector<SExit> Exits(CLevel& level) {
    std::vector<SExit> exits;
    for (int row = 0; row < kTriggerCells; ++row) {
        for (int column = 0; column < kTriggerCells; ++column) {
            // A cell without a count variable has no triggers; the null check in the loop
            // condition skips it.
            const CVariable* const count = level.FindVariable(TriggerCountName(row, column));
            for (int index = 0; count && index < count->GetInt(); ++index) {
                const CTriggerRef trigger{row, column, index};
                const CVariable* const type = level.FindVariable(trigger.Name("type"));
                if (!type || std::string_view(type->GetString()) != "changelevel")
                    continue;
                // A missing corner reads as 0.
                const auto field = [&](const char* name) {
                    const CVariable* const value = level.FindVariable(trigger.Name(name));
                    return value ? value->GetFloat() : 0.0f;
                };
                // The middle of the trigger's box, for example x1 100 and x2 140 give x 120.
                exits.push_back({(field("x1") + field("x2")) / 2.0f, (field("y1") + field("y2")) / 2.0f});
            }
        }
    }
    return exits;
}

} // namespace

void CRandomPlayer::Forget() {
    releases_.clear();
    held_.clear();
    openOverlay_ = -1;
    exitWalkUntil_ = 0;
}

void CRandomPlayer::Tick(CEngine& engine, CLevel* level, platform::QueuedInputDevice& device) {
    ++tick_;
    for (auto release = releases_.begin(); release != releases_.end();) {
        // With no level, every release is done at once, whatever its planned tick.
        if (release->tick > tick_ && level) {
            ++release;
            continue;
        }
        PushAction(engine, device, release->action, false);
        // Dropping the action from held_ lets a later Press send a fresh press instead of only
        // extending one.
        held_.erase(std::remove(held_.begin(), held_.end(), release->action), held_.end());
        release = releases_.erase(release);
    }
    if (!level)
        return;
    // Pressing the shortcut again closes the screen, and that tick starts nothing else.
    if (openOverlay_ >= 0 && tick_ >= closeOverlayAt_) {
        Press(engine, device, openOverlay_, 1);
        openOverlay_ = -1;
        return;
    }
    // Resting is checked after the overlay step, so an open screen still closes on time.
    if (resting_)
        return;
    // While touring, the walk window is renewed each time it runs out, so random acts never start.
    if (touring_ && tick_ >= exitWalkUntil_)
        exitWalkUntil_ = tick_ + kSteerEvery;
    if (tick_ < exitWalkUntil_) {
        // The way is looked at every kSteerEvery ticks; the keys pressed at each look last
        // kSteerEvery + 1 ticks, until the next look.
        if (tick_ % kSteerEvery == 0)
            SteerTowardExit(engine, *level, device);
        return;
    }
    // One chance in kActEvery.
    if (Between(1, kActEvery) == 1)
        StartAct(engine, *level, device);
}

void CRandomPlayer::Press(CEngine& engine, platform::QueuedInputDevice& device, int action, int ticks) {
    // Held already: held longer.
    if (std::find(held_.begin(), held_.end(), action) != held_.end()) {
        // A second press is never sent: the release moves to the later of its planned tick and
        // tick_ + ticks.
        for (SRelease& release : releases_)
            if (release.action == action)
                release.tick = std::max(release.tick, tick_ + ticks);
        return;
    }
    PushAction(engine, device, action, true);
    held_.push_back(action);
    // For example, a press at tick 50 for 3 ticks is let go by the Tick that reaches tick 53.
    releases_.push_back({tick_ + ticks, action});
}

void CRandomPlayer::MoveMouseTo(CEngine& engine, platform::QueuedInputDevice& device, int x, int y) {
    // A sensitivity of 5 gives 5 / 8 + 0.375 = 1.0, so a 100-pixel distance is sent as 100; a
    // sensitivity of 1 gives 0.5, and the distance is sent doubled.
    const double factor = engine.GetSettings().GetSensitivity() / 8.0 + 0.375;
    const CEngineInput& input = engine.GetInput();
    device.PushMouse({platform::MouseEvent::Kind::MoveX, static_cast<int>((x - input.GetMouseX()) / factor)});
    device.PushMouse({platform::MouseEvent::Kind::MoveY, static_cast<int>((y - input.GetMouseY()) / factor)});
}

void CRandomPlayer::StartAct(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device) {
    int total = 0;
    for (const SAct& act : kActs)
        total += act.weight;
    // Each weight is taken off pick until pick fits in one. For example, 430 passes mouse walk
    // (leaving 130) and key walk (leaving 10), then lands on number key.
    int pick = Between(1, total);
    const SAct* chosen = &kActs[0];
    for (const SAct& act : kActs) {
        if (pick <= act.weight) {
            chosen = &act;
            break;
        }
        pick -= act.weight;
    }
    // Counted by name for the report.
    ++acts_[chosen->name];

    switch (chosen->act) {
    case EAct::MouseWalk:
        MoveMouseTo(engine, device, Between(kViewLeft, kViewRight), Between(kViewTop, kViewBottom));
        Press(engine, device, kActionPrimaryClick, Between(1, 3));
        break;
    case EAct::KeyWalk:
        // Both keys may be the same; Press then only holds it longer.
        Press(engine, device, kMoveActions[Between(0, 3)], Between(5, 90));
        if (Between(0, 1))
            Press(engine, device, kMoveActions[Between(0, 3)], Between(5, 90));
        break;
    case EAct::NumberKey:
        Press(engine, device, Between(kActionSlot1, kActionSlot10), 1);
        break;
    case EAct::SkillKey:
        MoveMouseTo(engine, device, Between(kViewLeft, kViewRight), Between(kViewTop, kViewBottom));
        Press(engine, device, kActionKeyE, Between(1, 40));
        break;
    case EAct::HotKey:
        Press(engine, device, Between(kActionHotKey1, kActionHotKey3), 1);
        break;
    case EAct::FightStance:
        Press(engine, device, kActionStateChange, 1);
        break;
    case EAct::SwitchWeapon:
        Press(engine, device, kActionStance, 1);
        break;
    case EAct::Blow:
        MoveMouseTo(engine, device, Between(kViewLeft, kViewRight), Between(kViewTop, kViewBottom));
        // Three draws in four give the primary click.
        Press(engine, device, Between(0, 3) ? kActionPrimaryClick : kActionSecondaryClick, Between(2, 30));
        break;
    case EAct::Wheel:
        // A single wheel notch of 120 up or down needs no release.
        device.PushMouse({platform::MouseEvent::Kind::Wheel, Between(0, 1) ? 120 : -120});
        break;
    case EAct::Overlay:
        // Tick presses the same shortcut again 30 to 300 ticks later.
        openOverlay_ = kOverlays[Between(0, 3)];
        closeOverlayAt_ = tick_ + Between(30, 300);
        Press(engine, device, openOverlay_, 1);
        break;
    case EAct::QuickSave:
        Press(engine, device, kActionQuickSave, 1);
        break;
    case EAct::QuickLoad:
        Press(engine, device, kActionQuickLoad, 1);
        break;
    case EAct::TowardExit:
        exitWalkUntil_ = tick_ + Between(300, 900);
        // The choice is drawn once per walk, and SteerTowardExit takes it modulo the number of
        // exits, so the walk keeps heading for the same exit while that list stays the same.
        exitChoice_ = Between(0, 1000);
        SteerTowardExit(engine, level, device);
        break;
    }
}

// The movement keys that lead toward the exit chosen for the walk (the
// nearest on the tour, any other time), held until the next look; a little
// wandering gets him round what stands in the way.
void CRandomPlayer::SteerTowardExit(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device) {
    const CEntity* const player = level.FindPlayer();
    const std::vector<SExit> exits = Exits(level);
    // With no player or no exit, the walk ends at once.
    if (!player || exits.empty()) {
        exitWalkUntil_ = 0;
        return;
    }
    const float px = player->GetPositionX(), py = player->GetPositionY();
    // For example, exitChoice_ 1000 with 3 exits gives index 1.
    SExit exit = exits[static_cast<std::size_t>(exitChoice_) % exits.size()];
    // Touring ignores the choice and heads for the nearest exit.
    if (touring_) {
        for (const SExit& other : exits)
            if (std::hypot(other.x - px, other.y - py) < std::hypot(exit.x - px, exit.y - py))
                exit = other;
    }
    const float dx = exit.x - px, dy = exit.y - py;
    const bool wander = Between(1, 5) == 1;
    // Within 10 units on an axis no key is pressed for it. One look in five wanders instead and
    // presses a single random movement key.
    if (std::fabs(dx) > 10.0f || wander)
        Press(engine, device,
              wander   ? kMoveActions[Between(0, 3)]
              : dx > 0 ? kActionMoveRight
                       : kActionMoveLeft,
              kSteerEvery + 1);
    // A positive dy walks forward, a negative one back.
    if (std::fabs(dy) > 10.0f && !wander)
        Press(engine, device, dy > 0 ? kActionMoveForward : kActionMoveBack, kSteerEvery + 1);
}
