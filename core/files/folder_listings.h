// The names in folders, as the letter-case fallback matches them. A folder
// is read once and its listing kept: a name in the wrong case in a save
// folder of thousands of files would otherwise read the whole folder again.
//
// A kept listing serves while the folder is the same folder with the same
// time of change, and is forgotten when the game creates, renames or
// removes something there (the link-free walk forgets it when it reaches a
// name for a change, core/files/link_free_open.h). A folder changed shortly
// before it was listed may change again within the same tick of its file
// system's clock, which its time would not show: such a listing serves
// only the lookup it was made for.
//
// What a folder may cost is bounded whatever it holds: a folder of more
// than kMostMatchedNames names is not searched (only names as written are
// found there), and is remembered as such while it stays the same, so that
// it is read once, not once per lookup. Listings are kept up to a number of
// folders and of names in all; past that the listings used longest ago make
// room, one at a time. The folders below save/ come from anyone and are
// kept apart from the installation's: a save folder whose listing made
// room is not read again while it stays the same (its names are found only
// as written), so that no number of folders can make lookups read them
// over and over; the installation's are read again when needed.
//
// Thread-safe: the main thread and the texture-streaming thread open files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CGamePath;

// At most this many folders, and this many names in all, are kept listed,
// for save/ and for the rest each.
constexpr int kKeptFolderListings = 256;
constexpr std::size_t kKeptListedNames = std::size_t{1} << 18;
// A folder of more names than this is not searched for other letter cases.
// The sample data's largest folder holds fewer than a hundred, a saved game
// at most a few thousand (a state file per level visited); two folders of
// this many fit in the kept names.
constexpr std::size_t kMostMatchedNames = std::size_t{1} << 17;
// Folders remembered without a listing (too large, or below save/ and made
// room for), each of save/ and the rest; past that the oldest are forgotten.
constexpr std::size_t kRememberedUnlistedFolders = 4096;

// The name in the folder that equals `name` when letter case is ignored (the
// first in the folder's own order), or an empty text. In a `sealed` folder
// (below save/) a link is never a match: saved games are read from files of
// their own.
std::string MatchInFolder(const std::string& folder, std::string_view name, bool sealed);

// The path was created, written, renamed or removed by the game: the
// listings of the folders on the way to it, of the path and of everything
// below it are made again when next needed.
void ForgetFolderListings(const CGamePath& path);

// How many times a folder has been read to match a name, and how many
// times a name has been looked for among a folder's names, read or kept
// (tests count them).
long long CountFolderListings();
long long CountFolderMatches();
// How many times the game has created, renamed or removed something
// (ForgetFolderListings): what was learnt of folders before may no longer
// hold, even where a folder's time cannot tell.
std::uint64_t CountFolderChanges();

// The folders this thread has read to match a name, and the names it
// found there, since it started: a listing kept serves without a read,
// but a folder changed a moment ago is read again for every lookup, and a
// read costs by the folder's size. Built-ins are charged what their calls
// read (world/builtins/builtin_table.cpp).
struct SFolderReading {
    long long folders = 0;
    long long names = 0;
};
SFolderReading CountFolderReadingOnThisThread();

// Sets how many names a folder may hold and still be searched (at most
// kMostMatchedNames), and returns the number before: tests lower it to show
// what happens past it without folders of a hundred thousand files.
std::size_t SetMostMatchedNames(std::size_t most);
