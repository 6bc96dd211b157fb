/*
 * Installs the object as the core host while it lives, then restores whichever host it replaced.
 */
#include "tests/support/test_host.h"

CTestHost::CTestHost() : previous_(SetCoreHost(this)) {}

// Hosts made one inside another must end in reverse order, or a destroyed host is put back.
CTestHost::~CTestHost() { SetCoreHost(previous_); }
