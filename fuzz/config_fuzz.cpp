// save/config.ini is outside input: any bytes must read without faults, the
// settings must stay in their ranges, and what was read must write back and
// read again to the same file.
#include "fuzz/quiet_host.h"
#include "runtime/engine.h"
#include "runtime/key_names.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// One engine for the whole run, in a scratch folder of its own (it keeps its
// session log there and writes its configuration there at exit).
std::string g_folder;

CEngine& Engine() {
    static const bool inFolder = [] {
        char folder[] = "/tmp/korva-config-fuzz-XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        g_folder = folder;
        std::filesystem::current_path(g_folder);
        std::filesystem::create_directory("save");
        // Registered before the engine exists, so it runs after the engine is gone.
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(g_folder, error);
        });
        return true;
    }();
    (void)inFolder;
    static CEngine engine;
    return engine;
}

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
    CEngine& engine = Engine();
    CQuietHost host; // after the engine, so that a full variable table stays quiet

    Read(engine, std::string(reinterpret_cast<const char*>(data), size));
    if (engine.GetSettings().GetDisplayResolution() < 0 || engine.GetSettings().GetDisplayResolution() > 7 ||
        engine.GetSettings().GetGamma() < 0 || engine.GetSettings().GetGamma() > 10 ||
        engine.GetSettings().GetSoundVolume() < 0 || engine.GetSettings().GetSoundVolume() > 10 ||
        engine.GetCdPath().size() > CEngine::kMaxTextLength ||
        engine.GetSettings().GetLanguageFile().size() > CEngine::kMaxTextLength)
        std::abort();
    for (int action = 0; action < kActionCount; ++action)
        if (engine.GetInput().GetKeyBinding(action) < 0 ||
            engine.GetInput().GetKeyBinding(action) >= kKeyCodeCount)
            std::abort();

    const std::string once = Write(engine);
    Read(engine, once);
    if (Write(engine) != once)
        std::abort();
    return 0;
}
