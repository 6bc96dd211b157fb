// CFaderProcess: a full-screen quad ("fader", black, alpha 0 at the start)
// whose alpha fades to cover or show what was drawn before it. Two of them
// run as standard processes: "uifader" over the level and the HUD,
// "allfader" over everything but the loading screen and the console. Both
// stand still while the loading picture is up.
#pragma once

#include "core/entities/process.h"

class CEntity;

class CFaderProcess : public CGenericProcess {
public:
    static constexpr const char* kRenderer = "data/misc/white.rs";

    CFaderProcess() = default;

    bool Load() override;
    void Update() override;
    void Draw() override;

    // Visibility 1.0 shows the scene, 0.0 covers it. From a fully opaque
    // fader a fade to 1.0 holds for two ticks before it starts.
    void StartFade(float visibility, float increment);
    bool IsFading();
    // True while what the fader covers is coming back into sight: held
    // before a fade that clears the screen, or on its way to clear.
    bool IsClearing();
    void SetColour(float red, float green, float blue);

private:
    CEntity* GetFader() { return FindEntity("fader"); }
};
