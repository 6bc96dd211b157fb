#include "ui/game/overlay_screens.h"

#include "ui/game/journal_screen.h"
#include "ui/game/map_screen.h"
#include "ui/game/waiting_screens.h"
#include "ui/menus/game_menu_screen.h"

CProcess* OpenGameMenuScreen() { return new CGameMenuScreen; }
CProcess* OpenJournalScreen() { return new CJournalScreen; }
CProcess* OpenMapScreen() { return new CMapScreen; }
CProcess* OpenSkillChartScreen() { return new CSkillChartScreen; }
CProcess* OpenInventoryScreen() { return new CInventoryScreen; }
