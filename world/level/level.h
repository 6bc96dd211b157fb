// CLevel: the level process, registered as "game" while a game runs, and
// replaced by the next level at every level load. It holds one level's
// entities (the player, the characters, areas, structures, objects, items,
// traps, lights and effects) and its variables, read from a level file or a
// saved level state through the process state file.
//
// Entities are told apart by the start of their key: "area", "npc",
// "player" (exactly), "obj", "struc", "spec", "fx", "sfx", "trap", "item",
// "entry" (entry points), "cutscene". Every entity's variable "name" is its
// key, and the characters and the player are also kept in the actors list.
//
// The code is split by subject: level.cpp (life cycle and the entity
// table), level_start.cpp (StartLevel), level_camera.cpp (where the camera
// starts and how it follows, by the rules of view/camera_target.h),
// level_spawn.cpp (the spawn and the population pass),
// level_appearance.cpp (randomised appearance and revival),
// level_lights.cpp (day and night), level_leave.cpp (what leaving stores),
// level_time.cpp (passing game time), level_update.cpp (the tick and its
// order of steps), level_entity_passes.cpp (the tick's walks over the
// entities), level_exit.cpp (level changes and the end of the game from the
// tick), level_music.cpp (the music of the moment), world_clock.cpp (the
// clock, the sun, day and night, the flash), ambient_sounds.cpp,
// trigger_markers.cpp, level_messages.cpp (floating messages, the screen
// message, the item label), variant_sound.cpp, triggers.cpp, cutscenes.cpp,
// level_drawing.cpp, object_services.cpp (the world objects' tints).
// Items and objects: inventory.cpp (the inventory, the cursor's item and
// containers, over item_slots.h), world_items.cpp (items lying in the
// level), cursor_picking.cpp (the cursor's ground point and modes),
// world_objects.cpp and object_clicks.cpp (objects in the tick and what a
// click on one does, over object_display.h), item_use.cpp,
// item_combining.cpp, examine_fill.cpp and object_hits.cpp; scripts named
// by data run through data_scripts.h. Traps: traps.cpp (the tick),
// trap_touch.cpp (who touches a trap), projectiles.cpp (what a trap sets
// off); damage.cpp with body_parts.cpp and damage_afflictions.cpp take the
// harm to the player and the characters. The
// player's and the characters' rules live in player/ and characters/; the
// level reaches them through the neighbour services (level_services.h).
#pragma once

#include "core/entities/process.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/script/tick_script_work.h"
#include "world/level/level_freeze.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CEntity;
class CList;
class CPathGrid;
class CVariableTable;

class CLevel : public CProcess {
public:
    static constexpr int kActorCapacity = 4096;
    // Night lights, day lights and the custom lights switched by the level's
    // "lightcustom0" .. "lightcustom9".
    static constexpr int kFirstDayLight = 0;
    static constexpr int kFirstNightLight = 10;
    static constexpr int kFirstCustomLight = 50;
    static constexpr int kCustomLights = 10;
    // Ambient sounds a level can hold loaded (a level file's count is
    // outside input; the sound cache has room for 256 names in all).
    static constexpr int kMaxAmbientSounds = 64;
    // Runs of the start script that ask to run again; a script that always
    // asks would otherwise hold the level load forever.
    static constexpr int kMaxStartScriptRuns = 64;
    // The position a player takes when the entry point is missing.
    static constexpr float kFallbackSpawnX = 512.0f;
    static constexpr float kFallbackSpawnY = -512.0f;

    CLevel();
    ~CLevel() override;

    // ---- Entity table (level.cpp) ----
    // Every insert, rename and removal keeps the entity's "name" variable
    // and the actors list in step with the table.
    using CProcess::AddEntity;
    using CProcess::RemoveEntity;
    using CProcess::RenameEntity;
    bool AddEntity(std::string_view name, CEntity* entity) override;
    void RenameEntity(std::string_view name, std::string_view newName) override;
    void RemoveEntity(std::string_view name) override;
    // A reload drops every entity, so the actors list starts over with it.
    bool LoadEntities(std::FILE* file) override;

    // The player entity is the one keyed exactly "player"; null when the
    // level has none (no player present, or not spawned yet).
    static constexpr std::string_view kPlayerKey = "player";
    CEntity* FindPlayer();

    // Every entity whose key begins with "npc" or "player", by key (not owned).
    CList& GetActors() { return *actors_; }
    // Performance-counter seconds at the level's creation (the tick moves it on).
    double GetStartTime() const { return startTime_; }
    void SetStartTime(double seconds) { startTime_ = seconds; }
    // Null until StartLevel built it.
    CPathGrid* GetPathGrid() const { return pathGrid_.get(); }

    // ---- Life cycle ----
    // Called once when the level is registered as "game".
    bool Load() override;
    // After the level's state and entities are read (and after the spawn
    // when there is one): tints, view, camera, path grid, held sounds.
    virtual void StartLevel();
    // A start once more on a script's behalf (ReInit) is made at most once
    // a tick: not when the level started in this tick already (as loaded,
    // or by an earlier call), nor while an earlier one's debt is repaid. It
    // is the start a load makes, whatever the level's size, and its work is
    // the script's: what the tick holds beyond the room it keeps for its
    // other scripts pays for it, and what it cost beyond that is a debt
    // that the ticks after it repay, never out of that room
    // (core/script/tick_script_work.h), so that a script that starts the
    // level again and again gets no more of the level's work than the
    // allowance holds, on average, and the scripts that run once in those
    // ticks still run. GetStartWork is the steps of a start but for the
    // path grid's marking of blocked cells, which its walls decide
    // (world/work/work_prices.h). False when no start was made.
    bool IsStartedThisTick() const;
    std::int64_t GetStartWork();
    bool StartAgainForScript();
    // New game and level change only, before StartLevel: the player at his
    // entry point, the start script, the clock, the lights and which
    // entities appear.
    void SpawnPlayerAndPopulate();
    // The clock calls it when day turns to night or back.
    void UpdateLights();
    // Level change, before the level's state is written.
    void StorePlayerOnLeave();

    // ---- The freeze (level_freeze.cpp, level_freeze_state.cpp) ----
    // A skill cast holds the level still for two or three seconds: its
    // "wait", which the frozen ticks count down (CountDownFreeze, called by
    // the frozen tick, characters/skills/skill_wait.h). A cast made while
    // the level stands still starts the stillness again at its own length.
    // The player's casts and the characters' own are the game's: they hold
    // the level as they ask (HoldStill). Scripts hold it too, by asking a
    // character to cast (CastForScript) or by writing "wait", and what
    // runs a script may run it again and again: a scripted character on
    // each of its turns, a trigger on every tick the player stands in it, an
    // object, the dead, a cutscene. So every tick the level stands still
    // beyond what the game's own casts asked for is the scripts', and owes
    // kScriptCastRest ticks of the level running. While any is owed, a
    // script holds the level still longer only while it stands still for
    // scripts already, until they owe one longest freeze's worth (so a
    // script's cast made during a script's freeze holds it longer); any
    // other cast a script asks for then waits until the level has run off
    // the debt and is made then (at most kMostWaitingCasts wait, the same
    // caster's same skill once: a script repeating itself meets a refusal,
    // the script going on), and any other write of "wait" is taken back
    // (the first refusal of each on a level logged). So scripts hold a level
    // still at most a fifth of the time, beside one freeze held twice as
    // long. The account (SLevelFreeze) is written with the level's state and
    // read back with it (TakeFreezeFromState, called between the state and
    // the entities): a level change, a save, a load or a restart keeps it.
    static constexpr int kScriptCastRest = 4;
    static constexpr int kMostWaitingCasts = 4;
    // The game's own cast: the level stands still for `ticks` from now.
    void HoldStill(int ticks);
    // One frozen tick: "wait" one less, and the tick counted as the game's
    // or the scripts'. Returns what is left.
    int CountDownFreeze();
    // A cast a script asks for, its caster (and target) on the level: made
    // now, made once the level has run off what scripts owe, or refused.
    void CastForScript(const SScriptCast& cast);
    // A skill cast holds the level still for at most kLongestCastFreeze
    // ticks, a summoning's. A saved game's state or a script may write any
    // number there, and a larger one would stand the level still for good:
    // the level holds it to that where its state is read and where each
    // tick looks at what scripts wrote. A state's debt is held to the most
    // scripts can owe, kMostOwed.
    static constexpr int kLongestCastFreeze = 85;
    static constexpr int kMostOwed = kScriptCastRest * 2 * kLongestCastFreeze;
    void TakeFreezeFromState();
    // The state as CProcess writes it, with the freeze's account.
    void SaveState(std::FILE* file) override;

    // ---- Messages (level_messages.cpp) ----
    // A message floating over an entity (or the level's own position), in
    // the first free slot; one added near a recent one lives longer by what
    // that one still has beyond 20 ticks. Colour codes: MessageColour.
    enum MessageColour : int { kMessageBlue, kMessageRed, kMessageGreen, kMessageWhite, kMessageYellow };
    void AddFloatingMessage(const CEntity* entity, const std::string& text, int colour);
    // The one fixed screen message the status overlay shows for 80 ticks.
    void SetSimpleMessage(const std::string& text, int colour, float y, float x);
    // Floating messages live at once; one more is dropped.
    static constexpr int kMaxFloatingMessages = 64;

    // A random variant of "data/soundfx/<prefix><n>.wav" (n from 1 to 4,
    // falling back to lower numbers that exist) played on the entity;
    // nothing for no prefix or "none".
    void PlayVariantSound(CEntity* entity, std::string_view prefix);

    // ---- The tick (level_update.cpp) ----
    void Update() override;
    // The clock's tick: time, sun, day and night, flash, ambient sounds,
    // trigger markers, the item label and the floating messages. False in
    // the tick in which day or night began: the level's tick ends there.
    bool UpdateWorldClock();

    // ---- Drawing (level_drawing.cpp, level_draw_list.cpp) ----
    void Draw() override;
    // The visible entities near the view, sorted so that drawing them from
    // the last to the first goes from back to front; the textures around
    // the view are asked for, kept or given up on the way.
    const std::vector<CEntity*>& BuildDrawList();

    // ---- Triggers and cutscenes (triggers.cpp, cutscenes.cpp) ----
    // The triggers of the entity's cell against its walls; one acts at most.
    void CheckTriggers(CEntity& player);
    // The way out (a "changelevel" trigger) that last asked for the level
    // named, as the log names it ("trigger_2_3_0 (cell row 2, column 3,
    // trigger 0)"); empty when none of this level did.
    std::string DescribeWayOutTo(std::string_view level) const;
    // The script whose run last asked for the level named (its name, as
    // its error lines give it: a file, or the entity or trigger whose text
    // it is; level_exit.cpp); empty when none did. A way out's asking takes
    // the place of a script's, and the other way round.
    void NoteLevelAskedByScript(std::string_view level, std::string_view script);
    std::string DescribeScriptAskingFor(std::string_view level) const;
    // Shows the cutscene of that name (from the player's cutscene folder).
    void StartCutscene(std::string_view name);
    // Each tick while the cutscene runs: the player paused, the bow bars
    // faded, the cutscene entity on its camera anchor or focus.
    void UpdateCutsceneCamera(CEntity& cutscene);
    // Every character but the player made neutral, and back.
    void StopFights();
    void ResumeFights();

    // ---- The cursor (cursor_picking.cpp) ----
    // The cursor's point on the level's ground worked out afresh through
    // the level's camera, kept for the tick (g_mouseWorldX and Y); false
    // when there is none.
    bool RefreshCursorGroundPoint();
    // The ground point refreshed; the cursor hidden while an item is carried
    // on it, else shown (plain over the ground).
    void UpdateCursorItem();
    // The cursor's mode from what lies under it and what the player does.
    void UpdateCursorTarget();
    // What the cursor carries, put down in front of the player.
    void DropCursorItem();

    // ---- The player's items (inventory.cpp) ----
    // Slots: the inventory's in the globals, a container's in its entity.
    // A slot is empty when its count is below 1.
    static constexpr int kInventorySlots = 40;
    static constexpr int kContainerSlots = 50;
    // Joins the stack of that item or fills a free slot, searching from
    // "inventory_seed". The slot, or -1: when nothing is free the player
    // says so and the items are put down in front of him. A count below 1
    // stores nothing (-1).
    int AddToInventory(std::string_view item, int count);
    // True when stored; false, with nothing changed, when the container is
    // full or the count is below 1.
    bool AddToContainer(CEntity& container, std::string_view item, int count);
    // The item's acquire script, run once in a game. True when one ran.
    bool RunAcquireScript(std::string_view item);
    // How many the cursor and the inventory hold, of the item or of items
    // of that type.
    int PlayerHasItem(std::string_view item);
    int PlayerHasItemType(std::string_view type);
    // Every one of the item taken from the cursor and the inventory; how
    // many that was.
    int RemoveItemFromPlayer(std::string_view item);
    // Up to n taken, the cursor first, then slots 0 to 39; how many were
    // taken. n below 1 takes nothing.
    int RemoveItemsFromPlayer(std::string_view item, int n);

    // ---- Items lying in the level (world_items.cpp) ----
    // A new item entity ("item" + the next running number) of that count,
    // put down in front of the player; "coins" become the money pouch.
    // Null when nothing was made (a count below 1).
    CEntity* CreateWorldItem(std::string_view item, int count);
    // Exactly n of the item taken from the items lying in the level (all of
    // them for n = 0); how many were taken.
    int FindEntityItems(std::string_view item, int n);
    void UpdateWorldItem(CEntity& item, bool cursorEntity);

    // ---- World objects (world_objects.cpp, object_clicks.cpp) ----
    void UpdateWorldObject(CEntity& object, bool cursorEntity);
    // After the moves: the text shown over an object, and the icon of a
    // trapped object while the player senses traps.
    void UpdateTrapSense(CEntity& object);
    // The same for a trap: its trigger text and its icon.
    void UpdateTriggerSense(CEntity& trap);
    // The entity's start script file and miniscript; with showText, its
    // text shows for a while (unless it shows already).
    void RunObjectScript(CEntity& entity, bool showText);
    // The player clicked an object: kClickUse or kClickExamine.
    static constexpr int kClickUse = 1;
    static constexpr int kClickExamine = 2;
    void ClickObject(CEntity& player, CEntity& object, int mode);

    // ---- Item use (item_use.cpp, item_combining.cpp, examine_fill.cpp, object_hits.cpp) ----
    // The player clicked an item lying in the level: kClickUse takes it
    // onto the cursor, kClickExamine shows its text.
    void UseOrExamineItem(CEntity& player, CEntity& item, int mode);
    // The examine screen's variables filled from the item.
    void FillExamineScreen(std::string_view item);
    // The item on the cursor combined with inventory slot j by either
    // item's recipes, or joined to it; true when something happened.
    bool CombineItems(int slot);
    // An attackable object hit by the player's blow of that kind.
    void OnObjectHit(CEntity& object, std::string_view weapon);

    // ---- Damage (damage.cpp, body_parts.cpp, damage_afflictions.cpp) ----
    // Whole points of one hit, by body part.
    struct SBodyPartShares {
        int head = 0, torso = 0, leftArm = 0, rightArm = 0, legs = 0;
    };
    // The body parts a hit lands on, by the attacker's "trap_prob_*" chances
    // when its "trap_prob_head" is not 0, else by the globals' "prob_*";
    // the right arm takes what the other four leave. With spread every
    // point is drawn on its own, else one draw takes all.
    SBodyPartShares SplitDamageByBodyPart(CEntity* attacker, int damage, bool spread);
    // The player loses points (nothing for 0 or less): the total falls; while
    // he lives on, the points go to the body parts and float over him, else
    // he bleeds; then his body answers the blow unless the attacker says
    // "no_react". The special ("poison3:200", "stun5", "curse2:500",
    // "slow5") applies in any case. The attacker may be null.
    void DamagePlayer(int damage, std::string_view special, CEntity* attacker);
    // A character loses points: at 0 or below it is dying (total -1), else
    // the points go to its body parts and float over it; then the
    // characters' rules take the wound or the death from the attacker, and
    // the special applies to it (when it is still there).
    void DamageNpc(CEntity& npc, int damage, std::string_view special, CEntity& attacker);

    // ---- Traps (traps.cpp, trap_touch.cpp, projectiles.cpp) ----
    // One tick of a trap: its moves along its waypoints, then what its
    // "behavior" does with the flag its scripts set or the actors touching it.
    void UpdateTrapObject(CEntity& trap);
    // The start of a trap's harm. kind "arrow" (or "arrow<speed>"): an arrow
    // effect from the source toward the target and past it; "explode": the
    // trap's damage to the target, or to every living actor within its
    // "trap_distance" when the target is empty. Missing entities: nothing.
    void ProjectileHit(std::string_view kind, float damage, std::string_view special, std::string_view source,
                       std::string_view target, std::string_view effect);
    // Whether ProjectileHit sets anything off for the kind.
    static bool IsProjectileKind(std::string_view kind);

    // ---- Time (level_time.cpp) ----
    // Moves the clock on by whole game minutes, runs the needs down,
    // regenerates and shows the hours passed over the level.
    void PassTime(int minutes);
    // Only the clock: tick, minute, hour (1 to 24) and day.
    static void AdvanceClock(int minutes);

    // ---- World object services (object_services.cpp) ----
    void ResetObjectDisplay(CEntity& object);
    void ApplyDayNightTint(CEntity& entity);
    void UpdateNightAnimation(CEntity& entity);

    // The key the entity is kept under in this level; empty when it is not
    // one of the level's entities.
    std::string FindEntityKey(CEntity& entity);

    // The script work of the level's ticks: their allowance, the debt of
    // the starts scripts asked for, the room kept for the scripts that run
    // once and the turns of those the characters run on every tick
    // (core/script/tick_script_work.h).
    CTickScriptWork& GetTickWork() { return tickWork_; }

    // ---- Where the level came from (level_origin.cpp, core/files/origin.h) ----
    // The level's name, and the origin of the file it was read from: the
    // game's own level file, or a state the running game's folder keeps
    // (what this run wrote of a game of its own, or outside input).
    void SetOrigin(std::string_view name, EOrigin fileOrigin);
    const std::string& GetOriginName() const { return originName_; }
    EOrigin GetFileOrigin() const { return fileOrigin_; }
    // The origin of what the level does (its start, its tick, the scripts
    // run on it): its file's, or the running game's where that is further
    // from the game's own. A file that an outside level's entities, its
    // variables or its scripts name and that is missing is logged and left
    // out, never asked for on the disc.
    EOrigin GetOrigin() const;
    // The file the level was read from: its level file, or its state in the
    // running game's folder; empty when it was read from no named file.
    std::string DescribeFile() const;

    // ---- A designer's mistakes (level_mistakes.cpp) ----
    // True the first time the level meets the mistake so described (a
    // character's behaviour no one knows, a trap's hit of no kind): the
    // caller logs it then, and never again while the level is held, however
    // often it comes round. Past kMostMistakes the level logs no more.
    static constexpr std::size_t kMostMistakes = 4096;
    bool FirstTimeMet(std::string_view mistake);
    // "<the level's file>, entity <key>: <what>" logged the first time the
    // level meets it.
    void LogEntityMistakeOnce(std::string_view key, std::string_view what);

private:
    // The tick's steps (level_update.cpp and the files named there).
    void AddPlayingTime();
    void KeepCursorUnderOverlay();
    void ApplyZoomKeys();
    // True when the rest of the tick is to end at once.
    bool RunWorldTick();
    void RunFirstEntityPass();
    void PickCursorEntity(std::string_view key, CEntity& entity, int& labels);
    void DispatchEntity(std::string_view key, CEntity& entity, bool cursorEntity);
    void RunMotionPass();
    void EndCutsceneWhenDone();
    // The zoom distance the camera was given (after the level's lock).
    float FollowCamera();
    void UpdateReflectionShakeAndFog(float zoom);
    void RunThirdEntityPass();
    void UpdateMusic();
    // Level changes and the end of the game. True when this level was
    // replaced as "game" (or is about to be): the tick must end at once.
    bool ChangeLevelAfterLoadingScreen();
    bool ChangeLevelWhenAsked();
    bool ChangeLevelNow();
    bool EndGameWhenAsked();

    // What scripts wrote into "wait" since the level last set it, held to
    // kLongestCastFreeze, and taken back when it would hold the level still
    // longer while scripts may not (level_freeze.cpp).
    void TakeScriptsFreeze();
    bool MayScriptsHoldStill() const;
    // A world tick pays one tick of the scripts' debt; once none is owed,
    // the casts that waited for it are made.
    void RunOffScriptsFreeze();
    // False when the caster (or the target) is not on the level.
    bool MakeCastForScript(const SScriptCast& cast);
    void ForgetFreezeVariables();

    // The clock's steps (world_clock.cpp and the files named there).
    void UpdateSun(int hour, int minute);
    // True when day or night began in this tick.
    bool SwitchDayAndNight(int hour, int minute);
    void UpdateFlash();
    void UpdateAmbientSounds();
    void UpdateTriggerMarkers();
    void ShowItemLabel();
    void ShowFloatingMessages();

    // The drawing's steps.
    void WantLoadingScreenTextures();
    void SortDrawList();
    void RedrawFaintly(CEntity& entity);
    void AddSectionLines();

    void ForgetActor(std::string_view key);
    void RememberActor(std::string_view key, CEntity* entity);

    // StartLevel's steps.
    void ApplyStartTint(std::string_view key, CEntity& entity);
    void PlaceStartCamera();
    void WarmUpTextures(float x, float y);
    void RebuildPathGrid();
    void HoldLevelSounds();
    void ReleaseHeldSounds();

    // The spawn's steps.
    void PlacePlayerAtEntry();
    void RunStartScript();
    void PopulateEntity(std::string_view key, CEntity& entity, bool& firstArea);
    void FinishPopulation();
    void SwitchLights(bool night);
    void ShowForTimeOfDay(CEntity& entity) const;
    void OpenAmbientForTimeOfDay(bool keepPlaying);
    void ApplyRandomAppearance(CEntity& entity);

    double startTime_ = 0;
    // Whether the entity table has refused an entity of this level (logged once).
    bool fullTableLogged_ = false;
    // A newer level was loaded while this one still lived (a change made
    // from inside this level's tick): its sounds are not this level's.
    bool superseded_ = false;
    // Kept between frames so that drawing allocates nothing.
    std::vector<CEntity*> drawList_;
    std::unique_ptr<CList> actors_;
    std::unique_ptr<CPathGrid> pathGrid_;
    // The tick allowance in which the level last started (CScriptWork::GetTicks).
    std::int64_t startedInTick_ = -1;
    std::vector<std::string> heldSounds_;
    CTickScriptWork tickWork_;
    std::string originName_;
    EOrigin fileOrigin_ = EOrigin::kGameData;
    SLevelFreeze freeze_;
    // The level a change to which was refused (its file does not read),
    // while the player still stands in a way there: he walks out and in
    // again to try it again, instead of being refused on every tick.
    std::string refusedWay_;
    // The trigger that last asked for a change of level, and the level it
    // named.
    std::string wayOutTrigger_;
    std::string wayOutLevel_;
    // The script that last asked for one, and the level it named.
    std::string askingScript_;
    std::string askingScriptLevel_;
    // The mistakes met and logged (level_mistakes.cpp).
    std::set<std::string, std::less<>> mistakesMet_;
    bool mistakesFullLogged_ = false;
};

// The globals table of the running game (the spare table of the script
// scopes while no game object exists).
CVariableTable& LevelGlobals();

// Reads that create nothing: an absent variable reads as empty, 0 and false,
// so looking at an entity does not add variables to its saved state.
std::string_view VariableText(CVariableTable& table, std::string_view name);
int VariableInt(CVariableTable& table, std::string_view name);
float VariableFloat(CVariableTable& table, std::string_view name);
bool VariableIsTrue(CVariableTable& table, std::string_view name);
// A count of numbered entries that the table holds itself ("item_name0",
// "item_name1", ... counted by "num_interactive_items"): from 0 up to what
// the table can hold at most, whatever a file claims. Such counts bound
// loops.
int VariableCount(CVariableTable& table, std::string_view name);
// The same by a kept handle ("name"_hot), for names read on every tick.
inline std::string_view VariableText(CVariableTable& table, const CHotName& name) {
    const CVariable* const variable = table.FindVariable(name);
    return variable ? variable->GetStringView() : std::string_view("");
}
inline int VariableInt(CVariableTable& table, const CHotName& name) {
    const CVariable* const variable = table.FindVariable(name);
    return variable ? variable->GetInt() : 0;
}
inline float VariableFloat(CVariableTable& table, const CHotName& name) {
    const CVariable* const variable = table.FindVariable(name);
    return variable ? variable->GetFloat() : 0.0f;
}
inline bool VariableIsTrue(CVariableTable& table, const CHotName& name) {
    const CVariable* const variable = table.FindVariable(name);
    return variable && variable->IsTrue();
}

// True when the key begins with the prefix (case-sensitive). Byte by byte:
// the prefixes are short words written in the code, and the walks over the
// entities ask several of them for every entity, where a call to compare
// memory costs more than the comparison.
inline bool KeyBeginsWith(std::string_view key, std::string_view prefix) {
    if (key.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (key[i] != prefix[i])
            return false;
    return true;
}
// True when the key is that word, compared as KeyBeginsWith does.
inline bool KeyIs(std::string_view key, std::string_view word) {
    return key.size() == word.size() && KeyBeginsWith(key, word);
}
// Characters and the player are actors.
inline bool IsActorKey(std::string_view key) {
    return KeyBeginsWith(key, "npc") || KeyBeginsWith(key, "player");
}

// Names the level while its own work names files (its read, its start, its
// tick). The namers around it are not part of what it says: the level a
// way out led from is another.
class CLevelFilesNamer final : public CFileNamer {
public:
    explicit CLevelFilesNamer(const CLevel& level) : level_(level) {}
    std::string DescribeNamer() const override;
    bool StandsAlone() const override { return true; }

private:
    const CLevel& level_;
};

// Round the level's own work: who names its files, and its origin in place
// of whatever is around it (a level a way out of an outside level leads to
// is as its own file and the running game are).
class CLevelWork {
public:
    explicit CLevelWork(const CLevel& level)
        : namer_(level), origin_(level.GetOrigin(), EOriginScope::kInPlace) {}

private:
    CLevelFilesNamer namer_;
    COriginScope origin_;
};
