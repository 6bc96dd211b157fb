// Entities that sound. An entity owns at most one voice, a duplicate of the
// first voice of a loaded sound-cache record, placed in 3D relative to the
// camera of its process. Sounds start when an animation reaches a frame the
// renderer gives a sound (UpdateEntitySound, every tick while the entity is
// visible) or by name (PlayEntitySound, for game code and scripts);
// starting one stops the one before. Without audio everything here does
// nothing. Main thread only.
#pragma once

#include "core/entity_hooks.h"
#include "platform/audio/sound_device.h"
#include "runtime/media/positional_sound.h"

#include <memory>
#include <string_view>

class CEntity;
class CSound;

// The voice an entity keeps between its sounds.
class CEntityVoice : public CEntitySoundBuffer {
public:
    explicit CEntityVoice(std::unique_ptr<platform::SoundVoice> voice) : voice_(std::move(voice)) {}
    platform::SoundVoice& Get() { return *voice_; }

private:
    std::unique_ptr<platform::SoundVoice> voice_;
};

// The entity's voice, or null.
platform::SoundVoice* GetEntityVoice(const CEntity& entity);

// The camera and distances of the entity's process (defaults without one).
SoundOwner SoundOwnerOf(const CEntity& entity);

// Plays the named sound on the entity. Unless forced, a sound started on any
// entity less than 6 ticks ago is not started again. Requested sounds stay
// silent while the effects volume setting is 0 (voices too).
void PlayEntitySound(CEntity& entity, std::string_view name, bool voice, bool loop, bool force);
// The same for a sound-cache record the caller holds a reference to.
void PlayEntitySound(CEntity& entity, CSound& record, bool voice, bool loop, bool force);

// Once a tick: starts the sound of the frame the animation has just
// reached, or keeps a playing sound placed where the entity now is.
void UpdateEntitySound(CEntity& entity);

// Places the entity's voice; with distances its process's minimum and
// maximum distance are set as well.
void UpdateEntitySoundPosition(CEntity& entity, bool withDistances);

// Stops and frees the entity's voice (only when audio is present).
void StopEntitySound(CEntity& entity);
