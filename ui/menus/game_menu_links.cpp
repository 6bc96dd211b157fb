/*
 * Each call allocates a fresh screen, which the caller then registers.
 */
#include "ui/menus/game_menu_links.h"

#include "ui/menus/load_screen.h"
#include "ui/menus/save_screen.h"

CProcess* MakeSaveScreen() { return new CSaveScreen; }
CProcess* MakeLoadScreen() { return new CLoadScreen; }
