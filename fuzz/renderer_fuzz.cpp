// Renderer files come with the game data and from saved games: any bytes
// must read without faults. A file that reads must write back and read again
// to the same renderer, and the renderer built from it must take and give
// back its texture and sound records in step. Read from a file of the data
// folder as the game reads it, with the first textures it names loaded and
// uploaded as a draw does, it opens nothing but regular files of the game's
// folders (fuzz/open_files.h).
#include "core/resources/renderer.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/renderer_file.h"
#include "core/resources/resource_caches.h"
#include "core/resources/sound_cache.h"
#include "core/resources/texture_cache.h"
#include "fuzz/open_files.h"
#include "fuzz/quiet_host.h"
#include "fuzz/texture_loading.h"
#include "fuzz/work_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Textures of the renderer loaded for an input (the texture target loads
// them in earnest).
constexpr int kMostTextures = 2;

std::string Write(const CRendererFile& file) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&data, &size);
    WriteRendererFile(out, file);
    std::fclose(out);
    std::string text(data, size);
    std::free(data);
    return text;
}

std::FILE* OpenText(std::string& text) {
    if (text.empty())
        text.push_back(' ');
    return fmemopen(text.data(), text.size(), "r");
}

bool Read(std::string text, CRendererFile& file) {
    std::FILE* in = OpenText(text);
    std::string problem;
    const bool read = ReadRendererFile(in, file, problem);
    std::fclose(in);
    return read;
}

// Infinite numbers are read (an exponent too large for a float) but have no
// written form that reads back.
bool HasNonFinite(const std::string& text) {
    return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos;
}

void Exercise(const CRenderer& renderer) {
    for (int set = 0; set < renderer.GetTextureSetCount() && set < 4; ++set) {
        renderer.AcquireTextureSet(set);
        renderer.ReleaseTextureSet(set);
    }
    for (int set = 0; set < renderer.GetSoundSetCount() && set < 4; ++set) {
        renderer.AcquireSoundSet(set);
        renderer.ReleaseSoundSet(set);
    }
    for (int a = 0; a < renderer.GetAnimationCount() && a < 8; ++a) {
        int animation = a, frame = 0, ticks = 0;
        for (int step = 0; step < 64; ++step) {
            renderer.AdvanceAnimation(animation, frame, ticks);
            if (const CRendererAnimation* current = renderer.GetAnimation(animation))
                if (frame < current->GetFrameCount())
                    renderer.GetFrame(current->frames[frame].frame);
        }
    }
    for (int f = 0; f < renderer.GetFrameCount(); ++f)
        for (int s = 0; s < 4; ++s)
            if (const CRendererSubFrame* sub = renderer.GetSubFrame(f, s))
                renderer.GetTexture(0, sub->textureIndex);
    renderer.GetMemorySize();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The textures and sounds a renderer names are looked for among a copy
    // of the sample data.
    static const CFuzzFolder folder("renderer", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    CQuietHost host(EFatalBoxes::Noted);
    const std::string input(reinterpret_cast<const char*>(data), size);

    CRendererFile file;
    if (Read(input, file)) {
        const std::string once = Write(file);
        CRendererFile again;
        if (!Read(once, again) || Write(again) != once) {
            if (!HasNonFinite(once))
                std::abort();
        }
    }

    std::ofstream("data/fuzz.rs", std::ios::binary) << input;
    const COpenFilesInGameFolders watch;
    CreateResourceCaches();
    {
        CFuzzTextures textures({1, 0, 2});
        const CRenderer& renderer = *g_rendererCache->GetRenderer("data/fuzz.rs");
        Exercise(renderer);
        textures.Load(renderer, kMostTextures);
        g_rendererCache->ReleaseRenderer("data/fuzz.rs");
    }
    PurgeResourceCaches();
    if (g_textureCache->GetCount() != 0 || g_soundCache->GetCount() != 0)
        std::abort();
    DestroyResourceCaches();
    return 0;
}
