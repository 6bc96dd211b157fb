// save/config.ini is outside input (a folder of saved games is shared
// whole): any bytes must read without faults, as the engine reads them at
// its start (after the shipped configuration), the settings must stay in
// their ranges, and what was read must write back and read again to the
// same file. A text process then starts as the game starts it, so that the
// language file the configuration names is opened as the game opens it;
// nothing but regular files in data/ and save/ may be opened meanwhile
// (fuzz/open_files.h), no fatal box may end the game (fuzz/quiet_host.h),
// and the engine's start is held to the bounds of a load
// (fuzz/input_budgets.h). Each input gets an engine of its own, in the
// target's folder (it keeps its session log there and writes its
// configuration there when it ends), beside a file outside the game's
// folders for the language setting to name. The prompt for a missing file
// is a finding where it is raised (fuzz/quiet_host.h), and were it shown it
// would be answered Cancel, which ends the game: nothing the configuration
// names may bring it (a language file that is not there gives way to the
// default), so an engine that quits is a finding too.
#include "core/resources/resource_caches.h"
#include "fuzz/input_budgets.h"
#include "fuzz/input_parts.h"
#include "fuzz/open_files.h"
#include "fuzz/quiet_host.h"
#include "fuzz/work_folder.h"
#include "runtime/engine.h"
#include "runtime/key_names.h"
#include "runtime/screens/standard_processes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::string Write(CEngine& engine) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&data, &size);
    engine.WriteConfig(out);
    std::fclose(out);
    std::string text(data, size);
    std::free(data);
    return text;
}

void Read(CEngine& engine, std::string text) {
    if (text.empty())
        text.push_back(' ');
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    engine.ReadConfig(in);
    std::fclose(in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("config", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    setenv("KORVA_MSGBOX", "cancel", 1);
    if (std::FILE* file = std::fopen("save/config.ini", "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    // A character map outside the game's folders, and a link to it in save/.
    WriteInputPart("outside/language.ini", "data/fonts/mono.rs 1\n65 0\n");
    (void)::symlink("../outside/language.ini", "save/language.ini");
    const COpenFilesInGameFolders watch;
    // The engine is the core's host while it lives; its boxes are seen too.
    CQuietHost host(EFatalBoxes::Finding);
    CreateResourceCaches();
    const CLoadWork start;
    CEngine engine;
    start.Check("the engine's start");
    {
        const std::unique_ptr<CProcess> text(CreateStandardProcess("text"));
        text->Load();
    }
    PurgeResourceCaches();
    if (engine.IsQuitting())
        std::abort();

    const CEngineSettings& settings = engine.GetSettings();
    if (settings.GetDisplayResolution() < 0 || settings.GetDisplayResolution() > 7 ||
        settings.GetGamma() < 0 || settings.GetGamma() > 10 || settings.GetSoundVolume() < 0 ||
        settings.GetSoundVolume() > 10 || engine.GetCdPath().size() > CEngine::kMaxTextLength ||
        settings.GetLanguageFile().size() > CEngine::kMaxTextLength)
        std::abort();
    for (int action = 0; action < kActionCount; ++action)
        if (engine.GetInput().GetKeyBinding(action) < 0 ||
            engine.GetInput().GetKeyBinding(action) >= kKeyCodeCount)
            std::abort();

    const std::string once = Write(engine);
    Read(engine, once);
    if (Write(engine) != once)
        std::abort();
    DestroyResourceCaches();
    return 0;
}
