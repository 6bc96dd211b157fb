// CStatusOverlay: what the "overlay" process holds during play while no
// screen is open, recognised by its name "status". It shows, each only
// while it has something to say: the body-part health figure, the chakra
// energy table, the examine line of the world object under the cursor, the
// score line with its rolling counter, the journal notice spelling itself
// in, the quest countdown (which starts the quest's cutscene at zero) and
// one scripted screen message. Its counters live in globals, so a fresh one
// resumes where the last stood.
#pragma once

#include "core/entities/process.h"

#include <string>

class CTextProcess;

class CStatusOverlay : public CProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;

private:
    void UpdateReadOuts();
    void UpdateScore();
    void UpdateJournalNotice();
    void UpdateQuestTimer();
    void UpdateScriptedMessage();
    void DrawEnergy(CTextProcess& text, float alpha);
};

// Widens a number text to three characters with leading zeros ("7" reads
// "007"); longer texts stay as they are.
void PadNumberText(std::string& text);
