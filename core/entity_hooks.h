// What entities and processes ask of the drawing and sound sides, which
// live above the core: the runtime installs its implementation once the
// graphics device and the sound system exist. Until then every call does
// nothing, so processes and entities run headless (tests, tools, servers).
#pragma once

#include <string_view>

class CEntity;
class CProcess;
class CSound;

class CEntityHooks {
public:
    virtual ~CEntityHooks() = default;

    // Draws one entity of a process with the process's scene settings.
    virtual void DrawEntity(CProcess& process, CEntity& entity) {
        (void)process;
        (void)entity;
    }
    // Once a tick for every visible entity: starts, moves and ends its sounds.
    virtual void UpdateSound(CEntity& entity) { (void)entity; }
    // Stops and frees whatever the entity is playing; the entity drops its
    // sound buffer itself afterwards.
    virtual void ReleaseSounds(CEntity& entity) { (void)entity; }
    // Plays a sound by name on the entity (at the voice or effects volume,
    // once or looping; force skips the guard against starting the same
    // sound again too soon).
    virtual void PlaySound(CEntity& entity, std::string_view name, bool voice, bool loop, bool force) {
        (void)entity;
        (void)name;
        (void)voice;
        (void)loop;
        (void)force;
    }
    // The same for a sound-cache record (core/resources/sound_cache.h) that
    // the caller holds, so that its name is not looked up again.
    virtual void PlaySound(CEntity& entity, CSound& sound, bool voice, bool loop, bool force) {
        (void)entity;
        (void)sound;
        (void)voice;
        (void)loop;
        (void)force;
    }
    // Stops and frees the entity's sound when audio is present.
    virtual void StopSound(CEntity& entity) { (void)entity; }
};

// Installs the hooks (null restores the do-nothing ones). Returns the previous hooks.
CEntityHooks* SetEntityHooks(CEntityHooks* hooks);
CEntityHooks& GetEntityHooks();

// An entity's own sound buffer, made and played by the sound side. The
// entity owns it and deletes it when its sounds are released.
class CEntitySoundBuffer {
public:
    virtual ~CEntitySoundBuffer() = default;
};
