# The built-in work benchmark runs a level with the player's and the
# characters' services installed, as the program does.
target_link_libraries(${name} PRIVATE korva_world korva_characters)
