#include "core/folder_listings.h"

#include "core/letter_case.h"
#include "core/path_case.h"

#include <atomic>
#include <cctype>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// A folder whose time of change is at least this old when its listing
// begins cannot change within the same tick of its clock unseen (file
// systems keep times to a nanosecond, a second or two).
constexpr std::time_t kSettledSeconds = 2;

std::atomic<long long> g_listings{0};

// Folded the way EqualsIgnoringCase compares.
std::uint32_t HashIgnoringCase(std::string_view name) {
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
    explicit CListing(const struct stat& folder)
        : device_(folder.st_dev), inode_(folder.st_ino), changed_(folder.st_mtim) {}

    bool IsOf(const struct stat& folder) const {
        return folder.st_dev == device_ && folder.st_ino == inode_ &&
               folder.st_mtim.tv_sec == changed_.tv_sec && folder.st_mtim.tv_nsec == changed_.tv_nsec;
    }
    bool IsSettled(const timespec& now) const { return changed_.tv_sec + kSettledSeconds <= now.tv_sec; }

    void Add(std::string_view name) {
        starts_.push_back(static_cast<std::uint32_t>(text_.size()));
        text_.append(name);
    }
    std::size_t GetCount() const { return starts_.size(); }

    // Linear probing over twice as many places as names: among names that
    // differ only in case, the one read first is met first.
    void BuildIndex() {
        std::size_t size = 16;
        while (size < 2 * starts_.size())
            size *= 2;
        index_.assign(size, 0);
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            std::size_t place = HashIgnoringCase(Name(i)) & (size - 1);
            while (index_[place] != 0)
                place = (place + 1) & (size - 1);
            index_[place] = static_cast<std::uint32_t>(i + 1);
        }
    }

    std::string Match(std::string_view name) const {
        if (index_.empty())
            return {};
        const std::size_t mask = index_.size() - 1;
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
        const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
        return std::string_view(text_).substr(starts_[i], end - starts_[i]);
    }

    dev_t device_;
    ino_t inode_;
    timespec changed_;
    std::string text_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> index_; // name number + 1; 0 is free
};

struct CListings {
    std::mutex lock;
    std::unordered_map<std::string, CListing> byFolder;
    std::size_t names = 0;

    void Drop(std::unordered_map<std::string, CListing>::iterator kept) {
        names -= kept->second.GetCount();
        byFolder.erase(kept);
    }
    void Keep(const std::string& key, CListing&& listing) {
        if (const auto kept = byFolder.find(key); kept != byFolder.end())
            Drop(kept);
        if (byFolder.size() >= static_cast<std::size_t>(kKeptFolderListings) ||
            names + listing.GetCount() > kKeptListedNames) {
            byFolder.clear();
            names = 0;
        }
        names += listing.GetCount();
        byFolder.emplace(key, std::move(listing));
    }
};

CListings& Listings() {
    static CListings listings;
    return listings;
}

// The path from the root, without "." components or doubled slashes: one
// key for every way the game names a folder from the working folder.
std::string AbsolutePath(std::string_view path) {
    if (path.starts_with('/'))
        return CleanPath(path);
    char here[4096];
    if (!::getcwd(here, sizeof here))
        return {};
    return CleanPath(std::string(here) + "/" + std::string(path));
}

// The same path, or one inside the folder, letter case aside.
bool IsAtOrBelow(std::string_view path, std::string_view folder) {
    if (folder == "/")
        return true;
    return path.size() >= folder.size() && EqualsIgnoringCase(path.substr(0, folder.size()), folder) &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

bool IsLink(int folder, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_LNK;
    struct stat status {};
    return ::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

// Reads the folder's names (links aside when sealed) and finds the first
// that matches `name`; the names are kept in the listing while they stay
// within the bound. False when the listing is not whole.
bool ReadFolder(const std::string& folder, bool sealed, std::string_view name, CListing& listing,
                std::string& match) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    DIR* const dir = ::fdopendir(descriptor);
    if (!dir) {
        ::close(descriptor);
        return false;
    }
    ++g_listings;
    bool whole = true;
    while (const dirent* const entry = ::readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        if (entryName == "." || entryName == ".." || (sealed && IsLink(descriptor, *entry)))
            continue;
        if (match.empty() && EqualsIgnoringCase(entryName, name))
            match = entryName;
        if (whole && listing.GetCount() < kKeptListedNames)
            listing.Add(entryName);
        else
            whole = false;
    }
    ::closedir(dir);
    return whole;
}

} // namespace

std::string MatchInFolder(const std::string& folder, std::string_view name, bool sealed) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return {};
    const std::string absolute = AbsolutePath(folder);
    const std::string key = (sealed ? "sealed:" : "open:") + absolute;
    CListings& listings = Listings();
    if (!absolute.empty()) {
        const std::lock_guard lock(listings.lock);
        if (const auto kept = listings.byFolder.find(key); kept != listings.byFolder.end()) {
            if (kept->second.IsOf(status))
                return kept->second.Match(name);
            listings.Drop(kept);
        }
    }

    timespec began{};
    ::clock_gettime(CLOCK_REALTIME, &began);
    CListing listing(status);
    std::string match;
    if (ReadFolder(folder, sealed, name, listing, match) && listing.IsSettled(began) && !absolute.empty()) {
        listing.BuildIndex();
        const std::lock_guard lock(listings.lock);
        listings.Keep(key, std::move(listing));
    }
    return match;
}

void ForgetFolderListings(std::string_view path) {
    const std::string absolute = AbsolutePath(path);
    CListings& listings = Listings();
    const std::lock_guard lock(listings.lock);
    for (auto kept = listings.byFolder.begin(); kept != listings.byFolder.end();) {
        const std::string_view folder = std::string_view(kept->first).substr(kept->first.find(':') + 1);
        const auto next = std::next(kept);
        if (absolute.empty() || IsAtOrBelow(absolute, folder) || IsAtOrBelow(folder, absolute))
            listings.Drop(kept);
        kept = next;
    }
}

long long CountFolderListings() { return g_listings.load(); }
