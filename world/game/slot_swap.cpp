#include "world/game/slot_swap.h"

#include "core/files/durable_files.h"
#include "core/files/link_free_names.h"
#include "core/services.h"
#include "world/game/game.h"
#include "world/game/save_paths.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kBuildSuffix = ".new";
constexpr std::string_view kRetiredSuffix = ".old";
// Where a running game's folder that is not the game's own is set aside:
// "save/current.aside", then "save/current.aside2" and on; and where one
// that a check refused is: "save/current.refused" and on.
constexpr std::string_view kAsideSuffix = ".aside";
constexpr std::string_view kRefusedSuffix = ".refused";
constexpr int kMostAsideNames = 100;
// Names save/ may hold that the recovery looks at, and files below the
// running game's folder that it looks at for temporaries.
constexpr std::size_t kMostSaveEntries = 100000;

bool IsDirectory(const std::string& path) { return LookAtName(path) == ENameKind::kFolder; }

bool Exists(const std::string& path) { return LookAtName(path) != ENameKind::kNone; }

// The two renames, for file systems that cannot exchange names. Between
// them the slot's name is empty for a moment; the old save waits under
// .old and the next start puts the finished build in place.
bool SwapByTwoRenames(std::string_view slot, const std::string& build, const std::string& target) {
    const std::string retired = SlotRetiredDirectory(slot);
    RemoveDirectoryTree(retired);
    const bool swapped = RenameDurably(target, retired) && RenameDurably(build, target);
    if (!Exists(target))
        RenameDurably(retired, target);
    if (Exists(target))
        RemoveDirectoryTree(retired);
    return swapped;
}

// Only folders are the game's: a link or anything else by these names is
// left where it is.
void RecoverSlot(std::string_view slot) {
    const std::string target = SlotDirectory(slot);
    const std::string build = SlotBuildDirectory(slot);
    const std::string retired = SlotRetiredDirectory(slot);
    if (IsDirectory(retired)) {
        // The old save was moved aside only after the build was finished.
        if (!Exists(target) && !(IsDirectory(build) && RenameDurably(build, target)))
            RenameDurably(retired, target);
        if (Exists(target))
            RemoveDirectoryTree(retired);
    }
    // A build that was never swapped in, or the old save after an exchange.
    if (IsDirectory(build))
        RemoveDirectoryTree(build);
}

// Temporaries below a folder, in folders of its own only: a link is never
// followed into somebody else's.
void RemoveTemporaryFiles(const std::string& folder, int depth) {
    std::vector<SFolderEntry> entries;
    if (depth > kMostDepth || !ListFolder(folder, entries, kMostSaveEntries))
        return;
    for (const SFolderEntry& entry : entries) {
        const std::string path = folder + "/" + entry.name;
        if (entry.kind == ENameKind::kFolder)
            RemoveTemporaryFiles(path, depth + 1);
        else if (entry.kind == ENameKind::kFile && entry.name.ends_with(kTemporaryFileSuffix))
            RemoveName(path);
    }
}

// Renames the running game's folder (or what stands at its name) to the
// first free name that `name` gives for 1, 2, ... kMostAsideNames, never
// over another; the name, or an empty text when every one is taken or the
// rename failed (`taken` tells which).
template <class Name> std::string RenameCurrentTo(const Name& name, bool& taken) {
    const std::string current = CGame::kCurrentDirectory;
    taken = false;
    for (int n = 1; n <= kMostAsideNames; ++n) {
        const std::string aside = name(n);
        if (RenameName(current, aside, RENAME_NOREPLACE)) {
            SyncDirectory(kSaveFolder);
            return aside;
        }
        if (errno != EEXIST)
            return {};
    }
    taken = true;
    return {};
}

// "save/current" with the suffix, then with the suffix and 2, 3, ...
std::string RenameCurrentAside(std::string_view suffix) {
    bool taken = false;
    return RenameCurrentTo(
        [suffix](int n) {
            return std::string(CGame::kCurrentDirectory) + std::string(suffix) +
                   (n > 1 ? std::to_string(n) : "");
        },
        taken);
}

// "save/current.refused-" and twelve random letters and digits: names that
// no folder shared beforehand can have taken.
std::string RandomAsideName(std::string_view suffix) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string name = std::string(CGame::kCurrentDirectory) + std::string(suffix) + "-";
    for (int i = 0; i < 12; ++i)
        name += kLetters[device() % kLetters.size()];
    return name;
}

} // namespace

void SetAsideForeignCurrentFolder() {
    const std::string current = CGame::kCurrentDirectory;
    const ENameKind kind = LookAtName(current);
    if (kind == ENameKind::kNone || kind == ENameKind::kFolder)
        return;
    if (const std::string aside = RenameCurrentAside(kAsideSuffix); !aside.empty()) {
        LogPrintf("%s was no folder of the game's own: set aside as %s\n", current.c_str(), aside.c_str());
        return;
    }
    // Every name aside is taken: the link (or file) itself goes, and with
    // it nothing it leads to.
    RemoveName(current);
    LogPrintf("%s was no folder of the game's own: removed\n", current.c_str());
}

std::string SetAsideRefusedCurrentGame() {
    if (LookAtName(CGame::kCurrentDirectory) != ENameKind::kFolder)
        return {};
    // A shared save folder may bring every numbered name already: the
    // refused game then takes a name of its own that none can have taken.
    bool taken = false;
    const std::string aside = RenameCurrentTo(
        [](int n) {
            return std::string(CGame::kCurrentDirectory) + std::string(kRefusedSuffix) +
                   (n > 1 ? std::to_string(n) : "");
        },
        taken);
    if (!aside.empty() || !taken)
        return aside;
    return RenameCurrentTo([](int) { return RandomAsideName(kRefusedSuffix); }, taken);
}

std::string SlotBuildDirectory(std::string_view slot) {
    return SlotDirectory(slot) + std::string(kBuildSuffix);
}

std::string SlotRetiredDirectory(std::string_view slot) {
    return SlotDirectory(slot) + std::string(kRetiredSuffix);
}

void RemoveDirectoryTree(const std::string& path) { RemoveTree(path); }

bool SwapInSlot(std::string_view slot) {
    const std::string build = SlotBuildDirectory(slot);
    const std::string target = SlotDirectory(slot);
    bool swapped = false;
    if (!Exists(target)) {
        swapped = RenameDurably(build, target);
    } else {
        switch (ExchangeDurably(build, target)) {
        case ExchangeResult::kExchanged:
            swapped = true;
            break;
        case ExchangeResult::kUnsupported:
            swapped = SwapByTwoRenames(slot, build, target);
            break;
        case ExchangeResult::kFailed:
            break;
        }
    }
    // After an exchange the build folder holds the old save.
    RemoveDirectoryTree(build);
    return swapped;
}

void RecoverSaveSlots() {
    std::set<std::string> slots;
    std::vector<SFolderEntry> entries;
    ListFolder(kSaveFolder, entries, kMostSaveEntries);
    for (const SFolderEntry& entry : entries) {
        for (const std::string_view suffix : {kBuildSuffix, kRetiredSuffix}) {
            if (!entry.name.ends_with(suffix))
                continue;
            const std::string slot = entry.name.substr(0, entry.name.size() - suffix.size());
            if (IsValidSlotName(slot))
                slots.insert(slot);
        }
    }
    for (const std::string& slot : slots)
        RecoverSlot(slot);
    SetAsideForeignCurrentFolder();
    RemoveTemporaryFiles(CGame::kCurrentDirectory, 0);
}
