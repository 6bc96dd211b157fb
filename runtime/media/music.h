// Background music: one Ogg Vorbis track at a time, streamed on the music
// slot by its own feeder thread (so it plays on while ticks stop). A track
// either loops for ever or is "timed": it plays once, and after its length
// plus the extra ticks the change request starts the engine's current
// music name again. Requests go through CEngine::PlayMusic; UpdateMusic
// acts on them once a tick and keeps the volume in step with the music
// setting and the engine's fade level. Main thread only; the stream is
// stopped under the media lock because the media thread may stop it too.
#pragma once

#include <string_view>

class CEngine;
namespace platform {
class MusicStream;
}

// Ticks of the main loop in a second, as the music countdown counts them.
constexpr int kMusicTicksPerSecond = 30;

// Once a tick: the sound volumes, the music volume, the countdown of a
// timed track and the change request.
void UpdateMusic(CEngine& engine);

// Stops the media (a movie, else the music) and plays the named track on
// the music slot, looping when the engine's extra ticks are 0. False when
// nothing was started: an empty name, no audio, or a file that stays
// missing (the insert-disc prompt runs until it turns up or the player quits).
bool OpenMusicStream(CEngine& engine, std::string_view name);

// Stops and closes the music stream when there is one.
void StopMusicStream();
// The music slot's volume: music setting x fade x 255 / 10, truncated.
void SetMusicStreamVolume(const CEngine& engine);
int MusicStreamVolume(const CEngine& engine);

// The music half of StopMedia: stops the music when it plays and leaves
// the slot idle. Callers hold the media lock.
void StopMusic();

bool IsMusicOn();
// Ticks until a timed track's change request; 0 for none.
int GetMusicCountdown();
// The playing stream (null when none), for the console and tests.
platform::MusicStream* GetMusicStream();
