// The freeze and who holds it (level.h, level_freeze.h): the game's own
// casts hold the level still as they ask; scripts' casts and writes of
// "wait" hold it too, and each tick they hold it still owes four of the
// level running. While something is owed, a script may hold the level still
// longer only while it stands still for scripts already (and not past a
// second longest freeze); a cast asked for otherwise waits until the level
// has run off the debt, and is made then.
#include "world/level/level_freeze.h"

#include "core/entities/entity.h"
#include "core/maths/int_arithmetic.h"
#include "core/services.h"
#include "core/variables/hot_name.h"
#include "core/variables/variable.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <string>

bool CLevel::MayScriptsHoldStill() const {
    if (freeze_.owed <= 0)
        return true;
    // Standing still for scripts now: they may hold it longer while they
    // owe less than one longest freeze's ticks.
    return freeze_.known > freeze_.own && freeze_.owed < kScriptCastRest * kLongestCastFreeze;
}

void CLevel::TakeScriptsFreeze() {
    CVariable* const wait = FindVariable("wait"_hot);
    if (!wait) {
        freeze_.known = freeze_.own = 0;
        return;
    }
    if (wait->GetInt() > kLongestCastFreeze)
        wait->SetInt(kLongestCastFreeze);
    const int written = wait->GetInt();
    if (written == freeze_.known)
        return;
    if (written > 0 && written > freeze_.known && !MayScriptsHoldStill()) {
        wait->SetInt(freeze_.known);
        if (!freeze_.waitRefusalLogged) {
            freeze_.waitRefusalLogged = true;
            LogPrintf("Not held still for a script soon after scripts held the level still: wait %d "
                      "(and any more on this level)\n",
                      written);
        }
        return;
    }
    freeze_.known = written;
    freeze_.own = std::clamp(freeze_.own, 0, std::max(written, 0));
}

void CLevel::HoldStill(int ticks) {
    TakeScriptsFreeze();
    GetVariable("wait"_hot)->SetInt(ticks);
    freeze_.known = ticks;
    freeze_.own =
        freeze_.castsForScripts > 0 ? std::clamp(freeze_.own, 0, std::max(ticks, 0)) : std::max(ticks, 0);
}

// The tick looked at what scripts wrote right before (Update).
int CLevel::CountDownFreeze() {
    CVariable* const wait = GetVariable("wait"_hot);
    if (wait->GetInt() > 0) {
        if (freeze_.own > 0)
            --freeze_.own;
        else
            freeze_.owed = std::min(SumToInt(freeze_.owed, kScriptCastRest), kMostOwed);
    }
    const int left = DifferenceToInt(wait->GetInt(), 1);
    wait->SetInt(left);
    freeze_.known = left;
    freeze_.own = std::min(freeze_.own, std::max(left, 0));
    return left;
}

void CLevel::RunOffScriptsFreeze() {
    if (freeze_.owed > 0)
        --freeze_.owed;
    if (freeze_.owed > 0 || freeze_.waiting.empty())
        return;
    // All at once, as the casts of one run are.
    const std::vector<SScriptCast> waiting = std::move(freeze_.waiting);
    freeze_.waiting.clear();
    for (const SScriptCast& cast : waiting)
        if (!MakeCastForScript(cast))
            LogPrintf("Not cast for a script: %s by %s, who is no longer on the level\n", cast.skill.c_str(),
                      cast.caster.c_str());
}

void CLevel::CastForScript(const SScriptCast& cast) {
    TakeScriptsFreeze();
    if (MayScriptsHoldStill()) {
        MakeCastForScript(cast);
        return;
    }
    // The same caster's same skill asked for again is a script repeating
    // itself: it waits once.
    const bool repeated =
        std::any_of(freeze_.waiting.begin(), freeze_.waiting.end(), [&](const SScriptCast& waiting) {
            return waiting.caster == cast.caster && waiting.skill == cast.skill;
        });
    if (!repeated && static_cast<int>(freeze_.waiting.size()) < kMostWaitingCasts &&
        IsStorableScriptCast(cast)) {
        freeze_.waiting.push_back(cast);
        LogPrintf("Cast for a script once the level has run %d ticks more: %s by %s\n", freeze_.owed,
                  cast.skill.c_str(), cast.caster.c_str());
        return;
    }
    if (!freeze_.castRefusalLogged) {
        freeze_.castRefusalLogged = true;
        LogPrintf("Not cast for a script soon after scripts held the level still: %s by %s "
                  "(and any more on this level)\n",
                  cast.skill.c_str(), cast.caster.c_str());
    }
}

bool CLevel::MakeCastForScript(const SScriptCast& cast) {
    CEntity* const caster = FindEntity(cast.caster);
    CEntity* const target = cast.kind == SScriptCast::EKind::Target ? FindEntity(cast.target) : nullptr;
    if (!caster || (cast.kind == SScriptCast::EKind::Target && !target))
        return false;
    // Whatever the cast holds still is the script's.
    const CLevelServices& services = LevelServices();
    ++freeze_.castsForScripts;
    switch (cast.kind) {
    case SScriptCast::EKind::Self:
        services.StartSelfSkill(*this, *caster, cast.skill, cast.level);
        break;
    case SScriptCast::EKind::Target:
        services.StartTargetSkill(*this, *caster, *target, cast.skill, cast.level);
        break;
    case SScriptCast::EKind::Ground:
        services.StartMoveSkill(*this, *caster, cast.skill, cast.level, cast.x, cast.y);
        break;
    case SScriptCast::EKind::Fighting:
        services.ChargeFightSkill(*this, *caster, cast.skill, cast.level);
        break;
    }
    --freeze_.castsForScripts;
    return true;
}
