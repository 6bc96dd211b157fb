// UpdateNavigation: one tick of focus, look and events of a screen's
// elements. The arrows move the focus along the neighbour keys (a held
// arrow repeats after 16 ticks, then every 4); the mouse takes the focus by
// hovering while it is active; a held shortcut takes it from anywhere. The
// focused element is highlighted and pressed; the mask tells the screen
// what happened to it in this tick.
#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/variables/variable.h"
#include "runtime/screens/cursor_process.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/ui_navigation.h"

#include <array>

namespace {

// The per-tick step passed to FadeAlpha: toward 1 for the focused element, toward 0 for the
// others.
constexpr float kHighlightStep = 0.16f;

// The input as the navigation sees it; no engine means no input at all.
bool Pressed(int action) { return g_engine && action >= 0 && g_engine->GetInput().WasPressed(action); }
// As with Pressed, a negative action (an element without a shortcut) never reads as released.
bool Released(int action) { return g_engine && action >= 0 && g_engine->GetInput().WasReleased(action); }
bool Held(int action) { return g_engine && action >= 0 && g_engine->GetInput().IsHeld(action); }
// While a text line is attached, arrows, the plain activate action and shortcuts are ignored, so
// typing does not move or press anything; Enter still counts.
bool TextLineAttached() { return g_engine && g_engine->GetInput().GetInputLine() != nullptr; }
bool MouseActive() { return g_engine && g_engine->GetInput().IsMouseActive(); }

// One arrow direction: its main and numpad actions and the element variable holding the neighbour
// key to move to.
struct Direction {
    int first;
    int second;
    const char* variable;
};
// Checked in this order and the first match wins, so with up and down pressed together, up is
// taken.
constexpr std::array<Direction, 4> kDirections{{
    {kActionUp, kActionUpNumPad, "uiupelement"},
    {kActionDown, kActionDownNumPad, "uidownelement"},
    {kActionLeft, kActionLeftNumPad, "uileftelement"},
    {kActionRight, kActionRightNumPad, "uirightelement"},
}};

// Moves the element by one unit from where its motion is heading.
void Shift(CEntity& element, float dx, float dy) {
    // Offsets from the motion's target rather than the current position. A press shift of (+1, -1)
    // and a release shift of (-1, +1) therefore land back on the same target even mid-motion.
    element.SetPosition(element.GetTargetX() + dx, element.GetTargetY() + dy, 0.0f);
}

bool IsElement(CEntity& entity) {
    const CVariable* const flag = entity.FindVariable("uielement");
    return flag && flag->IsTrue();
}

// Runs before the arrows so they never start from a key that names no entity or an unregistered
// element.
void CheckFocus(CProcess& process, CVariable& focus) {
    CEntity* const focused = process.FindEntity(focus.GetString());
    if (!focused || !IsElement(*focused))
        focus.Clear();
}

// A fresh press moves at once and sets arrowTime to 16. UpdateNavigation lowers it by 1 after each
// tick, so a press at tick 0 reads 0 again at tick 16. A still-held arrow moves then and sets 4,
// moving again at ticks 20, 24 and so on. With an empty focus the arrows do nothing until
// something sets it.
void MoveFocusByArrows(CProcess& process, CVariable& focus, CVariable& arrowTime) {
    if (TextLineAttached() || focus.IsEmpty())
        return;
    const Direction* chosen = nullptr;
    for (const Direction& direction : kDirections) {
        if (Pressed(direction.first) || Pressed(direction.second)) {
            chosen = &direction;
            arrowTime.SetInt(16);
            break;
        }
    }
    // The held repeat is only looked at when no arrow was freshly pressed in this tick.
    if (!chosen && arrowTime.GetInt() == 0) {
        for (const Direction& direction : kDirections) {
            if (Held(direction.first) || Held(direction.second)) {
                chosen = &direction;
                arrowTime.SetInt(4);
                break;
            }
        }
    }
    if (!chosen)
        return;
    CEntity* const focused = process.FindEntity(focus.GetString());
    if (!focused)
        return;
    // An empty or unknown neighbour key leaves the focus where it is; the key is checked only for
    // an entity, and CheckFocus drops it next tick if that entity is not a registered element.
    const std::string neighbour = focused->GetVariable(chosen->variable)->GetString();
    if (process.FindEntity(neighbour))
        focus.SetString(neighbour);
}

// The element's press condition from one of the input tables.
bool DownCondition(bool (*test)(int), bool hovered, bool keepsFocus, int shortcut) {
    // test is Held or Pressed. An element counts as down by a mouse button while hovered, by the
    // activate or Enter actions only when it keeps focus, or by its shortcut. The plain activate
    // action and the shortcut are ignored while a text line is attached.
    const bool text = TextLineAttached();
    return ((test(kActionPrimaryClick) || test(kActionMouseButton1) || test(kActionMouseButton2)) &&
            hovered) ||
           (((test(kActionActivate) && !text) || test(kActionActivateEnter) ||
             test(kActionActivateNumPadEnter)) &&
            keepsFocus) ||
           (test(shortcut) && !text);
}

// Drives the look first, then gathers events. While down, any animation below 4 becomes 4, and the
// press offset is applied once on that step. When not down, any animation above 4 becomes 3 with
// the offset undone, and 1 becomes 2. Exactly 4 is left as it is.
int UpdateFocusedElement(CEntity& element, bool hovered, int flags, int shortcut, int mask,
                         CVariable& clickTime, CVariable& clickElement, const std::string& key) {
    const bool keepsFocus = flags & kUiKeepsFocus;
    const bool offset = flags & kUiPressOffset;
    const bool text = TextLineAttached();
    if (!(flags & kUiOwnAlpha))
        element.FadeAlpha(1.0f, kHighlightStep);

    const bool down = DownCondition(Held, hovered, keepsFocus, shortcut);
    if (down) {
        if (element.GetAnimation() < 4) {
            if (offset)
                Shift(element, 1.0f, -1.0f);
            element.SetAnimation(4);
        }
    } else if (element.GetAnimation() > 4) {
        if (offset)
            Shift(element, -1.0f, 1.0f);
        element.SetAnimation(3);
    } else if (element.GetAnimation() == 1) {
        element.SetAnimation(2);
    }

    // A non-zero mask comes from an earlier element in this tick's loop. That element's events are
    // kept, and this one only gets its look updated.
    if (mask != 0)
        return mask;
    // byClick marks a press that came from the primary click or the shortcut rather than the keys.
    const bool byClick = Held(kActionPrimaryClick) || (Held(shortcut) && !text);
    if (down) {
        // While held at animation 6, the element goes down again on each tick whose phase equals
        // its speed divisor.
        const bool repeat =
            element.GetAnimation() == 6 && element.GetTickPhase() == element.GetSpeedDivisor();
        if (DownCondition(Pressed, hovered, keepsFocus, shortcut) || (Pressed(shortcut) && !text) || repeat) {
            // A second went-down on the same key while clickTime is still positive counts as a
            // double. clickTime is set to 15 and lowered after each tick, so a press at tick 0 and
            // another at tick 10 (which reads 5) makes a double, while one at tick 15 (which reads
            // 0) does not.
            if (clickTime.GetInt() > 0 && key == clickElement.GetString())
                mask |= kUiDoubleOrAccept | (byClick ? kUiDoubleByClick : 0);
            clickTime.SetInt(15);
            clickElement.SetString(key);
            mask |= kUiWentDown | (byClick ? kUiWentDownByClick : 0);
        }
        mask |= kUiDown;
    }
    // Activation comes on release. Mouse buttons 1 and 2 count only while hovered, and the keys
    // only for elements that keep focus. The primary click action is not in this release test.
    if (((Released(kActionMouseButton1) || Released(kActionMouseButton2)) && hovered) ||
        (((Released(kActionActivate) && !text) || Released(kActionActivateEnter) ||
          Released(kActionActivateNumPadEnter)) &&
         keepsFocus) ||
        (Released(shortcut) && !text))
        mask |= kUiActivated;
    if (Pressed(kActionSecondaryClick) && hovered)
        mask |= kUiSecondaryClick;
    if ((Pressed(kActionActivateEnter) || Pressed(kActionActivateNumPadEnter)) && keepsFocus)
        mask |= kUiDoubleOrAccept;
    if ((Pressed(kActionDelete) || Pressed(kActionDeleteNumPad)) && keepsFocus)
        mask |= kUiDelete;
    // For a press-offset element, hover is reported only while its animation is 3; otherwise it is
    // reported whenever hovered.
    if (hovered && (element.GetAnimation() == 3 || !offset))
        mask |= kUiHovered;
    return mask;
}

// An element that loses focus while pressed (animation above 3) has its press shift undone so it
// returns to its target.
void UpdateUnfocusedElement(CEntity& element, int flags) {
    if (element.GetAnimation() > 3 && (flags & kUiPressOffset))
        Shift(element, -1.0f, 1.0f);
    if (!(flags & kUiOwnAlpha))
        element.FadeAlpha(0.0f, kHighlightStep);
    // Not chosen again every tick: that would hold an idle animation on its
    // first frame.
    if (element.GetAnimation() != 1)
        element.SetAnimation(1);
}

} // namespace

// All state lives in four process variables read at the start. Elements are visited in entity
// order, and any one of them may take the focus by hover or shortcut during the loop. The returned
// mask comes from the focused element's handling; focused gets that element's key only when its
// mask is non-zero.
int UpdateNavigation(CProcess& process, std::string& focused) {
    int mask = 0;
    CVariable& focus = *process.GetVariable("uifocusedelement");
    CVariable& arrowTime = *process.GetVariable("uiarrowtime");
    CVariable& clickTime = *process.GetVariable("uiclicktime");
    CVariable& clickElement = *process.GetVariable("uiclickelement");
    CheckFocus(process, focus);
    MoveFocusByArrows(process, focus, arrowTime);

    for (int i = 0; i < process.GetEntityCount(); ++i) {
        CEntity& element = *process.GetEntityAt(i);
        if (!IsElement(element) || !element.IsVisible())
            continue;
        // The key is read at the same index as the entity, so the two always refer to the same
        // element.
        const std::string key = process.GetEntityKeyAt(i);
        const int flags = element.GetVariable("uiflags")->GetInt();
        const int shortcut = element.GetVariable("uishortcut")->GetInt();

        float x = 0.0f;
        float y = 0.0f;
        // The cursor's ground point is asked again for each element and also published as cursorx
        // and cursory for scripts.
        const bool onScreen = CCursorProcess::GetGroundPoint(process, x, y);
        process.GetVariable("cursorx")->SetFloat(x);
        process.GetVariable("cursory")->SetFloat(y);
        // A pressed element sits one unit off by (+1, -1). Moving the test point the same way
        // keeps the hover test as it was before the press, so pressing does not flip the hover at
        // an edge.
        if (element.GetAnimation() > 3 && (flags & kUiPressOffset)) {
            x += 1.0f;
            y -= 1.0f;
        }
        // The bounds are inclusive on all four sides, and an off-screen cursor hovers nothing.
        const bool hovered = onScreen && x >= element.GetBoundX1() && x <= element.GetBoundX2() &&
                             y >= element.GetBoundY1() && y <= element.GetBoundY2();
        // Leaving by the cursor drops the focus unless the element keeps focus. Hovering takes the
        // focus only while the mouse is active, so a still mouse over an element does not take the
        // focus back from the arrows.
        if (!hovered) {
            if (!(flags & kUiKeepsFocus) && key == focus.GetString())
                focus.Clear();
        } else if (MouseActive()) {
            focus.SetString(key);
        }

        // A held shortcut takes the focus from anywhere and drops the events gathered from earlier
        // elements, so this element's events replace them.
        if (!TextLineAttached() && Held(shortcut)) {
            mask = 0;
            focus.SetString(key);
        }

        if (key == focus.GetString()) {
            mask =
                UpdateFocusedElement(element, hovered, flags, shortcut, mask, clickTime, clickElement, key);
            if (mask != 0)
                focused = key;
        } else {
            UpdateUnfocusedElement(element, flags);
        }
    }

    // Both timers are lowered once per tick, after every element has been handled, and stop at 0.
    if (clickTime.GetInt() > 0)
        clickTime.SetInt(clickTime.GetInt() - 1);
    if (arrowTime.GetInt() > 0)
        arrowTime.SetInt(arrowTime.GetInt() - 1);
    return mask;
}
