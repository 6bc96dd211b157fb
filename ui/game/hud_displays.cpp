#include "ui/game/game_ui.h"

// Being built: the dashboard's displays.
void CGameUi::UpdateDisplays(const std::string&, int) {}
