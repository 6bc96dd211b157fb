// CCursorProcess ("cursor"): the mouse cursor drawn over everything, the
// item held on the cursor in the inventory and status overlays with its
// count, the flame shown around the cursor for a charged attack, and
// short-lived effect entities ("sfx..." keys, each with a "timer" variable
// in ticks) that other code places here. It also holds the picking rule
// that carries the virtual mouse into any process's space
// (cursor_process_picking.cpp).
//
// The held item is read from the globals "cursor_item" and "cursor_count"
// through the script game (no game: nothing is held).
#pragma once

#include "core/entities/process.h"
#include "core/maths/matrix.h"

#include <string>

class CEntity;

class CCursorProcess : public CGenericProcess {
public:
    static constexpr const char* kCursorRenderer = "data/misc/cursor.rs";
    static constexpr const char* kFireRenderer = "data/misc/fightfire.rs";
    static constexpr const char* kItemRendererPath = "data/items/examine/";
    // Where a held item glides during a cutscene or a dialogue.
    static constexpr float kItemParkX = -470.0f;
    static constexpr float kItemParkY = 340.0f;

    CCursorProcess() = default;

    bool Load() override;
    void Update() override;
    void Draw() override;

    // Cursor modes: 0 plain, 1 take or use, 2 use held, 3 attack, 4 talk,
    // 5 examine, 6 valid target, 7 no action, 8 invalid target, 9 attack
    // with a charged weapon (animation 3 with the flame).
    void SetCursorMode(int mode);
    int GetCursorMode() const { return mode_; }
    int GetCursorFrame();
    void HideCursor();
    void ShowCursor();

    // The ray under the virtual mouse in a process's space: origin the
    // camera, point the cursor at depth 1 before it. True when the mouse
    // lies inside the process's view.
    static bool GetCursorRay(CProcess& process, Vector3& origin, Vector3& point);
    // Where that ray meets the plane z = 0. True when the mouse is inside
    // the view and the ray meets the plane.
    static bool GetGroundPoint(CProcess& process, float& x, float& y);

    // The program-wide pulse counter of the cursor's dimming (0 to 29).
    static int GetPulse();
    static void ResetPulse();

protected:
    // Prints the held count in "smalltext" at a point of this process's
    // space, aligned left and top, fully opaque, in the given colour.
    virtual void PrintCount(float x, float y, const std::string& text, float red, float green, float blue);

private:
    void UpdateEffects();
    void UpdateHeldItem(CEntity& cursor);

    int mode_ = 0;
};
