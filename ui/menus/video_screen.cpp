#include "ui/menus/video_screen.h"

#include "ui/menus/options_screen.h"
#include "ui/menus/screen_protocol.h"
#include "ui/menus/stand_in_screen.h"

#include <string>

namespace {

void Perform(CProcess&, const std::string& action) {
    if (action == "cancelhighlight")
        OpenOverlayScreen(new COptionsScreen, "videohighlight");
    else
        CloseOverlay();
}

} // namespace

bool CVideoScreen::Load() {
    LoadStandInScreen(*this, "data/ui/overlay/video.rs", "data/ui/overlay/cancel.rs", -655.0f);
    return true;
}

void CVideoScreen::Update() { UpdateProtocolScreen(*this, {.perform = Perform}); }

void CVideoScreen::Draw() { DrawStandInScreen(*this); }
