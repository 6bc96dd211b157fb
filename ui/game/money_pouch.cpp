#include "ui/game/game_ui.h"

// Being built: the money pouch and the prices.
void CGameUi::AddMoney(int) {}
void CGameUi::SpendMoney(int) {}
int CGameUi::GetBuyPrice(const std::string&, int) const { return 0; }
int CGameUi::GetSellPrice(const std::string&, int) const { return 0; }
