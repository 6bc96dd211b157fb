// The korva program: the screens of the interface are made known to the
// runtime, then the application shell does everything.
#include "runtime/shell.h"
#include "runtime/standard_processes.h"
#include "ui/game/examine_screen.h"
#include "ui/game/menu_buttons.h"
#include "ui/menus/main_menu_screen.h"

int main(int argc, char** argv) {
    CScreenFactories screens;
    screens.mainMenu = []() -> CProcess* { return new CMainMenuScreen; };
    screens.examine = []() -> CProcess* { return new CExamineScreen; };
    screens.menuButtons = []() -> CProcess* { return new CMenuButtons; };
    SetScreenFactories(screens);
    return RunProgram(argc, argv);
}
