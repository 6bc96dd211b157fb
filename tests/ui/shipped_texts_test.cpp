// Every text the program can show comes from its data: the engine's texts
// (menus, control names, the start-up boxes) from data/misc/config.ini, the
// game's (tooltips, notices, names shown in play) from data/globals.gs. This
// test reads the program's sources for the names of those texts and fails
// when the sample data lacks one, so that no box or label is ever empty.
#include "core/files/files.h"
#include "core/variables/variable_table.h"
#include "runtime/key_bindings.h"
#include "tests/support/temp_dir.h"
#include "ui/menus/movie_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Home { Engine, Globals, Either };

// Which shipped file a text belongs in, by its name; false for names that
// are not texts.
bool ClassifyText(const std::string& name, Home& home) {
    const auto startsWith = [&](const char* prefix) { return name.starts_with(prefix); };
    if (startsWith("menu_") || startsWith("controlname")) {
        home = Home::Engine;
        return true;
    }
    if (startsWith("msg_")) {
        home = Home::Either;
        return true;
    }
    // Voice arrays ("say_" + word + index) name recordings, not texts.
    if (startsWith("tooltip_") || startsWith("hint_entry") || startsWith("hint_text") ||
        name == "hint_name" || name.ends_with("msg") || name.ends_with("_name")) {
        home = Home::Globals;
        return true;
    }
    return false;
}

// Names the code reads that are not shipped texts: the running game's own
// values, and the notice line filled from a shipped text.
const std::set<std::string> kNotShipped = {
    "player_name",  // the character's name, copied from name_male or name_female
    "examine_name", // a level's variable, set by the level's data and scripts
    "journal_msg",  // the notice being shown, copied from journal_addmsg and the like
    "item_name",    // a world item's key, kept on its entity
    "real_name",    // the player entity's copy of player_name
    "msg_error",    // the HUD's short error line, set from the msg_error texts
    "msg_delay",    // the ticks that line stays
};

std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

std::unique_ptr<CVariableTable> ReadShippedBlock(const char* relative) {
    auto table = std::make_unique<CVariableTable>(4096);
    const UniqueFile file = OpenFile(SourcePath(relative), "r");
    EXPECT_TRUE(file) << relative;
    if (!file)
        return table;
    // Settings lines ("Key = value") may stand before the block.
    int c;
    while ((c = std::getc(file.get())) != EOF && c != '{') {
    }
    if (c == '{')
        std::ungetc(c, file.get());
    table->ReadVariableBlock(file.get());
    return table;
}

// The names written as whole string literals in the program's sources.
std::map<std::string, std::string> TextNamesInSources() {
    static const std::regex literal("\"([A-Za-z0-9_]+)\"");
    std::map<std::string, std::string> found; // name -> a file that reads it
    for (const char* folder : {"core", "runtime", "world", "player", "characters", "ui", "app"}) {
        const fs::path root = SourcePath(folder);
        if (!fs::exists(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
                Home home;
                const std::string name = (*it)[1];
                if (ClassifyText(name, home))
                    found.emplace(name, fs::relative(entry.path(), SourcePath("")).string());
            }
        }
    }
    return found;
}

} // namespace

TEST(ShippedTexts, EveryTextTheCodeReadsIsInTheSampleData) {
    const auto engine = ReadShippedBlock("data/misc/config.ini");
    const auto globals = ReadShippedBlock("data/globals.gs");

    const int hints = globals->GetVariable("num_hints")->GetInt();
    EXPECT_GT(hints, 0);
    // Names the code joins from a literal and a number or a word.
    std::vector<std::string> joinedNames;
    for (const char* stat : {"strength", "agility", "constitution", "wisdom"})
        joinedNames.push_back(std::string("stat_") + stat + "_name");
    for (const char* colour : {"brown", "red", "orange", "yellow", "green", "blue", "white"})
        joinedNames.push_back(std::string("chakra_") + colour + "_name");
    const std::map<std::string, std::vector<std::string>> families = {
        {"controlname", Numbered("controlname", kFirstBindableAction, kLastBindableAction)},
        {"menu_vid", Numbered("menu_vid", 0, kMovieCount - 1)},
        {"hint_entry", Numbered("hint_entry", 0, hints - 1)},
        {"hint_text", Numbered("hint_text", 0, hints - 1)},
        {"_name", joinedNames},
    };

    const auto shipped = [&](const std::string& name, Home home) {
        const CVariable* const inEngine = engine->FindVariable(name);
        const CVariable* const inGlobals = globals->FindVariable(name);
        const bool engineHas = inEngine && !inEngine->IsEmpty();
        const bool globalsHave = inGlobals && !inGlobals->IsEmpty();
        return home == Home::Engine    ? engineHas
               : home == Home::Globals ? globalsHave
                                       : engineHas || globalsHave;
    };

    const std::map<std::string, std::string> names = TextNamesInSources();
    ASSERT_GT(names.size(), 50u) << "the sources were not found";
    for (const auto& [name, file] : names) {
        if (kNotShipped.count(name))
            continue;
        Home home;
        ClassifyText(name, home);
        const auto family = families.find(name);
        if (family == families.end()) {
            EXPECT_TRUE(shipped(name, home)) << name << " (read in " << file << ") is not in the sample data";
            continue;
        }
        for (const std::string& member : family->second) {
            Home memberHome;
            ClassifyText(member, memberHome);
            EXPECT_TRUE(shipped(member, memberHome))
                << member << " (joined in " << file << ") is not in the sample data";
        }
    }
}

// Two blocks that both set one name leave only the later value in play: the
// earlier one is dead text that a reader takes for the real value.
TEST(ShippedTexts, NoNameIsSetTwiceInTheSampleData) {
    // A variable's line: indented name, then its quoted value (the lines of a
    // value that runs over several lines start unindented).
    static const std::regex assignment(R"(^\s+([A-Za-z_][A-Za-z0-9_]*)\s+")");
    for (const char* relative : {"data/misc/config.ini", "data/globals.gs"}) {
        std::ifstream in(SourcePath(relative));
        ASSERT_TRUE(in) << relative;
        std::map<std::string, int> lineOf;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, assignment))
                continue;
            const auto [it, added] = lineOf.emplace(match[1], number);
            EXPECT_TRUE(added) << relative << ": " << match[1] << " is set on line " << it->second
                               << " and again on line " << number;
        }
        EXPECT_GT(lineOf.size(), 50u) << relative;
    }
}
