// The names under which the renderer, texture and sound caches keep what
// they read from files. Levels, saved games and renderers may name one file
// in many ways: letter case, "./", doubled slashes, backslashes, and other
// names of the same file on the disk (hard links, which a slot folder from
// anyone may hold, or the links data/ holds). Each file is kept once, under
// the first spelling of its path that asked for it, so that a table fills
// only with the files it really holds.
//
// A file is known by its device and inode, and only while it stays as it
// was when its record was keyed: a name whose file was replaced or changed
// since then is keyed as a name never seen (core/files/file_facts.h).
#pragma once

#include "core/files/file_facts.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

class CList;

class CResourceKeys {
public:
    explicit CResourceKeys(CList& table) : table_(table) {}
    CResourceKeys(const CResourceKeys&) = delete;
    CResourceKeys& operator=(const CResourceKeys&) = delete;

    // The key of `name` in the table: the name as tables keep it, made
    // clean (core/files/path_case.h); when the table holds that already it is
    // the key. Otherwise the key of the record the table holds for the same
    // file, when it holds one; otherwise the file's uniform spelling. A name
    // that names no file keeps its clean form.
    std::string Of(std::string_view name);

private:
    using FileId = std::pair<std::uint64_t, std::uint64_t>; // device, inode

    // The key the table holds for the file of that stamp, or an empty text.
    std::string FindHeld(const SFileStamp& stamp);
    // Forgets what the table no longer holds, once that is more than it holds.
    void Prune();

    CList& table_;
    // The stamp each key's file had when the key was given, and the key
    // last given to each file.
    std::unordered_map<std::string, SFileStamp> stamps_;
    std::map<FileId, std::string> keys_;
};
