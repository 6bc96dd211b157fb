// Names that data files and saved games bring (a renderer, a picture, a
// start script, a journal) are outside input: they may name files below
// the working directory only, and some only the game's own data.
#pragma once

#include <string_view>

// True for a relative path that begins with data/ (in any letter case, as
// the file layer finds "Data/...") or save/ (as the game writes it) and none
// of whose components is "..", so that it stays inside the game's two
// folders: only they are read. Paths are read as core/files/game_path.h
// reads them.
bool IsContainedDataPath(std::string_view path);

// True for a contained path below the game's data folder
// ("data/misc/journal.gs"): the game's own files, which triggers, scripts
// and the globals of a saved game may name. The folder's name is matched in
// any letter case, as the file layer finds "Data/..." for data made on
// systems that ignore case.
bool IsContainedDataFile(std::string_view path);

// True for a picture that the renderer file `renderer` may name: a data
// file, or, for a renderer below save/ (a saved game's preview, which shows
// the slot's own screenshot), a file in the renderer's own folder.
bool IsContainedPictureName(std::string_view picture, std::string_view renderer);
