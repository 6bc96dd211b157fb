// CPU lighting and fog for the fixed-function pipeline.
#include "platform/graphics/vertex_lighting.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Reads red from bits 16–23, green from bits 8–15 and blue from bits 0–7, each scaled to 0..1. For
// example, 0x00ff8000 gives 1, 0.502 and 0.
void AmbientOf(Colour ambient, float light[3]) {
    light[0] = static_cast<float>(ambient >> 16 & 255) / 255.0f;
    light[1] = static_cast<float>(ambient >> 8 & 255) / 255.0f;
    light[2] = static_cast<float>(ambient & 255) / 255.0f;
}

// The material lit by the light gathered at a vertex.
void LightMaterial(const Material& material, const float light[3], float out[4]) {
    // Only the emissive and ambient material terms are used. Each channel is clamped, so strong
    // lights saturate at 1 instead of overflowing.
    for (int c = 0; c < 3; ++c)
        out[c] = std::clamp(material.emissive[c] + material.ambient[c] * light[c], 0.0f, 1.0f);
    // Alpha always comes from the diffuse alpha, whatever the light.
    out[3] = std::clamp(material.diffuse[3], 0.0f, 1.0f);
}

} // namespace

void AmbientLight(const LightingState& state, float out[4]) {
    float light[3];
    AmbientOf(state.ambient, light);
    LightMaterial(state.material, light, out);
}

void LightVertex(const LightingState& state, const float (&lightsEye)[kMaxDeviceLights][3],
                 const float eye[3], float out[4]) {
    float light[3];
    AmbientOf(state.ambient, light);
    // Starts from the scene ambient and adds each enabled light that is in range.
    for (int i = 0; i < kMaxDeviceLights; ++i) {
        if (!state.enabled[i])
            continue;
        const PointLight& source = state.lights[i];
        const float dx = lightsEye[i][0] - eye[0], dy = lightsEye[i][1] - eye[1],
                    dz = lightsEye[i][2] - eye[2];
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // A hard cut-off: just beyond range a light adds nothing, however bright it is just
        // inside.
        if (distance > source.range)
            continue;
        // With attenuation (1, 0.1, 0) at distance 10, the weakening is 2 and the strength is 0.5.
        const float weakening = source.attenuation[0] + source.attenuation[1] * distance +
                                source.attenuation[2] * distance * distance;
        // At the light itself the weakening can be 0: the light then saturates.
        const float strength = weakening > 1e-6f ? 1.0f / weakening : 1e6f;
        for (int c = 0; c < 3; ++c)
            light[c] += source.ambient[c] * strength;
    }
    LightMaterial(state.material, light, out);
}

float FogFactor(float distance, float start, float end) {
    // Equal start and end would divide by zero, so fog becomes a step: clear before end, all fog
    // at end or beyond.
    if (end == start)
        return distance < end ? 1.0f : 0.0f;
    // With start 10, end 50 and distance 30, this gives (50-30)/40 = 0.5.
    return std::clamp((end - distance) / (end - start), 0.0f, 1.0f);
}

} // namespace platform
