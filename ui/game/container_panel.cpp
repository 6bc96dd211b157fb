#include "ui/game/game_ui.h"

// Being built: the container and trade panel.
void CGameUi::UpdateContainer(const std::string&, int) {}
