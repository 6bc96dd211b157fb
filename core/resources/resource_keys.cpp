#include "core/resources/resource_keys.h"

#include "core/files/contained_paths.h"
#include "core/files/path_case.h"
#include "core/variables/list.h"

namespace {

// Entries kept beyond those of held keys before the forgotten ones go.
constexpr std::size_t kSlack = 64;

} // namespace

std::string CResourceKeys::FindHeld(const SFileStamp& stamp) {
    const auto known = keys_.find({stamp.device, stamp.inode});
    if (known == keys_.end())
        return {};
    const std::string& key = known->second;
    // The record was read from this file as it is now, and its name still
    // names it (records load their files again later).
    const auto keyed = stamps_.find(key);
    if (!table_.Find(key) || keyed == stamps_.end() || keyed->second != stamp || StampFile(key) != stamp)
        return {};
    return key;
}

void CResourceKeys::Prune() {
    const std::size_t most = 2 * static_cast<std::size_t>(table_.GetCount()) + kSlack;
    if (stamps_.size() <= most && keys_.size() <= most)
        return;
    std::erase_if(stamps_, [&](const auto& entry) { return !table_.Find(entry.first); });
    std::erase_if(keys_, [&](const auto& entry) { return !table_.Find(entry.second); });
}

std::string CResourceKeys::Of(std::string_view name) {
    // A name held as written needs no look at the disk: it was the key when
    // it came in.
    std::string clean = CleanPath(CList::CutName(name));
    if (table_.Find(clean))
        return clean;
    std::string key = UniformPath(clean);
    if (key.size() > CList::kMaxNameLength)
        key.resize(CList::kMaxNameLength);
    // Only files in the game's folders are looked at; the caches read no other.
    if (table_.Find(key) || !IsContainedDataPath(key))
        return key;
    const SFileStamp stamp = StampFile(key);
    if (!stamp.present)
        return key;
    if (std::string held = FindHeld(stamp); !held.empty())
        return held;
    Prune();
    stamps_[key] = stamp;
    keys_[{stamp.device, stamp.inode}] = key;
    return key;
}
