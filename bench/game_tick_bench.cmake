# The game tick benchmark runs the whole program as the soak test does: the
# program's hooks and the soak test's pass without the shell's window loop.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/soak/headless_game.cpp)
target_link_libraries(${name} PRIVATE korva_program)
