#include "ui/game/game_ui.h"

// Being built: the dashboard's equipment slots, portrait, status icons,
// hint button, skill arrows and read-outs.
void CGameUi::ShowDashboardTooltip(const std::string&) {}
void CGameUi::ClickDashboardElement(const std::string&) {}
void CGameUi::UpdateDashboardControls(const std::string&, int) {}
