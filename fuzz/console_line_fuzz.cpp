// The developer console's command line: any line typed must be carried out
// or refused without faults, with a game running on the standard processes.
// Each line of the input is one command. Lines that would end the program,
// restart it or run script files are left out: they only set flags or read
// files that the other targets cover.
#include "core/resources/resource_caches.h"
#include "fuzz/quiet_host.h"
#include "fuzz/work_folder.h"
#include "runtime/console/console_commands.h"
#include "runtime/engine.h"
#include "world/game/game.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr int kMostLines = 64;

bool IsLeftOut(std::string_view line) {
    const std::string word = SplitConsoleCommand(line).word;
    return word == "quit" || word == "restart" || word == "runscript";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("console_line", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    // A data file that does not open asks the player, who gives up: the run
    // ends instead of asking again for ever.
    setenv("KORVA_MSGBOX", "cancel", 1);
    CQuietHost host(EFatalBoxes::Noted);
    CreateResourceCaches();
    {
        CEngine engine;
        engine.CreateProcesses();
        {
            CGame game;
            const std::string_view text(reinterpret_cast<const char*>(data), size);
            std::size_t start = 0;
            for (int count = 0; count < kMostLines && start <= text.size(); ++count) {
                std::size_t end = text.find('\n', start);
                if (end == std::string_view::npos)
                    end = text.size();
                const std::string_view line = text.substr(start, end - start);
                const SConsoleCommandLine split = SplitConsoleCommand(line);
                if (split.word.find(' ') != std::string::npos)
                    std::abort();
                if (!IsLeftOut(line))
                    ExecuteConsoleCommand(line);
                start = end + 1;
            }
        }
        engine.DestroyProcesses();
    }
    PurgeResourceCaches();
    DestroyResourceCaches();
    return 0;
}
