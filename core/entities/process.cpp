// The process's life cycle, drawing and its scene settings: view, lights,
// debug lines, reflection, camera shake and fog.
#include "core/entities/process.h"

#include "core/collision/collision_index.h"
#include "core/entities/entity.h"
#include "core/entity_hooks.h"

// The entity table is made with a fixed capacity of 4096 and the entity-key reserve. The variables
// get the variable reserve.
CProcess::CProcess(const SProcessReserves& reserves)
    : CVariableTable(kVariableCapacity, reserves.variables), reserves_(reserves),
      entities_(std::make_unique<CList>(kEntityCapacity, reserves.entityKeys)) {}

CProcess::~CProcess() {
    // The collision table only points at entities of the entity table.
    collisionIndex_.reset();
    collision_.reset();
    // The entity table goes last, after the index and the collision table that point into its
    // entities.
    entities_.reset();
}

// The stored copy serves the tables a later state-file read makes. Only the process's own
// variables and its entity-key table take the new rooms now.
void CProcess::SetOutsideRooms(const SOutsideRooms& rooms) {
    rooms_ = rooms;
    SetOutsideRoom(rooms.variables);
    entities_->SetOutsideRoom(rooms.entityKeys);
}

std::size_t CProcess::GetMemorySize() const {
    // sizeof(CProcess) already covers the inline debug-vertex and light arrays.
    return entities_->GetMemorySize() + CVariableTable::GetMemorySize() + sizeof(CProcess);
}

namespace {

// Asks the processor to fetch the entity's record ahead of its draw: a screen
// of entities is drawn one after another, each far from the last in memory.
void PrefetchEntity(const CEntity* entity) {
    const char* const bytes = reinterpret_cast<const char*>(entity);
    // One prefetch hint per 64 bytes: a 300-byte record gets hints at offsets 0, 64, 128, 192 and
    // 256.
    for (std::size_t at = 0; at < sizeof(CEntity); at += 64)
        __builtin_prefetch(bytes + at);
}

} // namespace

void CProcess::Draw() {
    CEntityHooks& hooks = GetEntityHooks();
    for (int i = 0; i < entities_->GetCount(); ++i) {
        // The next entity is fetched while the current one is drawn; the last has no next.
        if (i + 1 < entities_->GetCount())
            PrefetchEntity(entities_->GetValueAs<CEntity>(i + 1));
        hooks.DrawEntity(*this, *entities_->GetValueAs<CEntity>(i));
    }
}

void CProcess::SetView(float x, float y, float width, float height, float aspect) {
    viewX_ = x;
    viewY_ = y;
    viewWidth_ = width;
    viewHeight_ = height;
    viewAspect_ = aspect;
}

namespace {

bool IsSlot(int slot) { return slot >= 0 && slot < CProcess::kLightSlots; }

} // namespace

void CProcess::SetLight(int slot, int type, float red, float green, float blue, float shadow, float range,
                        float flicker, float x, float y, float z) {
    if (!IsSlot(slot))
        return;
    // The argument order sets the value index: GetLightValue(slot, 4) is range, and 6 to 8 are x,
    // y and z. The storage is value-major, as lights_[value][slot].
    const float values[kLightValues] = {red, green, blue, shadow, range, flicker, x, y, z};
    for (int k = 0; k < kLightValues; ++k)
        lights_[k][slot] = values[k];
    lightType_[slot] = type;
    // A light whose colours and shadow are all zero or negative starts disabled, until
    // SetLightEnabled turns it on.
    lightEnabled_[slot] = red > 0 || green > 0 || blue > 0 || shadow > 0;
}

float CProcess::GetLightValue(int slot, int value) const {
    if (!IsSlot(slot) || value < 0 || value >= kLightValues)
        return 0.0f;
    return lights_[value][slot];
}

bool CProcess::IsLightEnabled(int slot) const { return IsSlot(slot) && lightEnabled_[slot]; }

void CProcess::SetLightEnabled(int slot, bool on) {
    if (IsSlot(slot))
        lightEnabled_[slot] = on;
}

int CProcess::GetLightType(int slot) const { return IsSlot(slot) ? lightType_[slot] : 0; }

void CProcess::AddDebugLine(float x1, float y1, float z1, float x2, float y2, float z2,
                            std::uint32_t colour) {
    // The room check needs count + 2 < 1024, so the list stops at 1022 vertices, 511 lines.
    if (!HasRoomForDebugLine())
        return;
    debugVertices_[debugVertexCount_++] = {x1, y1, z1, colour};
    debugVertices_[debugVertexCount_++] = {x2, y2, z2, colour};
}

void CProcess::SetReflection(float a, float b, float c) { reflection_ = {a, b, c}; }

void CProcess::SetFog(std::uint32_t colour, float start, float end) {
    // DisableFog clears only this flag, so colour and range stay for the next SetFog.
    fogOn_ = true;
    fogColour_ = colour;
    fogStart_ = start;
    fogEnd_ = end;
}
