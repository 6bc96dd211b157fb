// Movies decoded by FFmpeg. Only the programs that play movies link this
// library (it brings FFmpeg's libraries and the many they load at start)
// and install it before the first movie opens.
#pragma once

namespace platform {

// Makes MovieDecoder::Open decode with FFmpeg.
void InstallFfmpegMovies();

} // namespace platform
