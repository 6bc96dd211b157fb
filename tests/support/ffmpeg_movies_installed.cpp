// Linked into the test programs that play movies: FFmpeg's decoder is
// installed before the first test, as the program installs it at start.
#include "platform/ffmpeg/ffmpeg_movies.h"

namespace {

const bool g_moviesInstalled = (platform::InstallFfmpegMovies(), true);

} // namespace
