// CLoadingProcess ("loading"): the loading picture with a progress bar
// sliding beneath a window in it, and the texture preloading that runs
// behind it. A load sets the progress (SetProgress), the picture fades in
// over 10 ticks, then every texture asked for is read by the streaming
// thread, boosted meanwhile, and the bar runs on to the end; when the last
// one is in, the loading screen goes off and the picture fades out.
//
// While it lives it is also the core's loading screen: process state files
// report their progress to it, and long loads draw it directly through
// CEngine::DrawLoadingScreen (loading_process_direct.cpp).
#pragma once

#include "core/entities/process.h"
#include "core/loading_progress.h"

#include <cstdint>

class CEntity;
class CProcess;

class CLoadingProcess : public CGenericProcess {
public:
    static constexpr const char* kPictureRenderer = "data/misc/loading.rs";
    static constexpr const char* kBarRenderer = "data/misc/loadingbar.rs";

    // While any loading process lives, the engine's loading screen is the
    // core's loading screen.
    CLoadingProcess();
    ~CLoadingProcess() override;

    bool Load() override;
    void Update() override;
    void Draw() override;
    // A direct draw: picture and bar fully shown, the bar at progress p.
    virtual void DrawProgress(float p);
    // One step of the direct fade-in: picture and bar at that alpha, the
    // bar empty.
    void DrawFadeInStep(float alpha);

    void ResetProgress();
    void SetProgress(float p);
    bool IsVisible();

    // The bar's x for a progress: -1000 is empty, 0 full.
    static float BarPosition(float p) { return 1000.0f * p - 1000.0f; }

private:
    void PlaceBar(float x);
    void SetAlphas(float alpha);
    void UpdatePreload(CEntity& bar);
};

// True while the "loading" process shows its picture (the faders and the
// cursor then neither update nor draw).
bool IsLoadingPictureVisible();

// What a direct draw of the loading screen needs outside the process: the
// frame and scene services and the clock. The default draws through the
// graphics system (nothing without one) and reads the performance counter.
class CLoadingScreenFrame {
public:
    virtual ~CLoadingScreenFrame() = default;
    virtual void BeginFrame();
    virtual void BeginScene(CProcess& process);
    virtual void EndScene();
    virtual void Present();
    virtual std::uint64_t Now();
    // One tick in counter units.
    virtual std::uint64_t TickLength();
};

// Installs the frame services (null: the default). Returns the previous ones.
CLoadingScreenFrame* SetLoadingScreenFrame(CLoadingScreenFrame* frame);
// The counter value of the last direct draw; 0 before the first.
std::uint64_t GetLastLoadingScreenDraw();
void ResetLastLoadingScreenDraw();
