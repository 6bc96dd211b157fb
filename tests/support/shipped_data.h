// The sample data as it lies in the repository, for the tests that check it
// is whole: its files (found regardless of letter case, as the game finds
// them), its variable blocks, and the program's own sources, which name
// what the game reads.
#pragma once

#include "core/files/files.h"
#include "core/variables/variable_table.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

inline std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Every file under data/, by its path from the repository root in lower case.
inline const std::set<std::string>& ShippedFiles() {
    static const std::set<std::string> files = [] {
        namespace fs = std::filesystem;
        std::set<std::string> found;
        const fs::path root = SourcePath("");
        for (const auto& entry : fs::recursive_directory_iterator(SourcePath("data")))
            if (entry.is_regular_file())
                found.insert(LowerCase(fs::relative(entry.path(), root).generic_string()));
        return found;
    }();
    return files;
}

inline bool IsShipped(const std::string& path) { return ShippedFiles().count(LowerCase(path)) > 0; }

inline std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(SourcePath(relative), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A shipped variable block (settings lines "Key = value" may stand before it).
inline std::unique_ptr<CVariableTable> ReadShippedBlock(const std::string& relative) {
    auto table = std::make_unique<CVariableTable>(8192);
    const UniqueFile file = OpenFile(SourcePath(relative), "r");
    EXPECT_TRUE(file) << relative;
    if (!file)
        return table;
    int c;
    while ((c = std::getc(file.get())) != EOF && c != '{') {
    }
    if (c == '{')
        std::ungetc(c, file.get());
    table->ReadVariableBlock(file.get());
    return table;
}

struct SSourceFile {
    std::string path; // from the repository root
    std::string text;
};

// The program's sources: every library's and the program's own.
inline const std::vector<SSourceFile>& ProgramSources() {
    static const std::vector<SSourceFile> sources = [] {
        namespace fs = std::filesystem;
        std::vector<SSourceFile> found;
        for (const char* folder : {"core", "runtime", "world", "player", "characters", "ui", "app"}) {
            for (const auto& entry : fs::recursive_directory_iterator(SourcePath(folder))) {
                const std::string extension = entry.path().extension().string();
                if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                    continue;
                const std::string relative = fs::relative(entry.path(), SourcePath("")).generic_string();
                found.push_back({relative, ReadSourceFile(relative)});
            }
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
        return found;
    }();
    return sources;
}

// ---- The shipped globals and levels ----

inline const char* const kSampleLevels[] = {"data/levels/village.ls", "data/levels/meadow.ls",
                                            "data/levels/hollow.ls"};

inline const CVariableTable& ShippedGlobals() {
    static const std::unique_ptr<CVariableTable> globals = ReadShippedBlock("data/globals.gs");
    return *globals;
}

inline bool GlobalIsSet(const std::string& name) {
    CVariable* const variable = const_cast<CVariableTable&>(ShippedGlobals()).FindVariable(name);
    return variable && !variable->IsEmpty();
}

// The names of the shipped globals that begin with a prefix, the prefix cut off.
inline std::vector<std::string> GlobalsAfter(const std::string& prefix) {
    std::vector<std::string> words;
    const CVariableTable& globals = ShippedGlobals();
    for (int i = 0; i < globals.GetVariableCount(); ++i) {
        const std::string name = globals.GetVariableName(i);
        if (name.starts_with(prefix))
            words.push_back(name.substr(prefix.size()));
    }
    return words;
}

inline std::string ShippedGlobal(const std::string& name) {
    CVariable* const variable = const_cast<CVariableTable&>(ShippedGlobals()).FindVariable(name);
    return variable ? variable->GetString() : std::string();
}

// The item keys of the sample: every item with a name.
inline std::vector<std::string> ItemKeys() { return GlobalsAfter("item_name_"); }

// The values that the sample levels give one variable, on the level or its
// entities, with the entity's key.
struct SLevelValue {
    std::string level;
    std::string key; // empty for the level itself
    std::string name;
    std::string value;
};

inline const std::vector<SLevelValue>& LevelValues() {
    static const std::vector<SLevelValue> values = [] {
        // A variable line inside a block: indented name, quoted value. Entity
        // records start with their key on a line of its own.
        static const std::regex variable(R"(^\s+([A-Za-z_][A-Za-z0-9_]*)\s+"([^"]*)\")");
        static const std::regex key(R"(^([A-Za-z_][A-Za-z0-9_]*)$)");
        std::vector<SLevelValue> found;
        for (const char* level : kSampleLevels) {
            std::istringstream lines(ReadSourceFile(level));
            std::string line, current;
            while (std::getline(lines, line)) {
                std::smatch match;
                if (std::regex_match(line, match, key))
                    current = match[1];
                else if (std::regex_search(line, match, variable))
                    found.push_back({level, current, match[1], match[2]});
            }
        }
        return found;
    }();
    return values;
}

inline std::vector<std::string> LevelValuesOf(const std::function<bool(const SLevelValue&)>& wanted) {
    std::vector<std::string> values;
    for (const SLevelValue& value : LevelValues())
        if (wanted(value) && !value.value.empty())
            values.push_back(value.value);
    return values;
}
