// World objects ("obj" keys: chests, levers, doors, signs) in the level's
// tick, and the scripts objects and traps run. An object has no class of
// its own: what it does comes from its variables (object_clicks.cpp for
// what a click does). Each tick it serves its show and hide requests and,
// when it can be used, blinks while the highlight key is held; after the
// moves, the text it shows rises over it and a trapped object shows the
// sensed-trap icon while the player senses traps.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/game/data_scripts.h"
#include "world/level/level_globals.h"
#include "world/objects/object_display.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kSenseIconRenderer = "data/specialfx/icons/sensetrap.rs";
// A text shrinks away (fades) over its last ticks.
constexpr int kTextFadeTicks = 15;

bool IsUsable(CEntity& object) {
    return VariableIsTrue(object, "is_interactive") || VariableIsTrue(object, "is_chest") ||
           VariableIsTrue(object, "is_attackable");
}

// How a text's fade is counted: by the ticks it had this tick (objects) or
// by those it has left after it (traps, one tick sooner).
enum class EFadeBy { TicksHad, TicksLeft };

// Counts the display delay down and prints the text over the entity; the
// text's last ticks fade out. Returns the delay left, or -1 when none ran.
int ShowTimedText(CProcess& level, CEntity& entity, std::string_view textName, EFadeBy fadeBy) {
    CVariable* const delay = entity.FindVariable("display_delay");
    if (!delay || delay->GetInt() <= 0)
        return -1;
    const int left = delay->GetInt() - 1;
    delay->SetInt(left);
    const int fade = fadeBy == EFadeBy::TicksHad ? left + 1 : left;
    const float alpha = fade < kTextFadeTicks ? static_cast<float>(fade) / kTextFadeTicks : 1.0f;
    PrintOverEntity(level, entity, VariableText(entity, textName), alpha, false);
    return left;
}

// The sensed-trap icon over an entity, kept this tick (icons not kept are
// removed by the next tick).
void KeepSenseIcon(CLevel& level, CEntity& owner, float x, float y) {
    const std::string key = "sfxIconSense_" + std::string(VariableText(owner, "name"));
    CEntity* icon = level.FindEntity(key);
    if (!icon) {
        icon = new CEntity(&level);
        icon->SetRenderer(kSenseIconRenderer);
        icon->GetVariable("light_showbyday")->SetInt(1);
        icon->GetVariable("light_showbynight")->SetInt(1);
        level.AddEntity(key, icon);
        icon = level.FindEntity(key);
        if (!icon)
            return;
    }
    icon->SetPosition(x, y, 0.0f);
    icon->Update(false);
    icon->GetVariable("maintained")->SetBool(true);
}

} // namespace

void CLevel::UpdateWorldObject(CEntity& object, bool cursorEntity) {
    ServeShowRequests(object);
    if (IsUsable(object))
        UpdateHighlight(object, cursorEntity);
}

void CLevel::UpdateTrapSense(CEntity& object) {
    ShowTimedText(*this, object, "display_text", EFadeBy::TicksHad);
    if (VariableInt(LevelGlobals(), "state_sense") > 0 && VariableIsTrue(object, "is_trap"))
        KeepSenseIcon(*this, object, object.GetCenterX(), object.GetPositionY() - 1.0f);
}

void CLevel::UpdateTriggerSense(CEntity& trap) {
    if (ShowTimedText(*this, trap, "trigger_text", EFadeBy::TicksLeft) == 0)
        trap.GetVariable("trigger_text")->Clear();
    if (VariableInt(LevelGlobals(), "state_sense") > 0)
        KeepSenseIcon(*this, trap, trap.GetCenterX(), trap.GetCenterY() - 1.0f);
}

void CLevel::RunObjectScript(CEntity& entity, bool showText) {
    // The scripts may remove or replace the entity: it is found again by
    // its key after each one.
    const std::string key = FindEntityKey(entity);
    if (key.empty())
        return;
    const std::string file(VariableText(entity, "startscript"));
    RunDataScriptFile(entity, file);
    CEntity* current = FindEntity(key);
    if (!current)
        return;
    const std::string text(VariableText(*current, "miniscript"));
    if (!text.empty()) {
        current->RunScriptText(key, text);
        current = FindEntity(key);
        if (!current)
            return;
    }
    if (showText && VariableInt(*current, "display_delay") == 0)
        current->GetVariable("display_delay")->SetInt(kDisplayTicks);
}
