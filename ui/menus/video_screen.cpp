// The video screen. Its state is the process's variables: the seven edited
// settings and gamma, named after their dials, and "gammaold", the gamma in
// force when the screen opened. A dial's elements are named after its
// variable.
#include "ui/menus/video_screen.h"

#include "core/entities/entity.h"
#include "core/script/script_scopes.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/graphics/resolutions.h"
#include "runtime/screens/text_process.h"
#include "ui/kit/screen_protocol.h"
#include "ui/menus/options_screen.h"

#include <array>
#include <string>

namespace {

// Gamma's default is restored by the defaults choice through ApplyGamma, unlike the other dials,
// which only reset their variables.
constexpr int kDefaultGamma = 5;

// A dial in row order: its variable, label, top value, default, the engine
// setting it shows and the texts of its values (none: the resolution names,
// or the number for gamma).
struct Dial {
    // The process variable holding the dial's value; its elements are named from it, such as
    // "<name>left" and "<name>right".
    const char* name;
    const char* label;
    // The highest value the right arrow reaches; the left arrow stops at 0.
    int top;
    // The value the defaults choice writes into the variable.
    int fallback;
    // The engine setting Load reads to seed the variable, so each dial opens at the value in
    // force.
    int (CEngineSettings::*get)() const;
    // Menu text keys indexed by value; an unused entry is null and shows as an empty text.
    std::array<const char*, 4> values;
};
// Row order places the dials top to bottom and fixes each row's focus neighbours in AddDial, so
// reordering moves rows and relinks the arrows.
constexpr std::array<Dial, 8> kDials{{
    {"resolution",
     "menu_resolution",
     kOfferedResolutionCount - 1,
     1,
     &CEngineSettings::GetDisplayResolution,
     {}},
    {"displaymode",
     "menu_displaymode",
     2,
     1,
     &CEngineSettings::GetDisplayMode,
     {"menu_windowed", "menu_16bit", "menu_32bit"}},
    {"texturemode",
     "menu_texturemode",
     2,
     1,
     &CEngineSettings::GetTextureMode,
     {"menu_compressed", "menu_16bit", "menu_32bit"}},
    {"texturequality",
     "menu_texturequality",
     1,
     1,
     &CEngineSettings::GetTextureQuality,
     {"menu_low", "menu_high"}},
    {"texturefilter",
     "menu_texturefilter",
     3,
     2,
     &CEngineSettings::GetTextureFilter,
     {"menu_none", "menu_bilinear", "menu_trilinear", "menu_anisotropic"}},
    {"displaymethod",
     "menu_displaymethod",
     1,
     1,
     &CEngineSettings::GetDisplayMethod,
     {"menu_pagecopy", "menu_pageflip"}},
    {"shadowreflect",
     "menu_shadowsreflections",
     2,
     1,
     &CEngineSettings::GetShadowReflect,
     {"menu_off", "menu_2D", "menu_3D"}},
    {"gamma", "menu_gamma", 10, kDefaultGamma, &CEngineSettings::GetGamma, {}},
}};
// Row n sits at kFirstRowY - n * kRowPitch: row 0 at -140, gamma in row 7 at -140 - 7 * 60 = -560.
constexpr float kFirstRowY = -140.0f;
constexpr float kRowPitch = 60.0f;

int Value(CProcess& screen, const char* name) { return screen.GetVariable(name)->GetInt(); }

// Stores gamma and sets the ramp at once (only the setting without a
// graphics system).
void ApplyGamma(int gamma) {
    // With neither a graphics system nor an engine the call changes nothing.
    if (g_graphics)
        g_graphics->ApplyGamma(gamma);
    else if (g_engine)
        g_engine->GetSettings().SetGamma(gamma);
}

// The bar's frame is the stored engine gamma, not the screen variable, so it shows what is
// applied; without an engine it shows frame 0.
void ShowGammaBar(CProcess& screen) {
    if (CEntity* const bar = screen.FindEntity("gammabar"))
        bar->SetAnimation(g_engine ? g_engine->GetSettings().GetGamma() : 0);
}

// Resolution uses the resolution list (empty when out of range), gamma prints its variable as
// text, and the rest map the value into their own keys, e.g. texturequality 1 gives menu_high; a
// value past the array or on a null entry gives an empty text.
std::string ValueText(CProcess& screen, const Dial& dial) {
    const int value = Value(screen, dial.name);
    if (dial.name == std::string_view("resolution"))
        return value >= 0 && value < kResolutionCount ? GetResolutionName(value) : "";
    if (dial.name == std::string_view("gamma"))
        return screen.GetVariable(dial.name)->GetString();
    if (value < 0 || value >= static_cast<int>(dial.values.size()) || !dial.values[value])
        return "";
    return GetMenuText(dial.values[value]);
}

// One row: the dial, for gamma also its bar at the current gamma, then the arrows linked to the
// rows above and below; the first row gets an empty name above and the last an empty name below.
void AddDial(CProcess& screen, std::size_t row) {
    const Dial& dial = kDials[row];
    const std::string name = dial.name;
    const float y = kFirstRowY - kRowPitch * static_cast<float>(row);
    AddScreenElement(screen, name, "data/ui/overlay/dial.rs", 992.0f, y);
    if (name == "gamma") {
        if (CEntity* const bar =
                AddScreenElement(screen, "gammabar", "data/ui/overlay/dialbar.rs", 992.0f, y))
            bar->SetAnimation(g_engine ? g_engine->GetSettings().GetGamma() : 0);
    }
    AddDialArrows(screen, name, y,
                  ColumnDialLinks(row > 0 ? kDials[row - 1].name : "",
                                  row + 1 < kDials.size() ? kDials[row + 1].name : ""));
}

// Activating the defaults resets every dial's variable, but only gamma is applied at once; any
// other highlight becomes the pending action that Perform reads.
void React(CProcess& screen, int mask, const std::string& element) {
    if (mask & kUiActivated) {
        if (element == "defaultshighlight") {
            if (CEntity* const defaults = screen.FindEntity(element))
                defaults->SetAlpha(0.0f); // a flash
            for (const Dial& dial : kDials)
                if (dial.name != std::string_view("gamma"))
                    screen.GetVariable(dial.name)->SetInt(dial.fallback);
            ApplyGamma(kDefaultGamma);
            screen.GetVariable("gamma")->SetInt(kDefaultGamma);
            ShowGammaBar(screen);
        } else if (NameEndsWith(element, "highlight")) {
            screen.GetVariable("action")->SetString(element);
        }
    }

    const bool left = NameEndsWith(element, "left");
    // Only the tick an element ending in left or right goes down steps a dial; held presses and
    // other names stop here.
    if (!(mask & kUiWentDown) || !(left || NameEndsWith(element, "right")))
        return;
    // The first dial whose name starts the element owns it, e.g. "gammaleft" belongs to gamma.
    for (const Dial& dial : kDials) {
        if (!element.starts_with(dial.name))
            continue;
        CVariable& value = *screen.GetVariable(dial.name);
        const int before = value.GetInt();
        // Values clamp instead of wrapping: texturefilter at 3 stays 3 on right, and an unchanged
        // value neither stores nor flashes.
        const int after =
            left ? (before > 0 ? before - 1 : before) : (before < dial.top ? before + 1 : before);
        if (after != before) {
            value.SetInt(after);
            // Gamma is applied on each step so the picture changes while editing; cancel later
            // restores gammaold.
            if (dial.name == std::string_view("gamma")) {
                ApplyGamma(after);
                ShowGammaBar(screen);
            } else if (CEntity* const arrow = screen.FindEntity(element)) {
                arrow->SetAlpha(0.0f); // a flash; the focus fades it back in
            }
        }
        // One press steps at most one dial.
        return;
    }
}

void PrintLabels(CProcess& screen) {
    // Without an engine or its small text nothing is printed this tick.
    auto* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    if (!text)
        return;
    text->SetAlignment(0);
    text->SetAlpha(1.0f);
    for (const Dial& dial : kDials)
        PrintDialLabel(screen, *text, dial.name, GetMenuText(dial.label), ValueText(screen, dial));
    PrintChoiceLabel(screen, *text, "defaultshighlight", GetMenuText("menu_defaults"));
}

// Shadows and reflections between off and 2D apply at once; every other
// change needs a restart of the engine that keeps the running game.
void Apply(CProcess& screen) {
    // Perform returns before calling Apply when there is no engine, so the engine is present here.
    CEngine& engine = *g_engine;
    const int resolution = Value(screen, "resolution");
    const int shadows = Value(screen, "shadowreflect");
    // Every dial except shadows and gamma is compared with the running settings; gamma needs no
    // comparison since it is applied while edited.
    const bool sameDisplay = resolution == engine.GetSettings().GetDisplayResolution() &&
                             Value(screen, "displaymode") == engine.GetSettings().GetDisplayMode() &&
                             Value(screen, "texturemode") == engine.GetSettings().GetTextureMode() &&
                             Value(screen, "texturequality") == engine.GetSettings().GetTextureQuality() &&
                             Value(screen, "texturefilter") == engine.GetSettings().GetTextureFilter() &&
                             Value(screen, "displaymethod") == engine.GetSettings().GetDisplayMethod();
    // Shadows apply live when unchanged or when neither the old nor the new value is 3D (2): off
    // to 2D stays live, 2D to 3D restarts.
    const bool shadowsAtOnce = shadows == engine.GetSettings().GetShadowReflect() ||
                               (shadows != 2 && engine.GetSettings().GetShadowReflect() != 2);
    if (sameDisplay && shadowsAtOnce) {
        engine.GetSettings().SetShadowReflect(shadows);
        OpenOverlayScreen(new COptionsScreen);
        return;
    }
    // The old resolution is read before SetDisplaySettings overwrites it, so a change can be
    // detected afterwards.
    const int before = engine.GetSettings().GetDisplayResolution();
    engine.GetSettings().SetDisplaySettings(resolution, Value(screen, "displaymode"),
                                            Value(screen, "texturemode"), Value(screen, "texturequality"),
                                            Value(screen, "texturefilter"), Value(screen, "displaymethod"));
    engine.GetSettings().SetShadowReflect(shadows);
    // A new, in-range resolution sets the running game's camera_zoom to half its width, e.g. a
    // width of 1024 gives 512.
    if (resolution != before && resolution >= 0 && resolution < kResolutionCount)
        if (CScriptGame* const game = GetScriptGame())
            game->GetGlobals().GetVariable("camera_zoom")->SetInt(g_resolutionWidths[resolution] / 2);
    engine.AddProcess("overlay", new CProcess);
    engine.Restart();
}

// ok applies, cancel puts back the opening gamma if it was stepped and returns to the options
// screen, and any other action closes the overlay.
void Perform(CProcess& screen, const std::string& action) {
    if (!g_engine)
        return;
    if (action == "okhighlight") {
        Apply(screen);
    } else if (action == "cancelhighlight") {
        const int old = Value(screen, "gammaold");
        if (g_engine->GetSettings().GetGamma() != old)
            ApplyGamma(old);
        OpenOverlayScreen(new COptionsScreen);
    } else {
        CloseOverlay();
    }
}

} // namespace

// Elements come first, then the entrance and the focus; the variables are seeded from the engine
// settings last, with 0 for each when there is no engine.
bool CVideoScreen::Load() {
    PlaceScreen(*this);
    AddScreenElement(*this, "panel", "data/ui/overlay/panel.rs", 992.0f, 0.0f);
    AddScreenElement(*this, "post", "data/ui/overlay/post.rs", 992.0f, 0.0f);
    AddScreenElement(*this, "title", "data/ui/overlay/video.rs", 992.0f, -64.0f);
    for (std::size_t row = 0; row < kDials.size(); ++row)
        AddDial(*this, row);

    AddSettingsBottomRow(*this, "gammaright", "gammaright");

    StartEntrance(*this, true);
    GetVariable("action")->Clear();
    SetFocus(*this, "resolutionright");
    for (const Dial& dial : kDials)
        GetVariable(dial.name)->SetInt(g_engine ? (g_engine->GetSettings().*dial.get)() : 0);
    // gammaold keeps the gamma in force at opening so cancel can undo gamma edits already applied.
    GetVariable("gammaold")->SetInt(g_engine ? g_engine->GetSettings().GetGamma() : 0);
    return true;
}

void CVideoScreen::Update() {
    // The shared protocol update is given this screen's reaction, label printing and action
    // handling.
    UpdateProtocolScreen(*this, {.react = React, .printLabels = PrintLabels, .perform = Perform});
}

// Drawing goes background, then rows from top to bottom, then the bottom choices; gamma's bar sits
// between its dial and its arrows.
void CVideoScreen::Draw() {
    DrawScreenElements(*this, {"panel", "title", "post"});
    for (const Dial& dial : kDials) {
        const std::string name = dial.name;
        if (name == "gamma")
            DrawScreenElements(*this, {"gamma", "gammabar", "gammaleft", "gammaright"});
        else
            DrawScreenElements(*this, {name, name + "left", name + "right"});
    }
    DrawScreenElements(*this, {"okbutton", "okhighlight", "cancelbutton", "cancelhighlight", "defaultsbutton",
                               "defaultshighlight"});
}
