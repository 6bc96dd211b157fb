// The korva program: the screens of the interface, the player's and the
// characters' rules and the game object are made known to the layers below
// them (app/program_hooks.cpp), then the application shell does everything.
#include "app/program_hooks.h"
#include "runtime/shell/shell.h"

int main(int argc, char** argv) {
    InstallProgramHooks();
    return RunProgram(argc, argv);
}
