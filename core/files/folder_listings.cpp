/*
 * Finds a name in a folder regardless of letter case. Each folder's entries are read once into a
 * packed listing with a case-folded hash index and kept in one of two recently-used pools, one for
 * save/ and one for the rest, keyed by the folder's absolute path. MatchInFolder checks the pool
 * under one mutex: a kept listing whose stamp still fits the folder answers at once, and a folder
 * remembered as unlisted answers empty and is logged once. Otherwise the folder is read outside
 * the lock, and its listing is kept only when the folder's time of change is settled.
 * ForgetFolderListings drops what a change may have made stale, and atomic counters record reads,
 * lookups and changes for tests.
 */
#include "core/files/folder_listings.h"

#include "core/files/folder_stamp.h"
#include "core/files/game_path.h"
#include "core/services.h"
#include "core/variables/recent_memory.h"
#include "core/variables/letter_case.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::atomic<long long> g_listings{0};
std::atomic<long long> g_matches{0};
std::atomic<std::uint64_t> g_changes{0};
// Changed only by SetMostMatchedNames, which caps it at kMostMatchedNames.
std::atomic<std::size_t> g_mostMatchedNames{kMostMatchedNames};
// Per thread, so each thread sees only the folders and names it read itself.
thread_local SFolderReading t_reading;

// Folded the way EqualsIgnoringCase compares.
std::uint32_t HashIgnoringCase(std::string_view name) {
    // FNV-1a over the lowercased bytes: names that differ only in case get the same hash and so
    // share a probe chain.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        hash *= 16777619u;
    }
    return hash;
}

// One folder's names, packed one after another, with an index by their
// folded hash; and what the folder was when it was read.
class CListing {
public:
    explicit CListing(const struct stat& folder) : stamp_(folder) {}

    const SFolderStamp& GetStamp() const { return stamp_; }

    void Add(std::string_view name) {
        // Names are appended with no separator; starts_ holds each one's offset, and a name ends
        // where the next begins (see Name).
        starts_.push_back(static_cast<std::uint32_t>(text_.size()));
        text_.append(name);
    }
    std::size_t GetCount() const { return starts_.size(); }

    // Linear probing over twice as many places as names: among names that
    // differ only in case, the one read first is met first.
    void BuildIndex() {
        // The smallest power of two, at least 16, that is no less than twice the names, so `&
        // (size - 1)` works as a modulus and the table stays at most half full; e.g. 20 names: 16
        // < 40, 32 < 40, so 64 places.
        std::size_t size = 16;
        while (size < 2 * starts_.size())
            size *= 2;
        index_.assign(size, 0);
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            std::size_t place = HashIgnoringCase(Name(i)) & (size - 1);
            while (index_[place] != 0)
                place = (place + 1) & (size - 1);
            // Stored as number + 1 so that 0 can mark a free place.
            index_[place] = static_cast<std::uint32_t>(i + 1);
        }
    }

    std::string Match(std::string_view name) const {
        // A listing whose index was never built matches nothing.
        if (index_.empty())
            return {};
        const std::size_t mask = index_.size() - 1;
        // The table always has a free place, so every probe run ends there; different names that
        // share a hash are passed over by the full comparison.
        for (std::size_t place = HashIgnoringCase(name) & mask; index_[place] != 0;
             place = (place + 1) & mask) {
            const std::string_view candidate = Name(index_[place] - 1);
            if (EqualsIgnoringCase(candidate, name))
                return std::string(candidate);
        }
        return {};
    }

private:
    std::string_view Name(std::size_t i) const {
        // The last name runs to the end of text_.
        const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
        return std::string_view(text_).substr(starts_[i], end - starts_[i]);
    }

    SFolderStamp stamp_;
    std::string text_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> index_; // name number + 1; 0 is free
};

// A folder answered without a listing while it stays the same.
enum class EUnlisted {
    kTooLarge, // more names than are searched
    kMadeRoom, // below save/: its listing made room for others
};
struct SUnlisted {
    SFolderStamp stamp;
    EUnlisted why;
    bool told = false; // the session log has said so
};

// The listings of save/ or of the rest, by the folder's absolute path.
class CListingPool {
public:
    // When sealed (the save/ pool), a listing pushed out to make room is remembered as kMadeRoom,
    // so that folder is not read again while it stays the same.
    explicit CListingPool(bool sealed) : sealed_(sealed) {}

    CRecentMemory<std::string, CListing>& Kept() { return kept_; }
    CRecentMemory<std::string, SUnlisted>& Unlisted() { return unlisted_; }

    void Drop(const std::string& key) {
        if (const CListing* const kept = kept_.Peek(key)) {
            // names_ is kept as the sum of the kept listings' counts, so it is lowered before the
            // listing goes.
            names_ -= kept->GetCount();
            kept_.Forget(key);
        }
    }

    // Room is made one listing at a time, the one used longest ago first.
    void Keep(const std::string& key, CListing&& listing) {
        // Dropping first keeps a replaced listing for the same key from being counted twice.
        Drop(key);
        // E.g. with 200000 names kept and a new listing of 100000, the sum 300000 exceeds 262144,
        // so the oldest listings go until it fits; the loop also stops once the pool is empty.
        while (!kept_.IsEmpty() && (kept_.IsFull() || names_ + listing.GetCount() > kKeptListedNames)) {
            std::pair<std::string, CListing> oldest = kept_.TakeOldest();
            names_ -= oldest.second.GetCount();
            if (sealed_)
                Remember(oldest.first, SUnlisted{oldest.second.GetStamp(), EUnlisted::kMadeRoom});
        }
        names_ += listing.GetCount();
        kept_.Remember(key, std::move(listing));
    }

    // Past the folders remembered, the one met longest ago is forgotten.
    void Remember(const std::string& key, SUnlisted&& unlisted) {
        unlisted_.Remember(key, std::move(unlisted));
    }

    template <class Test> void ForgetIf(Test test) {
        kept_.ForgetIf([&](const std::string& key, const CListing&) { return test(key); });
        // The test sees only keys, so the total is counted again from what remains.
        names_ = 0;
        kept_.ForEach([&](const std::string&, const CListing& listing) { names_ += listing.GetCount(); });
        unlisted_.ForgetIf([&](const std::string& key, const SUnlisted&) { return test(key); });
    }

private:
    bool sealed_;
    CRecentMemory<std::string, CListing> kept_{kKeptFolderListings};
    std::size_t names_ = 0;
    CRecentMemory<std::string, SUnlisted> unlisted_{kRememberedUnlistedFolders};
};

// One mutex guards both pools.
struct CListings {
    std::mutex lock;
    CListingPool save{true};
    CListingPool installation{false};
};

CListings& Listings() {
    // A function-local static is built on first use, and C++ makes that first build thread-safe.
    static CListings listings;
    return listings;
}

// The path from the root, as the game reads paths: one key for every way
// the game names a folder from the working folder.
std::string AbsolutePath(const CGamePath& path) {
    // Joining through CGamePath drops empty and "." components and reads backslashes as slashes,
    // so "./data//x" and "data/x" give one key; the result is empty when the working folder cannot
    // be read.
    if (path.IsAbsolute())
        return path.GetText();
    char here[4096];
    if (!::getcwd(here, sizeof here))
        return {};
    return CGamePath(std::string(here) + "/" + path.GetText()).GetText();
}

// The same path, or one inside the folder, letter case aside.
bool IsAtOrBelow(std::string_view path, std::string_view folder) {
    // Without this, "/a" would be tested against the root as a prefix followed by a second slash
    // and fail.
    if (folder == "/")
        return true;
    // The prefix is compared ignoring case and must end at a component boundary: "/a/save/x" is
    // below "/a/Save", but "/a/saves" is not.
    return path.size() >= folder.size() && EqualsIgnoringCase(path.substr(0, folder.size()), folder) &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

bool IsLink(int folder, const dirent& entry) {
    // Only some file systems fill d_type; for DT_UNKNOWN the entry itself is looked at relative to
    // the open folder, and one that vanished since counts as no link.
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_LNK;
    struct stat status {};
    return ::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

enum class ERead { kRead, kTooLarge, kFailed };

// Reads the folder's names (links aside when sealed) into the listing and
// finds the first that matches `name`, stopping once there are more than
// are searched.
ERead ReadFolder(const std::string& folder, bool sealed, std::string_view name, CListing& listing,
                 std::string& match) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return ERead::kFailed;
    // On success fdopendir owns the descriptor and closedir closes it; on failure it is closed
    // here.
    DIR* const dir = ::fdopendir(descriptor);
    if (!dir) {
        ::close(descriptor);
        return ERead::kFailed;
    }
    ++g_listings;
    ++t_reading.folders;
    // Loaded once, so a concurrent SetMostMatchedNames does not change the limit partway through a
    // folder.
    const std::size_t most = g_mostMatchedNames.load();
    ERead read = ERead::kRead;
    while (const dirent* const entry = ::readdir(dir)) {
        ++t_reading.names;
        const std::string_view entryName(entry->d_name);
        // In a sealed folder links are neither matched nor listed, so a kept listing never offers
        // them either.
        if (entryName == "." || entryName == ".." || (sealed && IsLink(descriptor, *entry)))
            continue;
        // The check comes before adding: with a limit of 3, the fourth entry stops the read with
        // three names listed. The match is cleared even if found early, since a folder that large
        // is not searched.
        if (listing.GetCount() >= most) {
            read = ERead::kTooLarge;
            match.clear();
            break;
        }
        // Only the first match in read order is kept; later case variants are still listed.
        if (match.empty() && EqualsIgnoringCase(entryName, name))
            match = entryName;
        listing.Add(entryName);
    }
    ::closedir(dir);
    return read;
}

void TellUnlisted(const std::string& folder, EUnlisted why) {
    if (why == EUnlisted::kTooLarge)
        LogPrintf("Too many names to match letter case in: %s\n", folder.c_str());
    else
        LogPrintf("Too many folders listed to match letter case again in: %s\n", folder.c_str());
}

} // namespace

std::string MatchInFolder(const std::string& folder, std::string_view name, bool sealed) {
    ++g_matches;
    struct stat status {};
    // This stat becomes the listing's stamp; taken before the read, it lets a change during the
    // read show as a different time, so the next lookup reads the folder again.
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return {};
    const std::string key = AbsolutePath(CGamePath(folder));
    CListings& listings = Listings();
    CListingPool& pool = sealed ? listings.save : listings.installation;
    // Without a key no pool is consulted or filled, and every lookup reads the folder.
    if (!key.empty()) {
        std::optional<EUnlisted> tell;
        {
            const std::lock_guard lock(listings.lock);
            if (const CListing* const kept = pool.Kept().Find(key)) {
                if (kept->GetStamp().IsOf(status))
                    return kept->Match(name);
                pool.Drop(key);
            }
            if (SUnlisted* const unlisted = pool.Unlisted().Find(key)) {
                // A changed folder gets another chance; an unchanged one answers empty, with
                // `told` set under the lock so only one thread logs it, outside the lock.
                if (!unlisted->stamp.IsOf(status)) {
                    pool.Unlisted().Forget(key);
                } else {
                    if (unlisted->told)
                        return {};
                    unlisted->told = true;
                    tell = unlisted->why;
                }
            }
        }
        if (tell) {
            TellUnlisted(folder, *tell);
            return {};
        }
    }

    // Taken after the stat; IsSettled compares the folder's time of change with this moment.
    timespec began{};
    ::clock_gettime(CLOCK_REALTIME, &began);
    CListing listing(status);
    std::string match;
    const ERead read = ReadFolder(folder, sealed, name, listing, match);
    // kFailed comes before any entry is read, so match is then empty; without a key a match is
    // returned but not kept.
    if (read == ERead::kFailed || key.empty())
        return match;
    if (read == ERead::kTooLarge) {
        {
            const std::lock_guard lock(listings.lock);
            // Stored as already told because it is logged just below, so later lookups of the
            // unchanged folder answer empty without reading or logging.
            pool.Remember(key, SUnlisted{listing.GetStamp(), EUnlisted::kTooLarge, true});
        }
        TellUnlisted(folder, EUnlisted::kTooLarge);
        return {};
    }
    // E.g. a folder changed at 100.5 s and looked at at 101.9 s: 100 + 2 > 101, so the listing
    // answers only this lookup; from 102 s on it would be kept.
    if (listing.GetStamp().IsSettled(began)) {
        // Built before taking the lock, to keep the locked part short.
        listing.BuildIndex();
        const std::lock_guard lock(listings.lock);
        pool.Keep(key, std::move(listing));
    }
    return match;
}

void ForgetFolderListings(const CGamePath& path) {
    ++g_changes;
    const std::string absolute = AbsolutePath(path);
    const auto concerned = [&absolute](const std::string& folder) {
        // An empty path forgets everything; otherwise a folder goes when it is one of the changed
        // path's ancestors or lies at or below it, letter case aside.
        return absolute.empty() || IsAtOrBelow(absolute, folder) || IsAtOrBelow(folder, absolute);
    };
    CListings& listings = Listings();
    const std::lock_guard lock(listings.lock);
    listings.save.ForgetIf(concerned);
    listings.installation.ForgetIf(concerned);
}

long long CountFolderListings() { return g_listings.load(); }

long long CountFolderMatches() { return g_matches.load(); }

SFolderReading CountFolderReadingOnThisThread() { return t_reading; }

std::uint64_t CountFolderChanges() { return g_changes.load(); }

std::size_t SetMostMatchedNames(std::size_t most) {
    // Larger values are clipped, e.g. 1000000 becomes 131072.
    return g_mostMatchedNames.exchange(std::min(most, kMostMatchedNames));
}
