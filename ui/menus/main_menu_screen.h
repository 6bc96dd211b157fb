// CMainMenuScreen: the front end's main menu, always the process "ui". On
// the first menu of a run it asks for the logo and prologue movies, then
// fades in from black, opens its doors over six picture buttons and hands
// over to character creation, the credits, a loaded game or the end of the
// program behind closing doors; the load, options and movies screens open
// over it as "overlay". Its state lives in its variables: init, time,
// overlay, action and loadgame.
#pragma once

#include "core/entities/process.h"

class CMainMenuScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;

private:
    void RunStartUp();
    void PlayMenuMusic();
    void DimUnderOverlay();
    void AnimatePicture();
    void IdleOrOpenDoors();
    void OpenOverlay(const char* action);
    // False once the screen may have been replaced (the tick must end).
    bool RunDoorSequence();
    bool PerformAction();
};
