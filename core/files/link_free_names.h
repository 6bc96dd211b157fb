// Making, listing, renaming and removing names without following links:
// each works on the folder that holds the name, reached as
// core/files/link_free_open.h reaches it (no link below save/), and on the
// name itself, so that a link is renamed or removed as a link and a folder
// behind one is never entered.
#pragma once

#include "core/files/link_free_open.h"

#include <string>
#include <string_view>
#include <vector>

// Makes the folder and the folders above it that are missing. False when
// one cannot be made, or a link stands in the way below save/.
bool MakeFolders(std::string_view path);

// Removes a file, a link or a special file by its name. True when it was
// removed.
bool RemoveName(std::string_view path);

// Removes a folder when it is empty. True when it was removed.
bool RemoveEmptyFolder(std::string_view path);

// Removes a folder with everything in it, or whatever else stands at the
// name; links are removed, never followed. Nothing deeper than kMostDepth
// folders below it is reached (those folders then stay).
constexpr int kMostDepth = 128;
void RemoveTree(std::string_view path);

// renameat2(2) of two names (flags such as RENAME_EXCHANGE and
// RENAME_NOREPLACE). errno tells why it failed.
bool RenameName(std::string_view from, std::string_view to, unsigned flags = 0);

struct SFolderEntry {
    std::string name;
    ENameKind kind;
};
// The names in a folder (without "." and ".."), each with what it is; at
// most `most` of them. False when the folder does not open.
bool ListFolder(std::string_view path, std::vector<SFolderEntry>& entries, std::size_t most);
