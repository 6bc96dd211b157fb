/*
 * Gives ShowStatusIcon a body that ignores all three arguments and shows nothing.
 */
#include "characters/status_icons.h"

void ShowStatusIcon(CLevel&, CEntity&, int) {}
