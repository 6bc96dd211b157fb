// The thirteen standard processes of a pass: their names, the orders in
// which the engine updates and draws them, and how each is made.
//
// Every process is made through one factory function per name (in
// standard_processes.cpp). The screens of the interface live above the
// runtime: the program installs their factories (SetScreenFactories), and
// without them a plain screen stands in. The engine's tick and frame reach
// the text processes and the scene set-up through CProcessFrameServices,
// which tests may replace to watch the order of calls.
#pragma once

#include <array>
#include <string_view>

class CProcess;

constexpr int kStandardProcessCount = 13;

// Creation order, which is also the update order.
extern const std::array<const char*, kStandardProcessCount> kUpdateOrder;
// The update order with "text" drawn before "smalltext".
extern const std::array<const char*, kStandardProcessCount> kDrawOrder;

// What a text process is made with.
struct TextProcessSettings {
    const char* name;
    int maxCharacters;
    int viewDistance;
    int textureSet;
};
// The three text processes, emptied at the start of every tick.
extern const std::array<TextProcessSettings, 3> kTextProcesses;

// The process registered under a standard name at the start of a pass.
// Null for a name that is not one of the thirteen.
CProcess* CreateStandardProcess(std::string_view name);

// ---- Screens made by the interface above the runtime ----
using ScreenFactory = CProcess* (*)();
struct CScreenFactories {
    ScreenFactory mainMenu = nullptr;    // "ui" at the start of a pass
    ScreenFactory examine = nullptr;     // "examine"
    ScreenFactory menuButtons = nullptr; // "menubuttons"
};
// Installed by the program before the first pass; returns the previous set.
CScreenFactories SetScreenFactories(const CScreenFactories& factories);
// Each makes the installed screen, or a plain screen when none is installed.
CProcess* CreateMainMenuScreen();
CProcess* CreateExamineScreen();
CProcess* CreateMenuButtons();

// ---- What a tick and a frame do to the standard processes ----
struct CProcessFrameServices {
    // Empties a text process: what it printed is not drawn again.
    void (*clearText)(CProcess& process);
    // Sets the device up for one process's drawing, and ends it.
    void (*beginScene)(CProcess& process);
    void (*endScene)();
};
// The runtime's own services.
CProcessFrameServices DefaultProcessFrameServices();
const CProcessFrameServices& GetProcessFrameServices();
// Returns the previous services.
CProcessFrameServices SetProcessFrameServices(const CProcessFrameServices& services);
