// Scenes of a screen process with known entities: solid-colour textures
// and square sprite or model renderers written into the test's folder, a
// process whose camera looks at z = 0 so that one world unit is one pixel,
// and entity hooks that draw through the runtime's entity drawing.
#pragma once

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/entity_hooks.h"
#include "core/files/files.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/resource_caches.h"
#include "core/resources/texture_cache.h"
#include "platform/image/tga_writer.h"
#include "runtime/graphics/entity_drawing.h"
#include "runtime/graphics/scene.h"
#include "tests/runtime/engine_fixture.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Draws every entity through DrawEntity, as the runtime's hooks do.
class CDrawingHooks : public CEntityHooks {
public:
    void DrawEntity(CProcess& process, CEntity& entity) override { ::DrawEntity(process, entity); }
};

// Installs the drawing hooks while it lives.
class CDrawingHooksScope {
public:
    CDrawingHooksScope() : previous_(SetEntityHooks(&hooks_)) {}
    ~CDrawingHooksScope() { SetEntityHooks(previous_); }
    CDrawingHooksScope(const CDrawingHooksScope&) = delete;
    CDrawingHooksScope& operator=(const CDrawingHooksScope&) = delete;

private:
    CDrawingHooks hooks_;
    CEntityHooks* previous_;
};

// A square texture of one opaque colour, as a TGA file (renderers name
// only pictures of the data folder: the path begins with "data/").
inline void WriteSolidTexture(const std::string& path, int size, std::uint8_t r, std::uint8_t g,
                              std::uint8_t b) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < size * size; ++i)
        rgba.insert(rgba.end(), {r, g, b, 255});
    const UniqueFile file = OpenFile(path, "wb");
    platform::WriteTga24(file.get(), size, size, rgba);
}

// A renderer of one square of side 2 × half, its top left corner at
// (−half, half), with a texture of that many pixels; a directional sprite
// of `views` sub-frames, or a fixed model when `views` is 0. Its one
// animation shows `frame` (negative: nothing).
inline void WriteSquareRenderer(const std::string& path, const std::string& texture, int half, int views = 1,
                                int formatKind = 1, int frame = 0) {
    const int size = 2 * half;
    std::ofstream out(path);
    out << "1 1\n\"" << texture << "\" " << size << ' ' << size << ' ' << size << ' ' << size << ' '
        << formatKind << ' ' << size << ' ' << size << "\n0 0\n3\n1\n"
        << views;
    for (int i = 0; i < (views > 0 ? views : 1); ++i)
        out << " 0 " << -half << ' ' << half << " 0 0 " << size << ' ' << size;
    out << "\n1\n1 0 \"a\"\n1 " << frame << " 0\n"
        << -half << ' ' << -half << ' ' << half << ' ' << half << "\n0\n";
}

// A screen process of the given screen width: camera at (0, 0, −width / 2).
inline void SetUpScreenProcess(CProcess& process, int screenWidth) {
    process.SetView(0, 0, 1, 1, 0.75f);
    process.SetPosition(0, 0, -static_cast<float>(screenWidth) / 2);
}

inline CEntity* AddSquare(CProcess& process, const char* key, const std::string& renderer, float x, float y) {
    auto* entity = new CEntity(&process);
    process.AddEntity(key, entity);
    entity->SetRenderer(renderer);
    entity->SetPosition(x, y, 0);
    return entity;
}
