// The controls screen. Its state is the variable "controlseed", the first
// action of the shown tab (17, 29 or 41: moving, the wheel, the highlight); the bindings themselves, the key
// capture and the backup taken at opening live in the engine.
#include "ui/menus/controls_screen.h"

#include "core/entities/entity.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "runtime/screens/cursor_process.h"
#include "runtime/engine.h"
#include "runtime/key_names.h"
#include "runtime/screens/text_process.h"
#include "ui/kit/screen_protocol.h"
#include "ui/kit/standard_screens.h"
#include "ui/menus/options_screen.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Rows per tab. A tab covers the actions seed to seed + 11, which is also the range that defaults
// resets.
constexpr int kRows = 12;
// Sensitivity runs from 0 to kMaxSensitivity. The arrows stop at the ends, and defaults puts back
// kDefaultSensitivity.
constexpr int kDefaultSensitivity = 5;
constexpr int kMaxSensitivity = 10;

// A tab: its choice, the first action it shows, its picture, its label and
// the tab that "up" from the first row leads to while it is shown.
struct Tab {
    const char* name;
    int seed;
    const char* renderer;
    const char* label;
    const char* next;
};
// The order matters: Load links each tab left and right to its neighbours in this order, and entry
// 0 is the tab shown at opening.
constexpr std::array<Tab, 3> kTabs{{
    {"actions", kActionMoveForward, "data/ui/overlay/smallbutton1.rs", "menu_actions", "inventoryhighlight"},
    {"inventory", kActionWheelUp, "data/ui/overlay/smallbutton2.rs", "menu_inventory", "mischighlight"},
    {"misc", kActionHighlight, "data/ui/overlay/smallbutton3.rs", "menu_misc", "actionshighlight"},
}};

// Row element names: row 7 is "control7", and ReactToChoice reads the number back from after the
// last 'l'.
std::string Row(int row) { return "control" + FormatInt(row); }

int Seed(CProcess& screen) { return screen.GetVariable("controlseed")->GetInt(); }

// The bar's animation frame is the sensitivity itself, 0 to 10; a missing bar is skipped.
void ShowSensitivity(CProcess& screen) {
    if (CEntity* const bar = screen.FindEntity("sensitivitybar"))
        bar->SetAnimation(g_engine->GetSettings().GetSensitivity());
}

// Switching tabs changes only the seed, because the rows reprint their actions from it every tick.
// It also relinks "up" from the first row to the tab given in next.
void ShowTab(CProcess& screen, const Tab& tab) {
    screen.GetVariable("controlseed")->SetInt(tab.seed);
    SetUpElement(screen, "control0", tab.next);
}

// An activation picks a tab, starts a capture, steps the sensitivity, resets defaults, or stores
// the element's name in action. A delete on a row clears that row's binding.
void ReactToChoice(CProcess& screen, int mask, const std::string& element) {
    if (mask & kUiActivated) {
        for (const Tab& tab : kTabs) {
            if (element == std::string(tab.name) + "highlight") {
                ShowTab(screen, tab);
                return;
            }
        }
        if (element.rfind("control", 0) == 0) {
            // For example, "control7" has its last 'l' at index 6, so atoi reads "7", and the
            // captured action is the shown tab's seed + 7.
            const int row = std::atoi(element.c_str() + element.rfind('l') + 1);
            g_engine->GetInput().SetCapturingAction(Seed(screen) + row);
        } else if (element.rfind("sensitivity", 0) == 0) {
            const int value = g_engine->GetSettings().GetSensitivity();
            // The last part of the name picks the direction, and the bounds keep the value within
            // 0 to 10: left at 0 and right at 10 do nothing.
            if (NameEndsWith(element, "left") && value > 0)
                g_engine->GetSettings().SetSensitivity(value - 1);
            else if (NameEndsWith(element, "right") && value < kMaxSensitivity)
                g_engine->GetSettings().SetSensitivity(value + 1);
            ShowSensitivity(screen);
        } else if (element == "defaultshighlight") {
            if (CEntity* const defaults = screen.FindEntity(element))
                defaults->SetAlpha(0.0f); // a flash
            // Only the shown tab's twelve actions are reset; the other tabs keep their bindings.
            g_engine->GetInput().ResetKeyBindings(Seed(screen), Seed(screen) + kRows - 1);
            g_engine->GetSettings().SetSensitivity(kDefaultSensitivity);
            ShowSensitivity(screen);
        } else {
            // Any other choice, such as ok or cancel, is stored here. While action is non-empty,
            // Update runs the protocol even during a capture.
            screen.GetVariable("action")->SetString(element);
        }
    } else if ((mask & kUiDelete) && element.rfind("control", 0) == 0) {
        const int row = std::atoi(element.c_str() + element.rfind('l') + 1);
        // Delete sets the row's action binding to 0 without starting a capture.
        g_engine->GetInput().SetKeyBinding(Seed(screen) + row, 0);
    }
}

// The shown tab stays lit whatever the focus.
void LightShownTab(CProcess& screen) {
    for (const Tab& tab : kTabs)
        if (tab.seed == Seed(screen))
            if (CEntity* const lit = screen.FindEntity(std::string(tab.name) + "highlight"))
                lit->SetAlpha(1.0f);
}

// Lighting comes after the reaction, so a tab picked this tick is lit at once.
void React(CProcess& screen, int mask, const std::string& element) {
    ReactToChoice(screen, mask, element);
    LightShownTab(screen);
}

void PrintLabels(CProcess& screen) {
    // Without the small text process, nothing is printed.
    auto* const text = g_engine->GetSmallText();
    if (!text)
        return;
    text->SetAlpha(1.0f);
    text->SetAlignment(0);
    // The three tabs and defaults: the four light texts first, then the
    // four dark ones over them.
    struct SLabel {
        const CEntity* element;
        std::string text;
    };
    std::vector<SLabel> labels;
    for (const Tab& tab : kTabs)
        labels.push_back({screen.FindEntity(std::string(tab.name) + "highlight"), GetMenuText(tab.label)});
    labels.push_back({screen.FindEntity("defaultshighlight"), GetMenuText("menu_defaults")});
    // The light pass is offset 1.5 right and 1.5 down, so it shows as an edge beside the dark text
    // printed over it.
    text->SetColour(1.0f, 0.96f, 0.84f);
    for (const SLabel& label : labels)
        if (label.element && !label.text.empty())
            text->PrintAt(&screen, label.element->GetCenterX() + 1.5f, label.element->GetCenterY() - 1.5f,
                          label.text);
    text->SetColour(0.14f, 0.10f, 0.06f);
    for (const SLabel& label : labels)
        if (label.element && !label.text.empty())
            text->PrintAt(&screen, label.element->GetCenterX(), label.element->GetCenterY(), label.text);
    PrintDialLabel(screen, *text, "sensitivity", GetMenuText("menu_sensitivity"),
                   FormatInt(g_engine->GetSettings().GetSensitivity()));

    // Each row prints its action's name right-aligned 12 units left of the row's left edge, and
    // its key left-aligned 3 units inside that edge.
    const int seed = Seed(screen);
    for (int i = 0; i < kRows; ++i) {
        const CEntity* const row = screen.FindEntity(Row(i));
        if (!row)
            continue;
        const int action = seed + i;
        text->SetAlignment(CTextProcess::kAlignRight);
        text->SetColour(0.14f, 0.10f, 0.06f);
        text->PrintAt(&screen, row->GetBoundX1() - 12.0f, row->GetCenterY() - 1.0f,
                      GetMenuText("controlname" + FormatInt(action)));
        text->SetAlignment(CTextProcess::kAlignLeft);
        text->SetColour(1.0f, 0.96f, 0.84f);
        // Only the row whose action is being captured shows the press-key prompt; the other rows
        // show their current key's name.
        const bool waiting =
            g_engine->GetInput().IsCapturingKey() && g_engine->GetInput().GetCapturingAction() == action;
        text->PrintAt(&screen, row->GetBoundX1() + 3.0f, row->GetCenterY() - 1.0f,
                      waiting ? GetMenuText("menu_presskey")
                              : GetKeyName(g_engine->GetInput().GetKeyBinding(action)));
    }
}

// Ok saves and returns to options. Cancel restores the key bindings backed up in Load and returns
// to options. Any other action restores them too and closes the overlay.
void Perform(CProcess&, const std::string& action) {
    if (action == "okhighlight") {
        // Written at once: a crash later in the run keeps the new bindings.
        g_engine->SaveConfigFile();
        OpenOverlayScreen(new COptionsScreen, "controlshighlight");
    } else if (action == "cancelhighlight") {
        g_engine->GetInput().RestoreKeyBindings();
        OpenOverlayScreen(new COptionsScreen, "controlshighlight");
    } else {
        g_engine->GetInput().RestoreKeyBindings();
        CloseOverlay();
    }
}

} // namespace

bool CControlsScreen::Load() {
    PlaceScreen(*this);
    AddScreenElement(*this, "panel", "data/ui/overlay/panel.rs", 992.0f, 0.0f);
    AddScreenElement(*this, "title", "data/ui/overlay/controls.rs", 992.0f, -64.0f);
    AddScreenElement(*this, "post", "data/ui/overlay/post.rs", 992.0f, 0.0f);
    // Tabs link left and right to their neighbours in kTabs without wrapping, and down to the
    // first row.
    for (std::size_t t = 0; t < kTabs.size(); ++t) {
        const std::string highlight = std::string(kTabs[t].name) + "highlight";
        AddScreenChoice(*this, kTabs[t].name, kTabs[t].renderer, 992.0f, -150.0f);
        if (t > 0)
            SetLeftElement(*this, highlight, std::string(kTabs[t - 1].name) + "highlight");
        if (t + 1 < kTabs.size())
            SetRightElement(*this, highlight, std::string(kTabs[t + 1].name) + "highlight");
        SetDownElement(*this, highlight, "control0");
    }
    for (int i = 0; i < kRows; ++i) {
        // Rows run down from -220 in steps of 30, so row 11 sits at -550, above the dial at -580.
        if (CEntity* const row = AddScreenElement(*this, Row(i), "data/ui/overlay/controlback.rs", 992.0f,
                                                  -220.0f - 30.0f * i))
            row->SetColor(0.2f, 0.2f, 0.2f);
        RegisterElement(*this, Row(i), kUiKeepsFocus | kUiOwnAlpha);
        if (i > 0)
            SetUpElement(*this, Row(i), Row(i - 1));
        // The last row leads down to the sensitivity dial's right arrow.
        SetDownElement(*this, Row(i), i + 1 < kRows ? Row(i + 1) : "sensitivityright");
    }
    // Matches kTabs[0].next, because the first tab is shown at opening; ShowTab relinks this on
    // every switch.
    SetUpElement(*this, "control0", "inventoryhighlight");

    if (CEntity* const bar =
            AddScreenElement(*this, "sensitivitybar", "data/ui/overlay/dialbar.rs", 992.0f, -580.0f))
        bar->SetAnimation(g_engine ? g_engine->GetSettings().GetSensitivity() : 0);
    AddScreenElement(*this, "sensitivity", "data/ui/overlay/dial.rs", 992.0f, -580.0f);
    AddDialArrows(*this, "sensitivity", -580.0f,
                  {.upLeft = "control11",
                   .upRight = "control11",
                   .downLeft = "cancelhighlight",
                   .downRight = "okhighlight"});

    AddSettingsBottomRow(*this, "sensitivityright", "sensitivityleft");

    StartEntrance(*this, true);
    GetVariable("action")->Clear();
    SetFocus(*this, "control0");
    // Starts on the first tab; the rows take their actions from this seed.
    GetVariable("controlseed")->SetInt(kTabs[0].seed);
    // The backup is taken only after the screen is built; Perform restores from it on every exit
    // except ok.
    if (g_engine)
        g_engine->GetInput().BackupKeyBindings();
    return true;
}

// While the engine waits for a key the screen takes neither Escape nor the
// navigation: the next key released becomes the binding, Escape included.
void CControlsScreen::Update() {
    if (!g_engine)
        return;
    // The cursor is hidden while a key is being captured.
    SetCursorShown(!g_engine->GetInput().IsCapturingKey());
    // Once the entrance has ended, a capture with no pending action bypasses UpdateProtocolScreen,
    // but the tab light, element motion, labels and the base update still run.
    if (g_engine->GetInput().IsCapturingKey() && GetVariable("action")->IsEmpty() &&
        !IsScreenEntering(*this)) {
        LightShownTab(*this);
        MoveElementsAlong(*this);
        PrintLabels(*this);
        CProcess::Update();
        return;
    }
    UpdateProtocolScreen(*this, {.react = React, .printLabels = PrintLabels, .perform = Perform});
}

void CControlsScreen::Draw() {
    DrawScreenElements(*this, {"panel", "title", "post", "actionsbutton", "actionshighlight",
                               "inventorybutton", "inventoryhighlight", "miscbutton", "mischighlight",
                               "defaultsbutton", "defaultshighlight"});
    // Rows are drawn with one call each because their names are built from the index.
    for (int i = 0; i < kRows; ++i)
        DrawScreenElements(*this, {Row(i)});
    DrawScreenElements(*this, {"sensitivity", "sensitivitybar", "sensitivityleft", "sensitivityright",
                               "okbutton", "okhighlight", "cancelbutton", "cancelhighlight"});
}
