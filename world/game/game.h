// CGame: the one game object of a pass of the restart loop, reached through
// g_game. Its variable table is the globals table of the running game (the
// script's "globals." scope); it also holds the journal table and moves the
// running game between save/current/, the save slots and the level process
// "game": new game, level loading and changes, save and load, the end of
// the game. Scripts reach it as their CScriptGame.
//
// The code is split by subject: game.cpp (life cycle, journal),
// game_levels.cpp (level loading, state files, level changes),
// game_slots.cpp (save slots, save and load), game_flow.cpp (new game and
// the end of the game), game_builtins.cpp (the script built-ins).
#pragma once

#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable_table.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CCopyBudget;
class CEngine;
class CLevel;

class CGame : public CVariableTable, public CScriptGame, public CNamingGround {
public:
    static constexpr int kGlobalsCapacity = 8192;
    static constexpr int kJournalCapacity = 4096;
    static constexpr const char* kStartingGlobals = "data/globals.gs";
    static constexpr const char* kCurrentDirectory = "save/current";
    static constexpr const char* kCurrentGlobals = "save/current/globals.gs";
    // What one load or one save copies in all (the globals, the level
    // states and the load page's files): a load past it is refused before
    // anything is copied, a save past it fails and the slot keeps its old
    // save. The sample game saved with all its levels visited is about
    // 100 kB; one level state may hold up to 64 MB.
    static constexpr std::int64_t kMostCopiedBytes = std::int64_t{64} << 20;

    // Publishes itself as g_game, as the scripts' game and as the ground of
    // the namers of its thread, then resumes the game in save/current when
    // the last restart kept it, else starts afresh from the starting
    // globals. Needs the engine (g_engine).
    CGame();
    // Keeps save/current for the next pass when the engine restarts and a
    // level was visited; otherwise deletes it.
    ~CGame() override;
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // What the shell calls at the start and end of a pass.
    static void CreateInstance();
    static void DeleteInstance();

    std::size_t GetMemorySize() const override;
    void LoadVariables(std::FILE* file) override { ReadVariableBlock(file); }
    void SaveVariables(std::FILE* file) override { WriteVariableBlock(file); }

    // ---- Scripts (game_builtins.cpp) ----
    CVariableTable& GetGlobals() override { return *this; }
    bool CallBuiltin(CScript& script, std::string_view name, int count, CVariable* const* arguments,
                     CVariable& result) override;
    // A run that leaves "nextlevel" naming another level than it found
    // there is noted on the level as the script that asked for it, so that
    // a change to a missing level can name it.
    void RunBegins(CScript& script) override;
    void RunEnds(CScript& script) override;

    // ---- Journal ----
    // Replaces the journal from the file named by "journal_<player_gender>";
    // none when it does not open.
    void LoadJournal();
    bool HasJournal() const { return journal_ != nullptr; }
    // Lookups without creation; null without a journal.
    CVariable* FindJournalVariable(std::string_view name);
    CVariable* FindJournalVariable(std::string_view name, int index);

    // ---- Levels (game_levels.cpp) ----
    // The visited-level list ls0, ls1, ... up to its first empty entry.
    std::vector<std::string> GetVisitedLevels();
    // The folders that the visited levels' names need under a base folder,
    // and their removal, deepest first (only empty folders go).
    void MakeLevelStateDirs(std::string_view base);
    void RemoveLevelStateDirs(std::string_view base);
    // Registers a new level as "game" for currentlevel and fills it from
    // its saved state or its level file. The level, or null when none could
    // be registered or its file did not read to its end: that is logged and
    // shown in the fatal box, and the program ends.
    CLevel* LoadLevel();
    // Reads the file that LoadLevel would read for the level into a process
    // of its own. False, with the reason, when it is missing (the player gave
    // up at the insert-disc prompt) or does not read to its end.
    bool CheckLevelReads(std::string_view level, std::string& reason);
    // Writes the level process's state to save/current/<currentlevel>.ls,
    // replacing the old state only once the new one is whole. True when
    // written, or when there is no level to write.
    bool SaveLevelState();
    // To the level named by nextlevel. A name that is refused or a level
    // that does not read is logged and dropped; the game stays on the
    // current level.
    void ChangeLevel();

    // ---- Save slots (game_slots.cpp) ----
    // Slot names are single plain names ("quicksave", "save3"); any other
    // name is refused: it does not exist, and nothing is written or removed.
    bool SaveSlotExists(std::string_view slot);
    // The first line of the slot's description (at most 127 characters,
    // its newline kept when it fits); empty when there is none.
    std::string ReadSaveDescription(std::string_view slot);
    void DeleteSaveSlot(std::string_view slot);
    // Without a description the slot gets no description and no screenshot;
    // an empty one stands for the slot's name. The slot keeps its old save
    // unless the new one was written whole: false then.
    bool SaveGame(std::string_view slot, std::optional<std::string_view> description);
    // The description that a save with this text writes.
    static std::string SaveDescriptionText(std::string_view slot, std::string_view description);
    // Reads the slot's globals and the level states they name to their end.
    // False, with the reason, when one of them does not, or when they hold
    // more than a load may copy.
    bool CheckSaveSlot(std::string_view slot, std::string& reason);
    // False (and the running game untouched) for a slot that does not exist
    // or does not read whole (logged). A description, screenshot or preview
    // renderer that does not open as a saved game's file is left out
    // (logged), and the game loads without it.
    bool LoadGame(std::string_view slot);
    // The bytes that the last load or save copied, whether it went through
    // or not; never more than kMostCopiedBytes.
    std::int64_t GetCopiedBytes() const { return copiedBytes_; }

    // ---- Where the running game came from (core/files/origin.h) ----
    // Outside input while it came from a saved game (a slot loaded, or the
    // running game's folder found at the program's start): everything it
    // holds is then anyone's. What this run wrote while a game of the
    // game's own was resumed after a restart that kept it; the game's own
    // data otherwise (a new game, or none). It is the ground of the origin
    // scopes of the game's thread: what the globals name, which the HUD,
    // the screens and the pointer draw, comes from it.
    EOrigin GetOrigin() const { return origin_; }
    // The origin of the level states in save/current/: what this run wrote
    // in a game of the game's own, outside input in one from a saved game.
    EOrigin GetStateOrigin() const { return Outermost(EOrigin::kWrittenThisRun, origin_); }

    // ---- Who names files ----
    // Under every namer of the game's thread, while the game came from a
    // saved game: "saved game save1".
    std::string DescribeGround() const override;

    // ---- Start and end (game_flow.cpp) ----
    void NewGame();
    // After the end-of-game fade: the credits when wingame is set, else the
    // main menu; the globals start afresh.
    void WinGame();

private:
    CEngine& Engine();
    // Replaces the file only once the new globals are whole on the disk.
    bool WriteGlobals(std::string_view path);
    bool BuildSaveSlot(std::string_view slot, const std::string& build,
                       std::optional<std::string_view> description, CCopyBudget& budget);
    // The starting globals, with the missing-file prompt; false when the
    // player gave up.
    bool ReadStartingGlobals();
    void ResumeCurrentGame(EOrigin origin);
    // From here on the running game comes from `origin`: a saved game's
    // slot, or the game's own.
    void TakeOrigin(EOrigin origin, std::string_view slot = {});
    // The running game's folder, refused by its check, moved aside within
    // save/ with a line in the log and one on the main menu; one that could
    // not be moved stays, and is kept from deletion (refusedGameKept_).
    void SetAsideRefusedGame(CEngine& engine);
    // False (logged) while a refused running game stands in save/current
    // and still cannot be moved aside: what would delete it is refused.
    bool FreeCurrentFolder();
    // The level registered as "game", when it is one.
    CLevel* FindLevel();
    // One step of a level change's progress: the engine's loading range
    // p .. p + 0.1, then p grows by 0.1.
    void StepLoadProgress();
    std::string ChooseCharacterFile();

    std::unique_ptr<CVariableTable> journal_;
    CScriptGame* previousScriptGame_ = nullptr;
    std::int64_t copiedBytes_ = 0;
    EOrigin origin_ = EOrigin::kGameData;
    // The slot the running game came from, while it came from one.
    std::string savedGame_;
    bool refusedGameKept_ = false;
    // "nextlevel" as each run in progress found it, the innermost last.
    std::vector<std::string> nextLevelAtRunStart_;
};

extern CGame* g_game;

// Shared by the loading operations of the game object, 0 at program start.
extern float g_loadProgress;
