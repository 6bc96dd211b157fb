/*
 * Decides whether a path named by data stays within the game's own folders. IsContainedDataPath
 * normalises the path, turns away absolute, colon, NUL and ".." paths, and asks for at least one
 * name below "data" (any letter case) or the save folder. IsContainedDataFile narrows that to
 * "data" alone. IsContainedPictureName also lets a picture through when it lies in the same folder
 * as its renderer, below "save/".
 */
#include "core/contained_paths.h"

#include "core/files.h"
#include "core/letter_case.h"
#include "core/link_free_open.h"

#include <string>

namespace {

// The folder part of a normalised path ("" for a bare name).
std::string_view FolderOf(std::string_view path) {
    // The last slash splits off the name, so "a/b/c.png" gives "a/b".
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

} // namespace

bool IsContainedDataPath(std::string_view path) {
    const std::string normal = NormalizePath(path);
    // A leading slash is an absolute path, and a colon or NUL byte ends the path early or names
    // something other than a plain relative path.
    if (normal.empty() || normal.starts_with('/') || normal.find(':') != std::string::npos ||
        normal.find('\0') != std::string::npos)
        return false;
    const std::vector<std::string> parts = SplitPath(normal);
    for (const std::string& part : parts)
        if (part == "..")
            return false;
    // More than one part is needed, so "data" alone fails while "data/x.png" passes.
    return parts.size() > 1 && (EqualsIgnoringCase(parts.front(), "data") || parts.front() == kSaveFolder);
}

bool IsContainedDataFile(std::string_view path) {
    if (!IsContainedDataPath(path))
        return false;
    // The path is normalised again because IsContainedDataPath keeps its result to itself.
    const std::string normal = NormalizePath(path);
    const std::size_t slash = normal.find('/');
    return slash != std::string::npos &&
           EqualsIgnoringCase(std::string_view(normal).substr(0, slash), "data");
}

bool IsContainedPictureName(std::string_view picture, std::string_view renderer) {
    if (IsContainedDataFile(picture))
        return true;
    if (!IsContainedDataPath(picture) || !IsContainedDataPath(renderer))
        return false;
    const std::string normalPicture = NormalizePath(picture);
    const std::string normalRenderer = NormalizePath(renderer);
    const std::string_view folder = FolderOf(normalRenderer);
    // For renderer "save/a/r.txt" and picture "save/a/p.png", both folders are "save/a", so the
    // picture is let through. A renderer at "save/r.txt" has the folder "save", which does not
    // start with "save/", so it fails. The folders are compared with their letter case.
    return folder.starts_with("save/") && FolderOf(normalPicture) == folder;
}
