# System libraries behind the platform layer. Only platform/ includes their
# headers; everything above reaches them through platform/'s own interfaces.
set(OpenGL_GL_PREFERENCE GLVND)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)
find_package(OpenAL REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)

# The system libraries are the platform's own: libraries above it link
# them (a static library needs its dependencies at the final link) but see
# none of their include paths. The platform's own tests ask for
# korva_platform_system by name.
add_library(korva_platform_system INTERFACE)
target_link_libraries(korva_platform_system INTERFACE
  SDL2::SDL2
  OpenGL::GL
  OpenAL::OpenAL
  JPEG::JPEG
  PNG::PNG
  ZLIB::ZLIB
  PkgConfig::VORBISFILE)
target_link_libraries(korva_platform PUBLIC Threads::Threads PRIVATE korva_platform_system)
