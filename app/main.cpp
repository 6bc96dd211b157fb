// The korva program: the application shell does everything.
#include "runtime/shell.h"

int main(int argc, char** argv) {
    return RunProgram(argc, argv);
}
