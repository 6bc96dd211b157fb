/*
 * Gives the load screen its one behaviour: closing the overlay on every update.
 */
#include "ui/menus/waiting_screens.h"

#include "ui/menus/screen_protocol.h"

void CLoadScreen::Update() { CloseOverlay(); }
