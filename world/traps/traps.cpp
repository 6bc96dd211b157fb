// Traps of the level ("trap" keys: blades, pits, plates) in the level's
// tick. A trap is configured by its variables alone: it patrols its
// waypoints "move_to1", "move_to2", ... and acts by its "behavior":
//   consistent  runs its script every tick for every actor touching it;
//   multiuse    runs it once when touched, again only after all have left;
//   singleuse   runs it for its first victim, then is "used" for good;
//   sporadic... acts during the first "sporadic_on" ticks of every cycle of
//               "sporadic_on" + "sporadic_off" ticks, for every touching
//               actor ("...consistent") or once per actor and cycle
//               ("...use", remembered in "trapped_<actor>").
// A script that sets the trap's "flag" makes it act without a victim.
// Its script (usually calling StartTrap, projectiles.cpp) may remove or
// replace the trap or the actors: both are found again by key after it.
#include "core/entities/entity.h"
#include "core/maths/int_arithmetic.h"
#include "core/variables/variable.h"
#include "world/level/level.h"
#include "world/objects/object_display.h"
#include "world/traps/trap_touch.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// An animation variable holding this plays nothing.
constexpr int kNoAnimation = -1;
constexpr std::string_view kTrappedPrefix = "trapped_";

enum class ETrapBehaviour { kNone, kConsistent, kMultiuse, kSingleuse, kSporadic };

ETrapBehaviour BehaviourOf(std::string_view text) {
    if (text == "consistent")
        return ETrapBehaviour::kConsistent;
    if (text == "multiuse")
        return ETrapBehaviour::kMultiuse;
    if (text == "singleuse")
        return ETrapBehaviour::kSingleuse;
    if (text.find("sporadic") != std::string_view::npos)
        return ETrapBehaviour::kSporadic;
    return ETrapBehaviour::kNone;
}

void MoveTowardWaypoint(CLevel& level, CEntity& trap, int index) {
    const std::string_view name = VariableText(trap, JoinNameIndex("move_to", index));
    CEntity* const waypoint = name.empty() ? nullptr : level.FindEntity(name);
    if (!waypoint)
        return;
    const float speed = VariableFloat(trap, "move_speed");
    trap.MoveTo(waypoint->GetPositionX(), waypoint->GetPositionY(), waypoint->GetPositionZ(), speed, speed);
}

bool StandsOnTarget(const CEntity& trap) {
    return trap.GetPositionX() == trap.GetTargetX() && trap.GetPositionY() == trap.GetTargetY() &&
           trap.GetPositionZ() == trap.GetTargetZ();
}

void MoveTrap(CLevel& level, CEntity& trap) {
    if (CVariable* const flag = trap.FindVariable("move_flag"); flag && flag->GetInt() > 0) {
        const int index = flag->GetInt();
        if (level.FindEntity(VariableText(trap, JoinNameIndex("move_to", index)))) {
            MoveTowardWaypoint(level, trap, index);
            trap.GetVariable("move_index")->SetInt(index);
        }
        flag->SetInt(0);
    }
    const int rest = VariableInt(trap, "move_iscontinuous");
    if (rest <= 0 || !StandsOnTarget(trap))
        return;
    CVariable* const timer = trap.GetVariable("move_timer");
    timer->AddInt(1);
    if (timer->GetInt() <= rest)
        return;
    CVariable* const index = trap.GetVariable("move_index");
    index->AddInt(1);
    if (VariableText(trap, JoinNameIndex("move_to", index->GetInt())).empty())
        index->SetInt(1);
    MoveTowardWaypoint(level, trap, index->GetInt());
    timer->SetInt(0);
}

// One trap's tick after its moves; the trap is known by its key.
class CTrapTick {
public:
    CTrapTick(CLevel& level, CEntity& trap, std::string key)
        : level_(level), trap_(&trap), key_(std::move(key)) {}

    void ActOnFlag();
    void ActOnTouch();

private:
    bool Using() const { return VariableIsTrue(*trap_, "using"); }
    void SetUsing(bool on) { trap_->GetVariable("using")->SetBool(on); }
    void Play(const char* animation) {
        const int number = VariableInt(*trap_, animation);
        if (number != kNoAnimation)
            trap_->SetAnimation(number);
    }
    // Runs the trap's script; false when the trap is gone afterwards.
    bool RunScript(bool showText) {
        level_.RunObjectScript(*trap_, showText);
        trap_ = level_.FindEntity(key_);
        return trap_ != nullptr;
    }
    bool RunForVictim(const std::string& victim) {
        trap_->GetVariable("victim")->SetString(victim);
        return RunScript(true);
    }
    // The actor of that key, when it is still there and touches the trap.
    bool Touches(const std::string& actor) {
        CEntity* const entity = level_.GetActors().FindAs<CEntity>(actor);
        return entity && ActorTouchesTrap(*entity, *trap_);
    }

    bool ActConsistently(); // without a victim
    void ActOnceWhileUnused();
    void TouchConsistent();
    void TouchSingleuse();
    void TouchMultiuse();
    void TouchSporadic(std::string_view behaviour);
    // A sporadic "use" trap: marks the actor hit in this cycle; false when
    // it was already, or when the mark cannot be kept.
    bool MarkTrapped(const std::string& actor, int cycle);
    void ForgetTrapped();

    CLevel& level_;
    CEntity* trap_;
    std::string key_;
};

bool CTrapTick::ActConsistently() {
    if (!Using())
        Play("animate");
    SetUsing(true);
    return RunScript(false);
}

void CTrapTick::ActOnceWhileUnused() {
    if (Using())
        return;
    Play("animate");
    SetUsing(true);
    RunScript(false);
}

void CTrapTick::ActOnFlag() {
    if (VariableInt(*trap_, "display_delay") == 0)
        trap_->GetVariable("display_delay")->SetInt(kDisplayTicks);
    const std::string behaviour(VariableText(*trap_, "behavior"));
    switch (BehaviourOf(behaviour)) {
    case ETrapBehaviour::kConsistent:
        ActConsistently();
        break;
    case ETrapBehaviour::kMultiuse:
        ActOnceWhileUnused();
        break;
    case ETrapBehaviour::kSingleuse:
        if (ActConsistently())
            trap_->GetVariable("behavior")->SetString("used");
        break;
    case ETrapBehaviour::kSporadic:
        if (behaviour.ends_with("consistent"))
            ActConsistently();
        else if (behaviour.ends_with("use"))
            ActOnceWhileUnused();
        break;
    case ETrapBehaviour::kNone:
        break;
    }
}

void CTrapTick::ActOnTouch() {
    const std::string behaviour(VariableText(*trap_, "behavior"));
    switch (BehaviourOf(behaviour)) {
    case ETrapBehaviour::kConsistent:
        TouchConsistent();
        break;
    case ETrapBehaviour::kSingleuse:
        TouchSingleuse();
        break;
    case ETrapBehaviour::kMultiuse:
        TouchMultiuse();
        break;
    case ETrapBehaviour::kSporadic:
        TouchSporadic(behaviour);
        break;
    case ETrapBehaviour::kNone:
        break;
    }
}

void CTrapTick::TouchConsistent() {
    bool touched = false;
    for (const std::string& actor : ActorsNearTrap(level_, *trap_)) {
        if (!Touches(actor))
            continue;
        touched = true;
        if (!RunForVictim(actor))
            return;
        if (!Using())
            Play("animate");
        SetUsing(true);
    }
    if (!touched && Using() && VariableInt(*trap_, "animate_out") != kNoAnimation) {
        Play("animate_out");
        SetUsing(false);
    }
}

void CTrapTick::TouchSingleuse() {
    for (const std::string& actor : ActorsNearTrap(level_, *trap_)) {
        if (!Touches(actor))
            continue;
        if (!RunForVictim(actor))
            return;
        trap_->GetVariable("behavior")->SetString("used");
        Play("animate");
        return;
    }
}

void CTrapTick::TouchMultiuse() {
    for (const std::string& actor : ActorsNearTrap(level_, *trap_)) {
        if (!Touches(actor))
            continue;
        if (Using())
            return;
        if (!RunForVictim(actor))
            return;
        SetUsing(true);
        Play("animate");
        return;
    }
    if (Using()) {
        SetUsing(false);
        Play("animate_out");
    }
}

void CTrapTick::TouchSporadic(std::string_view behaviour) {
    // The phases' lengths and the timer are saved numbers: the cycle is
    // worked out in 64 bits.
    const long long on = VariableInt(*trap_, "sporadic_on");
    const long long period = on + VariableInt(*trap_, "sporadic_off");
    if (period <= 0)
        return;
    const bool consistent = behaviour.ends_with("consistent");
    const bool oncePerCycle = !consistent && behaviour.ends_with("use");
    const long long time = VariableInt(*trap_, "sporadic_timer");
    const long long phase = time % period;
    const int cycle = SumToInt(time / period, 1);
    if (phase < on) {
        if (phase == 0) {
            Play("animate");
            // The marks of the last cycle have done their work.
            ForgetTrapped();
        }
        for (const std::string& actor : ActorsNearTrap(level_, *trap_)) {
            if (!Touches(actor))
                continue;
            if (!consistent && !(oncePerCycle && MarkTrapped(actor, cycle)))
                continue;
            if (!RunForVictim(actor))
                return;
        }
    } else if (phase == on) {
        Play("animate_out");
    }
    trap_->GetVariable("sporadic_timer")->AddInt(1);
}

bool CTrapTick::MarkTrapped(const std::string& actor, int cycle) {
    const std::string name = std::string(kTrappedPrefix) + actor;
    CVariable* mark = trap_->FindVariable(name);
    if (!mark) {
        // A name the table would cut could stand for another actor, and a
        // table with no room takes no more: the actor is spared rather than
        // hit every tick.
        if (name.size() > CList::kMaxNameLength)
            return false;
        mark = trap_->TryGetVariable(name);
        if (!mark)
            return false;
    }
    if (mark->GetInt() >= cycle)
        return false;
    mark->SetInt(cycle);
    return true;
}

void CTrapTick::ForgetTrapped() {
    std::vector<std::string> marks;
    for (int i = 0; i < trap_->GetVariableCount(); ++i) {
        const std::string_view name = trap_->GetVariableName(i);
        if (name.starts_with(kTrappedPrefix))
            marks.emplace_back(name);
    }
    for (const std::string& name : marks)
        trap_->RemoveVariable(name);
}

} // namespace

void CLevel::UpdateTrapObject(CEntity& trap) {
    if (VariableIsTrue(trap, "move"))
        MoveTrap(*this, trap);
    std::string key = FindEntityKey(trap);
    if (key.empty())
        return;
    CTrapTick tick(*this, trap, std::move(key));
    if (VariableIsTrue(trap, "flag"))
        tick.ActOnFlag();
    else
        tick.ActOnTouch();
}
