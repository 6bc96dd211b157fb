// Where the running game and the save slots lie under save/, and the checks
// that keep names out of other folders. Slot names come from the screens,
// level names from level files, scripts and saved globals, and the player's
// name from the keyboard: none of them may lead a path out of save/ (or out
// of data/levels/ when a level is read).
#pragma once

#include <array>
#include <string>
#include <string_view>

// Names and paths built from them stay within this many characters.
constexpr std::size_t kMaxSaveNameLength = 127;

constexpr const char* kCurrentSlot = "current";
constexpr const char* kQuickSaveSlot = "quicksave";
constexpr const char* kCharactersDirectory = "save/characters";

// The files of a slot beside its level states; copied and deleted in this
// order.
constexpr std::array<const char*, 4> kSlotFiles = {"screenshot.rs", "screenshot.tga", "description.txt",
                                                   "globals.gs"};

// A slot is one folder right under save/: letters, digits, '_' and '-'
// only ("current", "quicksave", "save12").
bool IsValidSlotName(std::string_view slot);

// A level name is a relative path of plain parts joined by "/" ("forest",
// "town/inn"): no empty, "." or ".." part, no backslash, no NUL byte.
bool IsValidLevelName(std::string_view level);

// The player's name as it may stand in a file name: '/', '\\', ':', control
// characters and a leading '.' made '_', everything else kept; at most 64
// bytes (a letter of several bytes is not cut); "player" when nothing is left.
std::string CharacterFileStem(std::string_view playerName);

// "save/" and the slot.
std::string SlotDirectory(std::string_view slot);
// "save/<slot>/<file>".
std::string SlotFilePath(std::string_view slot, std::string_view file);
// The state file of a level in a folder: "<base>/<level>.ls".
std::string LevelStatePath(std::string_view base, std::string_view level);
// The level file as shipped: "data/levels/<level>.ls".
std::string LevelFilePath(std::string_view level);
