// CExamineScreen: the examine screen, registered as "examine" at the start
// of every pass. For now an empty screen.
#pragma once

#include "core/process.h"

class CExamineScreen : public CGenericProcess {};
