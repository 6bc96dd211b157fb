// The names in folders, as the letter-case fallback matches them. A folder
// is read once and its listing kept: a name in the wrong case in a save
// folder of 100,000 files would otherwise read the whole folder again.
//
// A kept listing serves while the folder is the same folder with the same
// time of change, and is forgotten when the game creates, renames or
// removes something there (ForgetFolderListings, called by the file layer
// and the save slots). A folder changed shortly before it was listed may
// change again within the same tick of its file system's clock, which its
// time would not show: such a listing serves only the lookup it was made for.
//
// Thread-safe: the main thread and the texture-streaming thread open files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// At most this many folders, and this many names in all, are kept listed;
// past that the listings are dropped and made again when needed.
constexpr int kKeptFolderListings = 256;
constexpr std::size_t kKeptListedNames = std::size_t{1} << 18;

// The name in the folder that equals `name` when letter case is ignored (the
// first in the folder's own order), or an empty text. In a `sealed` folder
// (below save/) a link is never a match: saved games are read from files of
// their own.
std::string MatchInFolder(const std::string& folder, std::string_view name, bool sealed);

// The path was created, written, renamed or removed by the game: the
// listings of the folders on the way to it, of the path and of everything
// below it are made again when next needed.
void ForgetFolderListings(std::string_view path);

// How many times a folder has been read to match a name (tests count them).
long long CountFolderListings();
