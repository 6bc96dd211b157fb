// CMenuButtons: the in-game menu-buttons bar, registered as "menubuttons"
// at the start of every pass. For now an empty screen.
#pragma once

#include "core/process.h"

class CMenuButtons : public CGenericProcess {};
