// The scene of one process: BeginProcessScene turns the process's view,
// camera, fog and light slots into device state before its entities are
// drawn, and leaves the scene's device lights and the list of
// shadow-casting lights for entity drawing (entity_drawing.h). Debug lines
// are drawn and emptied with DrawProcessDebugLines. Main thread only.
#pragma once

#include "core/entities/process.h"
#include "core/maths/matrix.h"
#include "platform/graphics/graphics_device.h"

class CEngine;

// What the last BeginProcessScene left for entity drawing.
struct CSceneLights {
    // Device lights of this scene, numbered from 0.
    int lightCount = 0;
    // Process light slots that cast shadows in this scene, in slot order.
    int shadowLights[CProcess::kLightSlots] = {};
    int shadowCount = 0;
    // The most device lights any scene has used since start-up.
    int highestCount = 0;
};

CSceneLights& GetSceneLights();

// The device's form of an engine matrix (same layout, row vectors).
platform::Matrix4 ToDeviceMatrix(const Matrix4& matrix);
// A left-handed perspective of the given width and height at the near plane.
Matrix4 PerspectiveMatrix(float width, float height, float nearZ, float farZ);
// The camera transform of a process seen from (x, y, z) with the process's
// camera rotation and scale.
Matrix4 CameraViewMatrix(const CProcess& process, float x, float y, float z);
// The process's view rectangle in pixels of the given screen.
platform::Viewport ProcessViewport(const CProcess& process, int screenWidth, int screenHeight);
// 1 − ((−camera z − start) / (end − start)) × 1.5, kept within 0 to 1.
float ComputeFogFactor(float cameraZ, float fogStart, float fogEnd);

// Sets up the device for drawing the process's entities.
void BeginProcessScene(CProcess& process, platform::GraphicsDevice& device, const CEngine& engine);
// The same on the running graphics device (nothing without one).
void BeginProcessScene(CProcess& process);
void EndProcessScene();

// Draws the process's debug lines over the scene and empties the list.
void DrawProcessDebugLines(CProcess& process, platform::GraphicsDevice& device);
void DrawProcessDebugLines(CProcess& process);
