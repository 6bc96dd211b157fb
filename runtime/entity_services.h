// The runtime's entity hooks: what entities and processes of the core ask
// of the sound and drawing sides. The sound side is entity_sound.h; the
// drawing side is one function installed with SetEntityDrawer (until one
// is installed entities draw nothing). Installed once per program run by
// the shell, before the first pass.
#pragma once

#include "core/entity_hooks.h"

#include <string_view>

class CEntity;
class CProcess;

using EntityDrawer = void (*)(CProcess& process, CEntity& entity);

class CRuntimeEntityHooks : public CEntityHooks {
public:
    void DrawEntity(CProcess& process, CEntity& entity) override;
    void UpdateSound(CEntity& entity) override;
    void ReleaseSounds(CEntity& entity) override;
    void PlaySound(CEntity& entity, std::string_view name, bool voice, bool loop, bool force) override;
    void PlaySound(CEntity& entity, CSound& sound, bool voice, bool loop, bool force) override;
    void StopSound(CEntity& entity) override;
};

// Draws one entity with its process's scene settings. Returns the previous
// drawer; null draws nothing.
EntityDrawer SetEntityDrawer(EntityDrawer drawer);

// Installs the runtime's hooks as the entity hooks, and takes them away.
void InstallEntityServices();
void RemoveEntityServices();
