/*
 * Keeps the installed screen factories in one file-local set. Each Create function calls its
 * factory when one is set, and otherwise returns a new plain CGenericProcess.
 */
#include "ui/kit/interface_screens.h"

#include "core/entities/process.h"

namespace {

CInterfaceScreens g_interfaceScreens;

} // namespace

CInterfaceScreens SetInterfaceScreens(const CInterfaceScreens& screens) {
    // The old set is copied out first so the caller can put it back later.
    const CInterfaceScreens previous = g_interfaceScreens;
    g_interfaceScreens = screens;
    return previous;
}

CProcess* CreateGameMenuScreen() {
    return g_interfaceScreens.gameMenu ? g_interfaceScreens.gameMenu() : new CGenericProcess;
}

CProcess* CreateHintsScreen() {
    return g_interfaceScreens.hints ? g_interfaceScreens.hints() : new CGenericProcess;
}
