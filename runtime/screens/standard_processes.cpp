// How each standard process is made, and the text and scene services of a
// tick and a frame.
#include "runtime/screens/standard_processes.h"

#include "core/entities/process.h"
#include "runtime/console/console_process.h"
#include "runtime/screens/cursor_process.h"
#include "runtime/screens/fader_process.h"
#include "runtime/screens/loading_process.h"
#include "runtime/graphics/scene.h"
#include "runtime/screens/text_process.h"

#include <algorithm>

// The thirteen standard names in creation and update order.
const std::array<const char*, kStandardProcessCount> kUpdateOrder = {
    "game", "ui",     "uifader",  "overlay", "examine", "menubuttons", "smalltext",
    "text", "cursor", "allfader", "loading", "console", "consoletext",
};

// Differs from kUpdateOrder only in drawing "text" before "smalltext".
const std::array<const char*, kStandardProcessCount> kDrawOrder = {
    "game",      "ui",     "uifader",  "overlay", "examine", "menubuttons", "text",
    "smalltext", "cursor", "allfader", "loading", "console", "consoletext",
};

// Each row holds a name, the maximum characters (clamped to 0..4096 by CTextProcess), the view
// distance and the texture set.
const std::array<TextProcessSettings, 3> kTextProcesses = {{
    {"smalltext", 1024, 1664, 1},
    {"text", 1024, 1024, 0},
    {"consoletext", 3078, 1536, 1},
}};

namespace {

// Empty until SetScreenFactories is called; each null member yields a CGenericProcess.
CScreenFactories g_screens;

// A null factory yields a plain CGenericProcess, so "ui", "examine" and "menubuttons" always get a
// process.
CProcess* MakeScreen(ScreenFactory factory) { return factory ? factory() : new CGenericProcess; }

// The name must be in kTextProcesses; CreateStandardProcess calls this only for those three names.
const TextProcessSettings& TextSettings(std::string_view name) {
    return *std::find_if(kTextProcesses.begin(), kTextProcesses.end(),
                         [name](const TextProcessSettings& text) { return name == text.name; });
}

// ---- One factory per kind ----

// The level replaces it on every level load.
CProcess* CreateGameProcess() { return new CProcess; }

// An overlay screen replaces it while one is open.
CProcess* CreateEmptyOverlay() { return new CProcess; }

CProcess* CreateTextProcess(const TextProcessSettings& text) {
    return new CTextProcess(text.maxCharacters, text.viewDistance, text.textureSet);
}

CProcess* CreateFaderProcess() { return new CFaderProcess; }

CProcess* CreateCursorProcess() { return new CCursorProcess; }

CProcess* CreateLoadingProcess() { return new CLoadingProcess; }

CProcess* CreateConsoleProcess() { return new CConsoleProcess; }

// The three text processes are the only ones cleared; a test's probe
// process under a text name is left alone.
void ClearTextProcess(CProcess& process) {
    // Only real CTextProcess objects are emptied; any other process under a text name is skipped.
    if (auto* text = dynamic_cast<CTextProcess*>(&process))
        text->Clear();
}

void BeginScene(CProcess& process) { BeginProcessScene(process); }

void EndScene() { EndProcessScene(); }

// Starts as the runtime's own services; SetProcessFrameServices swaps them.
CProcessFrameServices g_frameServices = DefaultProcessFrameServices();

} // namespace

// Compares the name against each standard name in turn. Every call makes a new process with new.
CProcess* CreateStandardProcess(std::string_view name) {
    if (name == "game")
        return CreateGameProcess();
    if (name == "ui")
        return CreateMainMenuScreen();
    // Each of the two fader names gets its own CFaderProcess.
    if (name == "uifader" || name == "allfader")
        return CreateFaderProcess();
    if (name == "overlay")
        return CreateEmptyOverlay();
    if (name == "examine")
        return CreateExamineScreen();
    if (name == "menubuttons")
        return CreateMenuButtons();
    // Each text name takes its own row of kTextProcesses. E.g. "consoletext" makes a pool of 3078
    // glyphs with view distance 1536 and texture set 1.
    if (name == "smalltext" || name == "text" || name == "consoletext")
        return CreateTextProcess(TextSettings(name));
    if (name == "cursor")
        return CreateCursorProcess();
    if (name == "loading")
        return CreateLoadingProcess();
    if (name == "console")
        return CreateConsoleProcess();
    // Any other name gives null, including a standard name in different case, since the comparison
    // is exact.
    return nullptr;
}

// Copied by value, so the returned previous set can be reinstalled later.
CScreenFactories SetScreenFactories(const CScreenFactories& factories) {
    const CScreenFactories previous = g_screens;
    g_screens = factories;
    return previous;
}

CProcess* CreateMainMenuScreen() { return MakeScreen(g_screens.mainMenu); }
CProcess* CreateExamineScreen() { return MakeScreen(g_screens.examine); }
CProcess* CreateMenuButtons() { return MakeScreen(g_screens.menuButtons); }

// Wraps the three file-local functions: text clearing through dynamic_cast, and the scene begin
// and end from graphics/scene.h.
CProcessFrameServices DefaultProcessFrameServices() { return {ClearTextProcess, BeginScene, EndScene}; }

const CProcessFrameServices& GetProcessFrameServices() { return g_frameServices; }

// Returns the replaced services so a test can restore them afterwards.
CProcessFrameServices SetProcessFrameServices(const CProcessFrameServices& services) {
    const CProcessFrameServices previous = g_frameServices;
    g_frameServices = services;
    return previous;
}
