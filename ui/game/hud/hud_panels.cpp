// The HUD's panel switch: the container panel wins over the dialogue panel,
// which wins over the dashboard. Each panel has its set of navigation
// elements; the switch registers the set of the panel it enters and hands
// the tick to that panel's routine.
#include "ui/game/hud/game_ui.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/script_control.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/game/hud/hud_layout.h"
#include "ui/kit/standard_screens.h"
#include "world/level/level.h"

#include <string>

namespace {

// An element to register for navigation: its flags and, when shortcut is 0 or above, the action
// bound to it.
struct SRegistration {
    const char* name;
    int flags;
    int shortcut; // -1: none
};

// Around the ten bar slots, which follow "inventoryright".
constexpr SRegistration kDashboardBeforeBar[] = {
    {"timeday", 0, -1},
    {"inventoryleft", 0, kActionWheelUp},
    {"inventoryright", 0, kActionWheelDown},
};
// All seven are registered with kUiOwnAlpha.
constexpr SRegistration kDashboardAfterBar[] = {
    {"equipprimary", kUiOwnAlpha, -1},   {"equipsecondary", kUiOwnAlpha, -1},
    {"statusfatigued", kUiOwnAlpha, -1}, {"statusstarving", kUiOwnAlpha, -1},
    {"statuspoisoned", kUiOwnAlpha, -1}, {"statuscursed", kUiOwnAlpha, -1},
    {"portrait", kUiOwnAlpha, -1},
};
// Besides the five container slots.
constexpr SRegistration kContainerControls[] = {
    {"containerup", 0, -1},
    {"containerdown", 0, -1},
    {"containerclosehighlight", kUiPressOffset, -1},
};

void Register(CProcess& hud, const SRegistration& element) {
    RegisterElement(hud, element.name, element.flags);
    if (element.shortcut >= 0)
        SetShortcut(hud, element.name, element.shortcut);
}

// Adds the five container slots and the panel's three controls on top of whatever set is already
// registered.
void RegisterContainerSet(CProcess& hud) {
    for (int i = 0; i < kContainerSlots; ++i)
        RegisterElementIndexed(hud, "container", i, kUiOwnAlpha);
    for (const SRegistration& element : kContainerControls)
        Register(hud, element);
}

// Removes exactly what RegisterContainerSet added, so the dashboard set under it stays registered.
void UnregisterContainerSet(CProcess& hud) {
    for (int i = 0; i < kContainerSlots; ++i)
        UnregisterElementIndexed(hud, "container", i);
    for (const SRegistration& element : kContainerControls)
        UnregisterElement(hud, element.name);
}

// The options are registered with kUiKeepsFocus and hidden. Both next elements are moved to the
// origin, and only the highlight is registered, with escape as its shortcut.
void RegisterDialogueSet(CProcess& hud) {
    for (int i = 0; i < kDialogueOptions; ++i) {
        RegisterElementIndexed(hud, "dialogueoption", i, kUiKeepsFocus);
        if (CEntity* const option = hud.FindEntity("dialogueoption" + std::to_string(i)))
            option->SetVisible(false);
    }
    for (const char* name : {"dialoguenextbutton", "dialoguenexthighlight"})
        if (CEntity* const element = hud.FindEntity(name))
            element->SetPosition(0.0f, 0.0f, 0.0f);
    RegisterElement(hud, "dialoguenexthighlight", kUiPressOffset);
    SetShortcut(hud, "dialoguenexthighlight", kActionEscape);
}

} // namespace

// Bar slot i gets action kActionSlot1 + i: slot 0 gets kActionSlot1, and slot 9 gets kActionSlot1
// + 9.
void CGameUi::RegisterDashboardSet() {
    for (const SRegistration& element : kDashboardBeforeBar)
        Register(*this, element);
    for (int i = 0; i < kBarSlots; ++i) {
        RegisterElementIndexed(*this, "inventory", i, kUiOwnAlpha);
        SetShortcutIndexed(*this, "inventory", i, kActionSlot1 + i);
    }
    for (const SRegistration& element : kDashboardAfterBar)
        Register(*this, element);
}

// Chooses the panel on each call by priority. currentui names the panel whose set is registered,
// so the sets change only when the panel changes. element and events are written only on the paths
// that call UpdateNavigation.
void CGameUi::SwitchPanel(std::string& element, int& events) {
    CProcess* const level = FindScreenProcess("game");
    CVariable& current = *GetVariable("currentui");
    const std::string panel = current.GetString();

    // A non-empty container on the game process removes any cutscene, ends script control of the
    // player, pauses the player and fades uifader in.
    if (level && !level->GetVariable("container")->IsEmpty()) {
        level->RemoveEntity("cutscene");
        if (auto* const playing = dynamic_cast<CLevel*>(level))
            EndPlayerScriptControl(*playing);
        level->GetVariable("pauseplayer")->SetBool(true);
        StartFade("uifader", 1.0f, 0.1f);
        // Entering from the dashboard stacks the container set on top of the dashboard set.
        // Entering from any other panel clears everything and registers the dashboard set first,
        // so the container set always lies over the dashboard set.
        if (panel != "container") {
            if (panel != "dashboard") {
                UnregisterAllElements(*this);
                RegisterDashboardSet();
            }
            current.SetString("container");
            RegisterContainerSet(*this);
        }
        // inventory_ok is refreshed on every container tick, even while the panel is still fading
        // in.
        GetVariable("inventory_ok")->SetBool(QuickUseItem());
        // The panel's logic waits until it has faded in completely.
        if (FindEntity("container")->GetAlpha() == 1.0f) {
            events = UpdateNavigation(*this, element);
            UpdateContainer(element, events);
        }
        return;
    }

    if (level && level->FindEntity("cutscene")) {
        StartFade("uifader", 1.0f, 0.1f);
        if (panel != "dialogue") {
            current.SetString("dialogue");
            // Everything is cleared, so only the dialogue set can be navigated.
            UnregisterAllElements(*this);
            RegisterDialogueSet(*this);
        }
        UpdateDialogue();
        return;
    }

    if (panel != "dashboard") {
        // Leaving the container only drops its own set, because the dashboard set is still
        // registered under it. Any other panel is cleared and the dashboard set is rebuilt.
        if (panel == "container") {
            UnregisterContainerSet(*this);
        } else {
            UnregisterAllElements(*this);
            RegisterDashboardSet();
        }
        current.SetString("dashboard");
    }
    // On the dashboard, navigation runs before the quick-use check. In the container panel, the
    // check comes first.
    events = UpdateNavigation(*this, element);
    GetVariable("inventory_ok")->SetBool(QuickUseItem());
    UpdateInventory(element, events);
}
