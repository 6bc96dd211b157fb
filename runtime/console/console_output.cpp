/*
 * Holds the current process-to-output finder in a file-level pointer. By default it is a
 * dynamic_cast to CConsoleOutput; SetConsoleOutputFinder replaces it, and FindConsoleOutput calls
 * it only for non-null processes.
 */
#include "runtime/console/console_output.h"

#include "core/entities/process.h"

namespace {

CConsoleOutput* FindImplementingProcess(CProcess* process) { return dynamic_cast<CConsoleOutput*>(process); }

ConsoleOutputFinder g_finder = &FindImplementingProcess;

} // namespace

ConsoleOutputFinder SetConsoleOutputFinder(ConsoleOutputFinder finder) {
    const ConsoleOutputFinder previous = g_finder;
    g_finder = finder ? finder : &FindImplementingProcess;
    return previous;
}

CConsoleOutput* FindConsoleOutput(CProcess* process) { return process ? g_finder(process) : nullptr; }
