{
// Starting globals of a new game.
 player_ai_directory "data/scripts/"
}
