// Pieces of saved games written by hand: entity records of a process state
// file, and renderer files naming numbered pictures and sounds, for slots
// that fill the game's tables and caches.
#pragma once

#include "core/files/files.h"
#include "core/resources/renderer_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// One entity record of a state file: its renderer (or none) and variables.
inline std::string StateRecord(const std::string& key, const std::string& renderer = "",
                               const std::string& variables = "") {
    return "\n" + key + "\n" + (renderer.empty() ? "" : "\"" + renderer + "\"\n") +
           "1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n1 1 1 1 1 1 0 0 0\n0\n0 0 0 0 0 0 0 0\n0 0\n"
           "0 0 0 0 0 0 0 0 0\n1 1 1 1 1 1 0 0 0\n1 0\n{\n" +
           variables + "}\n";
}

// Records keyed "<prefix>0" and on, each naming the renderer that `renderer`
// gives for its number.
inline std::string StateRecords(
    const std::string& prefix, int count,
    const std::function<std::string(int)>& renderer = [](int) { return std::string(); }) {
    std::string records;
    for (int i = 0; i < count; ++i)
        records += StateRecord(prefix + std::to_string(i), renderer(i));
    return records;
}

// A renderer file naming `pictures` pictures and `sounds` sounds of data/
// by their numbers ("data/textures/none0.png", "data/soundfx/none0.wav"
// and on; none of them there), one set of each.
inline void WriteNumberedRenderer(const std::string& path, int pictures, int sounds) {
    CRendererFile renderer;
    renderer.textureSetCount = pictures > 0 ? 1 : 0;
    renderer.texturesPerSet = pictures;
    for (int i = 0; i < pictures; ++i) {
        CRendererTextureEntry& entry = renderer.textures.emplace_back();
        entry.name = "data/textures/none" + std::to_string(i) + ".png";
        entry.width0 = entry.height0 = entry.width1 = entry.height1 = entry.loadWidth = entry.loadHeight = 8;
    }
    renderer.soundSetCount = sounds > 0 ? 1 : 0;
    renderer.soundsPerSet = sounds;
    for (int i = 0; i < sounds; ++i)
        renderer.sounds.push_back({"data/soundfx/none" + std::to_string(i) + ".wav", 0});
    UniqueFile file = OpenFile(path, "w");
    ASSERT_TRUE(file);
    WriteRendererFile(file.get(), renderer);
}
