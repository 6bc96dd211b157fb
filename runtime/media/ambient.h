// The ambient stream: a level's background soundscape, one looping Ogg
// Vorbis stream on a channel of its own. It fades in from silence one step
// a tick and then drifts between random levels around the one the sound
// setting gives (volumes on the streams' 0 to 255 scale). A movie pauses
// it; the first tick after the movie resumes it. Main thread only.
#pragma once

#include <string_view>

class CEngine;
namespace platform {
class MusicStream;
}

// Replaces the ambient stream with the named file. A missing file is tried
// once under the disc folder and then left silent.
void OpenAmbientStream(CEngine& engine, std::string_view name);
// Stops and closes the stream and empties the engine's ambient name.
void StopAmbient(CEngine& engine);
// Stops and closes the stream, leaving the name alone (program exit).
void CloseAmbientStream();
bool IsAmbientPlaying();
void PauseAmbient();
// Once a tick: resumes a paused stream and moves the volume one step
// toward its target, drawing a new target now and then.
void UpdateAmbient(const CEngine& engine);

// A random target for the sound setting (0 for the setting 0).
int DrawAmbientTarget(int soundSetting);
int GetAmbientVolume();
int GetAmbientTarget();
platform::MusicStream* GetAmbientStream();
