// Per-vertex light and fog as the game's fixed-function lighting computes
// them for vertices without normals: only the ambient terms count, point
// lights are cut off beyond their range (which OpenGL's lights cannot do),
// and fog is linear over the distance from the camera. The OpenGL device
// runs this on the CPU and hands the results over as vertex colours and
// fog coordinates.
#pragma once

#include "platform/graphics/graphics_device.h"

#include <array>

namespace platform {

constexpr int kMaxDeviceLights = 8;

struct LightingState {
    Colour ambient = 0; // the scene's ambient light
    Material material;
    std::array<PointLight, kMaxDeviceLights> lights{};
    std::array<bool, kMaxDeviceLights> enabled{};
};

// The colour of a vertex at `eye` (camera space) with lights whose
// positions in camera space are `lightsEye`; red, green, blue, alpha in
// 0..1.
void LightVertex(const LightingState& state, const float (&lightsEye)[kMaxDeviceLights][3],
                 const float eye[3], float out[4]);

// The colour of every vertex while no light is enabled (the scene's ambient
// light alone): what LightVertex gives then, without the per-light work.
void AmbientLight(const LightingState& state, float out[4]);

// Linear fog factor (1 no fog, 0 all fog) at a distance from the camera.
float FogFactor(float distance, float start, float end);

} // namespace platform
