# FFmpeg, for the movie decoder alone (found with the platform's libraries).
target_link_libraries(korva_platform_movie PRIVATE PkgConfig::FFMPEG)
