# The slot check benchmark plays the sample game with the player's and
# the characters' services installed, as the program does.
target_link_libraries(${name} PRIVATE korva_world korva_player korva_characters)
