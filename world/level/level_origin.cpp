// Where the level came from: the game's own level file, or a state that the
// running game's folder keeps (which a saved game brought, or which the game
// wrote as the level was left). A game that came from a saved game (loaded,
// or resumed at the start) is outside input through and through: its
// globals, its states and its scripts are anyone's.
#include "world/game/game.h"
#include "world/level/level.h"

void CLevel::SetOrigin(std::string_view name, bool savedState) {
    originName_ = name;
    fromSavedState_ = savedState;
}

bool CLevel::IsOutsideInput() const { return fromSavedState_ || (g_game && g_game->IsFromSavedGame()); }

std::string CLevelFilesNamer::DescribeNamer() const {
    const std::string& name = level_.GetOriginName();
    if (name.empty())
        return {};
    return "level " + name + (level_.IsOutsideInput() ? " of a saved game" : "");
}
