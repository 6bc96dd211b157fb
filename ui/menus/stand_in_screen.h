// The screens of the settings that are not built yet stand in as protocol
// screens with only their way back: a panel, a heading, the post and the
// cancel choice, so the screens that open them work end to end.
#pragma once

#include <string_view>

class CProcess;

// Builds the stand-in: heading file, cancel choice's renderer and row.
void LoadStandInScreen(CProcess& screen, std::string_view title, std::string_view cancelRenderer,
                       float cancelY);
// Draws what LoadStandInScreen built.
void DrawStandInScreen(CProcess& screen);
