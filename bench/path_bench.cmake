# The path benchmark measures the game world's path grid.
target_link_libraries(${name} PRIVATE korva_world)
