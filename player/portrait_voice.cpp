#include "player/portrait_voice.h"

void UpdatePlayerPortrait(CLevel&, CEntity&) {}

void PlayerSay(CLevel&, std::string_view) {}

void ReturnCursorItem(CLevel&, CEntity&, int) {}
