// Save slots are folders anyone may copy in, and the load page shows each
// one's description and, once the slot is chosen, its preview: the slot's
// own renderer (screenshot.rs) and the picture it names. Any files there
// must show without faults, opening nothing but regular files of the
// game's folders (fuzz/open_files.h), never fatally, and loading the
// picture within the bounds the game keeps (fuzz/texture_loading.h).
//
// The input is cut at lines holding only "%%" into the slot's
// screenshot.rs, screenshot.tga and description.txt; the slot is save1,
// chosen on the load page as the main menu opens it, on the sample data.
#include "core/entities/entity.h"
#include "fuzz/input_parts.h"
#include "fuzz/open_files.h"
#include "fuzz/quiet_host.h"
#include "characters/character_services.h"
#include "core/resources/resource_caches.h"
#include "player/player_services.h"
#include "runtime/engine.h"
#include "world/game/game.h"
#include "world/level/level_services.h"
#include "fuzz/texture_loading.h"
#include "fuzz/work_folder.h"
#include "platform/input_device.h"
#include "platform/key_scancodes.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/menus/load_screen.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kSwingInTicks = 16;
constexpr int kMostTextures = 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("save_preview", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    std::vector<std::string> parts = SplitInputParts(std::string(reinterpret_cast<const char*>(data), size));
    parts.resize(3);

    // A data file that does not open asks the player, who gives up.
    setenv("KORVA_MSGBOX", "cancel", 1);
    WriteInputPart("save/save1/globals.gs", "{\n}\n");
    WriteInputPart("save/save1/screenshot.rs", parts[0]);
    WriteInputPart("save/save1/screenshot.tga", parts[1]);
    WriteInputPart("save/save1/description.txt", parts[2]);

    const COpenFilesInGameFolders watch;
    CQuietHost host;
    CreateResourceCaches();
    CLevelServices services;
    InstallPlayerServices(services);
    InstallCharacterServices(services);
    SetLevelServices(services);
    platform::QueuedInputDevice device;
    bool fatal = false;
    {
        CEngine engine;
        engine.CreateProcesses();
        // The engine is the core's host while it lives: its boxes are seen here.
        const CFatalBoxWatch boxes;
        {
            CGame game;
            CFuzzTextures textures({2, 1, 2});
            engine.GetInput().SetInputDevice(&device);
            device.Acquire(); // as the game's input hold has the window's device
            const auto tick = [&engine] {
                engine.GetInput().PollInput();
                engine.UpdateProcesses();
            };
            engine.AddProcess("overlay", new CLoadScreen);
            for (int i = 0; i < kSwingInTicks; ++i)
                tick();
            if (CProcess* const page = engine.FindProcess("overlay"); page && !engine.IsQuitting()) {
                SetFocus(*page, "slot1");
                for (const bool down : {true, false}) {
                    device.PushKey(platform::scan::kEnter, down);
                    tick();
                }
            }
            CProcess* const page = engine.FindProcess("overlay");
            if (CEntity* const preview = page ? page->FindEntity("screenshot") : nullptr)
                if (const CRenderer* const renderer = preview->GetRenderer())
                    textures.Load(*renderer, kMostTextures);
            engine.GetInput().SetInputDevice(nullptr);
        }
        fatal = boxes.HadFatalError();
        engine.DestroyProcesses();
    }
    PurgeResourceCaches();
    DestroyResourceCaches();
    if (fatal || host.HadFatalError())
        std::abort();
    return 0;
}
