// Opening paths below save/ without following links. Players share saved
// games as folders, and a folder from anyone may hold symbolic links: one in
// a slot would lead the game's reads, writes and deletions anywhere on the
// disk. Below save/ each component is therefore opened relative to the
// folder before it with O_NOFOLLOW, so that no link is ever passed through,
// nor ".." climbed; a link met on the way fails with ELOOP. save/ itself is
// followed (a player may keep it on another disk), as data/ and every other
// path are: their links are the installation's own. Which paths lie below
// save/ is decided by their reading (core/files/game_path.h).
#pragma once

#include "core/files/game_path.h"

#include <string>
#include <string_view>
#include <sys/types.h>

constexpr const char* kSaveFolder = "save";

// A file descriptor, closed with the object.
class CDescriptor {
public:
    CDescriptor() = default;
    explicit CDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~CDescriptor();
    CDescriptor(CDescriptor&& other) noexcept;
    CDescriptor& operator=(CDescriptor&& other) noexcept;
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;

    int Get() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ >= 0; }
    // Hands the descriptor over; the object holds none afterwards.
    int Release();

private:
    int descriptor_ = -1;
};

// True for a path in save/ (core/files/game_path.h): its first component names
// the save folder, in any letter case.
bool IsBelowSaveFolder(std::string_view path);

// open(2) with O_CLOEXEC added. Below save/ no component after save/ may be
// a link (ELOOP); a path that climbs there opens nothing (EACCES); elsewhere
// the path opens as open(2) does. errno tells why it failed.
CDescriptor OpenWithoutLinks(const CGamePath& path, int flags, mode_t mode = 0);
CDescriptor OpenWithoutLinks(std::string_view path, int flags, mode_t mode = 0);

// The folder holding the path's last component, reached as above, and that
// component's name: for the *at(2) calls that change or look at a name
// without following it.
struct SParentFolder {
    CDescriptor folder;
    std::string name;
};
// What the caller does with the name. Every name the game makes, renames or
// removes is reached for a change (as is a file opened with O_CREAT): the
// letter-case fallback then forgets what it listed of the folders concerned
// (core/files/folder_listings.h), here and nowhere else.
enum class ENameUse { kLook, kChange };
bool OpenParentFolder(const CGamePath& path, SParentFolder& parent, ENameUse use = ENameUse::kLook);
bool OpenParentFolder(std::string_view path, SParentFolder& parent, ENameUse use = ENameUse::kLook);

// What stands at a name; a link is told as a link, never followed.
enum class ENameKind {
    kNone,    // nothing by that name
    kFile,    // a regular file
    kFolder,  // a folder
    kLink,    // a link, or a link on the way to it below save/
    kSpecial, // a pipe, a device, a socket, or a name that cannot be looked at
};
ENameKind LookAtName(const CGamePath& path);
ENameKind LookAtName(std::string_view path);
