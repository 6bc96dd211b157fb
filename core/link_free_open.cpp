/*
 * Opens paths so that, below the relative save folder, no folder is entered through a symbolic
 * link, and the last part is opened or looked at relative to the folder reached. SplitPath gives
 * the parts, IsSaveWalk picks the guarded route, and WalkToParent opens each folder below
 * kSaveFolder with openat and O_NOFOLLOW; other paths go straight to open. CDescriptor closes each
 * descriptor with errno kept, so callers see the failing step's error.
 */
#include "core/link_free_open.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

bool IsSaveWalk(std::string_view path, const std::vector<std::string>& parts) {
    return !path.starts_with('/') && !parts.empty() && parts.front() == kSaveFolder;
}

// A folder right below an open one, the name itself looked at: a link there
// fails with ELOOP, and ".." is never climbed.
CDescriptor OpenFolderBelow(int folder, const std::string& name) {
    if (name == "..") {
        errno = EACCES;
        return CDescriptor();
    }
    return CDescriptor(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The folder holding the last of the parts of a path below save/. save/
// itself is followed; nothing after it is.
CDescriptor WalkToParent(const std::vector<std::string>& parts) {
    CDescriptor folder(::open(kSaveFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Part 0 is kSaveFolder, already open, and the last part is the caller's: {kSaveFolder,
    // "slot", "game"} opens only "slot" and returns it. A failed step leaves an empty descriptor
    // and openat's errno, which the move-assignment's close of the previous folder keeps.
    for (std::size_t i = 1; folder && i + 1 < parts.size(); ++i)
        folder = OpenFolderBelow(folder.Get(), parts[i]);
    return folder;
}

} // namespace

std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= lets the text after the last slash form a part; "/a//./b/" gives {"a","b"}, ".." is
    // kept, and an empty path gives no parts.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        start = end + 1;
    }
    return parts;
}

CDescriptor::~CDescriptor() {
    if (descriptor_ >= 0) {
        // Closing must not hide why the step before it failed.
        const int error = errno;
        ::close(descriptor_);
        errno = error;
    }
}

CDescriptor::CDescriptor(CDescriptor&& other) noexcept : descriptor_(other.Release()) {}

CDescriptor& CDescriptor::operator=(CDescriptor&& other) noexcept {
    if (this != &other) {
        CDescriptor old(std::exchange(descriptor_, other.Release()));
    }
    return *this;
}

int CDescriptor::Release() { return std::exchange(descriptor_, -1); }

bool IsBelowSaveFolder(std::string_view path) { return IsSaveWalk(path, SplitPath(path)); }

CDescriptor OpenWithoutLinks(std::string_view path, int flags, mode_t mode) {
    const std::vector<std::string> parts = SplitPath(path);
    // Other paths, and the save folder named alone, are opened as given, links followed.
    if (!IsSaveWalk(path, parts) || parts.size() == 1)
        return CDescriptor(::open(std::string(path).c_str(), flags | O_CLOEXEC, mode));
    if (parts.back() == "..") {
        errno = EACCES;
        return CDescriptor();
    }
    const CDescriptor folder = WalkToParent(parts);
    if (!folder)
        return CDescriptor();
    // A link as the last part fails with ELOOP instead of being opened.
    return CDescriptor(::openat(folder.Get(), parts.back().c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
}

bool OpenParentFolder(std::string_view path, SParentFolder& parent) {
    const std::vector<std::string> parts = SplitPath(path);
    if (parts.empty()) {
        errno = ENOENT;
        return false;
    }
    parent.name = parts.back();
    if (IsSaveWalk(path, parts) && parts.size() > 1) {
        if (parent.name == "..") {
            errno = EACCES;
            return false;
        }
        parent.folder = WalkToParent(parts);
        return static_cast<bool>(parent.folder);
    }
    // "a/b/c" gives "./a/b" with name "c"; "/x" gives "/".
    std::string folder = path.starts_with('/') ? "/" : ".";
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        folder += "/" + parts[i];
    parent.folder = CDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return static_cast<bool>(parent.folder);
}

ENameKind LookAtName(std::string_view path) {
    SParentFolder parent;
    struct stat status {};
    if (!OpenParentFolder(path, parent) ||
        ::fstatat(parent.folder.Get(), parent.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        // errno is the failing step's: ELOOP is a link met on the way, and other errors, such as
        // EACCES for "..", give kSpecial.
        if (errno == ENOENT)
            return ENameKind::kNone;
        return errno == ELOOP ? ENameKind::kLink : ENameKind::kSpecial;
    }
    if (S_ISREG(status.st_mode))
        return ENameKind::kFile;
    if (S_ISDIR(status.st_mode))
        return ENameKind::kFolder;
    return S_ISLNK(status.st_mode) ? ENameKind::kLink : ENameKind::kSpecial;
}
