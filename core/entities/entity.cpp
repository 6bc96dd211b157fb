// The entity's life cycle, its renderer with the texture and sound sets it
// uses, and the residency requests for the textures of its current set.
#include "core/entities/entity.h"

#include "core/collision/collision_index.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/entities/process.h"
#include "core/resources/renderer.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/texture.h"
#include "core/script/script.h"

// An entity keeps room for the game's own names as its process's entities do.
CEntity::CEntity(CProcess* owner)
    : CVariableTable(kVariableCapacity, owner ? owner->GetReserves().entityVariables : nullptr),
      owner_(owner) {}

// Drops the collision index's entry first, then the walls and sets, and only then the cache's
// reference to the renderer, because the walls and sets belong to that renderer.
CEntity::~CEntity() {
    if (collisionIndex_)
        collisionIndex_->Forget(*this);
    if (renderer_) {
        FreeWalls();
        ReleaseSets();
        if (g_rendererCache)
            g_rendererCache->ReleaseRenderer(renderer_->GetName());
        renderer_ = nullptr;
    }
    ReleaseSounds();
    script_.reset();
    retiredScript_.reset();
}

std::size_t CEntity::GetMemorySize() const { return CVariableTable::GetMemorySize() + sizeof(CEntity); }

void CEntity::ReleaseSets() {
    renderer_->ReleaseTextureSet(textureSet_);
    renderer_->ReleaseSoundSet(soundSet_);
}

namespace {

// A renderer name as the entity stores it: up to the first NUL, at most
// the longest name an entity keeps.
std::string_view StoredRendererName(std::string_view name) {
    // The name is cut at the first NUL, then to 127 characters. For example, "door\0x" is stored
    // as "door".
    name = name.substr(0, name.find('\0'));
    return name.substr(0, CEntity::kMaxNameLength);
}

} // namespace

void CEntity::SetRendererIfChanged(std::string_view name) {
    // The comparison uses the stored form, so two names that differ only after a NUL or past 127
    // characters count as the same, and the animation is left running.
    if (StoredRendererName(name) != rendererName_)
        SetRenderer(name);
}

std::string CEntity::DescribeTable() {
    const CVariable* const name = FindVariable("name");
    return name && !name->IsEmpty() ? "entity " + std::string(name->GetString()) : "an entity";
}

void CEntity::SetOwnRenderer(std::string_view name) {
    // Both guards are locals, so they apply only while the SetRenderer call below runs.
    const CNamedAlone namer("the game's", "code");
    const COriginScope own(EOrigin::kGameData, EOriginScope::kInPlace);
    SetRenderer(name);
}

void CEntity::SetRenderer(std::string_view name) {
    name = StoredRendererName(name);
    // Asking for the same name again resets the animation to frame 0 but keeps the renderer and
    // both sets as they are.
    if (name == rendererName_) {
        animation_ = 0;
        frame_ = 0;
        frameTicks_ = 0;
        restarted_ = false;
        return;
    }
    if (renderer_) {
        FreeWalls();
        ReleaseSets();
        if (g_rendererCache)
            g_rendererCache->ReleaseRenderer(renderer_->GetName());
        renderer_ = nullptr;
    }
    // The sets go back to 0 even when no new renderer is taken.
    textureSet_ = 0;
    soundSet_ = 0;
    // The name is kept even if the cache or the renderer cannot be had. A later call with the same
    // name then returns early without retrying.
    rendererName_.assign(name);
    if (name.empty() || !g_rendererCache)
        return;
    CRenderer* const renderer = g_rendererCache->GetRenderer(name);
    // For a renderer without a name, the reference GetRenderer took is given back and renderer_
    // stays null.
    if (!renderer->HasName()) {
        g_rendererCache->ReleaseRenderer(name);
        return;
    }
    renderer_ = renderer;
    animation_ = 0;
    frame_ = 0;
    frameTicks_ = 0;
    // Set 0 is acquired to match the zeros set above, so a later ReleaseSets balances it.
    renderer_->AcquireTextureSet(0);
    renderer_->AcquireSoundSet(0);
    // Recomputes the world bounds and the walls placed for the new renderer.
    OnMoved();
}

void CEntity::ReleaseRenderer() {
    if (!renderer_)
        return;
    FreeWalls();
    ReleaseSounds();
    ReleaseSets();
    // This runs after ReleaseSets so the set uses have already dropped, and before renderer_ is
    // cleared because it reads the renderer.
    CancelReleasedTextures();
    if (g_rendererCache)
        g_rendererCache->ReleaseRenderer(renderer_->GetName());
    // Unlike a failed SetRenderer, the name is cleared here.
    rendererName_.clear();
    renderer_ = nullptr;
}

// Textures of the set just given up that nothing else holds or shows are
// no longer wanted.
void CEntity::CancelReleasedTextures() {
    // A texture is cancelled when either its reference count or its set-use count is zero.
    for (int i = 0; i < renderer_->GetTexturesPerSet(); ++i)
        if (CTexture* const texture = renderer_->GetTexture(textureSet_, i))
            if (texture->GetReferenceCount() == 0 || texture->GetSetUses() == 0)
                texture->CancelRequest();
}

void CEntity::SetTextureSet(int set) {
    // A set out of range is ignored; with three sets, set 3 changes nothing.
    if (!renderer_ || set < 0 || set >= renderer_->GetTextureSetCount())
        return;
    // The old set is released before the new one is acquired, so choosing the current set again
    // leaves its count unchanged.
    renderer_->ReleaseTextureSet(textureSet_);
    textureSet_ = set;
    renderer_->AcquireTextureSet(set);
}

void CEntity::SetSoundSet(int set) {
    if (!renderer_ || set < 0 || set >= renderer_->GetSoundSetCount())
        return;
    renderer_->ReleaseSoundSet(soundSet_);
    soundSet_ = set;
    renderer_->AcquireSoundSet(set);
}

namespace {

// With no renderer nothing is visited, and empty texture slots are skipped.
template <class Visit> void ForEachTexture(const CRenderer* renderer, int set, Visit visit) {
    if (!renderer)
        return;
    for (int i = 0; i < renderer->GetTexturesPerSet(); ++i)
        if (CTexture* const texture = renderer->GetTexture(set, i))
            visit(*texture);
}

} // namespace

void CEntity::RequestTextureSet() {
    ForEachTexture(renderer_, textureSet_, [](CTexture& texture) { texture.Request(); });
}

void CEntity::CancelTextureSet() {
    ForEachTexture(renderer_, textureSet_, [](CTexture& texture) { texture.CancelRequest(); });
}

void CEntity::TouchTextureSet() {
    ForEachTexture(renderer_, textureSet_, [](CTexture& texture) { texture.Touch(); });
}

// True when every texture has a system copy, and also when there is no renderer.
bool CEntity::AreTexturesReady() const {
    bool ready = true;
    ForEachTexture(renderer_, textureSet_, [&ready](CTexture& texture) {
        if (!texture.HasSystemCopy())
            ready = false;
    });
    return ready;
}

void CEntity::CancelUnsharedTextures() {
    // Acts only when this entity is the renderer's single holder, and cancels only textures held
    // once.
    if (!renderer_ || renderer_->GetReferenceCount() != 1)
        return;
    ForEachTexture(renderer_, textureSet_, [](CTexture& texture) {
        if (texture.GetReferenceCount() == 1)
            texture.CancelRequest();
    });
}

void CEntity::SetCurrentSoundName(std::string_view name) {
    // Names longer than 127 characters are cut.
    currentSoundName_.assign(name.substr(0, kMaxNameLength));
}

void CEntity::ReleaseSounds() {
    // The hooks are called before the buffer is reset.
    GetEntityHooks().ReleaseSounds(*this);
    soundBuffer_.reset();
    currentSoundName_.clear();
}
