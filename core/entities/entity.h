// CEntity: every visible or audible thing of a process. It binds a shared
// renderer from the renderer cache with the texture set, sound set,
// animation and frame it shows, fades its alpha and colour, carries its own
// variables (script scope of its attached script) and motion, and places
// its renderer's walls in the world for collision (the walls and their
// index stay the renderer's, one for all the entities that show it). It
// lives in its process's entity table under its key, which is its only
// name.
//
// The code is split by subject: entity.cpp (life cycle, renderer and sets,
// textures), entity_animation.cpp (animations and the per-tick update),
// entity_fades.cpp (alpha and colour), entity_state.cpp (the entity record
// of state files), entity_script.cpp (the attached script),
// entity_bounds.cpp (world bounds and placed walls) and entity_collision.cpp
// (the collision tests).
#pragma once

#include "core/collision/collision_answer.h"
#include "core/entities/motion.h"
#include "core/entity_hooks.h"
#include "core/variables/variable_table.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CCollisionIndex;
class CProcess;
class CRenderer;
class CScript;
class CWallIndex;
class CWallWalk;
struct CRendererAnimation;
struct CWallBox;
struct CWallPlacement;

// One renderer wall placed in the world.
struct CEntityWall {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int group = 0;
};

class CEntity : public CVariableTable, public CMotion {
public:
    static constexpr int kVariableCapacity = 256;
    static constexpr std::size_t kMaxNameLength = 127;

    explicit CEntity(CProcess* owner);
    ~CEntity() override;
    CEntity(const CEntity&) = delete;
    CEntity& operator=(const CEntity&) = delete;

    std::size_t GetMemorySize() const override;
    CProcess* GetOwner() const { return owner_; }

    // ---- State record (entity_state.cpp) ----
    // Writes the entity record. (It takes the variable-table slot that
    // writes a table's state.)
    void SaveVariables(std::FILE* file) override { SaveState(file); }
    // "entity" and its key, as the level keeps it in the variable "name".
    std::string DescribeTable() override;
    void SaveState(std::FILE* file);
    // Reads a record written with the given file version. False when the
    // record stopped short, or a variable did not fit (noted in `refusal`
    // when one is given); what was read stays applied.
    bool LoadState(std::FILE* file, float version, CTableRefusal* refusal = nullptr,
                   EOrigin origin = EOrigin::kOutside);

    // ---- Display flags ----
    bool IsVisible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    bool IsLit() const { return lit_; }
    void SetLit(bool on) { lit_ = on; }
    bool CastsShadow() const { return castsShadow_; }
    void SetCastsShadow(bool on) { castsShadow_ = on; }
    bool Reflects() const { return reflects_; }
    void SetReflects(bool on) { reflects_ = on; }

    // ---- Renderer and sets (entity.cpp) ----
    // Asking again for the renderer the entity has restarts its animation.
    void SetRenderer(std::string_view name);
    // SetRenderer only when the name differs from the current one, so that a
    // display that names its renderer on every tick keeps the animation
    // running.
    void SetRendererIfChanged(std::string_view name);
    // A renderer the game's code names of itself (a screen's frame, the
    // pointer, the fader): the game's own data whoever draws it, also in a
    // game from a saved game (core/files/origin.h).
    void SetOwnRenderer(std::string_view name);
    const std::string& GetRendererName() const { return rendererName_; }
    CRenderer* GetRenderer() const { return renderer_; }
    void ReleaseRenderer();
    void SetTextureSet(int set);
    void SetSoundSet(int set);
    int GetTextureSet() const { return textureSet_; }
    int GetSoundSet() const { return soundSet_; }

    void RequestTextureSet();
    void CancelTextureSet();
    void TouchTextureSet();
    bool AreTexturesReady() const;
    void CancelUnsharedTextures();

    // ---- Animation (entity_animation.cpp) ----
    void SetAnimation(int animation);
    void SetFrame(int frame);
    int GetAnimation() const { return animation_; }
    int GetFrame() const { return frame_; }
    int GetFrameTime() const { return frameTicks_; }
    bool IsAnimating() const { return restarted_; }
    // Empty without a renderer.
    const std::vector<CRendererAnimation>& GetAnimationTable() const;
    int GetAnimationCode() const;
    std::string GetAnimationName() const;
    int GetAnimationFrameCount(int animation) const;
    bool IsAnimationDone(int animation) const;

    // One tick: motion, collision (reverting or sliding when slide is set),
    // animation, fades and sounds.
    void Update(bool slide);

    // ---- Fades (entity_fades.cpp) ----
    void SetAlpha(float alpha);
    void FadeAlpha(float target, float step);
    void SetColor(float red, float green, float blue);
    void FadeColor(float red, float green, float blue, float stepRed, float stepGreen, float stepBlue);
    float GetAlpha() const { return alpha_; }
    float GetAlphaTarget() const { return alphaTarget_; }
    float GetRed() const { return red_; }
    float GetGreen() const { return green_; }
    float GetBlue() const { return blue_; }
    float GetAlphaStep() const { return alphaStep_; }
    float GetRedTarget() const { return redTarget_; }
    float GetGreenTarget() const { return greenTarget_; }
    float GetBlueTarget() const { return blueTarget_; }
    float GetRedStep() const { return redStep_; }
    float GetGreenStep() const { return greenStep_; }
    float GetBlueStep() const { return blueStep_; }
    bool IsFading() const { return fadeOn_; }

    // ---- Sound (played by the sound side through the entity hooks) ----
    CEntitySoundBuffer* GetSoundBuffer() const { return soundBuffer_.get(); }
    void SetSoundBuffer(std::unique_ptr<CEntitySoundBuffer> buffer) { soundBuffer_ = std::move(buffer); }
    const std::string& GetCurrentSoundName() const { return currentSoundName_; }
    void SetCurrentSoundName(std::string_view name);
    void UpdateSound() { GetEntityHooks().UpdateSound(*this); }
    void PlaySound(std::string_view name, bool voice, bool loop, bool force) {
        GetEntityHooks().PlaySound(*this, name, voice, loop, force);
    }
    // The same for a sound-cache record the caller holds a reference to.
    void PlaySound(CSound& sound, bool voice, bool loop, bool force) {
        GetEntityHooks().PlaySound(*this, sound, voice, loop, force);
    }
    void StopSound() { GetEntityHooks().StopSound(*this); }
    void ReleaseSounds();

    // ---- Attached script (entity_script.cpp) ----
    // True when the entity had no script before.
    bool CreateScript(std::string_view name, std::string_view text);
    // The code of a file is made once and shared by every entity that loads
    // it (core/script/script_files.h). True when the script was attached.
    bool LoadScript(std::string_view name, std::string_view file);
    // What a load came to: attached, put off (the tick's script allowance
    // or the run in progress could not hold its making; asked for again,
    // it may load), or failed (the file cannot be loaded). The entity keeps
    // the script it had unless it was attached.
    enum class ScriptLoad { kLoaded, kPutOff, kFailed };
    ScriptLoad TryLoadScript(std::string_view name, std::string_view file);
    bool RunScript();
    CScript* GetScript() const { return script_.get(); }
    void DeleteScript();

    // ---- Bounds and walls (entity_bounds.cpp) ----
    void OnMoved() override { UpdateWorldBounds(); }
    void UpdateWorldBounds();
    void EnableWalls();
    void DisableWalls();
    bool AreWallsDisabled() const { return wallsDisabled_; }
    int GetRendererWallCount() const;
    int GetWallsInUse() const { return wallsInUse_; }
    int GetWallsAllocated() const { return wallsPlaced_; }
    // A wall placed in the world; false (and a wall of zeros) outside them.
    bool GetWall(int index, CEntityWall& wall) const;
    bool GetWall(int index, float& x1, float& y1, float& x2, float& y2) const;
    bool GetFirstWall(float& x1, float& y1, float& x2, float& y2) const;
    int GetCollisionGroup() const { return collisionGroup_; }
    void SetCollisionGroup(int group) { collisionGroup_ = group; }
    float GetBoundX1() const;
    float GetBoundX2() const;
    float GetBoundY1() const;
    float GetBoundY2() const;
    float GetCenterX() const;
    float GetCenterY() const;

    // ---- Collision (entity_collision.cpp) ----
    // The owner's bounds less the margin; without an owner, everywhere.
    struct PlayArea {
        float x1, x2, y1, y2;
    };
    CEntity* GetLastCollider() const { return lastCollider_; }
    // Each test comes in two forms: its answer (core/collision/
    // collision_answer.h: a hit, clear, or not finished within its
    // allowance of collision work), and the plain yes or no, in which a
    // test not finished counts as a hit. A test of a place that could not
    // finish names no collider.
    // Full test: walls crossing, standing inside another entity's outline
    // of walls, or standing outside the play area.
    CCollisionAnswer AskCollision();
    bool CollidesWithBounds() { return AskCollision().CountsAsHit(); }
    // Walls crossing or outside the play area.
    CCollisionAnswer AskWallCollision();
    bool CollidesWithBoundsAt() { return AskWallCollision().CountsAsHit(); }
    // The full test's part for one entity, without the play area.
    CCollisionAnswer AskCollisionWith(CEntity& other);
    bool CollidesInProcess(CEntity& other) { return AskCollisionWith(other).CountsAsHit(); }
    // Walls crossing with one entity.
    CCollisionAnswer AskWallCollisionWith(CEntity& other);
    bool CollidesWithEntity(CEntity& other) { return AskWallCollisionWith(other).CountsAsHit(); }
    // The test at another place; the entity stays where it is.
    CCollisionAnswer AskMoveTo(float x, float y, bool full);
    bool TestMoveTo(float x, float y, bool full) { return AskMoveTo(x, y, full).CountsAsHit(); }
    // A straight move from here to (x, y) would cross a wall or end in a
    // collision. With nearest, the last collider is the one met first.
    CCollisionAnswer AskPath(float x, float y, bool nearest);
    bool IsPathBlocked(float x, float y, bool nearest) { return AskPath(x, y, nearest).CountsAsHit(); }
    // A segment 10 units thick against the walls of this entity's group.
    // Without nearest: 1 at the first hit. With nearest: the entities hit
    // are stored (up to the capacity) and counted, and the last collider is
    // the one hit closest to (x1, y1). 0 when nothing was hit. A segment
    // not tested to its end keeps the hits it found until then.
    CSegmentHits AskSegment(float x1, float y1, float x2, float y2, bool nearest, CEntity** results,
                            int capacity);
    int FindEntityHitBySegment(float x1, float y1, float x2, float y2, bool nearest, CEntity** results,
                               int capacity) {
        return AskSegment(x1, y1, x2, y2, nearest, results, capacity).count;
    }
    // Moves the entity out of whatever it collides with, to the nearest
    // free side.
    void PushOutOfCollision();

private:
    // It files the entity by its world bounds and is told when they change.
    friend class CCollisionIndex;

    // The plain motion step; outside code ticks an entity with Update(slide).
    using CMotion::Update;

    void RetireScript();
    void FreeWalls();
    void ReleaseSets();
    void CancelReleasedTextures();
    void ClampAnimation();
    void StepFades();
    // After a move that ended in collision with the last collider.
    void SlideAlongCollider(float oldX, float oldY);
    PlayArea GetPlayArea() const;
    // The owner's collision index; null without a collision table.
    CCollisionIndex* GetCollisionIndex() const;
    // How the walls were placed, and wall i of the renderer (of those
    // placed) where it stands in the world.
    CWallPlacement GetWallPlacement() const;
    CEntityWall PlacedWall(int i) const;
    // The renderer's index of its walls; null for an entity of few walls,
    // which the tests look at whole.
    const CWallIndex* GetWallIndex() const;
    // The walls in use whose boxes may meet the box (every one of an entity
    // of few walls), and the walls in use in their order while the
    // allowance lasts (core/collision/wall_walk.h).
    CWallWalk GetWallsNear(const CWallBox& box) const;
    CWallWalk GetOwnWalls() const;
    // The numbers of the walls near the box, in their order.
    void GatherWallsNear(const CWallBox& box, std::vector<int>& near) const;
    // A hit when one of the walls in use has that effective group.
    CCollisionAnswer HasWallOfGroup(int group) const;
    CCollisionAnswer WallsMeet(const CEntity& other, std::optional<int> ofGroup = std::nullopt) const;
    CCollisionAnswer HitsEntity(CEntity& other, const PlayArea& area);
    CCollisionAnswer StandsInsideOutline(const CEntity& other, const PlayArea& area) const;

    CProcess* owner_;
    // As given, and written back into state files; the cache knows the
    // renderer by its file's one spelling, the renderer's own name.
    std::string rendererName_;
    bool visible_ = true;
    bool lit_ = false;
    bool castsShadow_ = false;
    bool reflects_ = false;
    int textureSet_ = 0;
    int soundSet_ = 0;
    int animation_ = 0;
    int frame_ = 0;
    int frameTicks_ = 0;
    bool restarted_ = false;
    float alpha_ = 1.0f, alphaTarget_ = 1.0f, alphaStep_ = 0.0f;
    float red_ = 1.0f, green_ = 1.0f, blue_ = 1.0f;
    float redTarget_ = 1.0f, greenTarget_ = 1.0f, blueTarget_ = 1.0f;
    float redStep_ = 0.0f, greenStep_ = 0.0f, blueStep_ = 0.0f;
    int collisionGroup_ = 0;
    bool fadeOn_ = false;
    std::unique_ptr<CEntitySoundBuffer> soundBuffer_;
    std::string currentSoundName_;
    CRenderer* renderer_ = nullptr;
    std::unique_ptr<CScript> script_;
    // A script replaced or deleted while it runs is kept here until the run ends.
    std::unique_ptr<CScript> retiredScript_;
    bool scriptRunning_ = false;
    CEntity* lastCollider_ = nullptr;
    float boundX1_ = 0, boundX2_ = 0, boundY1_ = 0, boundY2_ = 0;
    int wallsInUse_ = 0;
    bool wallsDisabled_ = false;
    // The renderer's walls stand where the last placement put them, as
    // scaled and moved then; the entity keeps no copy of them.
    int wallsPlaced_ = 0;
    float placedScaleX_ = 1, placedScaleY_ = 1, placedX_ = 0, placedY_ = 0;
    // The index of the collision table the entity is in, and its entry there.
    CCollisionIndex* collisionIndex_ = nullptr;
    int collisionSlot_ = -1;
    // The delay pair as the last record read gave it (position plus delay)
    // and the position read with it. The pair is kept relative to the
    // position, and that difference in floats does not always add back up
    // to the value read: while neither has changed the record writes the
    // value as it was read.
    float recordedDelayX_ = 0, recordedDelayY_ = 0;
    float recordedFromX_ = 0, recordedFromY_ = 0;
};
