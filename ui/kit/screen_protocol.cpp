// The overlay screens' shared life: building, the swing in, the idle tick
// with Escape, navigation and labels, the swing out and the hand-over.
#include "ui/kit/screen_protocol.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/entity_hooks.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/text_process.h"

#include <cmath>

namespace {

const float g_pi = 4.0f * std::atan(1.0f);

// Leaving is paced by the panel; a screen without one leaves at once.
bool IsPanelFadedOut(CProcess& screen) {
    const CEntity* const panel = screen.FindEntity("panel");
    // Both the alpha and its target must be zero, so a panel that passes through zero while still
    // fading elsewhere is not yet counted as gone.
    return !panel || (panel->GetAlpha() == 0.0f && panel->GetAlphaTarget() == 0.0f);
}

// Steps 1 and 2 of every leaving tick: they set the same targets again.
void SwingOut(CProcess& screen, bool leftHand) {
    // An animation above frame 1 is set back to frame 0 before the swing; frames 0 and 1 are left
    // as they are.
    if (CEntity* const panel = screen.FindEntity("panel"); panel && panel->GetAnimation() > 1)
        panel->SetAnimation(0);
    for (int i = 0; i < screen.GetEntityCount(); ++i) {
        CEntity& element = *screen.GetEntityAt(i);
        // "post" keeps its rotation and only fades, in the same way that StartEntrance never turns
        // it.
        if (std::string_view(screen.GetEntityKeyAt(i)) != "post")
            element.RotateTo(0.0f, 0.0f, GetTurnedAwayAngle(leftHand), 0.0f, 0.0f, kSwingStep);
        element.FadeAlpha(0.0f, kFadeStep);
    }
}

} // namespace

float GetPi() { return g_pi; }

float GetQuarterTurn() { return g_pi / 2.0f; }

float GetTurnedAwayAngle(bool leftHand) { return leftHand ? 3.0f * g_pi / 2.0f : g_pi / 2.0f; }

// Example: "cancelbutton" finds "button" at 6, and 6 + 6 equals the length 12, so the result is
// true. "buttonbutton" finds the word first at 0, and 0 + 6 is not 12, so the result is false.
bool NameEndsWith(std::string_view name, std::string_view word) {
    const std::size_t at = name.find(word);
    return at != std::string_view::npos && at + word.size() == name.size();
}

void PlaceScreen(CProcess& screen) {
    screen.SetPosition(kScreenX, kScreenY, kScreenZ);
    screen.CProcess::Update();
}

CEntity* AddScreenElement(CProcess& screen, std::string_view name, std::string_view renderer, float x,
                          float y) {
    // The entity is created with the screen as its parent. When AddEntity reports failure, null is
    // returned instead of the entity.
    auto* const element = new CEntity(&screen);
    element->SetOwnRenderer(renderer);
    element->SetPosition(x, y, 0.0f);
    return screen.AddEntity(name, element) ? element : nullptr;
}

void AddScreenChoice(CProcess& screen, std::string_view choice, std::string_view renderer, float x, float y,
                     int flags) {
    // The button is added before its highlight, and both share the renderer and the position. Only
    // the highlight is registered here, so the navigation focus lands on it and not on the button.
    const std::string base(choice);
    AddScreenElement(screen, base + "button", renderer, x, y);
    AddScreenElement(screen, base + "highlight", renderer, x, y);
    RegisterElement(screen, base + "highlight", flags);
}

void StartEntrance(CProcess& screen, bool arrowsStayClear, bool leftHand) {
    for (int i = 0; i < screen.GetEntityCount(); ++i) {
        CEntity& element = *screen.GetEntityAt(i);
        const std::string_view name = screen.GetEntityKeyAt(i);
        // "post" is the only element that neither turns away nor swings back; it only fades in.
        const bool turns = name != "post";
        element.SetAlpha(0.0f);
        if (turns)
            element.SetRotation(0.0f, 0.0f, GetTurnedAwayAngle(leftHand));
        // The turned, transparent state holds before the first frame.
        element.Update(false);
        // The swing back starts from the angle just applied and turns toward 0 by kSwingStep per
        // tick.
        if (turns)
            element.RotateTo(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, kSwingStep);
        // Highlights, and with arrowsStayClear also the dial arrows, keep alpha 0 here. For
        // example, "soundvolumeleft" stays clear on the audio screen, which passes true.
        const bool staysClear =
            NameEndsWith(name, "highlight") ||
            (arrowsStayClear && (NameEndsWith(name, "left") || NameEndsWith(name, "right")));
        if (!staysClear)
            element.FadeAlpha(1.0f, kFadeStep);
    }
}

bool IsScreenEntering(CProcess& screen) {
    // A screen without a panel never counts as entering, so it goes straight to its idle tick.
    const CEntity* const panel = screen.FindEntity("panel");
    // Exact on purpose: the motion lands exactly on its target.
    return panel && (panel->GetRotationZ() != 0.0f || panel->GetRotationTargetZ() != 0.0f);
}

void MoveElementsAlong(CProcess& screen) {
    for (int i = 0; i < screen.GetEntityCount(); ++i) {
        CEntity& element = *screen.GetEntityAt(i);
        const std::string_view name = screen.GetEntityKeyAt(i);
        // For "okbutton", the 6-character "button" is cut off to leave "ok", and appending
        // "highlight" gives "okhighlight". The button then takes that highlight's x and y, so a
        // highlight's press offset also moves its picture.
        if (NameEndsWith(name, "button")) {
            const std::string highlightName =
                std::string(name.substr(0, name.size() - std::string_view("button").size())) + "highlight";
            if (const CEntity* const highlight = screen.FindEntity(highlightName))
                element.SetPosition(highlight->GetPositionX(), highlight->GetPositionY(), 0.0f);
        }
        // Every element, buttons included, takes its own step after the positions are set.
        element.Update(false);
    }
}

// The order of the checks decides the phase. A non-empty action means leaving, then a turning
// panel means entering, and only otherwise is the screen idle.
void UpdateProtocolScreen(CProcess& screen, const CScreenSteps& steps) {
    CVariable& action = *screen.GetVariable("action");
    if (!action.IsEmpty()) {
        // While leaving, the swing-out targets are set again on every tick until the panel is
        // fully transparent.
        SwingOut(screen, steps.leftHand);
        if (IsPanelFadedOut(screen)) {
            // A copy: performing may delete the screen with its variables.
            const std::string word = action.GetString();
            if (steps.perform)
                steps.perform(screen, word);
            else
                CloseOverlay();
            // This returns straight after performing, because the screen and its entities may no
            // longer exist; no element is moved or updated.
            return;
        }
        // The panel is not yet transparent, so the elements keep moving toward their swing-out
        // targets.
        MoveElementsAlong(screen);
        screen.CProcess::Update();
        return;
    }

    // While entering, input is ignored: neither Escape nor navigation is read until the panel's
    // rotation and its target have both reached 0.
    if (IsScreenEntering(screen)) {
        MoveElementsAlong(screen);
        screen.CProcess::Update();
        return;
    }

    // Escape writes "cancelhighlight", the same word a cancel choice gives. Unless the screen's
    // reaction overwrites it, the next tick starts leaving as if cancel had been chosen.
    if (g_engine && g_engine->GetInput().WasReleased(kActionEscape))
        action.SetString("cancelhighlight");
    std::string element;
    // UpdateNavigation returns this tick's flags as a mask and fills element with a name that the
    // mask applies to.
    const int mask = UpdateNavigation(screen, element);
    if (steps.react)
        steps.react(screen, mask, element);
    else if (mask & kUiActivated)
        action.SetString(element);
    MoveElementsAlong(screen);
    // Labels are printed after the elements have moved, so they follow this tick's positions.
    if (steps.printLabels)
        steps.printLabels(screen);
    screen.CProcess::Update();
}

std::string GetMenuText(std::string_view variable) {
    // Looked up without creating it: an unset text stays unset in the
    // configuration file.
    const CVariable* const text = g_engine ? g_engine->FindVariable(variable) : nullptr;
    return text ? text->GetString() : std::string();
}

void PrintScreenLabels(CProcess& screen, std::span<const CScreenLabel> labels) {
    // Without an engine or its text process, nothing is printed.
    auto* const text = g_engine ? g_engine->GetText() : nullptr;
    if (!text)
        return;
    text->SetAlignment(0);
    text->SetAlpha(1.0f);
    // Each pass goes over every label and skips any whose element is missing or whose text is
    // empty.
    const auto pass = [&](float offset) {
        for (const CScreenLabel& label : labels) {
            const CEntity* const element = screen.FindEntity(label.element);
            const std::string words = GetMenuText(label.variable);
            if (element && !words.empty())
                text->PrintAt(&screen, element->GetCenterX() + offset, element->GetCenterY() - offset, words);
        }
    };
    // The light pass at offset 2 comes first, so the dark pass at offset 1 lands over it and
    // leaves a light edge to the right and below.
    text->SetColour(1.0f, 0.96f, 0.84f);
    pass(2.0f);
    text->SetColour(0.14f, 0.10f, 0.06f);
    pass(1.0f);
}

// Drawing goes through the entity hooks one name at a time, so the list sets the drawing order.
void DrawScreenElements(CProcess& screen, std::initializer_list<std::string_view> names) {
    CEntityHooks& hooks = GetEntityHooks();
    for (const std::string_view name : names) {
        if (CEntity* const element = screen.FindEntity(name))
            hooks.DrawEntity(screen, *element);
    }
}

void CloseOverlay() {
    // Without an engine nothing happens, not even the flag change.
    if (!g_engine)
        return;
    // The "ui" flag is cleared first. Then a new plain CProcess takes the name "overlay" that the
    // current screen held.
    if (CProcess* const ui = g_engine->FindProcess("ui"))
        ui->GetVariable("overlay")->SetBool(false);
    g_engine->AddProcess("overlay", new CProcess);
}

void OpenOverlayScreen(CProcess* screen, std::string_view focus) {
    // With no engine to register it, the screen is deleted here, so the caller must not use the
    // pointer afterwards.
    if (!g_engine) {
        delete screen;
        return;
    }
    g_engine->AddProcess("overlay", screen);
    if (focus.empty())
        return;
    // The focus goes to whatever process is found under "overlay" after registering, not through
    // the pointer passed in.
    if (CProcess* const overlay = g_engine->FindProcess("overlay"))
        SetFocus(*overlay, focus);
}

// Both arrows sit at (992, y) and are linked to each other. Each of the four vertical links is set
// only when its name is not empty.
void AddDialArrows(CProcess& screen, std::string_view dial, float y, const CDialLinks& links) {
    const std::string left = std::string(dial) + "left";
    const std::string right = std::string(dial) + "right";
    AddScreenElement(screen, left, "data/ui/overlay/dialleft.rs", 992.0f, y);
    RegisterElement(screen, left, kArrowFlags);
    AddScreenElement(screen, right, "data/ui/overlay/dialright.rs", 992.0f, y);
    RegisterElement(screen, right, kArrowFlags);
    SetRightElement(screen, left, right);
    SetLeftElement(screen, right, left);
    if (!links.upLeft.empty())
        SetUpElement(screen, left, links.upLeft);
    if (!links.upRight.empty())
        SetUpElement(screen, right, links.upRight);
    if (!links.downLeft.empty())
        SetDownElement(screen, left, links.downLeft);
    if (!links.downRight.empty())
        SetDownElement(screen, right, links.downRight);
}

// Example: ColumnDialLinks("soundvolume", "") gives the up links "soundvolumeleft" and
// "soundvolumeright", and both down links lead to "okhighlight". ColumnDialLinks("",
// "voicevolume") leaves the way up unlinked.
CDialLinks ColumnDialLinks(std::string_view above, std::string_view below) {
    CDialLinks links;
    if (!above.empty()) {
        links.upLeft = std::string(above) + "left";
        links.upRight = std::string(above) + "right";
    }
    // The lowest dial's two arrows both lead down to "okhighlight", so ok can be reached from
    // either arrow.
    links.downLeft = below.empty() ? "okhighlight" : std::string(below) + "left";
    links.downRight = below.empty() ? "okhighlight" : std::string(below) + "right";
    return links;
}

// All three choices share (992, -655). From left to right they run defaults, cancel, ok; here
// defaults gets no left link and ok no right link.
void AddSettingsBottomRow(CProcess& screen, std::string_view upFromDefaultsAndOk,
                          std::string_view upFromCancel) {
    AddScreenChoice(screen, "defaults", "data/ui/overlay/smallbutton1.rs", 992.0f, -655.0f);
    SetUpElement(screen, "defaultshighlight", upFromDefaultsAndOk);
    SetRightElement(screen, "defaultshighlight", "cancelhighlight");
    AddScreenChoice(screen, "cancel", "data/ui/overlay/cancel.rs", 992.0f, -655.0f);
    SetUpElement(screen, "cancelhighlight", upFromCancel);
    SetLeftElement(screen, "cancelhighlight", "defaultshighlight");
    SetRightElement(screen, "cancelhighlight", "okhighlight");
    AddScreenChoice(screen, "ok", "data/ui/overlay/ok.rs", 992.0f, -655.0f);
    SetUpElement(screen, "okhighlight", upFromDefaultsAndOk);
    SetLeftElement(screen, "okhighlight", "cancelhighlight");
}

void PrintDialLabel(CProcess& screen, CTextProcess& text, std::string_view dial, const std::string& name,
                    const std::string& value) {
    const CEntity* const background = screen.FindEntity(dial);
    if (!background)
        return;
    // The name starts 201 units left of the dial's centre and the value 3 units right of it, both
    // 1 unit lower.
    const float x = background->GetCenterX();
    const float y = background->GetCenterY();
    text.SetColour(0.14f, 0.10f, 0.06f);
    if (!name.empty())
        text.PrintAt(&screen, x - 201.0f, y - 1.0f, name);
    if (!value.empty())
        text.PrintAt(&screen, x + 3.0f, y - 1.0f, value);
}

void PrintChoiceLabel(CProcess& screen, CTextProcess& text, std::string_view element,
                      const std::string& label) {
    const CEntity* const choice = screen.FindEntity(element);
    if (!choice || label.empty())
        return;
    const float x = choice->GetCenterX();
    const float y = choice->GetCenterY();
    // Unlike PrintScreenLabels, the dark pass sits exactly on the centre, with the light pass 1.5
    // units right and down. The text colour is left dark afterwards.
    text.SetColour(1.0f, 0.96f, 0.84f);
    text.PrintAt(&screen, x + 1.5f, y - 1.5f, label);
    text.SetColour(0.14f, 0.10f, 0.06f);
    text.PrintAt(&screen, x, y, label);
}
