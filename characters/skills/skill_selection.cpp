/*
 * Runs the skill chooser each tick it is called. The left and right keys, or the "is_skillleft"
 * and "is_skillright" flags, move the selected colour through StepColour, which also brings back
 * the slot last used with the new colour. Forward, back, or a colour change whose remembered slot
 * is unusable then move the slot through SearchSlot; otherwise the mouse may pick a slot on the
 * HUD panel. All the state lives in the globals: "chakraselected_color", "chakraselected_index"
 * (-1 for none), the per-colour "chakralastselected_" memories and the
 * "skill_level_<colour><slot>" levels. Every slot change stops the skill being charged.
 */
#include "characters/skills/skill_selection.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/health_chakra.h"
#include "player/skill_hotkeys.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/cursor_process.h"
#include "world/level/level.h"
#include "world/level/level_processes.h"

#include <array>
#include <string>

namespace {

// -1 marks no selected slot, both in "chakraselected_index" and in the remembered slots.
constexpr int kNoSlot = -1;
constexpr int kSlots = 4;
constexpr float kSlotHeight = 24.0f;
constexpr float kSlotPanelLift = 20.0f;
constexpr std::array<int, 3> kHotKeyActions = {kActionHotKey1, kActionHotKey2, kActionHotKey3};

// False whenever there is no engine, so the key-driven steps do nothing then.
bool WentDown(int action) { return g_engine && g_engine->GetInput().WasPressed(action); }

// Reads a name such as "skill_level_red2" for colour red, slot 2; callers treat a level below 1 as
// unusable.
int SlotLevel(CVariableTable& globals, const std::string& colour, int slot) {
    return VariableInt(globals, "skill_level_" + colour + std::to_string(slot));
}

void PlaySelectionSound() {
    CProcess* const ui = FindScreen<CProcess>("ui");
    if (CEntity* const led = ui ? ui->FindEntity("ledchakraselected") : nullptr)
        led->PlaySound("data/soundfx/beep.wav", false, false, false);
}

// The colour's place among the six that hold energy (0 to 5); -1 for a
// name outside them.
int ColourIndex(std::string_view colour) {
    for (std::size_t k = 0; k < kChakraColours.size(); ++k)
        if (kChakraColours[k] == colour)
            return static_cast<int>(k);
    return -1;
}

// Steps to the previous or next colour with energy; with none, the
// colour stays after one pass. True when a slot search is wanted.
bool StepColour(CLevel& level, CVariableTable& globals, int direction) {
    const std::string colour(VariableText(globals, "chakraselected_color"));
    int start = ColourIndex(colour);
    // The slot in use is saved under the old colour first, so stepping back to that colour later
    // restores it.
    if (start >= 0)
        globals.GetVariable("chakralastselected_" + colour)
            ->SetInt(VariableInt(globals, "chakraselected_index"));
    else
        start = 0; // an unknown colour steps from red
    const int count = static_cast<int>(kChakraColours.size());
    int k = start;
    std::string chosen = colour;
    // Each colour is tried once, the starting colour last: from index 2 stepping +1 it tests 3, 4,
    // 5, 0, 1, 2, so a lone colour with energy is kept, and with none the old name stays.
    for (int tried = 0; tried < count; ++tried) {
        k = (k + direction + count) % count;
        const std::string name(kChakraColours[k]);
        if (VariableInt(globals, "chakra_" + name + "mult") != 0) {
            chosen = name;
            break;
        }
    }
    globals.GetVariable("chakraselected_color")->SetString(chosen);
    PlaySelectionSound();
    const int slot = VariableInt(globals, "chakralastselected_" + chosen);
    globals.GetVariable("chakraselected_index")->SetInt(slot);
    StopSkillCharge(level);
    // A search is asked for when the new colour has no remembered slot or the remembered one no
    // longer holds a skill.
    return slot == kNoSlot || SlotLevel(globals, chosen, slot) < 1;
}

// Forward: the next slot holding a skill, wrapping to 0 (from no slot it
// ends at no slot). Backward: the previous one, wrapping to 3. Each visits
// the four slots at most once.
int SearchSlot(CVariableTable& globals, const std::string& colour, int start, int direction) {
    // Any start outside -1 to 3 is treated as no slot.
    if (start < kNoSlot || start >= kSlots)
        start = kNoSlot;
    int index = start;
    // Traces: forward from 2 tests 3, 0, 1, then returns 2; forward from -1 tests 0 to 3, then
    // returns -1; backward from 1 tests 0, 3, 2, then returns 1. A returned start need not hold a
    // skill, so the caller checks its level again.
    for (int visited = 0; visited <= kSlots; ++visited) {
        index += direction;
        if (direction > 0 && index == kSlots) {
            if (start == kNoSlot)
                return kNoSlot;
            index = 0;
        }
        if (index == start)
            return index;
        if (direction < 0 && index <= kNoSlot)
            index = kSlots - 1;
        if (SlotLevel(globals, colour, index) != 0)
            return index;
    }
    return index;
}

void PickWithMouse(CLevel& level, CVariableTable& globals, const std::string& colour) {
    CProcess* const ui = FindScreen<CProcess>("ui");
    CEntity* const panel = ui ? ui->FindEntity("chakraskillslot") : nullptr;
    // Nothing is picked while the panel is still sliding toward its target height.
    if (!panel || panel->GetPositionY() != panel->GetTargetY())
        return;
    float x = 0, y = 0;
    if (!CCursorProcess::GetGroundPoint(*ui, x, y))
        return;
    // The names of the four slots stand from the panel's y1 bound less the
    // lift, 24 apart: the first name lies below that bound, so the pointer
    // is taken from where the first name starts.
    const float top = panel->GetBoundY1();
    const float firstName = top - kSlotPanelLift;
    if (!(x > panel->GetBoundX1() && x < panel->GetBoundX2() && y > firstName && y < panel->GetBoundY2()))
        return;
    // Example: with the bound at 100 and the pointer at y 130, (130 - 100 + 20) / 24 gives slot 2;
    // the division truncates, and the bounds test above keeps the value positive.
    const int slot = static_cast<int>(y - top + kSlotPanelLift) / static_cast<int>(kSlotHeight);
    if (slot >= 0 && slot < kSlots && SlotLevel(globals, colour, slot) > 0 &&
        slot != VariableInt(globals, "chakraselected_index")) {
        PlaySelectionSound();
        globals.GetVariable("chakraselected_index")->SetInt(slot);
        StopSkillCharge(level);
    }
    // Once the pointer is inside the panel, the cursor mode is set to 0 whether or not a slot
    // changed.
    if (CCursorProcess* const cursor = FindCursorProcess())
        cursor->SetCursorMode(0);
}

} // namespace

void UpdateSkillSelection(CLevel& level) {
    CVariableTable& globals = LevelGlobals();
    bool search = false;
    CVariable* const left = globals.GetVariable("is_skillleft");
    CVariable* const right = globals.GetVariable("is_skillright");
    // Left wins when both directions arrive in one tick, and the flag is cleared so that one
    // request steps only once.
    if (WentDown(kActionMoveLeft) || left->IsTrue()) {
        left->SetBool(false);
        search = StepColour(level, globals, -1);
    } else if (WentDown(kActionMoveRight) || right->IsTrue()) {
        right->SetBool(false);
        search = StepColour(level, globals, 1);
    }

    // This is read after the colour step, so the slot search, the mouse pick and the hot keys all
    // use the new colour.
    const std::string colour(VariableText(globals, "chakraselected_color"));
    CVariable* const index = globals.GetVariable("chakraselected_index");
    const bool forward = WentDown(kActionMoveForward);
    if (forward || WentDown(kActionMoveBack) || search) {
        // Back, and a search asked for by a colour step, both search backward unless forward was
        // pressed.
        int slot = SearchSlot(globals, colour, index->GetInt(), forward ? 1 : -1);
        // An unusable result is stored as -1 and plays no sound.
        if (slot == kNoSlot || SlotLevel(globals, colour, slot) <= 0)
            slot = kNoSlot;
        else
            PlaySelectionSound();
        index->SetInt(slot);
        StopSkillCharge(level);
    } else if (g_engine && g_engine->GetInput().IsMouseActive()) {
        PickWithMouse(level, globals, colour);
    }

    // Hot keys 1 to 3 store the current colour and slot, even -1, under "skillhotkey_color" and
    // "skillhotkey_index" with the key's number appended.
    for (std::size_t k = 0; k < kHotKeyActions.size(); ++k)
        if (WentDown(kHotKeyActions[k])) {
            const std::string number = std::to_string(k + 1);
            globals.GetVariable("skillhotkey_color" + number)->SetString(colour);
            globals.GetVariable("skillhotkey_index" + number)->SetInt(index->GetInt());
            PlaySelectionSound();
        }
}
