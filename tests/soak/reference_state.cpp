#include "tests/soak/reference_state.h"

#include "core/resources/texture_cache.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/screens/loading_process.h"
#include "tests/soak/running_game.h"
#include "tests/support/process_memory.h"
#include "ui/game/hud/game_ui.h"
#include "world/game/game.h"
#include "world/level/level.h"

#include <filesystem>

namespace {

// How long the save and the load may take, and how long the loaded level
// runs before the measure: the loading picture of a level seen at an angle
// stays up for a while (its length in ticks depends on the machine), and
// the streaming thread loads the level's pictures after it. The measure
// waits until the level has run this long in sight and nothing waits to be
// streamed in or out, so that both measures see the level complete.
constexpr int kMostSaveTicks = 300;
// The player rests this long before the save, so that the slot holds him
// standing, not walking on (toward an exit) after each load.
constexpr int kRestBeforeSaveTicks = 300;
constexpr int kMostLoadTicks = 600;
constexpr int kSettleTicks = 300;
constexpr int kMostSettleTicks = 1800;

// A global of the harness: "saved" in the slot, "asked" while a load is
// asked for; the load brings back the slot's word.
constexpr const char* kMark = "soak_reference";

bool LevelRuns(CEngine& engine) { return dynamic_cast<CLevel*>(engine.FindProcess("game")) != nullptr; }

void Mark(const char* word) {
    if (g_game)
        g_game->GetVariable(kMark)->SetString(word);
}

bool Marked(const char* word) {
    return g_game && std::string(g_game->GetVariable(kMark)->GetString()) == word;
}

// Every picture the level wants is loaded, and none it dropped is still held.
bool StreamingQuiet() {
    return !g_textureCache || (g_textureCache->CountCached() == g_textureCache->CountRequested() &&
                               g_textureCache->CountUncached() == 0);
}

} // namespace

void CReferenceState::Reset() {
    phase_ = EPhase::Start;
    failed_ = false;
    ticks_ = 0;
}

bool CReferenceState::Step(CEngine& engine) {
    CGameUi* const ui = FindGameUi();
    ++ticks_;
    switch (phase_) {
    case EPhase::Start:
        if (!ui || !LevelRuns(engine)) {
            ticks_ = 0;
            return false;
        }
        if (!saved_ && ticks_ < kRestBeforeSaveTicks)
            return false;
        ticks_ = 0;
        if (saved_) {
            Mark("asked");
            ui->GetVariable("loadgame")->SetString(kSlot);
            phase_ = EPhase::Loading;
        } else {
            Mark("saved");
            level_ = CurrentLevel();
            ui->GetVariable("savegame")->SetString(kSlot);
            phase_ = EPhase::Saving;
        }
        return false;
    case EPhase::Saving:
        if (std::filesystem::exists(std::string("save/") + kSlot + "/globals.gs")) {
            saved_ = true;
            phase_ = EPhase::Start;
        } else if (ticks_ > kMostSaveTicks) {
            if (ui)
                ui->GetVariable("savegame")->Clear();
            failed_ = true;
            phase_ = EPhase::Start;
        }
        return false;
    case EPhase::Loading:
        if (ui && Marked("saved") && LevelRuns(engine)) {
            ticks_ = 0;
            inSight_ = 0;
            phase_ = EPhase::Settling;
        } else if (ticks_ > kMostLoadTicks) {
            failed_ = true;
            phase_ = EPhase::Start;
        }
        return false;
    case EPhase::Settling:
        // Left the slot's level (or died) before the measure: load again.
        if (!LevelRuns(engine) || CurrentLevel() != level_) {
            failed_ = true;
            phase_ = EPhase::Start;
            return false;
        }
        if (!IsLoadingPictureVisible())
            ++inSight_;
        if ((inSight_ < kSettleTicks || !StreamingQuiet()) && ticks_ < kMostSettleTicks)
            return false;
        measured_.resident = ResidentBytes();
        measured_.heap = HeapBytesInUse();
        measured_.trimmed = ResidentBytesAfterTrim();
        phase_ = EPhase::Done;
        return true;
    case EPhase::Done:
        return true;
    }
    return false;
}
