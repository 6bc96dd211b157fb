#include "world/game/slot_swap.h"

#include "core/durable_files.h"
#include "core/folder_listings.h"
#include "world/game/game.h"
#include "world/game/save_paths.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBuildSuffix = ".new";
constexpr std::string_view kRetiredSuffix = ".old";

bool IsDirectory(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(fs::symlink_status(path, ignored));
}

bool Exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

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
    RemoveDirectoryTree(build);
}

void RemoveTemporaryFiles(const std::string& folder) {
    std::error_code error;
    std::vector<fs::path> temporaries;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && it->path().string().ends_with(kTemporaryFileSuffix))
            temporaries.push_back(it->path());
    for (const fs::path& path : temporaries)
        fs::remove(path, error);
}

} // namespace

std::string SlotBuildDirectory(std::string_view slot) {
    return SlotDirectory(slot) + std::string(kBuildSuffix);
}

std::string SlotRetiredDirectory(std::string_view slot) {
    return SlotDirectory(slot) + std::string(kRetiredSuffix);
}

void RemoveDirectoryTree(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
    ForgetFolderListings(path);
}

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
    std::error_code error;
    for (fs::directory_iterator it("save", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        for (const std::string_view suffix : {kBuildSuffix, kRetiredSuffix}) {
            if (!name.ends_with(suffix))
                continue;
            const std::string slot = name.substr(0, name.size() - suffix.size());
            if (IsValidSlotName(slot))
                slots.insert(slot);
        }
    }
    for (const std::string& slot : slots)
        RecoverSlot(slot);
    RemoveTemporaryFiles(CGame::kCurrentDirectory);
}
