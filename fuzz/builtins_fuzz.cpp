// The script built-ins take whatever arguments a script hands them: texts
// where numbers belong, names of things that are not there, numbers far
// out of range, paths out of the game's folders. Any call of any built-in
// with any arguments must run or fail without faults in a real game, and
// the game must tick on afterwards.
//
// The input is a list of calls on a new game on the sample data, each
// made of bytes: the built-in (by its place in the table), the argument
// count, then each argument as a kind and its value (a number, a text of
// the input, a name from the running game or a word below), and whether
// the game ticks after the call.
//
// Then five characters of the level play the same calls, with the same
// arguments, in an endless loop of a script, for some ticks (a text of the
// input may be given anew on each turn of the loop, so that the files it
// names miss the caches: see ETurn): whatever a
// built-in does, the tick's script allowance must hold its work to the
// quarter of a second a tick may take (fuzz/input_budgets.h), so a built-in
// charged too little for its work shows as a tick too slow.
//
// The calls stand for a script that a saved game brings (the loop's script
// lies below save/): the files they name are outside input. A movie they
// ask for is started as the frame's end starts it, after each call and
// tick, with the sample's movie decoder: one that cannot start must end
// as if it had played, never end the game with a box or a prompt.
#include "core/entities/entity.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/resources/resource_keys.h"
#include "core/variables/variable.h"
#include "fuzz/sample_game.h"
#include "fuzz/work_folder.h"
#include "platform/ffmpeg/ffmpeg_movies.h"
#include "runtime/media/movie_player.h"
#include "tests/support/loading_picture.h"
#include "world/builtins/builtin_table.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kMostCalls = 32;
constexpr int kMostArguments = 8;
// The loop plays the first calls of the input, by five characters, for
// some ticks.
constexpr int kMostLoopedCalls = 16;
constexpr int kLoopers = 5;
constexpr int kLoopTicks = 3;
constexpr const char* kLoopScript = "save/fuzz_loop.ai";

// Texts that mean something to some built-in, or that a careless one
// would mishandle.
constexpr const char* kWords[] = {"",
                                  "player",
                                  "game",
                                  "0",
                                  "-1",
                                  "2147483647",
                                  "-2147483648",
                                  "1e30",
                                  "nan",
                                  "inf",
                                  "0.5",
                                  "gold",
                                  "melee",
                                  "ranged",
                                  "shield",
                                  "data/music/theme.ogg",
                                  "data/soundfx/coins1.wav",
                                  "data/models/test_crate.rs",
                                  "../../etc/passwd",
                                  "/etc/passwd",
                                  "data/../../x",
                                  "%s%s%s%n",
                                  "village",
                                  "meadow",
                                  "hollow",
                                  "nowhere/at/all"};

class CReader {
public:
    CReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t Word() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t{Byte()} << (8 * i);
        return value;
    }
    std::string Text() {
        const std::size_t length = std::min<std::size_t>(Byte(), size_ - std::min(at_, size_));
        std::string text(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Names the running game knows: its entities' keys and its item names.
std::vector<std::string> GameNames(CSampleGame& game) {
    std::vector<std::string> names;
    if (CLevel* const level = game.Level())
        for (int i = 0; i < level->GetEntityCount(); ++i)
            if (CEntity* const entity = level->GetEntityAt(i))
                names.push_back(level->FindEntityKey(*entity));
    CVariableTable& globals = game.Game();
    for (int i = 0; i < globals.GetVariableCount(); ++i) {
        const std::string_view name = globals.GetVariableName(i);
        if (name.starts_with("item_name_"))
            names.emplace_back(name.substr(10));
    }
    return names;
}

// How a text of the input is given in the loop: as it is, or anew on each
// turn of it, so that the files it names miss the caches: in a letter case
// of its own (more spellings than the caches remember), or numbered (the
// turn's number before its last dot, names never met before). A text's
// kind byte of kTurningKinds or more turns it, by its sixth.
enum class ETurn { kNone, kLetterCase, kNumbered };
constexpr std::uint8_t kTurningKinds = 0xC0;
constexpr int kLetterCaseSpellings = static_cast<int>(CResourceKeys::kRememberedSpellings) + 76;

ETurn TurnOf(std::uint8_t kind) {
    if (kind % 6 != 5 || kind < kTurningKinds)
        return ETurn::kNone;
    return (kind / 6) % 2 == 0 ? ETurn::kLetterCase : ETurn::kNumbered;
}

// An argument as the input made it: its text, and how the loop gives it.
struct SArgument {
    std::string text;
    ETurn turn = ETurn::kNone;
};

ETurn SetArgument(CVariable& argument, CReader& in, const std::vector<std::string>& names) {
    const std::uint8_t kind = in.Byte();
    switch (kind % 6) {
    case 0:
        argument.SetInt(static_cast<std::int8_t>(in.Byte()));
        break;
    case 1:
        argument.SetInt(static_cast<std::int32_t>(in.Word()));
        break;
    case 2: {
        const std::uint32_t bits = in.Word();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        argument.SetFloat(value);
        break;
    }
    case 3:
        argument.SetString(kWords[in.Byte() % std::size(kWords)]);
        break;
    case 4:
        argument.SetString(names.empty() ? std::string() : names[in.Byte() % names.size()]);
        break;
    default:
        argument.SetString(in.Text());
        return TurnOf(kind);
    }
    return ETurn::kNone;
}

// A call as the input made it: the built-in and its arguments.
struct SCall {
    std::string_view name;
    std::vector<SArgument> arguments;
};

// The spellings of a text, each in a letter case of its own, as many as
// its letters allow up to `most`; the first is the text itself.
std::vector<std::string> LetterCases(const std::string& text, int most) {
    std::vector<std::string> spellings;
    const auto letters = std::count_if(
        text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    const int count = letters >= 30 ? most : static_cast<int>(std::min<long>(most, 1L << letters));
    for (int i = 0; i < count; ++i) {
        std::string spelling = text;
        int bits = i;
        for (char& c : spelling)
            if (std::isalpha(static_cast<unsigned char>(c))) {
                const auto letter = static_cast<unsigned char>(c);
                c = static_cast<char>((bits & 1) ? std::toupper(letter) : std::tolower(letter));
                bits >>= 1;
            }
        spellings.push_back(spelling);
    }
    return spellings;
}

// The argument as the loop gives it: a global of its own (the texts stay
// as they were, whatever characters they hold), or for a turning one the
// expression that gives it anew from the loop's turn.
std::string LoopArgument(CVariableTable& globals, const std::string& name, const SArgument& argument) {
    globals.GetVariable(name)->SetString(argument.text);
    switch (argument.turn) {
    case ETurn::kNone:
        break;
    case ETurn::kLetterCase: {
        const std::vector<std::string> spellings = LetterCases(argument.text, kLetterCaseSpellings);
        for (std::size_t k = 0; k < spellings.size(); ++k)
            globals.GetVariable(name + "_" + std::to_string(k))->SetString(spellings[k]);
        return "globals." + name + "_[globals.fuzz_turn % " + std::to_string(spellings.size()) + "]";
    }
    case ETurn::kNumbered: {
        const std::size_t dot = argument.text.rfind('.');
        const std::size_t cut = dot == std::string::npos ? argument.text.size() : dot;
        globals.GetVariable(name + "_stem")->SetString(argument.text.substr(0, cut));
        globals.GetVariable(name + "_end")->SetString(argument.text.substr(cut));
        return "(globals." + name + "_stem & globals.fuzz_turn) & globals." + name + "_end";
    }
    }
    return "globals." + name;
}

// The calls in an endless loop of a script, each turn of it counted when
// an argument turns with it.
std::string LoopScript(CVariableTable& globals, const std::vector<SCall>& calls) {
    std::string body;
    bool turning = false;
    for (std::size_t i = 0; i < calls.size() && i < kMostLoopedCalls; ++i) {
        body += std::string(calls[i].name) + "(";
        for (std::size_t j = 0; j < calls[i].arguments.size(); ++j) {
            const std::string name = "fuzz_" + std::to_string(i) + "_" + std::to_string(j);
            body += (j > 0 ? ", " : "") + LoopArgument(globals, name, calls[i].arguments[j]);
            turning = turning || calls[i].arguments[j].turn != ETurn::kNone;
        }
        body += "); ";
    }
    if (turning)
        body = "globals.fuzz_turn = globals.fuzz_turn + 1; " + body;
    return "\"while (1) { " + body + "}\"";
}

// The frame's end starts the movie the calls asked for; it is stopped at
// once (the target plays no frames). The game must go on.
void StartAskedMovie(CSampleGame& game) {
    CEngine& engine = game.Engine();
    if (engine.GetPendingMovie().empty() || engine.IsQuitting())
        return;
    const std::string name = engine.GetPendingMovie();
    StartRequestedMovie(engine);
    StopMediaLocked();
    if (engine.IsQuitting()) {
        std::fprintf(stderr, "a movie a script asked for ends the game: %s\n", name.c_str());
        std::abort();
    }
}

// Ticks, each with the frame's end after it.
void TickAndStartMovies(CSampleGame& game, int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        game.Tick(1);
        StartAskedMovie(game);
    }
}

// Five characters beside the player run the script on every tick.
void PlayInLoops(CSampleGame& game, const std::vector<SCall>& calls) {
    CLevel* const level = game.Level();
    if (!level || calls.empty())
        return;
    std::error_code made;
    std::filesystem::create_directories("save", made);
    std::ofstream(kLoopScript) << LoopScript(game.Game(), calls);
    const CEntity* const player = level->FindPlayer();
    const float x = player ? player->GetPositionX() : 0.0f;
    const float y = player ? player->GetPositionY() : 0.0f;
    for (int i = 0; i < kLoopers; ++i) {
        auto* const npc = new CEntity(level);
        npc->SetPosition(x + 40.0f * static_cast<float>(i + 1), y, 0.0f);
        npc->GetVariable("behavior")->SetString("scripted");
        npc->GetVariable("running_script")->SetString(kLoopScript);
        level->AddEntity("npc_fuzzloop" + std::to_string(i), npc);
    }
    TickAndStartMovies(game, kLoopTicks);
    std::error_code error;
    std::filesystem::remove(kLoopScript, error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("builtins", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    static const bool decoder = (platform::InstallFfmpegMovies(), true);
    (void)decoder;
    CSampleGame game;
    if (!game.Level())
        std::abort(); // the sample game must start
    // The loading screen would hold the level's ticks: the game plays at once.
    game.Engine().EndLoadingScreen();
    TakeDownLoadingPicture(game.Engine());
    const std::vector<std::string> names = GameNames(game);

    CReader reader(data, size);
    std::vector<SCall> calls;
    for (int call = 0; call < kMostCalls && !reader.Empty() && !game.Engine().IsQuitting(); ++call) {
        const std::string_view name = GetBuiltinName(reader.Byte() % GetBuiltinCount());
        const int count = reader.Byte() % (kMostArguments + 1);
        std::deque<CVariable> arguments(static_cast<std::size_t>(count));
        std::vector<CVariable*> pointers;
        SCall& made = calls.emplace_back(SCall{name, {}});
        for (CVariable& argument : arguments) {
            const ETurn turn = SetArgument(argument, reader, names);
            pointers.push_back(&argument);
            made.arguments.push_back({argument.GetString(), turn});
        }
        CVariable result;
        {
            const CNamedBy script("script", "save/fuzz_calls.ai");
            const COriginScope outside(EOrigin::kOutside);
            CallBuiltinFunction(name, {count, pointers.data(), result});
        }
        StartAskedMovie(game);
        if (reader.Byte() % 4 == 0)
            TickAndStartMovies(game, 1);
    }
    TickAndStartMovies(game, 3);
    PlayInLoops(game, calls);
    return 0;
}
