/*
 * Keeps one game-wide count of save/ bytes held by cache records, and the keepers able to let
 * records go. Each CKeptSaveBytes adds its bytes when made and takes them off when destroyed or
 * assigned over, so the count follows the records' lives. KeepSaveFilesWithinBound asks keepers to
 * let go the least recently used unheld record until the count is within the bound.
 */
#include "core/resources/kept_save_files.h"

#include "core/files/link_free_open.h"
#include "core/files/save_reads.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace {

struct SKeptSaveFiles {
    std::atomic<std::int64_t> bytes{0};
    std::int64_t most = kMostKeptSaveBytes;
    std::vector<CSaveFileKeeper*> keepers;
};

// Never destroyed: caches held in static objects are let go at exit, after
// any static of this file would be.
SKeptSaveFiles& Kept() {
    static SKeptSaveFiles* const kept = new SKeptSaveFiles;
    return *kept;
}

} // namespace

void AddSaveFileKeeper(CSaveFileKeeper& keeper) { Kept().keepers.push_back(&keeper); }

void RemoveSaveFileKeeper(CSaveFileKeeper& keeper) { std::erase(Kept().keepers, &keeper); }

// Negative sizes count as 0, so a record never lowers the account.
CKeptSaveBytes::CKeptSaveBytes(std::int64_t bytes) : bytes_(std::max<std::int64_t>(bytes, 0)) {
    Kept().bytes += bytes_;
}

CKeptSaveBytes::~CKeptSaveBytes() { Kept().bytes -= bytes_; }

// The moved-from object is left at 0, so its destructor takes nothing off and the bytes stay
// counted once.
CKeptSaveBytes::CKeptSaveBytes(CKeptSaveBytes&& other) noexcept : bytes_(std::exchange(other.bytes_, 0)) {}

CKeptSaveBytes& CKeptSaveBytes::operator=(CKeptSaveBytes&& other) noexcept {
    if (this != &other) {
        // Only the bytes held before are taken off; those taken over were added when the other
        // object was made.
        Kept().bytes -= bytes_;
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

std::int64_t KeptSaveBytesOf(std::string_view path, std::int64_t fileBytes, std::int64_t estimate) {
    if (!IsBelowSaveFolder(path))
        return 0;
    // Below save/, the largest of the file size, the estimate and kLeastSaveReadBytes counts.
    return std::max({fileBytes, estimate, kLeastSaveReadBytes});
}

void KeepSaveFilesWithinBound(const void* spare) {
    SKeptSaveFiles& kept = Kept();
    while (kept.bytes > kept.most) {
        CSaveFileKeeper* oldest = nullptr;
        std::uint64_t oldestUse = 0;
        // Stamps from all caches compare directly, since one counter makes them; a stamp of 0
        // means that keeper has no candidate.
        for (CSaveFileKeeper* const keeper : kept.keepers) {
            const std::uint64_t use = keeper->FindLeastRecentUnheldSaveFile(spare);
            if (use != 0 && (!oldest || use < oldestUse)) {
                oldest = keeper;
                oldestUse = use;
            }
        }
        if (!oldest)
            return; // everything counted is held
        const std::int64_t before = kept.bytes;
        oldest->LetGoLeastRecentUnheldSaveFile(spare);
        if (kept.bytes >= before)
            return; // a keeper that cannot let go would be asked for ever
    }
}

std::int64_t GetKeptSaveBytes() { return Kept().bytes; }

std::int64_t SetMostKeptSaveBytes(std::int64_t most) { return std::exchange(Kept().most, most); }
