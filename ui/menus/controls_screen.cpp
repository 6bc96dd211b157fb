#include "ui/menus/controls_screen.h"

#include "ui/menus/options_screen.h"
#include "ui/menus/screen_protocol.h"
#include "ui/menus/stand_in_screen.h"

#include <string>

namespace {

void Perform(CProcess&, const std::string& action) {
    if (action == "cancelhighlight")
        OpenOverlayScreen(new COptionsScreen, "controlshighlight");
    else
        CloseOverlay();
}

} // namespace

bool CControlsScreen::Load() {
    LoadStandInScreen(*this, "data/ui/overlay/controls.rs", "data/ui/overlay/cancel.rs", -655.0f);
    return true;
}

void CControlsScreen::Update() { UpdateProtocolScreen(*this, {.perform = Perform}); }

void CControlsScreen::Draw() { DrawStandInScreen(*this); }
