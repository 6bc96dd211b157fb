// The cursor in the level: its point on the ground, the item it carries,
// and the mode it shows over what lies under it (the tick stores that
// entity's key in the level's "cursorentity"): what a click would do while
// walking or fighting, and, while a skill is charged, whether the thing
// under it is a target the skill takes.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "runtime/screens/cursor_process.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "world/level/level_globals.h"
#include "world/level/level_processes.h"

#include <string>

namespace {

// Cursor modes, as the cursor process draws them.
enum ECursorMode {
    kModePlain = 0,
    kModeTake = 1,
    kModeUseHeld = 2,
    kModeAttack = 3,
    kModeTalk = 4,
    kModeExamine = 5,
    kModeValidTarget = 6,
    kModeNoAction = 7,
    kModeInvalidTarget = 8,
    kModeChargedAttack = 9,
};

// The globals "cursor_mode": what a click is meant to do.
constexpr int kIntentAct = 0;
constexpr int kIntentExamine = 1;

// A new charge waits this many ticks before its target is judged.
constexpr int kChargeDelayTicks = 4;
// Ticks spent charging with the cursor on the ground (0: not charging).
int g_chargeTicks = 0;

// The mode for the act and examine intents; other intents keep the mode.
int ByIntent(int intent, int act, int examine, int current) {
    if (intent == kIntentAct)
        return act;
    if (intent == kIntentExamine)
        return examine;
    return current;
}

bool IsGoneOrGoing(std::string_view state) { return state == "dead" || state == "dying"; }

} // namespace

bool CLevel::RefreshCursorGroundPoint() {
    g_cursorOnGround = CCursorProcess::GetGroundPoint(*this, g_mouseWorldX, g_mouseWorldY);
    return g_cursorOnGround;
}

void CLevel::UpdateCursorItem() {
    CCursorProcess* const cursor = FindCursorProcess();
    RefreshCursorGroundPoint();
    if (!cursor)
        return;
    // The carried item's picture is the cursor.
    if (VariableInt(LevelGlobals(), "cursor_count") > 0) {
        cursor->HideCursor();
        return;
    }
    cursor->ShowCursor();
    if (g_cursorOnGround)
        cursor->SetCursorMode(kModePlain);
}

void CLevel::UpdateCursorTarget() {
    CCursorProcess* const cursor = FindCursorProcess();
    if (!cursor)
        return;
    CVariableTable& globals = LevelGlobals();
    if (FindEntity("cutscene")) {
        cursor->ShowCursor();
        cursor->SetCursorMode(kModePlain);
        return;
    }
    const std::string chosen(VariableText(*this, "cursorentity"));
    CEntity* const under = chosen.empty() ? nullptr : FindEntity(chosen);

    if (VariableIsTrue(globals, "is_charging") && g_cursorOnGround) {
        cursor->ShowCursor();
        if (++g_chargeTicks <= kChargeDelayTicks)
            return;
        const std::string colour(VariableText(globals, "chakraselected_color"));
        const int index = VariableInt(globals, "chakraselected_index");
        const std::string type(VariableText(globals, JoinNameIndex("skill_type_" + colour, index)));
        const std::string skill(VariableText(globals, JoinNameIndex("skill_" + colour, index) + "_name"));
        const auto groundTarget = [&] {
            CEntity* const player = FindPlayer();
            const bool free = !under && player && !player->TestMoveTo(g_mouseWorldX, g_mouseWorldY, true);
            return free ? kModeValidTarget : kModeInvalidTarget;
        };
        if (type == "targetted") {
            if (under && KeyBeginsWith(chosen, "npc") && !IsGoneOrGoing(VariableText(*under, "state")))
                cursor->SetCursorMode(kModeValidTarget);
            else if (under && chosen == kPlayerKey && skill == "HEAL")
                cursor->SetCursorMode(kModeValidTarget);
            else
                cursor->SetCursorMode(kModeInvalidTarget);
        } else if (type == "target_ground" || (type == "target_both" && !under)) {
            cursor->SetCursorMode(groundTarget());
        } else if (type == "target_both") {
            const bool hostile = KeyBeginsWith(chosen, "npc") && VariableText(*under, "side") == "hostile";
            cursor->SetCursorMode(hostile ? kModeValidTarget : kModeInvalidTarget);
        }
        return;
    }

    g_chargeTicks = 0;
    if (VariableInt(globals, "cursor_count") != 0) {
        cursor->HideCursor();
        return;
    }
    cursor->ShowCursor();

    if (IsFightingOrAiming(VariableText(globals, "state"))) {
        bool attack = false;
        if (!under) {
            cursor->SetCursorMode(kModePlain);
            return;
        }
        if (KeyBeginsWith(chosen, "npc"))
            attack = VariableText(*under, "side") == "hostile" ||
                     VariableText(*under, "original_side") == "hostile";
        else if (KeyBeginsWith(chosen, "obj"))
            attack = VariableIsTrue(*under, "is_attackable");
        if (!attack)
            cursor->SetCursorMode(kModeNoAction);
        else
            cursor->SetCursorMode(VariableIsTrue(globals, "is_charged") ? kModeChargedAttack : kModeAttack);
        return;
    }

    if (!under || chosen == kPlayerKey) {
        cursor->SetCursorMode(kModePlain);
        return;
    }
    const int intent = VariableInt(globals, "cursor_mode");
    const int current = cursor->GetCursorMode();
    if (KeyBeginsWith(chosen, "npc")) {
        int act = kModeTalk;
        if (VariableText(*under, "state") == "dead")
            act = kModeTake;
        else if (VariableText(*under, "side") == "hostile")
            act = kModeNoAction;
        cursor->SetCursorMode(ByIntent(intent, act, kModeExamine, current));
    } else if (KeyBeginsWith(chosen, "obj")) {
        const bool usable = VariableIsTrue(*under, "is_interactive") || VariableIsTrue(*under, "is_chest");
        if (intent == kIntentAct && usable) {
            const bool held = g_engine && g_engine->GetInput().IsHeld(kActionPrimaryClick);
            cursor->SetCursorMode(held ? kModeUseHeld : kModeTake);
        } else {
            const bool examinable = !VariableText(*under, "examine_text").empty() ||
                                    !VariableText(*under, "examine_cutscene").empty();
            cursor->SetCursorMode(intent == kIntentExamine && examinable ? kModeExamine : kModePlain);
        }
    } else if (KeyBeginsWith(chosen, "item")) {
        cursor->SetCursorMode(ByIntent(intent, kModeTake, kModeExamine, current));
    } else {
        cursor->SetCursorMode(kModePlain);
    }
}

void CLevel::DropCursorItem() {
    CVariableTable& globals = LevelGlobals();
    const int count = VariableInt(globals, "cursor_count");
    if (count <= 0)
        return;
    const std::string item(VariableText(globals, "cursor_item"));
    CreateWorldItem(item, count);
    globals.GetVariable("cursor_count")->SetInt(0);
}
