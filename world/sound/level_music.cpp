// The music of the moment, chosen each tick: the running cutscene's track,
// else the level's combat track while the player fights or aims, else the
// level's own track, else silence. A change fades the playing track out
// over 20 ticks and starts the new one at full volume; a track that
// stopped by itself is started again the same way.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "world/level/level_globals.h"

#include <string>

namespace {

// Music paths are held in 128 bytes; a longer one is never cut to the name
// of some other file.
constexpr std::size_t kMaxMusicPath = 127;
constexpr int kFadeOutTicks = 20;

enum class EMusicKind { None, Cutscene, Combat, Level };

// Ticks the track plays before it starts again (as the music streams count
// them), when the level gives no loop time of its own.
int RepeatTicks(EMusicKind kind) {
    switch (kind) {
    case EMusicKind::Level:
        return 900;
    case EMusicKind::Cutscene:
        return 100;
    case EMusicKind::Combat:
        return 10;
    case EMusicKind::None:
        break;
    }
    return 100;
}

} // namespace

void CLevel::UpdateMusic() {
    if (!g_engine)
        return;
    CVariableTable& globals = LevelGlobals();
    std::string name;
    EMusicKind kind = EMusicKind::None;
    CEntity* const cutscene = FindEntity("cutscene");
    if (cutscene && !VariableText(*cutscene, "music").empty()) {
        name = VariableText(*cutscene, "music");
        kind = EMusicKind::Cutscene;
    } else if (IsFightingOrAiming(VariableText(globals, "state")) &&
               !VariableText(*this, "music_combat").empty()) {
        name = VariableText(*this, "music_combat");
        kind = EMusicKind::Combat;
    } else if (!VariableText(*this, "music").empty()) {
        name = VariableText(*this, "music");
        kind = EMusicKind::Level;
    }
    std::string wanted = name.empty() ? std::string() : "data/music/" + name + ".ogg";
    if (wanted.size() > kMaxMusicPath) {
        static std::string refused;
        if (refused != wanted)
            LogPrintf("Music path too long, not played: %s\n", wanted.c_str());
        refused = wanted;
        wanted.clear();
        kind = EMusicKind::None;
    }

    CVariable* const current = globals.GetVariable("music");
    const bool same = wanted == current->GetString();
    if (same && g_musicChangeTicks <= 0) {
        const bool stopped = g_engine->GetMusicName().empty() && !current->IsEmpty();
        if (!stopped)
            return;
    }
    if (same) {
        // Back to full volume; the next tick starts the track anew.
        g_engine->SetMusicFade(1.0f, 0.1f);
        g_musicChangeTicks = 0;
        current->Clear();
    } else if (g_musicChangeTicks <= 0) {
        g_engine->SetMusicFade(0.0f, 0.05f);
        g_musicChangeTicks = 1;
    } else if (g_musicChangeTicks < kFadeOutTicks) {
        ++g_musicChangeTicks;
    } else {
        g_musicChangeTicks = 0;
        current->SetString(wanted);
        const std::string loopTime(VariableText(*this, "musiclooptime"));
        globals.GetVariable("musiclooptime")->SetString(loopTime);
        const int count = VariableInt(*this, "musiclooptime") != 0 ? 0 : RepeatTicks(kind);
        g_engine->SetMusicFade(1.0f, 1.0f);
        g_engine->PlayMusic(wanted.empty() ? nullptr : wanted.c_str(), count);
    }
}
