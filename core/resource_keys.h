// The names under which the renderer, texture and sound caches keep what
// they read from files. Levels, saved games and renderers may name one file
// in many ways (letter case, "./", doubled slashes, backslashes); each file
// is kept once, under one spelling of its path, so that a table fills only
// with the files it really holds.
#pragma once

#include <string>
#include <string_view>

class CList;

// The key of `name` in a cache's table: the name as tables keep it, made
// clean (core/path_case.h); when the table holds that already it is the
// key, otherwise the file's uniform spelling is. A name that names no file
// keeps its clean form.
std::string ResourceKey(CList& table, std::string_view name);
