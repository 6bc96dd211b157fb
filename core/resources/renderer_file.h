// The renderer file format as plain data, and its reader and writer. The format: whitespace-separated decimal
// numbers and double-quoted names, in the order texture sets, sound sets, primitive kind, frames, animations,
// box, walls.
//
// The file comes from outside: every count and every index is checked as it
// is read, and a file whose items run short, whose counts are negative or
// absurd, or whose frame, texture or animation indices point outside their
// arrays is broken and yields nothing. A file that simply ends before a step
// begins keeps that step and the later ones empty, as an old reader that
// stopped matching would.
#pragma once

#include "core/resources/renderer_data.h"

#include <cstdio>
#include <string>
#include <vector>

struct CRendererTextureEntry {
    std::string name;
    int width0 = 0, height0 = 0, width1 = 0, height1 = 0; // at quality 0 and 1
    int formatKind = 0;
    int loadWidth = 0, loadHeight = 0;
};

struct CRendererSoundEntry {
    std::string name;
    int flags = 0;
};

struct CRendererFile {
    int textureSetCount = 0, texturesPerSet = 0;
    std::vector<CRendererTextureEntry> textures; // set-major
    int soundSetCount = 0, soundsPerSet = 0;
    std::vector<CRendererSoundEntry> sounds; // set-major
    int primitiveKind = kPrimitiveTriangleList;
    int primitivesPerFrame = 0;
    std::vector<CRendererFrame> frames;
    std::vector<CRendererAnimation> animations;
    CRendererBox box;
    std::vector<CRendererWall> walls;
};

// Limits on what one renderer file may declare.
inline constexpr int kMaxRendererCount = 1 << 20;
inline constexpr int kMaxPrimitivesPerFrame = 1 << 20;

// The work a read took where a file's counts could make it grow faster than
// the file: the texture entries looked at for the sizes of the sprites
// (once each for an index of their names, then one a sprite).
struct CRendererReadWork {
    long long textureEntriesLookedAt = 0;
};

// Reads a whole renderer from the stream. False when the file is broken;
// `problem` then says what was wrong. In verbose mode the counts go to the
// session log as they are read. `work`, when given, counts the work.
bool ReadRendererFile(std::FILE* file, CRendererFile& out, std::string& problem,
                      CRendererReadWork* work = nullptr);

// Writes the renderer in the same format ("%d" integers, "%g" floats, one
// group per line); reading it back gives the same renderer.
void WriteRendererFile(std::FILE* file, const CRendererFile& renderer);
