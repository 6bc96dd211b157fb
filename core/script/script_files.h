// The code of script files, made once for each file and shared by all who
// name it: the characters of a level that run one script, and the death,
// trigger and object scripts run again and again. A file is known by what
// it is and its stamp (its device, inode, size and time of change: another
// name of the same file finds the same code, and a file replaced or changed
// is made again), as the resource caches know files.
//
// Making a script is work that scripts from levels and saved games ask for,
// and their code is memory: looking a file up and making it take steps
// (core/script/script_steps.h) from the run in progress and the tick's
// allowance, and all the code made from files together is bounded. Past
// the bound the code that no one holds any more is let go, the one used
// longest ago first; a file that still finds no room is not loaded, and
// the log says so once.
#pragma once

#include "core/script/script_code.h"

#include <cstddef>
#include <memory>
#include <string_view>

// The memory of the code made from script files, all together. A script
// file is read up to 64 kB, and its code takes some tens of bytes for
// each byte of the text; the shipped scripts take a few kilobytes in all.
inline constexpr std::size_t kMostScriptCodeBytes = std::size_t{48} << 20;

// The code of the script file at the path: null when the file cannot be
// loaded (logged: "Error Loading Script", or once that the memory of
// scripts is full); CScriptCode::Unmade() when the run in progress or the
// tick's allowance cannot hold the steps of looking it up and making it,
// so that it may be asked for again later.
std::shared_ptr<const CScriptCode> LoadScriptCode(std::string_view path);

// The memory the code made from script files holds now, and the files kept.
std::size_t GetScriptCodeBytes();
std::size_t GetScriptCodeFiles();
