/*
 * Runs the bar of five menu buttons, each made of a picture entity ("…button") and a highlight
 * entity ("…highlight") drawn from one renderer file. Load builds all ten entities and registers
 * only the highlights for navigation, each with its shortcut. Each Update fades the bar in or out
 * by the own variable "enabled". While MayReact allows it, a chosen highlight is recorded in
 * "button", "buttonlast" and "buttonexecuted", and CarryOutChoice acts on it tick after tick until
 * "buttonexecuted" is true. Update also puts a new status overlay in place whenever the "overlay"
 * process has no entities, and every pass ends with FollowHighlights.
 */
#include "ui/game/menu_buttons.h"

#include "core/entities/entity.h"
#include "core/entity_hooks.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "runtime/screens/loading_process.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/game/overlay_screens.h"
#include "ui/game/screens/status_overlay.h"
#include "ui/kit/standard_screens.h"
#include "world/game/button_protocol.h"

#include <string>

namespace {

// The step passed to every FadeAlpha call in the bar, for fading in and fading out alike.
constexpr float kFadeStep = 0.1f;

// One bar button: shortcut is the action id given to SetShortcut for its highlight, and open makes
// the screen that CarryOutChoice adds as "overlay".
struct SBarButton {
    const char* name; // the element is name + "button" / name + "highlight"
    int shortcut;
    CProcess* (*open)();
};

// The order here sets creation, registration and drawing order; for example "journal" yields
// "journalbutton" and "journalhighlight", both rendered from data/ui/game/journal.rs.
constexpr SBarButton kBarButtons[] = {
    {"gamemenu", kActionGameMenu, OpenGameMenuScreen},
    {"journal", kActionJournal, OpenJournalScreen},
    {"areaworldmap", kActionMap, OpenMapScreen},
    {"skillchart", kActionSkillChart, OpenSkillChartScreen},
    {"inventory", kActionInventory, OpenInventoryScreen},
};

// Null when there is no "ui" process, so callers only set the flag when it exists.
CVariable* UiVariable(const char* name) {
    CProcess* const ui = g_engine->FindProcess("ui");
    return ui ? ui->GetVariable(name) : nullptr;
}

// False when the suffix is longer than the text; an empty suffix always matches.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

bool CMenuButtons::Load() {
    SetPosition(512.0f, -384.0f, -512.0f);
    CGenericProcess::Update();
    for (const SBarButton& button : kBarButtons) {
        for (const char* part : {"button", "highlight"}) {
            // Picture and highlight share the button's renderer file, and both start fully
            // transparent so the bar fades in from nothing.
            auto* const entity = new CEntity(this);
            entity->SetOwnRenderer(std::string("data/ui/game/") + button.name + ".rs");
            entity->SetAlpha(0.0f);
            entity->Update(false);
            AddEntity(std::string(button.name) + part, entity);
        }
    }
    // Runs after all ten entities exist. Only highlights become navigation elements, with
    // kUiPressOffset; pictures are moved onto them in FollowHighlights.
    for (const SBarButton& button : kBarButtons) {
        const std::string highlight = std::string(button.name) + "highlight";
        RegisterElement(*this, highlight, kUiPressOffset);
        SetShortcut(*this, highlight, button.shortcut);
    }
    return true;
}

void CMenuButtons::Update() {
    // While the loading screen is up nothing fades, moves or reacts.
    if (!g_engine || IsLoadingScreenUp())
        return;
    // Disabled: every entity, highlights included, fades to 0, and there is no navigation and no
    // overlay upkeep; pictures still follow their highlights.
    if (!GetVariable("enabled")->IsTrue()) {
        for (int i = 0; i < GetEntityCount(); ++i)
            GetEntityAt(i)->FadeAlpha(0.0f, kFadeStep);
        FollowHighlights();
        return;
    }
    for (const SBarButton& button : kBarButtons)
        if (CEntity* const picture = FindEntity(std::string(button.name) + "button"))
            picture->FadeAlpha(1.0f, kFadeStep);

    if (MayReact()) {
        std::string element;
        // UpdateNavigation fills element with the name of the element the returned event bits
        // refer to.
        const int events = UpdateNavigation(*this, element);
        if (events & kUiHovered)
            PrintTooltip(element);
        // A toggle: activating "journalhighlight" while "button" already holds it clears "button".
        // The old value is kept in "buttonlast", and clearing "buttonexecuted" makes
        // CarryOutChoice run on the following ticks.
        if (events & kUiActivated) {
            CVariable& button = *GetVariable("button");
            GetVariable("buttonlast")->SetString(button.GetString());
            button.SetString(element == button.GetString() ? "" : element);
            GetVariable("buttonexecuted")->SetBool(false);
        }
        // Keeps running each reacting tick until it marks the choice done, so a pending close
        // request is repeated until the open screen is gone.
        if (!GetVariable("buttonexecuted")->IsTrue())
            CarryOutChoice();
    }

    // The chosen button's highlight is kept lit by fading it up to 1.
    const std::string button = GetVariable("button")->GetString();
    if (!button.empty())
        if (CEntity* const lit = FindEntity(button))
            lit->FadeAlpha(1.0f, kFadeStep);
    // An "overlay" process with no entities gets a fresh status overlay and the ui flag "overlay"
    // is cleared; with no "overlay" process at all nothing is added.
    CProcess* const overlay = g_engine->FindProcess("overlay");
    if (overlay && overlay->GetEntityCount() == 0) {
        g_engine->AddProcess("overlay", new CStatusOverlay);
        if (CVariable* const flag = UiVariable("overlay"))
            flag->SetBool(false);
    }
    FollowHighlights();
}

// Not while something else holds the player's attention: the examine
// screen, the container panel, a cutscene or a pending level change.
bool CMenuButtons::MayReact() {
    CProcess* const level = g_engine->FindProcess("game");
    if (level && (!level->GetVariable("examine")->IsEmpty() || level->FindEntity("cutscene")))
        return false;
    CProcess* const ui = g_engine->FindProcess("ui");
    const CEntity* const container = ui ? ui->FindEntity("container") : nullptr;
    // Only a fully opaque container panel blocks input; one still fading does not.
    if (container && container->GetAlpha() >= 1.0f)
        return false;
    CProcess* const examine = g_engine->FindProcess("examine");
    const CEntity* const panel = examine ? examine->FindEntity("examine") : nullptr;
    if (panel && panel->GetAlpha() >= 1.0f)
        return false;
    CScriptGame* const game = GetScriptGame();
    const CVariable* const nextLevel = game ? game->GetGlobals().FindVariable("nextlevel") : nullptr;
    // With no script game or no "nextlevel" global, the bar may react.
    return !nextLevel || nextLevel->IsEmpty();
}

// "controlnameN (key)" to the right of the hovered highlight.
void CMenuButtons::PrintTooltip(const std::string& element) {
    CEntity* const highlight = FindEntity(element);
    auto* const text = g_engine->GetSmallText();
    // Only highlight elements carry a shortcut, so any other element gets no tooltip.
    if (!highlight || !text || !EndsWith(element, "highlight"))
        return;
    const int action = highlight->GetVariable("uishortcut")->GetInt();
    // An unset name prints nothing and is not added to the settings.
    const CVariable* const named = g_engine->FindVariable("controlname" + std::to_string(action));
    const std::string name = named ? named->GetString() : "";
    // For example, action 3 with "controlname3" set to "Journal" and a binding named "J" prints
    // "Journal (J)"; an unset name gives " (J)".
    const std::string tip = name + " (" + GetKeyName(g_engine->GetInput().GetKeyBinding(action)) + ")";
    text->SetAlignment(CTextProcess::kAlignLeft);
    text->SetColour(1.0f, 1.0f, 0.8f);
    text->SetAlpha(1.0f);
    // Printed 15 units right of the highlight's right edge, centred on its vertical middle.
    text->PrintAt(this, highlight->GetBoundX2() + 15.0f, highlight->GetCenterY(), tip);
}

// Closes the open screen first (it closes itself over the next ticks), or
// opens the chosen one once only the status overlay is there.
void CMenuButtons::CarryOutChoice() {
    CProcess* const overlay = g_engine->FindProcess("overlay");
    // A screen counts as open when the overlay has entities and its "name" is anything but
    // "status".
    const bool screenOpen = overlay && overlay->GetEntityCount() > 0 &&
                            std::string(overlay->GetVariable("name")->GetString()) != "status";
    CVariable& button = *GetVariable("button");
    if (screenOpen) {
        const std::string last = GetVariable("buttonlast")->GetString();
        // Escape here is left to the open screen: "button" reverts to the previous choice (empty
        // for the game menu) and the choice counts as executed. Any other tick asks the overlay to
        // close and returns unexecuted, so the request repeats until the status overlay takes its
        // place.
        if (g_engine->GetInput().WasReleased(kActionEscape)) {
            // The open screen takes this Escape itself; the game menu,
            // Escape's own screen, does not open.
            if (!last.empty()) {
                GetVariable("buttonexecuted")->SetBool(true);
                button.SetString(last == "gamemenuhighlight" ? "" : last);
            }
        } else {
            overlay->GetVariable("action")->SetString("close");
        }
        return;
    }
    // Also reached when "button" was toggled to empty: the flag is set, no screen opens, and the
    // choice still counts as executed.
    if (CVariable* const flag = UiVariable("overlay"))
        flag->SetBool(true);
    for (const SBarButton& choice : kBarButtons)
        if (button.GetString() == std::string(choice.name) + "highlight")
            g_engine->AddProcess("overlay", choice.open());
    GetVariable("buttonexecuted")->SetBool(true);
}

// Each picture stands where its highlight is (pressed highlights move).
void CMenuButtons::FollowHighlights() {
    // key.size() - 6 strips "button": "journalbutton" looks up "journalhighlight" and takes its
    // current position.
    for (int i = 0; i < GetEntityCount(); ++i) {
        CEntity& entity = *GetEntityAt(i);
        const std::string key = GetEntityKeyAt(i);
        if (EndsWith(key, "button"))
            if (CEntity* const light = FindEntity(key.substr(0, key.size() - 6) + "highlight"))
                entity.SetPosition(light->GetPositionX(), light->GetPositionY(), 0.0f);
        // Every entity, highlights included, takes its tick here.
        entity.Update(false);
    }
}

// Draws each button's picture and then its highlight, in table order, skipping any entity that is
// missing.
void CMenuButtons::Draw() {
    if (!g_engine || IsLoadingScreenUp())
        return;
    CEntityHooks& hooks = GetEntityHooks();
    for (const SBarButton& button : kBarButtons)
        for (const char* part : {"button", "highlight"})
            if (CEntity* const entity = FindEntity(std::string(button.name) + part))
                hooks.DrawEntity(*this, *entity);
}
