// CRenderer: the shared, read-only description of how an entity looks and
// sounds, loaded from a renderer file: texture sets and sound sets (records
// of the texture and sound caches), the primitive kind, frames of vertex data,
// animations, a bounding box and collision walls. Renderers are kept by name
// in the renderer cache, which counts the entities holding each one.
//
// A renderer whose file could not be opened, or was broken, stays empty: no
// name, every count 0, and it names no texture or sound.
#pragma once

#include "core/resources/kept_save_files.h"
#include "core/resources/renderer_data.h"
#include "core/variables/object.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSound;
class CTexture;
class CWallIndex;
struct CRendererFile;

class CRenderer : public CObject {
public:
    // An empty renderer.
    CRenderer();
    // Opens the file (with the missing-file prompt) and reads it.
    explicit CRenderer(std::string_view fileName);
    // Reads from a stream that is already open; the name is the file's.
    CRenderer(std::string_view fileName, std::FILE* file);
    ~CRenderer() override;
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    // The file was opened and read.
    bool HasName() const { return !name_.empty(); }
    const std::string& GetName() const { return name_; }

    // Entities holding the renderer (kept by the renderer cache).
    int GetReferenceCount() const { return references_; }
    void AddReference() { ++references_; }
    void DropReference() { --references_; }
    // The renderer cache's stamp of the last reference taken or given back
    // (core/resources/record_use.h).
    std::uint64_t GetLastUse() const { return lastUse_; }
    void SetLastUse(std::uint64_t use) { lastUse_ = use; }
    // The bytes counted for a renderer read from a file below save/
    // (core/resources/kept_save_files.h); 0 for any other.
    std::int64_t GetKeptSaveBytes() const { return keptSave_.Get(); }

    int GetTextureSetCount() const { return textureSetCount_; }
    int GetTexturesPerSet() const { return texturesPerSet_; }
    // Texture `index` of set `set`; null outside the sets.
    CTexture* GetTexture(int set, int index) const;
    int GetSoundSetCount() const { return soundSetCount_; }
    int GetSoundsPerSet() const { return soundsPerSet_; }
    CSound* GetSound(int set, int index) const;

    // Uses of one set by an entity showing it (sets outside the renderer are ignored).
    void AcquireTextureSet(int set) const;
    void ReleaseTextureSet(int set) const;
    void AcquireSoundSet(int set) const;
    void ReleaseSoundSet(int set) const;

    int GetPrimitiveKind() const { return primitiveKind_; }
    int GetPrimitivesPerFrame() const { return primitivesPerFrame_; }

    int GetFrameCount() const { return static_cast<int>(frames_.size()); }
    // Null outside the frames.
    const CRendererFrame* GetFrame(int frame) const;
    const CRendererSubFrame* GetSubFrame(int frame, int subFrame) const;

    int GetAnimationCount() const { return static_cast<int>(animations_.size()); }
    const std::vector<CRendererAnimation>& GetAnimationTable() const { return animations_; }
    // Null outside the animations.
    const CRendererAnimation* GetAnimation(int animation) const;
    // One counted tick of an entity's animation: the frame ticks go up by
    // one; when they reach the frame's duration the next frame begins, and
    // after the last frame the animation's next animation from its first
    // frame. An animation without frames, or a position outside the table,
    // never advances. True when the frame or animation changed.
    bool AdvanceAnimation(int& animation, int& frame, int& frameTicks) const;

    void GetBox(float& x1, float& y1, float& x2, float& y2) const;
    const CRendererBox& GetBox() const { return box_; }
    int GetWallCount() const { return static_cast<int>(walls_.size()); }
    const std::vector<CRendererWall>& GetWalls() const { return walls_; }
    // The walls filed by place, built on first request: one index for all
    // the entities that show the renderer (core/collision/wall_index.h).
    const CWallIndex& GetWallIndex() const;

    // An estimate for the console statistics, by fixed sizes per part.
    std::size_t GetMemorySize() const override;

private:
    void Read(std::string_view fileName, std::FILE* file);
    void TakeResources(CRendererFile& file);
    void ReleaseResources();

    std::string name_;
    int references_ = 0;
    std::uint64_t lastUse_ = 0;
    int textureSetCount_ = 0, texturesPerSet_ = 0;
    std::vector<CTexture*> textures_; // set-major; records owned by the texture cache
    int soundSetCount_ = 0, soundsPerSet_ = 0;
    std::vector<CSound*> sounds_; // set-major; records owned by the sound cache
    int primitiveKind_ = kPrimitiveTriangleList;
    int primitivesPerFrame_ = 0;
    std::vector<CRendererFrame> frames_;
    std::vector<CRendererAnimation> animations_;
    CRendererBox box_;
    std::vector<CRendererWall> walls_;
    mutable std::unique_ptr<CWallIndex> wallIndex_;
    CKeptSaveBytes keptSave_;
};
