// The sample data is whole for what the data itself names: every file that
// the levels, scripts, cutscenes, renderers and globals name is shipped,
// and every item they hand out, hold or ask for has its name, kind and
// pictures.
#include "tests/support/shipped_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The shipped text files that can name other files.
std::vector<std::string> DataTextFiles() {
    // Extensions are matched after LowerCase, so the set holds only lower-case forms. A file with
    // any other extension is never scanned.
    static const std::set<std::string> kinds = {".ls", ".ai", ".cs", ".gs", ".rs", ".ini"};
    std::vector<std::string> files;
    // Paths are made relative to SourcePath("") in generic form, such as "data/levels/village.ls".
    // That is the same form the data uses to name files, and the form ReadSourceFile is given
    // below.
    for (const auto& entry : fs::recursive_directory_iterator(SourcePath("data")))
        if (entry.is_regular_file() && kinds.count(LowerCase(entry.path().extension().string())))
            files.push_back(fs::relative(entry.path(), SourcePath("")).generic_string());
    return files;
}

// Item keys named in script text: GiveItem('bell', 1) and the like.
std::set<std::string> ItemsNamedInScripts(const std::string& text) {
    // A match needs one of the five verbs, then "Item(", then a single-quoted key of letters,
    // digits and underscores. For GiveItem('bell', 1), group 1 is "bell". Keys in double quotes or
    // built from variables are not found.
    static const std::regex call(R"((?:Give|Take|Check|Drop|Add)Item\(\s*'([A-Za-z0-9_]+)')");
    std::set<std::string> items;
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
        items.insert((*it)[1]);
    return items;
}

bool NamesAnItem(const std::string& name) {
    // regex_match must cover the whole name. So "item_name" and "container_item3" count, but
    // "item_name2" does not.
    static const std::regex itemVariable("item_name|container_item[0-9]+|action_item|item_return[0-9]+");
    return std::regex_match(name, itemVariable);
}

} // namespace

TEST(SampleFiles, EveryFileTheDataNamesIsShipped) {
    // A match must be a double-quoted path that starts with "data/" and ends in a dot and an
    // extension. Group 1 drops the quotes, so "data/items/icon/rope.rs" yields
    // data/items/icon/rope.rs.
    static const std::regex quoted(R"re("(data/[^"]+\.[A-Za-z0-9]+)")re");
    int named = 0;
    for (const std::string& file : DataTextFiles()) {
        const std::string text = ReadSourceFile(file);
        for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
            ++named;
            EXPECT_TRUE(IsShipped((*it)[1])) << (*it)[1] << " (named in " << file << ") is not shipped";
        }
    }
    // If the data were missing, the loop would find nothing and fail nothing. Requiring more than
    // 100 names keeps the test from passing on an empty tree.
    EXPECT_GT(named, 100) << "the data was not found";
}

TEST(SampleFiles, EveryVoiceLineJournalAndFolderTheGlobalsNameIsShipped) {
    // Every voice line is looked for under the male directory plus "voices/", whatever the say_
    // word is.
    const std::string voices = ShippedGlobal("directory_male") + "voices/";
    // GlobalsAfter yields only the suffixes, so "say_" is put back in front to read each file
    // name.
    for (const std::string& word : GlobalsAfter("say_"))
        EXPECT_TRUE(IsShipped(voices + ShippedGlobal("say_" + word))) << "say_" << word;
    for (const char* gender : {"male", "female"}) {
        EXPECT_TRUE(IsShipped(ShippedGlobal(std::string("journal_") + gender))) << gender;
        for (const char* folder : {"directory_", "directory_cs_", "directory_ai_"}) {
            const std::string path = ShippedGlobal(folder + std::string(gender));
            // Each of the three folders must exist as a directory under the source tree, for both
            // genders.
            EXPECT_TRUE(fs::is_directory(SourcePath(path))) << folder << gender << ": " << path;
        }
    }
}

TEST(SampleFiles, EveryItemTheDataNamesHasItsNameKindAndPictures) {
    std::set<std::string> items;
    // A level value is taken only if its name is an item variable and its key is non-empty.
    for (const std::string& value :
         LevelValuesOf([](const SLevelValue& v) { return NamesAnItem(v.name) && !v.key.empty(); }))
        items.insert(value);
    for (const std::string& file : DataTextFiles())
        if (file.ends_with(".ai") || file.ends_with(".cs") || file.ends_with(".ls"))
            for (const std::string& item : ItemsNamedInScripts(ReadSourceFile(file)))
                items.insert(item);
    // The start of a game, and what recipes turn items into.
    for (const char* slot : {"equip_primary", "equip_secondary", "equip_armor"})
        items.insert(ShippedGlobal(slot));
    for (const std::string& name : GlobalsAfter("inventory_item"))
        items.insert(ShippedGlobal("inventory_item" + name));
    for (const std::string& name : GlobalsAfter("item_combine_return"))
        items.insert(ShippedGlobal("item_combine_return" + name));
    // Erasing "" drops any empty value, such as an equip slot holding nothing. Without this, a
    // nameless item would be checked.
    items.erase("");
    // More than five items must be found, so that searches which find nothing cannot pass.
    EXPECT_GT(items.size(), 5u);
    for (const std::string& item : items) {
        // Each failure is tagged with the item's key.
        SCOPED_TRACE(item);
        EXPECT_TRUE(GlobalIsSet("item_name_" + item));
        EXPECT_TRUE(GlobalIsSet("item_type_" + item));
        // Each item needs a world, examine and icon picture. For example, rope needs
        // data/items/icon/rope.rs.
        for (const char* folder : {"world", "examine", "icon"})
            EXPECT_TRUE(IsShipped("data/items/" + std::string(folder) + "/" + item + ".rs")) << folder;
    }
}
