#include "ui/game/game_ui.h"

// Being built: the inventory bar's handlers.
void CGameUi::UpdateInventory(const std::string&, int) {}
void CGameUi::InventoryClickSlot(int, int) {}
bool CGameUi::QuickUseItem() { return false; }
