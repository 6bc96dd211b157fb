#include "core/resources/resource_keys.h"

#include "core/files/contained_paths.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/services.h"
#include "core/files/folder_listings.h"
#include "core/files/game_path.h"
#include "core/files/path_case.h"
#include "core/variables/list.h"

#include <algorithm>
#include <ctime>
#include <sys/stat.h>
#include <utility>

namespace {

SResourcePlace At(std::string key, std::string moveTo = {}, SFileStamp stamp = {}) {
    return SResourcePlace{std::move(key), std::move(moveTo), stamp};
}

std::int64_t g_spellingCheckNanoseconds = CResourceKeys::kSpellingCheckNanoseconds;

// A clock that costs no call into the system, to a few milliseconds.
std::int64_t CoarseNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

CResourceKeys::CResourceKeys(CList& table, std::string_view kind)
    : table_(table), kind_(kind), kept_(static_cast<std::size_t>(table.GetCapacity()) + kSlack) {}

bool CResourceKeys::Keep(const std::string& key, CObject* record) {
    if (table_.InsertFrom(CurrentOrigin(), key, record))
        return true;
    if (!TakesFullTableBox(CurrentOrigin()) && !refusalLogged_) {
        refusalLogged_ = true;
        const std::string namedBy = CFileNamer::DescribeAll();
        LogPrintf("Not kept: %s %s, named by %s: the %s cache is full (%d), every one held (and no more "
                  "of it are logged)\n",
                  kind_.c_str(), key.c_str(), namedBy.empty() ? "nobody" : namedBy.c_str(), kind_.c_str(),
                  table_.GetCapacity());
    }
    return false;
}

std::string CResourceKeys::Of(std::string_view name) { return Place(name).key; }

SResourcePlace CResourceKeys::Place(std::string_view name, const Suits* suits) {
    // A name held as written needs no look at the disk: it was the key when
    // it came in.
    const std::string clean = CleanPath(CList::CutName(name));
    ++namesKeyed_;
    if (const CObject* const held = table_.Find(clean))
        return OwnRecord(clean, *held, suits);
    std::string key = Spell(clean);
    if (key.size() > CList::kMaxNameLength)
        key.resize(CList::kMaxNameLength);
    if (const CObject* const held = table_.Find(key))
        return OwnRecord(key, *held, suits);
    // Only files in the game's folders are looked at; the caches read no other.
    if (!IsContainedDataPath(key))
        return At(key);
    const SFileStamp stamp = StampFile(key);
    if (!stamp.present)
        return At(key);
    std::string held = FindHeld(stamp, suits);
    if (held.empty())
        return At(key, {}, stamp);
    if (suits) {
        std::vector<std::string>& sharers = kept_.Find(held)->sharers;
        std::erase(sharers, key);
        sharers.insert(sharers.begin(), key);
        if (sharers.size() > kMostSharers)
            sharers.resize(kMostSharers);
    }
    return At(held);
}

CObject* CResourceKeys::FindKnown(std::string_view name) {
    const std::string clean = CleanPath(CList::CutName(name));
    ++namesKeyed_;
    if (CObject* const held = table_.Find(clean))
        return held;
    // Spell serves a remembered spelling without a look only while these hold.
    const SSpelling* const known = spellings_.Peek(clean);
    if (!known || known->changes != CountFolderChanges() ||
        CoarseNanoseconds() - known->checked >= g_spellingCheckNanoseconds)
        return nullptr;
    return table_.Find(known->uniform);
}

std::int64_t CResourceKeys::SetSpellingCheckNanoseconds(std::int64_t nanoseconds) {
    return std::exchange(g_spellingCheckNanoseconds, nanoseconds);
}

std::string CResourceKeys::Spell(const std::string& clean) {
    if (SSpelling* const known = spellings_.Find(clean); known && known->changes == CountFolderChanges()) {
        const std::int64_t now = CoarseNanoseconds();
        if (now - known->checked < g_spellingCheckNanoseconds)
            return known->uniform;
        const bool same = std::all_of(known->folders.begin(), known->folders.end(), [&](const auto& folder) {
            const std::string path = folder.length == 0 ? "." : known->uniform.substr(0, folder.length);
            struct stat status {};
            return ::stat(path.c_str(), &status) == 0 && folder.stamp.IsOf(status);
        });
        if (same) {
            known->checked = now;
            return known->uniform;
        }
    }
    spellings_.Forget(clean);
    const std::uint64_t changes = CountFolderChanges();
    std::string uniform = UniformPath(clean);
    if (uniform != clean)
        RememberSpelling(clean, uniform, changes);
    return uniform;
}

void CResourceKeys::RememberSpelling(const std::string& clean, const std::string& uniform,
                                     std::uint64_t changes) {
    // Only the game's folders are read, by paths from the working folder.
    if (!IsContainedDataPath(uniform))
        return;
    const CGamePath asked(clean);
    const CGamePath found(uniform);
    if (asked.GetPartCount() != found.GetPartCount())
        return;
    SSpelling spelling{uniform, {}, CoarseNanoseconds(), changes};
    std::size_t length = 0; // of the folder holding component i
    for (std::size_t i = 0; i < found.GetPartCount(); ++i) {
        if (asked.GetPart(i) != found.GetPart(i)) {
            const std::string folder = length == 0 ? "." : uniform.substr(0, length);
            struct stat status {};
            if (spelling.folders.size() >= kMostSpellingFolders || ::stat(folder.c_str(), &status) != 0 ||
                !S_ISDIR(status.st_mode))
                return;
            spelling.folders.push_back({length, SFolderStamp(status)});
        }
        length += (i > 0 ? 1 : 0) + found.GetPart(i).size();
    }
    spellings_.Remember(clean, std::move(spelling));
}

SResourcePlace CResourceKeys::OwnRecord(const std::string& key, const CObject& record, const Suits* suits) {
    if (!suits || (*suits)(record))
        return At(key);
    SKept* const kept = kept_.Find(key);
    if (!kept)
        return At(key);
    // A name that shared the record and still names its file, unless it
    // has a record of its own by now.
    for (const std::string& sharer : kept->sharers)
        if (!table_.Find(sharer) && StampFile(sharer) == kept->stamp)
            return At(key, sharer, StampFile(key));
    // None is known to share it any more: it is the name's own.
    kept->sharers.clear();
    return At(key);
}

std::string CResourceKeys::FindHeld(const SFileStamp& stamp, const Suits* suits) {
    const auto known = keys_.find({stamp.device, stamp.inode});
    if (known == keys_.end())
        return {};
    for (const std::string& key : known->second) {
        const CObject* const record = table_.Find(key);
        const SKept* const kept = kept_.Peek(key);
        // The record was read from this file as it is now, suits the name,
        // and its own name still names the file (records load their files
        // again later).
        if (!record || !kept || kept->stamp != stamp || (suits && !(*suits)(*record)) ||
            StampFile(key) != stamp)
            continue;
        kept_.Find(key); // met now
        return key;
    }
    return {};
}

const SFileStamp* CResourceKeys::FileOf(const std::string& key) const {
    const SKept* const kept = kept_.Peek(key);
    return kept ? &kept->stamp : nullptr;
}

void CResourceKeys::Made(const SResourcePlace& place) {
    if (place.stamp.present && table_.Find(place.key))
        Remember(place.key, SKept{place.stamp, {}});
}

void CResourceKeys::Moved(const std::string& from, const std::string& to) {
    const SKept* const kept = kept_.Peek(from);
    if (!kept)
        return;
    SKept moved = *kept;
    Forget(from, moved);
    std::erase(moved.sharers, to);
    Remember(to, std::move(moved));
}

void CResourceKeys::Remember(const std::string& key, SKept kept) {
    if (const SKept* const old = kept_.Peek(key))
        Forget(key, *old);
    // Room is made among the records the table no longer holds first; the
    // table holds fewer than are kept.
    if (kept_.IsFull())
        kept_.ForgetIf([this](const std::string& held, const SKept& what) {
            if (table_.Find(held))
                return false;
            DropFileKey(what.stamp, held);
            return true;
        });
    if (kept_.IsFull()) {
        const auto [oldest, what] = kept_.TakeOldest();
        Forget(oldest, what);
    }
    std::vector<std::string>& keys = keys_[{kept.stamp.device, kept.stamp.inode}];
    keys.push_back(key);
    kept_.Remember(key, std::move(kept));
}

void CResourceKeys::Forget(const std::string& key, const SKept& kept) {
    DropFileKey(kept.stamp, key);
    kept_.Forget(key); // last: `kept` may be what it forgets
}

void CResourceKeys::DropFileKey(const SFileStamp& stamp, const std::string& key) {
    if (const auto known = keys_.find({stamp.device, stamp.inode}); known != keys_.end()) {
        std::erase(known->second, key);
        if (known->second.empty())
            keys_.erase(known);
    }
}
