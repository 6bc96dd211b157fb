/*
 * Routes the core's entity hook calls to the runtime's sound functions and to one replaceable
 * drawing function. InstallEntityServices puts a single static CRuntimeEntityHooks in place
 * through SetEntityHooks and keeps the hooks it replaced; RemoveEntityServices puts those back. A
 * flag makes a second install or remove do nothing, so the kept hooks are never overwritten by
 * this object's own.
 */
#include "runtime/entity_services.h"

#include "runtime/media/entity_sound.h"

namespace {

// Null until SetEntityDrawer is called; while null, DrawEntity does nothing.
EntityDrawer g_drawer = nullptr;
CRuntimeEntityHooks g_hooks;
CEntityHooks* g_previousHooks = nullptr;
bool g_installed = false;

} // namespace

void CRuntimeEntityHooks::DrawEntity(CProcess& process, CEntity& entity) {
    if (g_drawer)
        g_drawer(process, entity);
}

void CRuntimeEntityHooks::UpdateSound(CEntity& entity) { UpdateEntitySound(entity); }

// The entity drops its voice right after this; stopping it is all there is to do.
void CRuntimeEntityHooks::ReleaseSounds(CEntity& entity) {
    if (platform::SoundVoice* const voice = GetEntityVoice(entity))
        voice->Stop();
}

void CRuntimeEntityHooks::PlaySound(CEntity& entity, std::string_view name, bool voice, bool loop,
                                    bool force) {
    PlayEntitySound(entity, name, voice, loop, force);
}

void CRuntimeEntityHooks::PlaySound(CEntity& entity, CSound& sound, bool voice, bool loop, bool force) {
    PlayEntitySound(entity, sound, voice, loop, force);
}

void CRuntimeEntityHooks::StopSound(CEntity& entity) { StopEntitySound(entity); }

EntityDrawer SetEntityDrawer(EntityDrawer drawer) {
    const EntityDrawer previous = g_drawer;
    g_drawer = drawer;
    return previous;
}

void InstallEntityServices() {
    if (g_installed)
        return;
    // The hooks replaced here are the ones RemoveEntityServices restores.
    g_previousHooks = SetEntityHooks(&g_hooks);
    g_installed = true;
}

void RemoveEntityServices() {
    if (!g_installed)
        return;
    SetEntityHooks(g_previousHooks);
    g_previousHooks = nullptr;
    g_installed = false;
}
