// Finding a data file whose name was written in another letter case (data
// made on systems that ignore case): each path component that does not
// exist as written is matched against the names in its folder.
#pragma once

#include <string>
#include <string_view>

// The existing file or folder that the path names when letter case is
// ignored, or an empty text when there is none.
std::string ResolvePathCase(std::string_view path);
