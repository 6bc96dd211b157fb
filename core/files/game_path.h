// A path as the game names a file, read once. Every part of the file layer
// takes it: opening (core/files/files.h), the letter-case fallback
// (core/files/path_case.h), the containment checks
// (core/files/contained_paths.h) and the link-free walk below save/
// (core/files/link_free_open.h), so that all of them agree on where a path
// lies and what its components are.
//
// Reading a path: backslashes are slashes (data written on Windows), the
// path ends at a NUL byte (as the system sees it), and empty and "."
// components name nothing of their own. ".." is kept as written, for the
// system to follow, but decided on here: the area is the folder that the
// first component names, data/ or save/ in any letter case (a system that
// ignores case opens "SAVE/x" in save/), unless a ".." climbs back out of
// it; and a path that climbs within, into or out of save/ at any point
// (save/slot/../../x, data/../save/x) is refused: nothing is opened,
// made or removed by it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class EPathArea {
    kNone, // anywhere else: other names in the working folder, paths from the root or above it
    kData, // data/, the installation's: its links are followed
    kSave, // save/, where players bring folders from anyone: no link below it is followed
};

class CGamePath {
public:
    CGamePath() = default;
    explicit CGamePath(std::string_view path);

    EPathArea GetArea() const { return area_; }
    bool IsAbsolute() const { return absolute_; }
    // A ".." was written in the path.
    bool Climbs() const { return climbs_; }
    // The path climbs within, into or out of save/: it names nothing.
    bool IsRefused() const { return refused_; }
    // The path was empty: it names nothing either.
    bool IsEmpty() const { return empty_; }

    const std::vector<std::string>& GetParts() const { return parts_; }
    std::size_t GetPartCount() const { return parts_.size(); }
    const std::string& GetPart(std::size_t i) const { return parts_[i]; }
    // The first component as written: the area's folder when there is one.
    bool AreaFolderIs(std::string_view name) const { return !parts_.empty() && parts_.front() == name; }

    // The path written out: its components joined by slashes, from "/" when
    // absolute; "." for the working folder itself, "" for an empty path.
    std::string GetText() const;

    // The path of its first `count` components, read anew (for save/, the
    // folder itself at one component; the working folder at none).
    CGamePath GetPrefix(std::size_t count) const;
    // The same path with component `i` spelt `name` (one found in another
    // letter case); the area stays as read.
    CGamePath WithPart(std::size_t i, std::string name) const;

private:
    std::vector<std::string> parts_;
    EPathArea area_ = EPathArea::kNone;
    bool absolute_ = false;
    bool climbs_ = false;
    bool refused_ = false;
    bool empty_ = true;
};
