// Finding a data file whose name was written in another letter case (data
// made on systems that ignore case): each path component that does not
// exist as written is matched against the names in its folder
// (core/files/folder_listings.h). Below save/ no link is matched or followed.
//
// The same file may be named in many ways; UniformPath gives one of them,
// under which the resource caches keep what they read from it.
#pragma once

#include <string>
#include <string_view>

class CGamePath;

// The existing file or folder that the path names when letter case is
// ignored, or an empty text when there is none. The path is read as
// core/files/game_path.h reads it (one that begins with "./" is given
// back so).
std::string ResolvePathCase(std::string_view path);
// The same of a path read already; false when there is none.
bool ResolvePathCase(const CGamePath& path, CGamePath& found);

// The path as the game reads it (core/files/game_path.h): slashes for
// backslashes, without what names nothing of its own (doubled slashes, "."
// components, a closing slash). ".." stays.
std::string CleanPath(std::string_view path);

// One spelling for every way of naming an existing file: the clean path
// with each component in the letter case found on disk. A path that names
// nothing comes back clean.
std::string UniformPath(std::string_view path);
