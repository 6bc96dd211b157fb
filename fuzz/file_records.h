// The one-record property of the targets that load levels from saved
// games: a file on the disk is one record in the renderer cache, whatever
// names the level's entities give it. Entities whose renderer names reach
// the same file (the same device and inode: one file under several
// spellings, or under several hard links) must hold the same renderer;
// otherwise every name would keep a copy of the file's renderer and walls.
//
// Only names that reach a regular file as spelled, through real folders,
// are compared: the game reads nothing through a link below save/ (such a
// name is its own, empty record), and finds other spellings by letter case.
#pragma once

class CProcess;

// Ends the run when two entities of the process hold two records of one file.
void CheckOneRendererPerFile(CProcess& process);
