#include "core/files/link_free_names.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Entries a whole tree removal looks at; a shared folder may hold any number.
constexpr std::size_t kMostTreeEntries = std::size_t{1} << 20;

ENameKind KindOf(mode_t mode) {
    if (S_ISREG(mode))
        return ENameKind::kFile;
    if (S_ISDIR(mode))
        return ENameKind::kFolder;
    return S_ISLNK(mode) ? ENameKind::kLink : ENameKind::kSpecial;
}

ENameKind KindOfEntry(int folder, const dirent& entry) {
    switch (entry.d_type) {
    case DT_REG:
        return ENameKind::kFile;
    case DT_DIR:
        return ENameKind::kFolder;
    case DT_LNK:
        return ENameKind::kLink;
    case DT_UNKNOWN:
        break;
    default:
        return ENameKind::kSpecial;
    }
    // Some file systems do not tell the kind in the listing.
    struct stat status {};
    if (::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return ENameKind::kSpecial;
    return KindOf(status.st_mode);
}

// Reads an open folder's names. The listing works on a copy of the
// descriptor, which it closes; the folder's own stays open.
bool ReadFolder(int folder, std::vector<SFolderEntry>& entries, std::size_t most) {
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return false;
    DIR* const listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return false;
    }
    while (entries.size() < most) {
        const dirent* const entry = ::readdir(listing);
        if (!entry)
            break;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            entries.push_back({std::string(name), KindOfEntry(folder, *entry)});
    }
    ::closedir(listing);
    return true;
}

void RemoveEntry(int folder, const std::string& name, int depth, std::size_t& budget) {
    if (budget == 0)
        return;
    --budget;
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (!S_ISDIR(status.st_mode)) {
        ::unlinkat(folder, name.c_str(), 0);
        return;
    }
    if (depth >= kMostDepth)
        return;
    const CDescriptor inner(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    std::vector<SFolderEntry> entries;
    if (!inner || !ReadFolder(inner.Get(), entries, budget))
        return;
    for (const SFolderEntry& entry : entries)
        RemoveEntry(inner.Get(), entry.name, depth + 1, budget);
    ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
}

} // namespace

// Everything below makes, renames or removes names: each reaches the folder
// that holds the name for a change.

bool MakeFolders(std::string_view path) {
    const CGamePath parsed(path);
    const std::size_t parts = parsed.GetPartCount();
    for (std::size_t count = 1; count <= parts; ++count) {
        // The whole path stands for every folder made on the way: what is
        // listed of the folders it passes is forgotten with it, and nothing
        // beside them.
        const ENameUse use = count == parts ? ENameUse::kChange : ENameUse::kLook;
        SParentFolder parent;
        if (!OpenParentFolder(parsed.GetPrefix(count), parent, use) ||
            (::mkdirat(parent.folder.Get(), parent.name.c_str(), 0777) != 0 && errno != EEXIST))
            return false;
    }
    // What stands there now must be a folder reached without a link.
    return parts > 0 && static_cast<bool>(OpenWithoutLinks(parsed, O_RDONLY | O_DIRECTORY));
}

bool RemoveName(std::string_view path) {
    SParentFolder parent;
    return OpenParentFolder(path, parent, ENameUse::kChange) &&
           ::unlinkat(parent.folder.Get(), parent.name.c_str(), 0) == 0;
}

bool RemoveEmptyFolder(std::string_view path) {
    SParentFolder parent;
    return OpenParentFolder(path, parent, ENameUse::kChange) &&
           ::unlinkat(parent.folder.Get(), parent.name.c_str(), AT_REMOVEDIR) == 0;
}

void RemoveTree(std::string_view path) {
    SParentFolder parent;
    std::size_t budget = kMostTreeEntries;
    if (OpenParentFolder(path, parent, ENameUse::kChange))
        RemoveEntry(parent.folder.Get(), parent.name, 0, budget);
}

bool RenameName(std::string_view from, std::string_view to, unsigned flags) {
    SParentFolder source, target;
    return OpenParentFolder(from, source, ENameUse::kChange) &&
           OpenParentFolder(to, target, ENameUse::kChange) &&
           ::renameat2(source.folder.Get(), source.name.c_str(), target.folder.Get(), target.name.c_str(),
                       flags) == 0;
}

bool ListFolder(std::string_view path, std::vector<SFolderEntry>& entries, std::size_t most) {
    entries.clear();
    const CDescriptor folder = OpenWithoutLinks(path, O_RDONLY | O_DIRECTORY);
    return folder && ReadFolder(folder.Get(), entries, most);
}
