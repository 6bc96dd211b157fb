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
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "fuzz/sample_game.h"
#include "fuzz/work_folder.h"
#include "world/builtins/builtin_table.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kMostCalls = 32;
constexpr int kMostArguments = 8;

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

void SetArgument(CVariable& argument, CReader& in, const std::vector<std::string>& names) {
    switch (in.Byte() % 6) {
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
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("builtins", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    CSampleGame game;
    if (!game.Level())
        std::abort(); // the sample game must start
    const std::vector<std::string> names = GameNames(game);

    CReader reader(data, size);
    for (int call = 0; call < kMostCalls && !reader.Empty() && !game.Engine().IsQuitting(); ++call) {
        const std::string_view name = GetBuiltinName(reader.Byte() % GetBuiltinCount());
        const int count = reader.Byte() % (kMostArguments + 1);
        std::deque<CVariable> arguments(static_cast<std::size_t>(count));
        std::vector<CVariable*> pointers;
        for (CVariable& argument : arguments) {
            SetArgument(argument, reader, names);
            pointers.push_back(&argument);
        }
        CVariable result;
        CallBuiltinFunction(name, {count, pointers.data(), result});
        if (reader.Byte() % 4 == 0)
            game.Tick(1);
    }
    game.Tick(3);
    return 0;
}
