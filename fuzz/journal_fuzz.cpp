// The journal file is data anyone can edit, and the entries the journal
// shows are globals that saved games bring: any bytes as the journal and
// as its entries must read, show and scroll without faults.
//
// The input is cut at lines holding only "%%": the journal file (written
// where the sample globals name it), a variable block of globals laid over
// the game's (journal_numactiveentries, journal_active<i>, journal_new<i>,
// ...), and keys: each byte picks a key struck on the open journal screen
// (up, down, left, right, Enter, a page key), or a tick without one.
#include "fuzz/input_parts.h"
#include "fuzz/sample_game.h"
#include "fuzz/work_folder.h"
#include "platform/input_device.h"
#include "platform/key_scancodes.h"
#include "ui/game/screens/journal_screen.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSwingInTicks = 16;
constexpr std::size_t kMostKeys = 48;

void ReadGlobals(CVariableTable& globals, std::string text) {
    if (text.empty())
        return;
    CVariableTable overlay(CGame::kGlobalsCapacity);
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    overlay.ReadVariableBlock(in);
    std::fclose(in);
    for (int i = 0; i < overlay.GetVariableCount(); ++i)
        globals.GetVariable(overlay.GetVariableName(i))->SetString(overlay.GetVariableAt(i)->GetString());
}

constexpr int kKeys[] = {platform::scan::kUp,       platform::scan::kDown,  platform::scan::kLeft,
                         platform::scan::kRight,    platform::scan::kEnter, platform::scan::kPageUp,
                         platform::scan::kPageDown, platform::scan::kEscape};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("journal", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    const std::vector<std::string> parts =
        SplitInputParts(std::string(reinterpret_cast<const char*>(data), size));

    platform::QueuedInputDevice device;
    CSampleGame game;
    if (!game.Level())
        std::abort(); // the sample game must start
    CGame& globals = game.Game();
    const std::string path = globals.GetVariable("journal_male")->GetString();
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(parts[0].data(), 1, parts[0].size(), file);
        std::fclose(file);
    }
    globals.LoadJournal();
    if (parts.size() > 1)
        ReadGlobals(globals, parts[1]);

    CEngine& engine = game.Engine();
    engine.GetInput().SetInputDevice(&device);
    device.Acquire(); // as the game's input hold has the window's device: unacquired, it gives no keys
    engine.AddProcess("overlay", new CJournalScreen);
    game.Tick(kSwingInTicks);
    const std::string keys = parts.size() > 2 ? parts[2] : std::string();
    for (std::size_t i = 0; i < keys.size() && i < kMostKeys && !engine.IsQuitting(); ++i) {
        const auto choice = static_cast<std::uint8_t>(keys[i]);
        if (choice < std::size(kKeys) * 2) {
            device.PushKey(kKeys[choice % std::size(kKeys)], true);
            engine.GetInput().PollInput();
            game.Tick(1);
            device.PushKey(kKeys[choice % std::size(kKeys)], false);
        }
        engine.GetInput().PollInput();
        game.Tick(1);
    }
    engine.GetInput().SetInputDevice(nullptr);
    return 0;
}
