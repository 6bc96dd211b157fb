// The overlay screens the menu-buttons bar opens, each made new for the
// engine to register as "overlay".
#pragma once

class CProcess;

CProcess* OpenGameMenuScreen();
CProcess* OpenJournalScreen();
CProcess* OpenMapScreen();
CProcess* OpenSkillChartScreen();
CProcess* OpenInventoryScreen();
