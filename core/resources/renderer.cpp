#include "core/resources/renderer.h"

#include "core/collision/wall_index.h"
#include "core/files/contained_paths.h"
#include "core/files/file_facts.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/files/files.h"
#include "core/files/link_free_open.h"
#include "core/resources/renderer_file.h"
#include "core/resources/sound_cache.h"
#include "core/resources/texture_cache.h"
#include "core/services.h"
#include "core/variables/list.h"

#include <unordered_map>
#include <utility>

namespace {

std::string_view ClipName(std::string_view name) {
    name = name.substr(0, name.find('\0'));
    return name.substr(0, CList::kMaxNameLength);
}

// The last entry of each name among the entries: a renderer that names one
// file twice in one spelling gives its record what the last entry says.
template <class Entry>
std::unordered_map<std::string_view, const Entry*> LastEntries(const std::vector<Entry>& entries) {
    std::unordered_map<std::string_view, const Entry*> last;
    for (const Entry& entry : entries)
        last[entry.name] = &entry;
    return last;
}

} // namespace

CRenderer::CRenderer() = default;

CRenderer::CRenderer(std::string_view fileName) {
    fileName = ClipName(fileName);
    if (IsVerbose())
        LogPrintf("Loading: %.*s\n", static_cast<int>(fileName.size()), fileName.data());
    // Levels, saved games and their globals name renderers: none is read
    // from outside the game's folders.
    if (!IsContainedDataPath(fileName)) {
        LogPrintf("Refused renderer: %.*s\n", static_cast<int>(fileName.size()), fileName.data());
        return;
    }
    const UniqueFile file = OpenDataFile(fileName, "rb");
    if (file)
        Read(fileName, file.get());
}

CRenderer::CRenderer(std::string_view fileName, std::FILE* file) {
    fileName = ClipName(fileName);
    if (IsVerbose())
        LogPrintf("Loading: %.*s\n", static_cast<int>(fileName.size()), fileName.data());
    if (file)
        Read(fileName, file);
}

CRenderer::~CRenderer() { ReleaseResources(); }

const CWallIndex& CRenderer::GetWallIndex() const {
    if (!wallIndex_) {
        wallIndex_ = std::make_unique<CWallIndex>();
        wallIndex_->Build(walls_);
    }
    return *wallIndex_;
}

void CRenderer::Read(std::string_view fileName, std::FILE* file) {
    CRendererFile contents;
    std::string problem;
    if (!ReadRendererFile(file, contents, problem)) {
        LogPrintf("Error Loading Renderer: %.*s (%s)\n", static_cast<int>(fileName.size()), fileName.data(),
                  problem.c_str());
        return;
    }
    name_ = fileName;
    // A renderer of a saved game's own names what a saved game names.
    const CNamedBy namer("renderer", name_);
    const COriginScope origin(OriginOfFile(name_, CurrentOrigin()));
    TakeResources(contents);
    keptSave_ =
        CKeptSaveBytes(KeptSaveBytesOf(name_, FileBytes(file), static_cast<std::int64_t>(GetMemorySize())));
}

// The texture and sound records are taken only once the whole file has been
// read, so that a broken file leaves the caches as they were.
void CRenderer::TakeResources(CRendererFile& file) {
    textureSetCount_ = file.textureSetCount;
    texturesPerSet_ = file.texturesPerSet;
    // A format the engine does not know is a designer's mistake in the
    // game's data, which the texture's loading reports loudly; in a saved
    // game, which anyone may have made, it only breaks that picture.
    const bool savedGame = IsOutsideInput(CurrentOrigin());
    // Mip levels only pay for models whose texture has a smaller size to fall back to.
    const bool model =
        file.primitiveKind == kPrimitiveTriangleList || file.primitiveKind == kPrimitiveTriangleStrip;
    const auto lastTextures = LastEntries(file.textures);
    for (const CRendererTextureEntry& entry : file.textures) {
        // A picture outside the game's data (or beside a saved game's own
        // preview) is never read: the renderer draws without it.
        bool taken = IsContainedPictureName(entry.name, name_);
        if (!taken) {
            LogPrintf("Refused texture: %s (named by %s)\n", entry.name.c_str(), name_.c_str());
        } else if (savedGame && !IsKnownFormatKind(entry.formatKind)) {
            LogPrintf("Invalid texture format: %s (named by %s)\n", entry.name.c_str(), name_.c_str());
            taken = false;
        }
        const CRendererTextureEntry& last = *lastTextures.at(entry.name);
        const STextureForm form{last.width0,  last.height0,    last.width1,
                                last.height1, last.formatKind, model && last.width0 != last.width1};
        CTexture* const texture =
            g_textureCache && taken ? g_textureCache->GetTexture(entry.name, form) : nullptr;
        if (texture)
            texture->SetLoadSize(last.loadWidth, last.loadHeight);
        textures_.push_back(texture);
    }

    soundSetCount_ = file.soundSetCount;
    soundsPerSet_ = file.soundsPerSet;
    const auto lastSounds = LastEntries(file.sounds);
    for (const CRendererSoundEntry& entry : file.sounds)
        sounds_.push_back(g_soundCache ? g_soundCache->GetSound(entry.name, lastSounds.at(entry.name)->flags)
                                       : nullptr);

    primitiveKind_ = file.primitiveKind;
    primitivesPerFrame_ = file.primitivesPerFrame;
    frames_ = std::move(file.frames);
    animations_ = std::move(file.animations);
    box_ = file.box;
    walls_ = std::move(file.walls);
}

void CRenderer::ReleaseResources() {
    for (CTexture* texture : textures_)
        if (texture && g_textureCache)
            g_textureCache->ReleaseTexture(texture->GetName());
    for (CSound* sound : sounds_)
        if (sound && g_soundCache)
            g_soundCache->ReleaseSound(sound->GetName());
    textures_.clear();
    sounds_.clear();
}

CTexture* CRenderer::GetTexture(int set, int index) const {
    if (set < 0 || set >= textureSetCount_ || index < 0 || index >= texturesPerSet_)
        return nullptr;
    return textures_[static_cast<std::size_t>(set) * texturesPerSet_ + index];
}

CSound* CRenderer::GetSound(int set, int index) const {
    if (set < 0 || set >= soundSetCount_ || index < 0 || index >= soundsPerSet_)
        return nullptr;
    return sounds_[static_cast<std::size_t>(set) * soundsPerSet_ + index];
}

void CRenderer::AcquireTextureSet(int set) const {
    for (int i = 0; i < texturesPerSet_; ++i)
        if (CTexture* texture = GetTexture(set, i))
            texture->AddSetUse();
}

void CRenderer::ReleaseTextureSet(int set) const {
    for (int i = 0; i < texturesPerSet_; ++i)
        if (CTexture* texture = GetTexture(set, i))
            texture->RemoveSetUse();
}

void CRenderer::AcquireSoundSet(int set) const {
    for (int i = 0; i < soundsPerSet_; ++i)
        if (CSound* sound = GetSound(set, i))
            sound->AddUse();
}

void CRenderer::ReleaseSoundSet(int set) const {
    for (int i = 0; i < soundsPerSet_; ++i)
        if (CSound* sound = GetSound(set, i))
            sound->RemoveUse();
}

const CRendererFrame* CRenderer::GetFrame(int frame) const {
    return frame >= 0 && frame < GetFrameCount() ? &frames_[frame] : nullptr;
}

const CRendererSubFrame* CRenderer::GetSubFrame(int frame, int subFrame) const {
    const CRendererFrame* const found = GetFrame(frame);
    if (!found || subFrame < 0 || subFrame >= static_cast<int>(found->subFrames.size()))
        return nullptr;
    return &found->subFrames[subFrame];
}

const CRendererAnimation* CRenderer::GetAnimation(int animation) const {
    return animation >= 0 && animation < GetAnimationCount() ? &animations_[animation] : nullptr;
}

bool CRenderer::AdvanceAnimation(int& animation, int& frame, int& frameTicks) const {
    const CRendererAnimation* const current = GetAnimation(animation);
    if (!current || frame < 0 || frame >= current->GetFrameCount())
        return false;
    if (++frameTicks != current->frames[frame].duration)
        return false;
    frameTicks = 0;
    if (++frame >= current->GetFrameCount()) {
        animation = current->next; // checked against the table when read
        frame = 0;
    }
    return true;
}

void CRenderer::GetBox(float& x1, float& y1, float& x2, float& y2) const {
    x1 = box_.x1;
    y1 = box_.y1;
    x2 = box_.x2;
    y2 = box_.y2;
}
