// Putting a finished save in place of a slot so that a crash at any moment
// leaves the slot's name holding one whole save, the old one or the new one.
// A save is built in "save/<slot>.new/"; the swap exchanges it with the slot
// in one rename (or, where the file system cannot, renames the slot to
// "save/<slot>.old/" and the build to the slot), then deletes what was
// replaced. The next start finishes or rolls back a swap that a crash cut
// short. Slot names never hold a dot, so these folders are never slots.
#pragma once

#include <string>
#include <string_view>

std::string SlotBuildDirectory(std::string_view slot);
std::string SlotRetiredDirectory(std::string_view slot);

// Removes a folder with everything in it; links are removed, not followed.
void RemoveDirectoryTree(const std::string& path);

// The running game's folder save/current is the game's own: anything else
// standing at its name (a link to a folder elsewhere, a file) is renamed
// aside, never entered, so that the game makes a folder of its own there.
void SetAsideForeignCurrentFolder();

// The running game's folder, which a check refused, renamed aside to the
// first free name of "save/current.refused", "save/current.refused2" and
// on to "save/current.refused100", and when all those are taken to a name
// of random letters ("save/current.refused-k2x9..."), so that the game can
// start afresh without deleting it. The new name, or an empty text when it
// could not be renamed at all (it then stays in place).
std::string SetAsideRefusedCurrentGame();

// Swaps the finished build folder in as the slot. False when the slot still
// holds its old save (the build is then gone too).
bool SwapInSlot(std::string_view slot);

// At the start of a pass: for every slot whose swap a crash interrupted,
// keeps the whole save under the slot's name and removes the rest (only
// folders: a link by such a name stays); sets aside a running game's folder
// that is not the game's own; removes the temporary files that a crash left
// in the running game's folder.
void RecoverSaveSlots();
