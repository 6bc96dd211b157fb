// The scripts' bounded memories of names (the names at the step limit, the
// script files that failed to load) are CRecentMemory, the core's one
// bounded memory of keys from outside input.
#pragma once

#include "core/variables/recent_memory.h"
