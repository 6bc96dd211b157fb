// The world transforms entities are drawn with: the billboards that stand a
// directional sprite up toward the camera and the model transform of a fixed
// model. Each is the product of simple transforms in the row-vector order
// of core/maths/matrix.h (the leftmost applies first).
#pragma once

#include "core/maths/matrix.h"

class CEntity;
class CProcess;

// Scaling · Translation(−pivot) · RotationY(camera z) · RotationX(−π/2) ·
// RotationZ(camera x) · Translation(position + pivot): shadows and
// reflections.
Matrix4 BillboardMatrix(const CProcess& process, const CEntity& entity);

// Scaling · Translation(−pivot) · RotationZ(entity z) · RotationX(camera y) ·
// RotationZ(camera x) · Translation(position + pivot): the main draw of a
// directional sprite.
Matrix4 UprightBillboardMatrix(const CProcess& process, const CEntity& entity);

// Scaling · RotationY(entity z) · RotationX(signY × entity y) ·
// RotationZ(entity x) · Translation(position).
Matrix4 ModelMatrix(const CEntity& entity, float signY);
