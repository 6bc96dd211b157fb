// Levels and their state files. The running game keeps one process state
// file per visited level in save/current/, named after the level (in
// subfolders where the name holds "/"); a level is read from that file when
// it was visited before and the file opens, otherwise from data/levels/.
// Level names come from level files, scripts and saved globals, so a name
// that could lead out of those folders is never turned into a path.
#include "world/game/game.h"

#include "core/files/durable_files.h"
#include "core/files/file_namers.h"
#include "core/files/files.h"
#include "core/files/link_free_names.h"
#include "core/resources/renderer_cache.h"
#include "core/services.h"
#include "core/resources/sound_cache.h"
#include "core/resources/texture_cache.h"
#include "runtime/engine.h"
#include "world/game/data_rooms.h"
#include "world/game/game_screens.h"
#include "world/level/level.h"
#include "world/game/save_paths.h"

#include <cctype>
#include <optional>

namespace {

// The visited-level list cannot hold more entries than the globals.
constexpr int kMostVisitedLevels = CGame::kGlobalsCapacity;

void LogLevelBanner(const char* name) {
    const std::string line(50, '=');
    LogPrintf("\n%s\nLoading level: %s\n%s\n", line.c_str(), name, line.c_str());
}

bool IsAngled(CProcess& level) {
    const CVariable* const angle = level.FindVariable("angle");
    return angle && angle->IsTrue();
}

// The state, then (between the two) the loading bar for levels seen at an
// angle, then the entities. False when the file ends before they do. The
// game's own level file fills the tables to their capacities, a state as
// far as their rooms for outside names let it.
bool ReadLevel(CEngine& engine, CLevel& level, std::FILE* file) {
    level.SetReadOrigin(level.GetFileOrigin());
    const auto read = [&] {
        if (!level.LoadState(file))
            return false;
        level.TakeFreezeFromState();
        if (IsAngled(level) && !engine.IsLoadingScreenOn()) {
            engine.FadeInLoadingScreen();
            g_loadProgress = 0.3f;
            engine.SetLoadingRange(0.0f, 0.3f);
        }
        return level.LoadEntities(file);
    };
    const bool whole = read();
    level.SetReadOrigin(EOrigin::kOutside);
    return whole;
}

// A level that did not read is not started: a game with half a level (or
// none of its entities) could only mislead the player. The game's own level
// file that fills a table has ended the game with the full table's box; a
// state that did was refused before it came to be read (CheckLevelReads),
// and ends it the same way should it have changed since.
CLevel* RefuseLevel(CEngine& engine, const CLevel& level, const std::string& name, const std::string& path) {
    const CTableRefusal& refusal = level.GetReadRefusal();
    if (refusal.IsMet()) {
        if (engine.IsQuitting())
            return nullptr;
        const std::string text = "Maximum CList size exceeded while allocating: " + refusal.GetName();
        LogPrintf("%s (%d)\n", text.c_str(), refusal.GetCapacity());
        engine.ShowFatalError(text);
        return nullptr;
    }
    LogPrintf("Error: level %s could not be read: %s is cut short or damaged%s\n", name.c_str(), path.c_str(),
              level.DescribeReadStop().c_str());
    engine.ShowFatalError("The level \"" + name + "\" could not be read from " + path +
                          ".\n\nThe game will now exit.");
    return nullptr;
}

} // namespace

std::vector<std::string> CGame::GetVisitedLevels() {
    std::vector<std::string> levels;
    for (int i = 0; i < kMostVisitedLevels; ++i) {
        const CVariable* const entry = FindVariable("ls", i);
        if (!entry || entry->IsEmpty())
            break;
        levels.emplace_back(entry->GetString());
    }
    return levels;
}

void CGame::MakeLevelStateDirs(std::string_view base) {
    for (const std::string& level : GetVisitedLevels()) {
        if (!IsValidLevelName(level))
            continue;
        for (std::size_t j = level.find('/'); j != std::string::npos; j = level.find('/', j + 1))
            MakeFolders(std::string(base) + "/" + level.substr(0, j));
    }
}

void CGame::RemoveLevelStateDirs(std::string_view base) {
    for (const std::string& level : GetVisitedLevels()) {
        if (!IsValidLevelName(level))
            continue;
        for (std::size_t j = level.rfind('/'); j != std::string::npos && j > 0; j = level.rfind('/', j - 1))
            RemoveEmptyFolder(std::string(base) + "/" + level.substr(0, j));
    }
}

CLevel* CGame::FindLevel() { return dynamic_cast<CLevel*>(Engine().FindProcess("game")); }

CLevel* CGame::LoadLevel() {
    CEngine& engine = Engine();
    CVariable* const current = GetVariable("currentlevel");
    std::string name = current->GetString();
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    current->SetString(name);

    if (IsVerbose())
        LogLevelBanner(name.c_str());
    const CNamedBy namer("level", name);
    if (engine.IsLoadingScreenOn())
        engine.DrawLoadingScreen(0.0f);

    engine.AddProcess("game", new CLevel);
    CLevel* const level = FindLevel();
    if (!level)
        return nullptr;
    if (!IsValidLevelName(name)) {
        LogPrintf("Error: invalid level name: %s\n", name.c_str());
        return level;
    }

    // The entry that names the level, or the first empty one.
    int index = 0;
    bool listed = false;
    for (; index < kMostVisitedLevels; ++index) {
        const CVariable* const entry = FindVariable("ls", index);
        if (!entry || entry->IsEmpty())
            break;
        if (name == entry->GetString()) {
            listed = true;
            break;
        }
    }

    if (listed) {
        const std::string state = LevelStatePath(kCurrentDirectory, name);
        if (UniqueFile file = OpenFile(state, "r")) {
            // Outside names (a state's, a script's run's) have as much room
            // as the level's own file gives them.
            level->SetOutsideRooms(LevelFileRooms(name));
            level->SetOrigin(name, GetStateOrigin());
            const CLevelWork contents(*level);
            return ReadLevel(engine, *level, file.get()) ? level : RefuseLevel(engine, *level, name, state);
        }
    }

    const std::string path = LevelFilePath(name);
    if (IsVerbose())
        LogPrintf("Loading: %s\n", path.c_str());
    // Opened as whoever named the level: a level that a saved game names
    // and that is missing was refused by the checks before the load.
    UniqueFile file = OpenDataFile(path, "r");
    if (!file)
        return level; // the player gave up; the program is shutting down
    level->SetOrigin(name, EOrigin::kGameData);
    const CLevelWork contents(*level);
    if (!ReadLevel(engine, *level, file.get()))
        return RefuseLevel(engine, *level, name, path);
    // The rooms are what the level's own file holds: the read gave them.
    level->SetOutsideRooms(NoteLevelFileRead(name, file.get(), *level));
    if (index < kMostVisitedLevels)
        GetVariable("ls", index)->SetString(name);
    return level;
}

bool CGame::SaveLevelState() {
    CProcess* const level = Engine().FindProcess("game");
    const std::string name = GetVariable("currentlevel")->GetString();
    if (!level || name.empty())
        return true;
    if (!IsValidLevelName(name))
        return false;
    for (std::size_t j = name.find('/'); j != std::string::npos; j = name.find('/', j + 1))
        MakeFolders(std::string(kCurrentDirectory) + "/" + name.substr(0, j));
    return ReplaceFileSafely(LevelStatePath(kCurrentDirectory, name), [level](std::FILE* file) {
        level->SaveState(file);
        return true;
    });
}

void CGame::StepLoadProgress() {
    Engine().SetLoadingRange(g_loadProgress, g_loadProgress + 0.1f);
    g_loadProgress += 0.1f;
}

void CGame::ChangeLevel() {
    CEngine& engine = Engine();
    CLevel* const leaving = FindLevel();
    // The name came from the level being left (its triggers, the scripts
    // run on it), and so is of its origin: a level that an outside level
    // names and that is missing refuses the change, with no prompt for the
    // disc.
    CVariable* const next = GetVariable("nextlevel");
    const std::string asked = next->GetString();
    const COriginScope origin(leaving ? leaving->GetOrigin() : origin_);
    // The way out the player walked into, or the script whose run wrote
    // the name, when one asked for the level.
    const std::string wayOut = leaving ? leaving->DescribeWayOutTo(asked) : std::string();
    const std::string script = leaving ? leaving->DescribeScriptAskingFor(asked) : std::string();
    std::optional<CNamedBy> asker;
    if (!wayOut.empty())
        asker.emplace("way out", wayOut);
    else if (!script.empty())
        asker.emplace("script", script);
    const CNamedBy namer("nextlevel", asked);
    // A name that could lead out of the level folders is refused before
    // anything of the current level is stored or left.
    if (!IsValidLevelName(next->GetString())) {
        LogPrintf("Error: invalid level name: %s\n", next->GetString());
        next->Clear();
        return;
    }
    // So is a level whose file does not read to its end.
    std::string reason;
    if (!CheckLevelReads(next->GetString(), reason)) {
        if (!engine.IsQuitting())
            LogPrintf("Error: level %s could not be read: %s%s\n", next->GetString(), reason.c_str(),
                      script.empty() ? "" : (" (nextlevel written by script " + script + ")").c_str());
        next->Clear();
        return;
    }
    g_loadProgress = 0.0f;
    const bool leavingAngle = leaving && IsAngled(*leaving);

    if (leaving)
        leaving->StorePlayerOnLeave();
    if (leavingAngle)
        StepLoadProgress();
    SaveLevelState();
    GetVariable("lastlevel")->SetString(GetVariable("currentlevel")->GetString());
    GetVariable("currentlevel")->SetString(GetVariable("nextlevel")->GetString());
    GetVariable("nextlevel")->Clear();
    WriteGlobals(kCurrentGlobals);
    if (engine.IsQuitting())
        return;
    if (leavingAngle)
        StepLoadProgress();

    CLevel* const level = LoadLevel();
    if (!level || engine.IsQuitting())
        return;
    const bool arrivingAngle = IsAngled(*level);
    const bool angled = leavingAngle || arrivingAngle;
    if (angled) {
        StepLoadProgress();
        engine.DrawLoadingScreen(0.0f);
        engine.DrawLoadingScreen(1.0f);
        StepLoadProgress();
    }
    level->SpawnPlayerAndPopulate();
    level->StartLevel();
    if (angled)
        engine.DrawLoadingScreen(1.0f);

    if (arrivingAngle) {
        StepLoadProgress();
        if (g_rendererCache)
            g_rendererCache->Purge();
        engine.DrawLoadingScreen(0.33f);
        ReleaseUnusedTextures();
        engine.DrawLoadingScreen(0.66f);
        if (g_soundCache)
            g_soundCache->Purge();
        engine.DrawLoadingScreen(1.0f);
    } else if (g_textureCache) {
        g_textureCache->UnloadUnreferenced();
    }

    ResetButtons(engine);
    if (IsVerbose())
        LogPrintf("Change level successful\n");
    if (angled)
        SetLoadingScreenProgress(engine, g_loadProgress);
}
