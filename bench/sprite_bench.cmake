# The sprite benchmark draws a plain OpenGL loop beside the engine's
# drawing, and reads the sample data from the source tree.
target_link_libraries(${name} PRIVATE OpenGL::GL SDL2::SDL2)
target_compile_definitions(${name} PRIVATE KORVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
