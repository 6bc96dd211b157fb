/*
 * Resolves letter case one component at a time. A prefix that exists is kept, and a missing
 * component is replaced by the name MatchInFolder finds in the folder above it. Below save/, a
 * link met ends the search. The string forms parse the path once and give back its text.
 */
#include "core/files/path_case.h"

#include "core/files/files.h"
#include "core/files/folder_listings.h"
#include "core/files/game_path.h"

#include <sys/stat.h>
#include <utility>

namespace {

enum class EEntry { kMissing, kPresent, kLink };

// Below save/ a link is told apart; elsewhere it is followed.
EEntry Look(const std::string& path, bool sealed) {
    struct stat status {};
    if ((sealed ? ::lstat(path.c_str(), &status) : ::stat(path.c_str(), &status)) != 0)
        return EEntry::kMissing;
    return sealed && S_ISLNK(status.st_mode) ? EEntry::kLink : EEntry::kPresent;
}

} // namespace

bool ResolvePathCase(const CGamePath& path, CGamePath& found) {
    if (path.IsRefused() || path.IsEmpty())
        return false;
    const bool save = path.GetArea() == EPathArea::kSave;
    found = path;
    // Outside save/, a path that exists as written, links followed, is returned at once without
    // listing any folder.
    if (!save && Look(path.GetText(), false) == EEntry::kPresent)
        return true;
    for (std::size_t i = 0; i < found.GetPartCount(); ++i) {
        // ".." is kept unmatched; the next prefix's look follows it as the system does.
        if (found.GetPart(i) == "..")
            continue; // above the working folder, as written
        // The save folder itself is followed; below it no link is.
        const bool sealed = save && i > 0;
        switch (Look(found.GetPrefix(i + 1).GetText(), sealed)) {
        case EEntry::kPresent:
            break;
        case EEntry::kLink:
            return false;
        case EEntry::kMissing: {
            std::string name = MatchInFolder(found.GetPrefix(i).GetText(), found.GetPart(i), sealed);
            // An empty name from MatchInFolder means no entry matches in any letter case.
            if (name.empty())
                return false;
            found = found.WithPart(i, std::move(name));
            break;
        }
        }
    }
    return true;
}

std::string ResolvePathCase(std::string_view path) {
    const CGamePath parsed(path);
    CGamePath found;
    if (!ResolvePathCase(parsed, found))
        return {};
    std::string text = found.GetText();
    // "./Data/X" resolves to "data/x", and "./" is put back in front, giving "./data/x".
    if (!parsed.IsAbsolute() && text != "." && NormalizePath(path).starts_with("./"))
        text.insert(0, "./");
    return text;
}

std::string CleanPath(std::string_view path) { return CGamePath(path).GetText(); }

std::string UniformPath(std::string_view path) {
    const CGamePath parsed(path);
    CGamePath found;
    // When no file matches, the path comes back clean but with its letter case as written.
    return (ResolvePathCase(parsed, found) ? found : parsed).GetText();
}
