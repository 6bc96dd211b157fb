// What the device start-up, the frame end and the shutdown ask of the sound,
// music and movie code. The audio side installs its implementation; with
// none installed the game runs silent and a pending movie is dropped.
#pragma once

class CEngine;

class CMediaHooks {
public:
    virtual ~CMediaHooks() = default;

    // Opens the sound device and the sound system (after the graphics
    // device). False when the player chose Cancel at the sound-card box:
    // the start-up then ends.
    virtual bool StartAudio(CEngine& /*engine*/) { return true; }
    // The window is active again: a movie that plays (or a movie graph
    // whose music was audible) runs on.
    virtual void ResumeMedia() {}
    // The window lost activation: the music stops and a movie pauses.
    virtual void SuspendMedia() {}
    // Stops a playing movie and the music, under the media lock.
    virtual void StopMedia() {}
    // Deletes the sound system (after StopMedia).
    virtual void ShutdownAudio() {}
    // Last step of every tick: the music and ambient stream updates.
    virtual void UpdateAudio(CEngine& /*engine*/) {}
    // First step of the frame end: places the listener when asked.
    virtual void UpdateListener(CEngine& /*engine*/) {}
    // The frame end's movie step: when a movie is pending, starts it,
    // empties the name and returns true (that frame is not presented).
    virtual bool StartRequestedMovie(CEngine& engine);
};

// Installs the hooks (not owned; null restores the silent ones).
void SetMediaHooks(CMediaHooks* hooks);
CMediaHooks& GetMediaHooks();
