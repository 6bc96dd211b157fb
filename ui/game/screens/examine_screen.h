// CExamineScreen: the close look at an item or a character, the standing
// process "examine". It is driven by variables of the level ("game"): it
// shows while the level's examine names a portrait renderer and fades out
// when that is cleared. A name, paged description and statistics block are
// printed beside the portrait; next and previous buttons turn the pages.
// While it shows, the level's pauseplayer holds the player still. Its only
// own variable is index, the page shown.
#pragma once

#include "core/entities/process.h"

class CExamineScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;

private:
    void Show(CProcess& level);
    void LetGoOfPictures();
    void PrintTexts(CProcess& level);
    void UpdatePageButtons(CProcess& level);
    void MoveButtonsAndUpdate();
};
