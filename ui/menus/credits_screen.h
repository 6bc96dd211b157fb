// CCreditsScreen: registered as "ui" when the game is won; it shows the
// variables the game object sets on it (endsave, endscore, endscoremax,
// endhour, endminute). For now an empty screen.
#pragma once

#include "core/process.h"

class CCreditsScreen : public CGenericProcess {};
