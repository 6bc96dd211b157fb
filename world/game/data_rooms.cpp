#include "world/game/data_rooms.h"

#include "core/entities/entity.h"
#include "core/files/disc_folder.h"
#include "core/files/files.h"
#include "core/variables/name_reserve.h"
#include "world/game/game.h"
#include "world/game/global_names.h"
#include "world/game/save_paths.h"
#include "world/level/level_names.h"

#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

// A file as it stands: which file (device, inode), and its size and change
// time, which any write moves.
struct SDataFile {
    std::pair<std::uint64_t, std::uint64_t> id;
    std::int64_t size = 0;
    std::int64_t changed = 0;
};

std::optional<SDataFile> Identify(std::FILE* file) {
    struct stat status {};
    if (!file || ::fstat(::fileno(file), &status) != 0)
        return std::nullopt;
    return SDataFile{{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
                     static_cast<std::int64_t>(status.st_size),
                     static_cast<std::int64_t>(status.st_ctim.tv_sec) * 1'000'000'000 +
                         status.st_ctim.tv_nsec};
}

bool IsSameVersion(const SDataFile& a, const SDataFile& b) {
    return a.size == b.size && a.changed == b.changed;
}

// The level files read so far, by identity: as many as data/ holds files,
// whatever names reach them. A file replaced again and again leaves its
// old identities behind; past this many the memory starts afresh.
constexpr std::size_t kMostKnownLevelFiles = 4096;

struct SKnownLevelFile {
    SDataFile file;
    SLevelFileFacts facts;
};

std::map<std::pair<std::uint64_t, std::uint64_t>, SKnownLevelFile>& KnownLevelFiles() {
    static std::map<std::pair<std::uint64_t, std::uint64_t>, SKnownLevelFile> known;
    return known;
}

// A level's rooms as its own reading of its file found them, by the
// level's name, with the file read: the loader finds the file of a level
// that data/ does not hold under the disc folder, and that reading is the
// only one of it.
struct SLevelRead {
    SDataFile file;
    SOutsideRooms rooms;
};

std::map<std::string, SLevelRead, std::less<>>& LevelsRead() {
    static std::map<std::string, SLevelRead, std::less<>> read;
    return read;
}

// The least room an entity's variables give outside names.
int LeastEntityRoom() { return CEntity::kVariableCapacity - LevelReserves().entityVariables->GetEntries(); }

// What a process read from a level file holds besides the game's own
// names, with each entity that holds more such variables than its reserve
// leaves room for by its key.
SOutsideRooms RoomsHeldBy(const CProcess& process) {
    SOutsideRooms rooms;
    rooms.variables = process.GetOutsideVariableCount();
    rooms.entityKeys = process.GetEntities().GetOutsideCount();
    auto byKey = std::make_shared<SOutsideRooms::SEntityRooms>();
    const CList& entities = process.GetEntities();
    const int least = LeastEntityRoom();
    for (int i = 0; i < entities.GetCount(); ++i) {
        const int held = entities.GetValueAs<CEntity>(i)->GetOutsideVariableCount();
        if (held > least)
            byKey->emplace(entities.GetKey(i), held);
    }
    if (!byKey->empty())
        rooms.entityVariablesByKey = std::move(byKey);
    return rooms;
}

SLevelFileFacts ReadFacts(std::FILE* file) {
    CProcess scratch(LevelReserves());
    scratch.SetOutsideRooms(
        {CProcess::kVariableCapacity, CProcess::kEntityCapacity, CEntity::kVariableCapacity, nullptr});
    SLevelFileFacts facts;
    facts.whole = scratch.LoadStateFile(file);
    facts.overfills = scratch.GetReadRefusal().IsMet();
    facts.stop = scratch.DescribeReadStop();
    facts.rooms = RoomsHeldBy(scratch);
    return facts;
}

// Where the facts of a file are kept; the memory starts afresh when it
// holds as many files as it may.
SKnownLevelFile& KnownEntry(const SDataFile& identity) {
    auto& known = KnownLevelFiles();
    if (known.size() >= kMostKnownLevelFiles && !known.contains(identity.id))
        known.clear();
    SKnownLevelFile& entry = known[identity.id];
    entry.file = identity;
    return entry;
}

} // namespace

SLevelFileFacts ReadLevelFileFacts(std::FILE* file) {
    const std::optional<SDataFile> identity = Identify(file);
    if (!identity)
        return ReadFacts(file);
    auto& known = KnownLevelFiles();
    if (const auto found = known.find(identity->id);
        found != known.end() && IsSameVersion(found->second.file, *identity))
        return found->second.facts;
    SKnownLevelFile& entry = KnownEntry(*identity);
    entry.facts = ReadFacts(file);
    return entry.facts;
}

SOutsideRooms NoteLevelFileRead(std::string_view name, std::FILE* file, const CProcess& level) {
    SLevelFileFacts facts;
    facts.whole = true;
    facts.rooms = RoomsHeldBy(level);
    if (const std::optional<SDataFile> identity = Identify(file)) {
        KnownEntry(*identity).facts = facts;
        auto& read = LevelsRead();
        if (read.size() >= kMostKnownLevelFiles && read.find(name) == read.end())
            read.clear();
        read.insert_or_assign(std::string(name), SLevelRead{*identity, facts.rooms});
    }
    return facts.rooms;
}

SOutsideRooms LevelFileRooms(std::string_view level) {
    const std::string path = LevelFilePath(level);
    if (const UniqueFile file = OpenFile(path, "r"))
        return ReadLevelFileFacts(file.get()).rooms;
    // A level that data/ does not hold: what the level's own reading found
    // of the file the loader takes under the disc folder, while it is that
    // same file. The folder is looked at for nothing else.
    const auto& read = LevelsRead();
    const auto found = read.find(level);
    if (found == read.end())
        return {};
    const std::string onDisc = PathOnDisc(path);
    const UniqueFile file = onDisc.empty() ? nullptr : OpenFile(onDisc, "r");
    const std::optional<SDataFile> identity = file ? Identify(file.get()) : std::nullopt;
    if (!identity || identity->id != found->second.file.id || !IsSameVersion(found->second.file, *identity))
        return {};
    return found->second.rooms;
}

int StartingGlobalsRoom() {
    static std::optional<SDataFile> read;
    static int room = 0;
    const UniqueFile file = OpenFile(CGame::kStartingGlobals, "r");
    const std::optional<SDataFile> identity = file ? Identify(file.get()) : std::nullopt;
    if (!identity)
        return 0;
    if (read && read->id == identity->id && IsSameVersion(*read, *identity))
        return room;
    CVariableTable globals(CGame::kGlobalsCapacity, &GlobalsReserve());
    globals.SetOutsideRoom(CGame::kGlobalsCapacity);
    globals.ReadVariableBlock(file.get());
    read = identity;
    room = globals.GetOutsideVariableCount();
    return room;
}
