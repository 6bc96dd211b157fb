// The whole korva program without a window: one pass of the restart loop as
// the shell builds it (engine, devices, worker threads, standard processes,
// game object), with a graphics device that draws nothing, OpenAL's null
// output, and a queued input device that the caller fills. The caller runs
// the ticks and frames one by one instead of the shell's timed loop. Given a
// window (the benchmarks' frame under a display), the pass draws through
// the program's OpenGL device on it instead.
#pragma once

#include "platform/input_device.h"

#include <memory>

class CEngine;
class CDeviceSystems;
class CWorkerThread;
namespace platform {
class NullGraphicsDevice;
class Window;
} // namespace platform

class CHeadlessPass {
public:
    // The program's hooks must be installed and the run objects created. The
    // window, when given, is not owned and outlives the pass.
    explicit CHeadlessPass(platform::Window* window = nullptr);
    // Torn down in the shell's order; the engine writes save/config.ini last.
    ~CHeadlessPass();
    CHeadlessPass(const CHeadlessPass&) = delete;
    CHeadlessPass& operator=(const CHeadlessPass&) = delete;

    // Every device came up and the processes run.
    bool Running() const { return running_; }
    CEngine& Engine() { return *engine_; }
    platform::QueuedInputDevice& Input() { return input_; }

    // One tick (input poll, every standard process, audio) and one frame,
    // after the boxes handed over by the workers; while a movie plays, only
    // its frame. False once the engine quits. With more ticks (at most the
    // shell's four), the pass of a program that fell behind: the ticks, then
    // one frame.
    bool Step(int ticks = 1);
    // The two halves of a step: the tick, and the frame drawn after it.
    void Tick();
    void Frame();
    // The ticks run so far (none while a movie plays).
    long long Ticks() const { return ticks_; }
    // Whether a movie plays over the game (the day's and the night's
    // start with the dawn and the dusk).
    bool MoviePlays() const;
    // Escape let go over a movie: as the program's window takes it, the
    // movie ends and the game never sees the key.
    void EscapeMovie();
    // The engine quit to start a new pass (not to end the program).
    bool Restarting() const;

private:
    platform::QueuedInputDevice input_;
    std::unique_ptr<CEngine> engine_;
    std::unique_ptr<CDeviceSystems> devices_;
    platform::NullGraphicsDevice* graphics_ = nullptr;
    std::unique_ptr<CWorkerThread> streaming_;
    std::unique_ptr<CWorkerThread> media_;
    bool running_ = false;
    long long ticks_ = 0;
};
