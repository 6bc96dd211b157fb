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

if(TARGET korva_platform)
  get_target_property(platform_type korva_platform TYPE)
  if(platform_type STREQUAL "INTERFACE_LIBRARY")
    set(platform_scope INTERFACE)
  else()
    set(platform_scope PUBLIC)
  endif()
  target_link_libraries(korva_platform ${platform_scope}
    Threads::Threads
    $<BUILD_INTERFACE:SDL2::SDL2>
    $<BUILD_INTERFACE:OpenGL::GL>
    $<BUILD_INTERFACE:OpenAL::OpenAL>
    $<BUILD_INTERFACE:JPEG::JPEG>
    $<BUILD_INTERFACE:PNG::PNG>
    $<BUILD_INTERFACE:ZLIB::ZLIB>
    $<BUILD_INTERFACE:PkgConfig::VORBISFILE>
    $<BUILD_INTERFACE:PkgConfig::FFMPEG>)
endif()
