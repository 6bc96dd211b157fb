// What the device start-up, the main loop and the shutdown call of the
// sound, music, ambient and movie code, in one place:
//
//   InitSystems      StartAudio (after the graphics device)
//   each tick        UpdateAudio (its last step)
//   EndFrame         UpdateListener first; then, unless quitting,
//                    StartRequestedMovie (true: no present this frame)
//   each loop pass   PresentMovie (movie_player.h), waiting on events
//                    with a 1 ms timeout while g_moviePlaying is set
//   Escape over a movie, Alt+Enter, quit: StopMediaLocked
//   media thread     MediaThreadProc (media_thread.h)
//   SuspendDevices   SuspendMovie; ResumeDevices: ResumeMovie
//   ShutdownDevice   ShutdownAudio (first)
//   program exit     CloseAudio
#pragma once

class CEngine;

// Makes audio present for the pass: opens the sound device (once a program
// run; later passes take it up again) and installs the sound system and
// the sound cache's loader. Without a device the game runs silent: the
// first time in the program run the failure is logged and the OK/Cancel
// box with the engine variable msg_errorsound is shown. False when the
// player chose Cancel there (start-up ends).
bool StartAudio(CEngine& engine);
// The same without the box: false when no device opens (programs that are
// not the game, such as the fuzz targets, which play as the game does).
bool OpenAudioDevice();
// Stops the media under the media lock; audio is absent until the next
// StartAudio.
void ShutdownAudio();

// At program exit, before the statics go: stops a movie, the music and the
// ambient stream and lets the sound device go.
void CloseAudio();

// Once a tick: the music update, then the ambient stream's.
void UpdateAudio(CEngine& engine);
// Places the listener when the engine asks for it.
void UpdateListener(CEngine& engine);
