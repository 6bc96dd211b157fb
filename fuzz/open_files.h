// The open-file property of the targets that read what players bring
// (levels, saved games, renderers and the pictures they name): every file
// the game opens is a regular file in data/ or save/ of the working folder,
// named by a relative path that does not climb out of it and reached by no
// link that leads elsewhere. Watches core's file opening while the object
// lives; a file that breaks the property ends the run.
//
//     const COpenFilesInGameFolders watch;
#pragma once

#include "core/files.h"

class COpenFilesInGameFolders {
public:
    COpenFilesInGameFolders();
    ~COpenFilesInGameFolders();
    COpenFilesInGameFolders(const COpenFilesInGameFolders&) = delete;
    COpenFilesInGameFolders& operator=(const COpenFilesInGameFolders&) = delete;

private:
    FileOpenWatch previous_;
};
