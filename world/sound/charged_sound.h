// Sounds played by name for a script (PlaySoundFX) or by the level's own
// data (its ambient sounds and the flash's heartbeat), whose work is paid
// for before it is done, as a built-in's is (world/work/work_prices.h): a
// name the sound cache does not know is looked for on the disk, and a
// sound not yet loaded is read from its file, a file whose load failed
// before only looked at while it stays as it was. A name the cache holds
// is made uniform once, and its record played as it is.
//
// Without a sound device nothing can play: nothing is looked up or
// charged, and the entity is only asked to play the name, which the
// game's entity services leave silent then. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

class CEntity;
class CSound;

// Pays for a piece of work before it is done: false leaves it undone.
using SoundWorkCharge = std::function<bool(std::int64_t steps)>;

// The steps a play of the record costs beyond the name's lookup: nothing
// once it is loaded, else a look at its file and, unless the file failed
// to load as it is now, its reading by its size (or the asking for it,
// when it is not there).
std::int64_t SoundReadWork(const CSound& sound);

// Plays the named sound on the entity (at the effects volume, once or
// looping) once `charge` has paid for its work. False when a charge was
// refused: the work left undone and nothing played; true otherwise,
// whether it played or not (no device, no name, a sound that cannot load).
bool PlayChargedSound(CEntity& entity, std::string_view name, bool loop, const SoundWorkCharge& charge);
