// CNewGameScreen: character creation, the process "ui" between the main
// menu and a new game. The player picks a gender (which resets the four
// attributes to that gender's bases and fills a pool of 7 points), spreads
// the pool with a minus and a plus button per attribute, and starts once the
// pool is empty; Escape or Cancel go back to the main menu. Every choice is
// written straight into the globals, where the new game reads it. Screen
// state: the variables action, loadgame, time and overlay.
#pragma once

#include "core/entities/process.h"

#include <string>

class CNewGameScreen : public CGenericProcess {
public:
    static constexpr int kAttributeCount = 4;
    static constexpr int kPool = 7;
    static constexpr int kWheelSegments = 7;
    static constexpr float kRowPitch = 59.5f;

    bool Load() override;
    void Update() override;
    void Draw() override;

private:
    // False once the screen may have been replaced (the tick must end).
    bool Leave();
    void Choose();
    void LinkToOtherGender();
    void PrintTooltip(int events, const std::string& element);
    void ChangeAttribute(const std::string& element);
    void Activate(const std::string& element);
    void ShowGender();
    void AnimateAndFollow();
    void PrintTexts();
};
