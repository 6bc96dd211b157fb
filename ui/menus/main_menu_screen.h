// CMainMenuScreen: the front end's main menu, registered as "ui" at the
// start of every pass. For now an empty screen.
#pragma once

#include "core/process.h"

class CMainMenuScreen : public CGenericProcess {};
