/*
 * Hands the lower layers the program's parts before the shell runs. Each screen is given as a
 * lambda that builds a new process on every call. The level services are filled in by the player's
 * and the characters' installers before they are set. The game object is created and deleted
 * through CGame's static functions.
 */
#include "app/program_hooks.h"

#include "characters/character_services.h"
#include "platform/ffmpeg/ffmpeg_movies.h"
#include "player/player_services.h"
#include "runtime/screens/standard_processes.h"
#include "runtime/shell/shell_seams.h"
#include "ui/game/hud/game_ui.h"
#include "ui/game/hud/money_pouch.h"
#include "ui/game/menu_buttons.h"
#include "ui/game/screens/examine_screen.h"
#include "ui/kit/interface_screens.h"
#include "ui/menus/credits_screen.h"
#include "ui/menus/game_menu_screen.h"
#include "ui/menus/hints_screen.h"
#include "ui/menus/main_menu_screen.h"
#include "world/game/game.h"
#include "world/game/game_screens.h"
#include "world/level/level_services.h"

void InstallProgramHooks() {
    platform::InstallFfmpegMovies();
    CScreenFactories screens;
    screens.mainMenu = []() -> CProcess* { return new CMainMenuScreen; };
    screens.examine = []() -> CProcess* { return new CExamineScreen; };
    screens.menuButtons = []() -> CProcess* { return new CMenuButtons; };
    SetScreenFactories(screens);
    CGameScreens gameScreens;
    gameScreens.gameUi = []() -> CProcess* { return new CGameUi; };
    gameScreens.credits = []() -> CProcess* { return new CCreditsScreen; };
    // This entry is a plain function rather than a screen factory.
    gameScreens.addMoney = AddMoneyThroughHud;
    SetGameScreens(gameScreens);
    CInterfaceScreens interfaceScreens;
    interfaceScreens.gameMenu = []() -> CProcess* { return new CGameMenuScreen; };
    interfaceScreens.hints = []() -> CProcess* { return new CHintsScreen; };
    SetInterfaceScreens(interfaceScreens);
    CLevelServices levelServices;
    // Both installers write into the one table, which SetLevelServices receives only after both
    // have run.
    InstallPlayerServices(levelServices);
    InstallCharacterServices(levelServices);
    SetLevelServices(levelServices);
    SetGameObjectHooks(CGame::CreateInstance, CGame::DeleteInstance);
}
