// The game object's life cycle: what a pass of the restart loop starts with
// (the game resumed from save/current, or the starting globals) and what it
// leaves behind (save/current kept for a restart that keeps the game, else
// deleted), and the journal table.
#include "world/game/game.h"

#include "core/files/durable_files.h"
#include "core/files/files.h"
#include "core/files/link_free_names.h"
#include "core/resources/resource_caches.h"
#include "core/services.h"
#include "runtime/engine.h"
#include "world/game/data_rooms.h"
#include "world/game/game_screens.h"
#include "world/game/global_names.h"
#include "world/level/level.h"
#include "core/files/contained_paths.h"
#include "world/game/save_paths.h"
#include "world/game/slot_swap.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

CGame* g_game = nullptr;
float g_loadProgress = 0.0f;

namespace {

// How long the main menu tells that the running game was set aside.
constexpr int kSetAsideNoticeTicks = 600;

// The origin of the running game that a restart keeps in save/current/ for
// the next pass of this run; none when the last pass kept nothing. A
// running game's folder found otherwise (at the program's start) is a saved
// game like any.
std::optional<EOrigin> g_keptGameOrigin;

// The starting globals are one block: what a designer adds after its
// closing brace (rather than inside it) is never read. The first name there
// is logged with its line and the brace's, once for each read; comments
// and blank lines there say nothing.
void ReportLinesAfterClosingBrace(std::FILE* file) {
    const long end = std::ftell(file);
    if (end <= 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return;
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
        text.append(buffer, got);
    if (static_cast<std::size_t>(end) > text.size())
        return;
    const long braceLine = 1 + std::count(text.begin(), text.begin() + end, '\n');
    long line = braceLine;
    for (std::size_t at = static_cast<std::size_t>(end); at < text.size(); ++line) {
        const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
        const std::string_view content = std::string_view(text).substr(at, lineEnd - at);
        at = lineEnd + 1;
        const std::size_t first = content.find_first_not_of(" \t\r\v\f");
        if (first == std::string_view::npos || content.substr(first).starts_with("//"))
            continue;
        const std::string_view rest = content.substr(first);
        const std::string name(rest.substr(0, rest.find_first_of(" \t\r\v\f")));
        LogPrintf("%s(%ld):  \"%s\" stands after the closing brace of line %ld: not read\n",
                  CGame::kStartingGlobals, line, name.c_str(), braceLine);
        return;
    }
}

} // namespace

CGame::CGame() : CVariableTable(kGlobalsCapacity, &GlobalsReserve()) {
    // Outside names have as much room as the game's own starting globals
    // give them, where that is more than the reserve leaves.
    SetOutsideRoom(StartingGlobalsRoom());
    g_game = this;
    previousScriptGame_ = SetScriptGame(this);
    SetNamingGround(this);
    TakeOrigin(EOrigin::kGameData);

    // A save that a crash cut short is finished or rolled back first.
    RecoverSaveSlots();
    CEngine& engine = Engine();
    CVariable* const keep = engine.GetVariable("noerase_currentgame");
    // What this run's last pass kept, when the restart asked to keep it.
    std::optional<EOrigin> kept = std::exchange(g_keptGameOrigin, std::nullopt);
    if (!keep->IsTrue())
        kept.reset();
    if (!keep->IsTrue()) {
        DeleteSaveSlot(kCurrentSlot);
    } else {
        // Cleared in the file at once, so that a crash does not resume the
        // same game again.
        keep->SetBool(false);
        engine.SaveConfigFile();
    }

    if (SaveSlotExists(kCurrentSlot)) {
        // The folder is read as a saved game's before it is resumed: one
        // that does not read whole, or fills a table of the game, is set
        // aside (never deleted: it is the player's game), and the game
        // starts afresh at the main menu.
        std::string reason;
        if (CheckSaveSlot(kCurrentSlot, reason)) {
            ResumeCurrentGame(kept ? Outermost(*kept, EOrigin::kWrittenThisRun) : EOrigin::kOutside);
            return;
        }
        LogPrintf("Error: the running game in %s could not be resumed: %s\n", kCurrentDirectory,
                  reason.c_str());
        SetAsideRefusedGame(engine);
    }
    MakeFolders(kCurrentDirectory);
    if (!ReadStartingGlobals())
        return;
    MakeLevelStateDirs(kCurrentDirectory);
    // The main menu stays "ui".
}

void CGame::SetAsideRefusedGame(CEngine& engine) {
    std::string aside = SetAsideRefusedCurrentGame();
    if (aside.empty()) {
        // It could not be renamed at all: it stays where it is, for the
        // player to move, and nothing of this pass deletes it (a new game
        // or a load first tries to move it again, and is refused if that
        // still fails).
        refusedGameKept_ = true;
        aside = kCurrentDirectory;
        LogPrintf("The running game stays in %s: it could not be set aside, and is not deleted\n",
                  kCurrentDirectory);
    } else {
        LogPrintf("The running game is kept in %s\n", aside.c_str());
    }
    const CVariable* const text = engine.FindVariable("msg_resumerefused");
    std::string notice =
        text && !text->IsEmpty() ? text->GetString() : "The game could not be resumed: it is kept in %s.";
    if (const std::size_t at = notice.find("%s"); at != std::string::npos)
        notice.replace(at, 2, aside);
    ShowNotice(engine, notice, kSetAsideNoticeTicks);
}

bool CGame::FreeCurrentFolder() {
    if (!refusedGameKept_)
        return true;
    if (const std::string aside = SetAsideRefusedCurrentGame(); !aside.empty()) {
        refusedGameKept_ = false;
        LogPrintf("The running game is kept in %s\n", aside.c_str());
        return true;
    }
    LogPrintf("Refused: the running game that could not be resumed stays in %s, which this would delete\n",
              kCurrentDirectory);
    return false;
}

CGame::~CGame() {
    const bool restarting = g_engine && g_engine->IsRestarting();
    const CVariable* const firstLevel = FindVariable("ls0");
    if (refusedGameKept_) {
        // The refused game still stands in save/current: it is the player's.
    } else if (restarting && firstLevel && !firstLevel->IsEmpty()) {
        SaveLevelState();
        WriteGlobals(kCurrentGlobals);
        g_keptGameOrigin = origin_;
    } else {
        DeleteSaveSlot(kCurrentSlot);
        RemoveLevelStateDirs(kCurrentDirectory);
        RemoveEmptyFolder(kCurrentDirectory);
    }
    ClearVariables();
    journal_.reset();
    if (GetScriptGame() == this)
        SetScriptGame(previousScriptGame_);
    if (GetNamingGround() == this) {
        SetNamingGround(nullptr);
        SetGroundOrigin(EOrigin::kGameData);
    }
    if (g_game == this)
        g_game = nullptr;
}

void CGame::CreateInstance() {
    if (!g_game)
        new CGame; // it publishes itself as g_game
}

void CGame::DeleteInstance() { delete g_game; }

std::size_t CGame::GetMemorySize() const {
    return CVariableTable::GetMemorySize() + (journal_ ? journal_->GetMemorySize() : 0);
}

CEngine& CGame::Engine() { return *g_engine; }

bool CGame::WriteGlobals(std::string_view path) {
    return ReplaceFileSafely(path, [this](std::FILE* file) {
        WriteVariableBlock(file);
        return true;
    });
}

std::string CGame::DescribeGround() const {
    return IsOutsideInput(origin_) ? "saved game " + savedGame_ : std::string();
}

void CGame::TakeOrigin(EOrigin origin, std::string_view slot) {
    origin_ = origin;
    savedGame_ = slot;
    if (GetNamingGround() == this)
        SetGroundOrigin(origin);
}

bool CGame::ReadStartingGlobals() {
    if (IsVerbose())
        LogPrintf("Loading: %s\n", kStartingGlobals);
    // The game's own, asked for on the disc when missing, whatever runs
    // round the read (the end of a saved game's level).
    const CNamedAlone namer("the game's", "starting globals");
    const COriginScope origin(EOrigin::kGameData, EOriginScope::kInPlace);
    UniqueFile file = OpenDataFile(kStartingGlobals, "r");
    if (!file)
        return false;
    // The game's own data: it fills the table to its capacity, and a name
    // past it ends the game with the full table's box.
    if (ReadVariableBlock(file.get(), nullptr, EOrigin::kGameData))
        ReportLinesAfterClosingBrace(file.get());
    return true;
}

void CGame::ResumeCurrentGame(EOrigin origin) {
    CEngine& engine = Engine();
    // The running game's folder is outside input like any saved game, but
    // for one this run kept over a restart.
    TakeOrigin(origin, kCurrentSlot);
    CoverScreen(engine);
    if (UniqueFile file = OpenFile(kCurrentGlobals, "r"))
        ReadVariableBlock(file.get());
    LoadJournal();
    engine.SetLoadingRange(0.0f, 0.5f);
    if (CLevel* const level = LoadLevel())
        level->StartLevel();
    GetVariable("music")->SetString("-");
    engine.AddProcess("ui", CreateGameUi());
    PurgeResourceCaches();
    ResetButtons(engine);
    SetLoadingScreenProgress(engine, 0.5f);
}

// ---- Journal ----

void CGame::LoadJournal() {
    journal_.reset();
    const std::string path =
        GetVariable("journal_" + std::string(GetVariable("player_gender")->GetString()))->GetString();
    if (path.empty())
        return;
    // The path is a global, which a saved game brings along: only a file of
    // the game's own data is read.
    if (!IsContainedDataFile(path)) {
        LogPrintf("Refused journal: %s\n", path.c_str());
        return;
    }
    UniqueFile file = OpenFile(path, "r");
    if (!file)
        return;
    journal_ = std::make_unique<CVariableTable>(kJournalCapacity);
    // Named by the game's own starting globals, a file past the table's
    // capacity is the game's fault: the full table's box. Named by a saved
    // game's, it is read as far as the table goes.
    CTableRefusal refusal;
    if (!journal_->ReadVariableBlock(file.get(), &refusal, origin_) && refusal.IsMet() &&
        !TakesFullTableBox(origin_))
        LogPrintf("Journal %s read only in part: %s\n", path.c_str(), refusal.Describe().c_str());
}

CVariable* CGame::FindJournalVariable(std::string_view name) {
    return journal_ ? journal_->FindVariable(name) : nullptr;
}

CVariable* CGame::FindJournalVariable(std::string_view name, int index) {
    return journal_ ? journal_->FindVariable(name, index) : nullptr;
}
