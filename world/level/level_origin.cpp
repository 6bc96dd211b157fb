// Where the level came from: the game's own level file, or a state that the
// running game's folder keeps (which this run wrote as the level was left,
// or which a saved game brought). A game that came from a saved game
// (loaded, or found at the program's start) is outside input through and
// through: its globals, its states and its scripts are anyone's.
#include "world/game/game.h"
#include "world/game/save_paths.h"
#include "world/level/level.h"

void CLevel::SetOrigin(std::string_view name, EOrigin fileOrigin) {
    originName_ = name;
    fileOrigin_ = fileOrigin;
}

EOrigin CLevel::GetOrigin() const {
    return Outermost(fileOrigin_, g_game ? g_game->GetOrigin() : EOrigin::kGameData);
}

std::string CLevelFilesNamer::DescribeNamer() const {
    const std::string& name = level_.GetOriginName();
    if (name.empty())
        return {};
    return "level " + name + (IsOutsideInput(level_.GetOrigin()) ? " of a saved game" : "");
}

std::string CLevel::DescribeFile() const {
    if (originName_.empty())
        return {};
    return fileOrigin_ == EOrigin::kGameData ? LevelFilePath(originName_)
                                             : LevelStatePath(CGame::kCurrentDirectory, originName_);
}
