#include "ui/game/game_ui.h"

// Being built: the dialogue panel.
void CGameUi::UpdateDialogue() {}
