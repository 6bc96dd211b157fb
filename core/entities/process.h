// CProcess: a named unit of the running program (the level, every screen,
// every standard screen process). It owns its entities in a sorted table by
// key, carries its own variables and a camera (its motion base), the view,
// sound, light, fog and reflection settings its scene is drawn with, and
// writes itself with all its entities to a process state file and reads
// them back (level files and saved level states are such files).
// CGenericProcess is the base of the screen classes.
//
// The code is split by subject: process.cpp (life cycle and scene
// settings), process_entities.cpp (the entity and collision tables) and
// process_state.cpp (the state file).
#pragma once

#include "core/entities/motion.h"
#include "core/variables/list.h"
#include "core/variables/variable_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class CCollisionIndex;
class CEntity;
class CNameReserve;

// The room a kind of process keeps back in its tables for the game's own
// names (core/variables/name_reserve.h): in its variables, among its
// entities' keys and in their variables. A plain process keeps none.
struct SProcessReserves {
    const CNameReserve* variables = nullptr;
    const CNameReserve* entityKeys = nullptr;
    const CNameReserve* entityVariables = nullptr;
};

// The room outside names have in a process's tables where its owner gives
// them more than the reserves leave (CList::SetOutsideRoom): in its
// variables, among its entities' keys, and in the variables of each entity
// a state file brings, by the key the entity had in the owner's own file
// (those it holds no room for: `entityVariables`). 0 leaves a table the
// room its reserve leaves.
struct SOutsideRooms {
    using SEntityRooms = std::map<std::string, int, std::less<>>;

    int variables = 0;
    int entityKeys = 0;
    int entityVariables = 0;
    std::shared_ptr<const SEntityRooms> entityVariablesByKey;

    // The room of the variables of an entity that a state file brings
    // under the key.
    int EntityVariablesOf(std::string_view key) const {
        if (entityVariablesByKey)
            if (const auto found = entityVariablesByKey->find(key); found != entityVariablesByKey->end())
                return found->second;
        return entityVariables;
    }
    // The most the variables of any entity may be given.
    int MostEntityVariables() const {
        int most = entityVariables;
        if (entityVariablesByKey)
            for (const auto& [key, room] : *entityVariablesByKey)
                most = std::max(most, room);
        return most;
    }
};

class CProcess : public CVariableTable, public CMotion {
public:
    static constexpr int kVariableCapacity = 2048;
    static constexpr int kEntityCapacity = 4096;
    static constexpr int kLightSlots = 64;
    static constexpr int kLightValues = 9;
    static constexpr int kDebugVertices = 1024;
    // The version the writer tags its files with.
    static constexpr float kStateVersion = 1.3f;
    // The entity variable that keeps, while the entity stands under another
    // key, the key it had in the owner's file whose room it has: a rename in
    // play (a character's flight as an effect) does not shrink the room its
    // state is read back with.
    static constexpr std::string_view kFileKeyVariable = "file_key";

    struct DebugVertex {
        float x = 0, y = 0, z = 0;
        std::uint32_t colour = 0;
    };

    explicit CProcess(const SProcessReserves& reserves = {});
    ~CProcess() override;
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    std::size_t GetMemorySize() const override;

    // ---- State file (process_state.cpp) ----
    // The variable-table slots that read and write a table's state.
    void LoadVariables(std::FILE* file) override { LoadStateFile(file); }
    void SaveVariables(std::FILE* file) override { SaveState(file); }
    // The head, then the entities. False when the file stopped short, or
    // when a table had no room for a variable or an entity of it: the read
    // stops there, and GetReadRefusal() names what did not fit. A state file
    // is outside input unless SetReadOrigin says otherwise: its names fill
    // the tables as far as their outside rooms let them
    // (core/variables/name_reserve.h); an entity's room is the larger that
    // its key and the key its kFileKeyVariable names are given. An entity
    // read keeps as its room for outside names at least what it holds of
    // them.
    virtual bool LoadStateFile(std::FILE* file);
    virtual void SaveState(std::FILE* file);
    virtual bool LoadState(std::FILE* file);
    virtual bool LoadEntities(std::FILE* file);
    float GetVersion() const { return version_; }
    // What the last read found no room for; nothing after a read that fit.
    const CTableRefusal& GetReadRefusal() const { return readRefusal_; }
    const SProcessReserves& GetReserves() const { return reserves_; }
    // Where the state files this process reads come from (core/files/origin.h):
    // outside input (the default), or the game's own data, whose names fill
    // the tables to their capacities, a name past one with the full table's
    // line and box.
    void SetReadOrigin(EOrigin origin) { readOrigin_ = origin; }
    // The rooms outside names have from now on, in the tables there are
    // and in those a state file's read makes; entities already there keep
    // theirs.
    void SetOutsideRooms(const SOutsideRooms& rooms);
    const SOutsideRooms& GetOutsideRooms() const { return rooms_; }
    // Where the last read of a state file stopped short: the line of the
    // token that did not fit and the key of the entity then being read
    // (empty before the entities or after the last). Line 0 when it read
    // to its end.
    struct SReadStop {
        int line = 0;
        std::string entity;
    };
    const SReadStop& GetReadStop() const { return readStop_; }
    // The stop for the log: " at line 412, in entity npc_x"; empty when
    // the read did not stop short.
    std::string DescribeReadStop() const;

    // ---- Entities (process_entities.cpp) ----
    // The process owns the entity from then on; a key already present is
    // replaced and its entity deleted. False when the entity was not kept:
    // a key of the game's own (any key, in a table that keeps no room for
    // them) in a full table, with the full table's line and box; any other
    // key past the outside room, with neither (what a state file's read
    // adds goes by the file's source). The entity is deleted then, and the
    // caller must not touch it again.
    virtual bool AddEntity(std::string_view name, int index, CEntity* entity);
    virtual bool AddEntity(std::string_view name, CEntity* entity);
    virtual void RenameEntity(std::string_view name, int index, std::string_view newName, int newIndex);
    virtual void RenameEntity(std::string_view name, std::string_view newName, int newIndex);
    virtual void RenameEntity(std::string_view name, int index, std::string_view newName);
    virtual void RenameEntity(std::string_view name, std::string_view newName);
    virtual void RemoveEntity(std::string_view name, int index);
    virtual void RemoveEntity(std::string_view name);
    // Lowers the entity's variable "timer" by one; at 0 or below the entity
    // is removed under that key (and deleted). True when it was removed.
    bool CountDownTimer(CEntity& entity, std::string_view name);
    CEntity* FindEntity(std::string_view name);
    CEntity* FindEntity(const CHotName& name);
    // Whether the entity stands under the name (FindEntity(name) ==
    // &entity). The last such answer is kept while no table anywhere has
    // let a value go from its name (CList::GetChangeStamp), so asking again
    // about the same entity costs no lookup.
    bool HoldsEntity(std::string_view name, const CEntity& entity);
    // For a walk of the entity table that has just taken the entity from
    // under the name: the next HoldsEntity about it is answered at once.
    void NoteHeldEntity(std::string_view name, const CEntity& entity);
    CList& GetEntities() { return *entities_; }
    const CList& GetEntities() const { return *entities_; }
    int GetEntityCount() const { return entities_->GetCount(); }
    CEntity* GetEntityAt(int index) const;
    const char* GetEntityKeyAt(int index) const { return entities_->GetKey(index); }

    // ---- Screens ----
    // Called once when the engine registers the process; true when it loaded.
    virtual bool Load() { return true; }
    // Once a frame: every entity in key order through the entity drawing hook.
    virtual void Draw();
    // Once a tick: the camera's motion step.
    void Update() override { CMotion::Update(); }

    // ---- Collision table ----
    void EnableCollisionList();
    bool IsCollisionListEnabled() const { return collisionEnabled_; }
    // Null until enabled. Changed only through the entity table.
    const CList* GetCollisionList() const { return collision_.get(); }
    // The table's spatial index (collision_index.h); null until enabled.
    CCollisionIndex* GetCollisionIndex() const { return collisionIndex_.get(); }
    void RefreshCollisionEntry(std::string_view key);
    // Puts an entity of the entity table into the collision table under its
    // key whatever its walls (a new player goes in before it has a
    // renderer); nothing while the table is off.
    void InsertCollisionEntry(std::string_view key, CEntity* entity);
    // The entity under the key in the collision table, or null.
    CEntity* FindCollisionEntity(std::string_view key) const;
    int GetCollisionEntityCount() const { return collision_ ? collision_->GetCount() : 0; }
    CEntity* GetCollisionEntity(int index) const;

    // ---- View and sound ----
    void SetView(float x, float y, float width, float height, float aspect);
    float GetViewX() const { return viewX_; }
    float GetViewY() const { return viewY_; }
    float GetViewWidth() const { return viewWidth_; }
    float GetViewHeight() const { return viewHeight_; }
    float GetViewAspect() const { return viewAspect_; }
    void SetSoundDistanceFactor(float factor) { soundDistanceFactor_ = factor; }
    float GetSoundDistanceFactor() const { return soundDistanceFactor_; }
    void SetSoundMaxDistance(float distance) { soundMaxDistance_ = distance; }
    void SetSoundMinDistance(float distance) { soundMinDistance_ = distance; }
    float GetSoundMaxDistance() const { return soundMaxDistance_; }
    float GetSoundMinDistance() const { return soundMinDistance_; }
    bool IsZBuffering() const { return zBuffering_; }
    void SetZBuffering(bool on) { zBuffering_ = on; }
    bool IsWireframe() const { return wireframe_; }
    void SetWireframe(bool on) { wireframe_ = on; }

    // ---- Lights (slots outside 0 to 63 are ignored and read as 0) ----
    void SetLight(int slot, int type, float red, float green, float blue, float shadow, float range,
                  float flicker, float x, float y, float z);
    float GetLightValue(int slot, int value) const;
    float GetLightValue0(int slot) const { return GetLightValue(slot, 0); }
    float GetLightValue1(int slot) const { return GetLightValue(slot, 1); }
    float GetLightValue2(int slot) const { return GetLightValue(slot, 2); }
    float GetLightValue3(int slot) const { return GetLightValue(slot, 3); }
    float GetLightValue4(int slot) const { return GetLightValue(slot, 4); }
    float GetLightValue5(int slot) const { return GetLightValue(slot, 5); }
    float GetLightValue6(int slot) const { return GetLightValue(slot, 6); }
    float GetLightValue7(int slot) const { return GetLightValue(slot, 7); }
    float GetLightValue8(int slot) const { return GetLightValue(slot, 8); }
    bool IsLightEnabled(int slot) const;
    void SetLightEnabled(int slot, bool on);
    int GetLightType(int slot) const;

    // ---- Debug lines, drawn and emptied with the scene ----
    // Adds nothing once the list has no room for another line.
    void AddDebugLine(float x1, float y1, float z1, float x2, float y2, float z2, std::uint32_t colour);
    bool HasRoomForDebugLine() const { return debugVertexCount_ + 2 < kDebugVertices; }
    int GetDebugVertexCount() const { return debugVertexCount_; }
    const DebugVertex* GetDebugVertices() const { return debugVertices_.data(); }
    void ClearDebugLines() { debugVertexCount_ = 0; }

    // ---- Reflection, camera shake, fog ----
    void SetReflection(float a, float b, float c);
    float GetReflection(int index) const { return index >= 0 && index < 3 ? reflection_[index] : 0.0f; }
    void SetCameraShake(float amplitude) { cameraShake_ = amplitude; }
    float GetCameraShake() const { return cameraShake_; }
    void SetFog(std::uint32_t colour, float start, float end);
    void DisableFog() { fogOn_ = false; }
    bool IsFogOn() const { return fogOn_; }
    float GetFogStart() const { return fogStart_; }
    float GetFogEnd() const { return fogEnd_; }
    std::uint32_t GetFogColour() const { return fogColour_; }
    float GetFogFactor() const { return fogFactor_; }
    void SetFogFactor(float factor) { fogFactor_ = factor; }

private:
    // Notes where a state file's read stopped short (the entity then read,
    // if any); returns false.
    bool StopReading(std::FILE* file, std::string_view entity);
    // Takes a key out of the collision table (which deletes nothing).
    void ForgetCollisionEntry(std::string_view key);
    // The room outside names have in the variables of an entity read under
    // the key, by that key and by the one it keeps of the owner's file.
    int EntityRoomOf(std::string_view key, CEntity& entity) const;
    // Keeps in an entity renamed from one key to another the key of the
    // owner's file that gives it the most room, where its new key gives
    // it less.
    void KeepFileKey(CEntity& entity, std::string_view oldKey, std::string_view newKey);
    // The collision table, to be changed: its index reads it again.
    CList& EditCollisionList();

    // The last entity known to stand under a name, as of a change stamp.
    struct HeldEntity {
        const CEntity* entity = nullptr;
        std::uint64_t stamp = 0;
        std::size_t size = 0;
        char name[CList::kMaxNameLength];
    };

    bool wireframe_ = false;
    float version_ = 1.0f;
    SProcessReserves reserves_;
    SOutsideRooms rooms_;
    EOrigin readOrigin_ = EOrigin::kOutside;
    // Set while LoadEntities adds what it reads.
    bool readingEntities_ = false;
    CTableRefusal readRefusal_;
    SReadStop readStop_;
    std::unique_ptr<CList> entities_;
    HeldEntity held_;
    float viewX_ = 0, viewY_ = 0, viewWidth_ = 1.0f, viewHeight_ = 1.0f, viewAspect_ = 0.75f;
    float soundDistanceFactor_ = 0;
    float soundMaxDistance_ = 10.0f, soundMinDistance_ = 0.1f;
    bool zBuffering_ = false;
    std::array<DebugVertex, kDebugVertices> debugVertices_{};
    int debugVertexCount_ = 0;
    std::array<std::array<float, kLightSlots>, kLightValues> lights_{};
    std::array<bool, kLightSlots> lightEnabled_{};
    std::array<int, kLightSlots> lightType_{};
    std::array<float, 3> reflection_{};
    float cameraShake_ = 0;
    bool fogOn_ = false;
    float fogStart_ = 0.0f, fogEnd_ = 1.0f;
    std::uint32_t fogColour_ = 0;
    float fogFactor_ = 1.0f;
    std::unique_ptr<CList> collision_;
    std::unique_ptr<CCollisionIndex> collisionIndex_;
    bool collisionEnabled_ = false;
};

// The intermediate base of the screen classes: Load, Update and Draw
// forward to the process base until a screen overrides them.
class CGenericProcess : public CProcess {
public:
    CGenericProcess() = default;
    ~CGenericProcess() override = default;
    bool Load() override { return CProcess::Load(); }
    void Update() override { CProcess::Update(); }
    void Draw() override { CProcess::Draw(); }
};
