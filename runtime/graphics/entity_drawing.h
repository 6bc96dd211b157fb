// Drawing one entity of a process with the scene that BeginProcessScene
// (scene.h) set up: its projected shadows, then the entity itself, a
// camera-facing sprite or a model turned by its own rotation, tinted by its
// colour and the nearby shadow-only lights and faded by its alpha; and its
// floor reflection. The runtime's entity hooks call DrawEntity for every
// entity a process draws. Main thread only.
#pragma once

#include "core/maths/matrix.h"
#include "platform/graphics/graphics_device.h"

class CEntity;
class CProcess;
class CRenderer;
class CTexture;

// Draws the entity's shadows and the entity on the given device with the
// ShadowReflect setting given.
void DrawEntity(CProcess& process, CEntity& entity, platform::GraphicsDevice& device, int shadowReflect);
// The same on the running graphics device with the engine's setting.
void DrawEntity(CProcess& process, CEntity& entity);

// Draws the entity mirrored onto the process's reflection floor (only
// entities that reflect).
void DrawEntityReflection(CProcess& process, CEntity& entity, platform::GraphicsDevice& device);
void DrawEntityReflection(CProcess& process, CEntity& entity);

// The world transform of the entity's own draw: for a directional sprite
// the upright billboard, which stands it up toward the process's camera;
// for a fixed model its scale, rotation and position.
Matrix4 GetEntityWorldMatrix(const CProcess& process, const CEntity& entity);

// The renderer frame the entity's animation shows now; -1 for none.
int GetEntityFrameIndex(const CEntity& entity);
// Which of n directional sub-frames faces a camera turned to cameraAngle
// when the entity is turned to entityAngle.
int ChooseViewVariant(float cameraAngle, float entityAngle, int n);
// The texture a sub-frame names in the entity's current set, or null.
CTexture* GetSubFrameTexture(const CRenderer& renderer, int textureSet, int textureIndex);

// Flattens geometry onto a plane (a, b, c, d) as seen from a point light
// (x, y, z, w); the plane is normalised first.
Matrix4 ShadowMatrix(const float light[4], const float plane[4]);
