# The level loads with the player's and the characters' services installed,
# as the program loads it.
target_link_libraries(${name} PRIVATE korva_world korva_characters)
