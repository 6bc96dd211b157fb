/*
 * Factories for the screens CarryOutChoice in the menu-buttons bar adds as "overlay"; the game
 * menu comes from CreateGameMenuScreen and the other four are built directly.
 */
#include "ui/game/overlay_screens.h"

#include "ui/game/chart/skill_chart_screen.h"
#include "ui/game/inventory/inventory_screen.h"
#include "ui/game/screens/journal_screen.h"
#include "ui/game/screens/map_screen.h"
#include "ui/kit/interface_screens.h"

CProcess* OpenGameMenuScreen() { return CreateGameMenuScreen(); }
CProcess* OpenJournalScreen() { return new CJournalScreen; }
CProcess* OpenMapScreen() { return new CMapScreen; }
CProcess* OpenSkillChartScreen() { return new CSkillChartScreen; }
CProcess* OpenInventoryScreen() { return new CInventoryScreen; }
