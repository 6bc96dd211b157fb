/*
 * Finds the on-disk spelling of a path one component at a time, asking MatchInFolder for a name in
 * the folder when a component is missing as written, and giving an empty text when it finds none.
 * When the first named component is the save folder, links are no longer followed and any link
 * ends the search. CleanPath and UniformPath build on this.
 */
#include "core/path_case.h"

#include "core/files.h"
#include "core/folder_listings.h"
#include "core/letter_case.h"

#include <sys/stat.h>

namespace {

enum class EEntry { kMissing, kPresent, kLink };

// Below save/ a link is told apart; elsewhere it is followed.
EEntry Look(const std::string& path, bool sealed) {
    // lstat reports the link itself, so below save/ a link shows as kLink; stat follows it and
    // sees only its target.
    struct stat status {};
    if ((sealed ? ::lstat(path.c_str(), &status) : ::stat(path.c_str(), &status)) != 0)
        return EEntry::kMissing;
    return sealed && S_ISLNK(status.st_mode) ? EEntry::kLink : EEntry::kPresent;
}

bool IsSaveFolder(std::string_view name) { return EqualsIgnoringCase(name, "save"); }

// Calls visit(component) for each component between slashes, empty ones
// aside, while visit says to go on; false when it stopped.
template <class Visit> bool ForEachComponent(std::string_view path, Visit visit) {
    std::size_t start = 0;
    // The <= lets the part after the last slash be visited: "a/b" visits "a" then "b"; empty parts
    // from doubled or trailing slashes are skipped.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (!part.empty() && !visit(part))
            return false;
    }
    return true;
}

// A relative path whose first named component is the save folder.
bool StartsInSave(std::string_view path) {
    if (path.starts_with('/'))
        return false;
    bool inSave = false;
    ForEachComponent(path, [&](std::string_view part) {
        // Leading "." and ".." are passed over, so "./save/x" still counts; the first other
        // component decides and ends the walk.
        if (part == "." || part == "..")
            return true;
        inSave = IsSaveFolder(part);
        return false;
    });
    return inSave;
}

} // namespace

std::string ResolvePathCase(std::string_view path) {
    const std::string normal = NormalizePath(path);
    // Outside save/, a path that exists as written, links followed, returns at once with no folder
    // listing.
    if (!StartsInSave(normal) && Look(normal, false) == EEntry::kPresent)
        return normal;

    std::string resolved = normal.starts_with('/') ? "/" : "";
    // The first named component says whether the rest lies below save/.
    bool first = resolved.empty();
    bool sealed = false;
    const bool found = ForEachComponent(normal, [&](std::string_view part) {
        const std::string candidate = resolved + std::string(part);
        if (part == "." || part == "..") {
            resolved = candidate + "/";
            return true;
        }
        std::string name(part);
        switch (Look(candidate, sealed)) {
        case EEntry::kPresent:
            break;
        case EEntry::kLink:
            return false;
        case EEntry::kMissing:
            // The folder searched is the one resolved so far, "." for a relative path's first
            // component.
            name = MatchInFolder(resolved.empty() ? "." : resolved, part, sealed);
            if (name.empty())
                return false;
            break;
        }
        resolved += name + "/";
        // Only the first named component sets sealed, so every later Look uses lstat when that
        // component is the save folder.
        if (first)
            sealed = IsSaveFolder(name);
        first = false;
        return true;
    });
    if (!found)
        return {};
    if (resolved.size() > 1 && resolved.back() == '/')
        resolved.pop_back();
    return resolved;
}

std::string CleanPath(std::string_view path) {
    const std::string normal = NormalizePath(path);
    std::string clean = normal.starts_with('/') ? "/" : "";
    ForEachComponent(normal, [&](std::string_view part) {
        if (part != ".") {
            if (!clean.empty() && clean.back() != '/')
                clean += '/';
            clean += part;
        }
        return true;
    });
    // Only "." parts give "." rather than empty; "./a/./b" gives "a/b".
    return clean.empty() && !normal.empty() ? "." : clean;
}

std::string UniformPath(std::string_view path) {
    const std::string clean = CleanPath(path);
    std::string found = ResolvePathCase(clean);
    return found.empty() ? clean : found;
}
