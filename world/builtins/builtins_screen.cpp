// Built-ins for the screen, sound, movies, hints and the quest countdown.
#include "core/entities/entity.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/services.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/engine.h"
#include "runtime/media/movie_player.h"
#include "runtime/media/sound_system.h"
#include "runtime/screens/fader_process.h"
#include "world/builtins/builtin_support.h"
#include "world/builtins/builtins.h"
#include "world/level/level.h"
#include "world/sound/charged_sound.h"

#include <cstdint>
#include <string>

namespace {

constexpr long long kTicksPerSecond = 30;

CLevel* Level() { return g_engine ? dynamic_cast<CLevel*>(g_engine->FindProcess("game")) : nullptr; }

CEntity* LevelEntity(const char* name) {
    CProcess* const level = g_engine ? g_engine->FindProcess("game") : nullptr;
    return level ? level->FindEntity(name) : nullptr;
}

bool Fade(float visibility, float step) {
    if (auto* const fader = g_engine ? g_engine->GetAllFader() : nullptr)
        fader->StartFade(visibility, step);
    return true;
}

const char* Text(const SBuiltinCall& call, int index) { return call.arguments[index]->GetString(); }

} // namespace

bool BuiltinFadeOut(const SBuiltinCall&) { return Fade(0.0f, 0.0125f); }
bool BuiltinBlackOut(const SBuiltinCall&) { return Fade(0.0f, 1.0f); }
bool BuiltinFadeIn(const SBuiltinCall&) { return Fade(1.0f, 0.0125f); }

// One line of the log however the text is written: a line end (or another
// control character) in it is written as a blank. Two lines in turn would
// never be the same line twice, which the log writes once with a count.
bool BuiltinMessage(const SBuiltinCall& call) {
    std::string line = Text(call, 0);
    for (char& c : line)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7f')
            c = ' ';
    LogPrintf("Script message: %s\n", line.c_str());
    return true;
}

// Fails without a running cutscene, whose music it names.
bool BuiltinStartMusic(const SBuiltinCall& call) {
    CEntity* const cutscene = LevelEntity("cutscene");
    if (!cutscene)
        return false;
    cutscene->GetVariable("music")->SetString(Text(call, 0));
    return true;
}

bool BuiltinActivateHint(const SBuiltinCall& call) {
    CVariableTable& globals = LevelGlobals();
    globals.GetVariable("hint_index")->SetInt(call.arguments[0]->GetInt());
    globals.GetVariable("hint_counter")->SetInt(1500);
    return true;
}

// Without sound nothing can play: the name is not even looked up. A name
// the cache does not know is looked for on the disk, which is charged
// before it is looked up, and a sound not yet loaded is read from its file
// first (world/sound/charged_sound.h).
bool BuiltinPlaySoundFx(const SBuiltinCall& call) {
    if (!IsAudioPresent())
        return true;
    if (CEntity* const entity = LevelEntity(Text(call, 0)))
        PlayChargedSound(*entity, Text(call, 1), false,
                         [&call](std::int64_t steps) { return ChargeBuiltinWork(call, steps); });
    return true;
}

bool BuiltinSetTimer(const SBuiltinCall& call) {
    CVariableTable& globals = LevelGlobals();
    // Seconds of a script may be any number: the ticks are worked out wide
    // and kept within what a variable holds.
    const int ticks = ClampToInt(static_cast<long long>(call.arguments[0]->GetInt()) * kTicksPerSecond);
    globals.GetVariable("quest_time")->SetInt(ticks);
    globals.GetVariable("quest_timer")->SetInt(ticks);
    globals.GetVariable("quest_cutscene")->SetString(Text(call, 1));
    return true;
}

// One to four arguments: text, colour, y, x; five or more show nothing.
bool BuiltinScreenMessage(const SBuiltinCall& call) {
    if (call.count >= 5)
        return true;
    const int colour = call.count > 1 ? call.arguments[1]->GetInt() : 3;
    const float y = call.count > 2 ? call.arguments[2]->GetFloat() : -550.0f;
    const float x = call.count > 3 ? call.arguments[3]->GetFloat() : 512.0f;
    if (CLevel* const level = Level())
        level->SetSimpleMessage(Text(call, 0), colour, y, x);
    return true;
}

bool BuiltinScreenMessageUp(const SBuiltinCall& call) {
    CLevel* const level = Level();
    if (const CEntity* const entity = LevelEntity(Text(call, 0)); level && entity)
        level->AddFloatingMessage(entity, Text(call, 1), call.arguments[2]->GetInt());
    return true;
}

// A name of no kind that outside input gives is refused when the script
// asks, with a line naming the script: the movie is as if it had played,
// and the game goes on (a movie that then cannot start ends so too). The
// game's own data's is a designer's mistake: its start ends the game with
// the invalid-format box.
bool BuiltinPlayMovie(const SBuiltinCall& call) {
    const std::string_view name = Text(call, 0);
    if (!IsMovieName(name) && IsOutsideInput(CurrentOrigin())) {
        LogPrintf("Error playing video %.*s: Invalid Format, named by %s: left out\n",
                  static_cast<int>(name.size()), name.data(), CFileNamer::DescribeAll().c_str());
        return true;
    }
    if (g_engine)
        g_engine->PlayMovie(Text(call, 0));
    return true;
}
