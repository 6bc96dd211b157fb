// The disc folder (the CDPath setting): where every loader looks again for
// a file of the game's data that data/ does not hold, the path joined to
// it, before it asks for the disc (core/files/files.h, AskForMissingFile).
//
// It is for the game's own data on a disc, never for the players' folder:
// save/config.ini sets it, and the save folder, the settings with it, may
// come from anyone, so it may name a slot's own folder as easily as a
// drive. A disc folder in save/ is not looked in at all, neither as the
// game reads its path (core/files/game_path.h: save/ in any letter case,
// or a path that climbs into it) nor where the folder really lies on the
// disk (a path from the root, or through a link, to save/ or below it, of
// the folder or of the file).
// Only paths in data/ are looked for there: a saved game's files are on
// no disc.
#pragma once

#include <string>
#include <string_view>

// The file under the disc folder that the loaders take for `path`, with
// its letter case as found, or an empty text when there is none or they do
// not look there for it.
std::string PathOnDisc(std::string_view path);
