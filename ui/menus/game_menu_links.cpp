// For now the load screen is the waiting stand-in and saving has a screen
// of its own here that closes the overlay on its first tick.
#include "ui/menus/game_menu_links.h"

#include "ui/menus/screen_protocol.h"
#include "ui/menus/waiting_screens.h"

namespace {

class CSaveStandInScreen : public CGenericProcess {
public:
    void Update() override { CloseOverlay(); }
};

} // namespace

CProcess* MakeSaveScreen() { return new CSaveStandInScreen; }
CProcess* MakeLoadScreen() { return new CLoadScreen; }
