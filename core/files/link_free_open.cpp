/*
 * Opens paths, and the folders holding their last component, reading each path once as a
 * CGamePath. A refused or empty path fails before any system call, with EACCES or ENOENT. A path
 * below save/ with more than one component is walked from the save folder, one component at a
 * time, with O_NOFOLLOW. Any other path goes to open(2) whole. CDescriptor owns every descriptor
 * on the way, and OpenParentFolder serves creation, LookAtName and the name-changing calls alike.
 */
#include "core/files/link_free_open.h"

#include "core/files/folder_listings.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A path whose components past the first are walked one by one.
bool IsSaveWalk(const CGamePath& path) {
    // "save" alone has one component and is opened as any other path would be; "save/slot1/x" has
    // three and is walked.
    return path.GetArea() == EPathArea::kSave && path.GetPartCount() > 1;
}

// A path that names nothing: empty, or climbing through save/.
bool NamesNothing(const CGamePath& path) {
    if (path.IsRefused()) {
        errno = EACCES;
        return true;
    }
    if (path.IsEmpty()) {
        errno = ENOENT;
        return true;
    }
    return false;
}

// The folder holding the last component of a path below save/. The save
// folder itself is followed; nothing after it is.
CDescriptor WalkToParent(const CGamePath& path) {
    CDescriptor folder(::open(path.GetPart(0).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // For "save/a/b/c" (four parts) i runs over 1 and 2, opening a and then b and leaving the
    // folder that holds c. Each assignment closes the folder before. A failed openat (ELOOP for a
    // link) empties the descriptor and ends the loop.
    for (std::size_t i = 1; folder && i + 1 < path.GetPartCount(); ++i)
        folder = CDescriptor(
            ::openat(folder.Get(), path.GetPart(i).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return folder;
}

} // namespace

CDescriptor::~CDescriptor() {
    if (descriptor_ >= 0) {
        // Closing must not hide why the step before it failed.
        const int error = errno;
        ::close(descriptor_);
        // errno is restored so that a caller reading it after a failed open sees that failure and
        // not close's result.
        errno = error;
    }
}

CDescriptor::CDescriptor(CDescriptor&& other) noexcept : descriptor_(other.Release()) {}

CDescriptor& CDescriptor::operator=(CDescriptor&& other) noexcept {
    if (this != &other) {
        // The old descriptor moves into a temporary that closes it at the end of the block. The
        // check keeps a self-move from releasing and then closing its own descriptor.
        CDescriptor old(std::exchange(descriptor_, other.Release()));
    }
    return *this;
}

int CDescriptor::Release() { return std::exchange(descriptor_, -1); }

bool IsBelowSaveFolder(std::string_view path) { return CGamePath(path).GetArea() == EPathArea::kSave; }

CDescriptor OpenWithoutLinks(const CGamePath& path, int flags, mode_t mode) {
    if (NamesNothing(path))
        return CDescriptor();
    // Creation goes through the parent folder, so the name is reached for a change and its
    // folder's listing forgotten. O_NOFOLLOW is added only below save/, where a link at the last
    // name would otherwise be created through.
    if (flags & O_CREAT) {
        SParentFolder parent;
        if (!OpenParentFolder(path, parent, ENameUse::kChange))
            return CDescriptor();
        const int follow = IsSaveWalk(path) ? O_NOFOLLOW : 0;
        return CDescriptor(
            ::openat(parent.folder.Get(), parent.name.c_str(), flags | follow | O_CLOEXEC, mode));
    }
    // This covers data/, other paths and save/ itself: their links are followed as open(2) follows
    // them.
    if (!IsSaveWalk(path))
        return CDescriptor(::open(path.GetText().c_str(), flags | O_CLOEXEC, mode));
    const CDescriptor folder = WalkToParent(path);
    if (!folder)
        return CDescriptor();
    const std::string& name = path.GetPart(path.GetPartCount() - 1);
    return CDescriptor(::openat(folder.Get(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
}

CDescriptor OpenWithoutLinks(std::string_view path, int flags, mode_t mode) {
    return OpenWithoutLinks(CGamePath(path), flags, mode);
}

bool OpenParentFolder(const CGamePath& path, SParentFolder& parent, ENameUse use) {
    if (NamesNothing(path))
        return false;
    // A path that is not empty but has no components, such as "." or "/", has no last component to
    // hand over.
    if (path.GetPartCount() == 0) {
        errno = ENOENT;
        return false;
    }
    // Listings are forgotten before anything is opened, so a change that follows never leaves a
    // stale listing behind.
    if (use == ENameUse::kChange)
        ForgetFolderListings(path);
    parent.name = path.GetPart(path.GetPartCount() - 1);
    if (IsSaveWalk(path))
        parent.folder = WalkToParent(path);
    else
        parent.folder = CDescriptor(::open(path.GetPrefix(path.GetPartCount() - 1).GetText().c_str(),
                                           O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return static_cast<bool>(parent.folder);
}

bool OpenParentFolder(std::string_view path, SParentFolder& parent, ENameUse use) {
    return OpenParentFolder(CGamePath(path), parent, use);
}

ENameKind LookAtName(const CGamePath& path) {
    SParentFolder parent;
    struct stat status {};
    if (!OpenParentFolder(path, parent) ||
        ::fstatat(parent.folder.Get(), parent.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        // ENOENT from either step means nothing stands there. ELOOP comes from O_NOFOLLOW meeting
        // a link on the walk below save/. Every other failure is reported as kSpecial.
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

ENameKind LookAtName(std::string_view path) { return LookAtName(CGamePath(path)); }
