// The open-file property of the targets that read what players bring
// (levels, saved games, renderers and the pictures they name): every file
// the game opens is a regular file in data/ or save/ of the working folder,
// named by a relative path that begins there, and lying there in truth: the
// opened descriptor's own path (links followed to where they lead) is
// checked, not the name. Watches core's file opening while the object
// lives; a file that breaks the property ends the run.
//
//     const COpenFilesInGameFolders watch;
#pragma once

#include "core/files/files.h"

class COpenFilesInGameFolders {
public:
    COpenFilesInGameFolders();
    ~COpenFilesInGameFolders();
    COpenFilesInGameFolders(const COpenFilesInGameFolders&) = delete;
    COpenFilesInGameFolders& operator=(const COpenFilesInGameFolders&) = delete;

private:
    FileOpenWatch previous_;
};
