#include "ui/menus/stand_in_screen.h"

#include "core/process.h"
#include "ui/menus/screen_protocol.h"

void LoadStandInScreen(CProcess& screen, std::string_view title, std::string_view cancelRenderer,
                       float cancelY) {
    PlaceScreen(screen);
    AddScreenElement(screen, "panel", "data/ui/overlay/panel.rs", 992.0f, 0.0f);
    AddScreenElement(screen, "title", title, 992.0f, -64.0f);
    AddScreenElement(screen, "post", "data/ui/overlay/post.rs", 992.0f, 0.0f);
    AddScreenChoice(screen, "cancel", cancelRenderer, 992.0f, cancelY);
    StartEntrance(screen, false);
    // Clearing the action means the protocol's update has nothing to perform when the screen first
    // opens.
    screen.GetVariable("action")->Clear();
    SetFocus(screen, "cancelhighlight");
}

void DrawStandInScreen(CProcess& screen) {
    DrawScreenElements(screen, {"panel", "title", "post", "cancelbutton", "cancelhighlight"});
}
