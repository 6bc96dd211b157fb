// Textures as the game loads them: the picture named by a renderer file,
// at the size its entry asks for, under the player's texture settings. Any
// renderer naming any picture must load, stretch and upload without faults,
// opening nothing but regular files of the game's folders
// (fuzz/open_files.h), and within the bounds the game keeps
// (fuzz/texture_loading.h). The renderer is read as a saved game's (which
// anyone may have made: never fatally) and as one of the game's data, where
// only a format kind the engine does not know, a designer's mistake, ends
// the game with its fatal box.
//
// The input is cut at lines holding only "%%": the renderer file (written
// as save/fuzz/fuzz.rs and data/fuzz/fuzz.rs), the picture
// (data/fuzz/picture.png, which the seeds' renderers name; the name says
// nothing of the format, which is told by the content), and the texture
// settings, from the first byte: mode (by 3), quality (by 2), filter (by 4).
#include "core/resources/renderer_cache.h"
#include "core/resources/resource_caches.h"
#include "fuzz/input_parts.h"
#include "fuzz/open_files.h"
#include "fuzz/quiet_host.h"
#include "fuzz/texture_loading.h"
#include "fuzz/work_folder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Textures of one renderer loaded for an input.
constexpr int kMostTextures = 4;

STextureSettings ChooseSettings(const std::string& part) {
    const int choice = part.empty() ? 0 : static_cast<std::uint8_t>(part[0]);
    return {choice % 3, choice / 3 % 2, choice / 6 % 4};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("texture", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    CQuietHost host(EFatalBoxes::Noted);
    std::vector<std::string> parts = SplitInputParts(std::string(reinterpret_cast<const char*>(data), size));
    parts.resize(3);
    std::filesystem::remove_all("data/fuzz");
    WriteInputPart("save/fuzz/fuzz.rs", parts[0]);
    WriteInputPart("data/fuzz/fuzz.rs", parts[0]);
    WriteInputPart("data/fuzz/picture.png", parts[1]);

    const COpenFilesInGameFolders watch;
    CreateResourceCaches();
    for (const char* renderer : {"save/fuzz/fuzz.rs", "data/fuzz/fuzz.rs"}) {
        {
            CFuzzTextures textures(ChooseSettings(parts[2]));
            textures.Load(*g_rendererCache->GetRenderer(renderer), kMostTextures);
            g_rendererCache->ReleaseRenderer(renderer);
        }
        PurgeResourceCaches();
        const bool saved = renderer[0] == 's';
        if (host.HadFatalError() && (saved || !host.FatalText().starts_with("Invalid texture format: ")))
            std::abort();
    }
    DestroyResourceCaches();
    return 0;
}
