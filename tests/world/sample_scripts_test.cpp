// Every script and cutscene of the sample game runs without a script error,
// each in the level that names it: the scripts of triggers, objects,
// characters and world items, the cutscenes that they and the level start,
// every sequence script of those cutscenes, and the item scripts of the
// globals. And no shipped script or cutscene is left that nothing names.
#include "core/resources/renderer_data.h"
#include "core/script/script_file.h"
#include "tests/world/builtin_fixture.h"

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kScriptedLevels[] = {"village", "meadow", "hollow", "test"};

// What a variable of an entity or a level names, by its name: a script
// file under data/scripts/, script text, or a cutscene.
enum class Names { Nothing, ScriptFile, ScriptText, Cutscene };

Names WhatItNames(const std::string& key, const std::string& name) {
    static const std::regex file("([a-z]+_)?startscript[0-9]*");
    static const std::regex text("([a-z]+_)?miniscript[0-9]*");
    static const std::regex cutscene("([a-z]+_)?cutscene[0-9]*|skill_react_cutscene[0-9]*");
    // A world item's start script is its text, run when it is taken.
    if (name == "startscript" && key.starts_with("item"))
        return Names::ScriptText;
    if (std::regex_match(name, file))
        return Names::ScriptFile;
    if (std::regex_match(name, text))
        return Names::ScriptText;
    // remove_cutscene is a request flag, not a name.
    if (std::regex_match(name, cutscene) && name != "remove_cutscene")
        return Names::Cutscene;
    return Names::Nothing;
}

// The globals' item scripts: text run on the globals, or a script file.
Names WhatAGlobalNames(const std::string& name) {
    static const std::regex text("item_(acquire|food|wear|read|examine|combine_)?miniscript[0-9]*_.*|"
                                 "item_(acquire|food|wear)script_.*");
    static const std::regex file("item_(read|examine)script_.*|item_combine_script[0-9]+_.*");
    static const std::regex cutscene("item_(read|examine)cutscene_.*|item_combine_cutscene[0-9]+_.*");
    if (std::regex_match(name, text))
        return Names::ScriptText;
    if (std::regex_match(name, file))
        return Names::ScriptFile;
    if (std::regex_match(name, cutscene))
        return Names::Cutscene;
    return Names::Nothing;
}

// Cutscenes that script text starts: "startcutscene = 'name'" and the like.
std::vector<std::string> CutscenesStartedBy(const std::string& text) {
    static const std::regex assignment(R"(cutscene\s*=\s*'([A-Za-z0-9_]+)')");
    std::vector<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), assignment), end; it != end; ++it)
        names.push_back((*it)[1]);
    return names;
}

std::set<std::string> ShippedNames(const char* folder, const char* extension) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(SourcePath("data")) / folder))
        if (entry.path().extension() == extension)
            names.insert(entry.path().stem().string());
    return names;
}

class SampleScripts : public LevelTest {
protected:
    SampleScripts() {
        for (const char* level : kScriptedLevels) {
            const std::string file = std::string("data/levels/") + level + ".ls";
            if (!fs::exists(dir.Path() / file))
                fs::create_symlink(SourcePath(file), dir.Path() / file);
        }
    }

    CLevel* Enter(const std::string& level) {
        ReadShippedGlobals();
        SetGlobals({{"player_present", "1"},
                    {"player_ai_directory", "data/scripts/"},
                    {"player_cs_directory", "data/cutscenes/"},
                    {"player_directory", "data/characters/player/"},
                    {"camera_zoom", "400"},
                    {"time_hour", "12"},
                    {"time_tic", "1000"},
                    {"spawnx", "0"}});
        return EnterLevel("data/levels/" + level + ".ls");
    }

    // Runs script text on its owner; the text may start cutscenes.
    void RunText(CVariableTable& owner, const std::string& name, const std::string& text) {
        EXPECT_TRUE(owner.RunScriptText(name, text)) << name << ": " << text << "\n" << host->log;
        for (const std::string& cutscene : CutscenesStartedBy(text))
            cutscenes_.insert(cutscene);
    }

    void RunFile(CVariableTable& owner, const std::string& name) {
        const std::string path = "data/scripts/" + name + ".ai";
        std::string text;
        if (!LoadScriptFile(path, text)) {
            ADD_FAILURE() << path << " is named but not shipped";
            return;
        }
        scriptsRun.insert(name);
        RunText(owner, path, text);
    }

    void Run(CVariableTable& owner, Names names, const std::string& key, const std::string& value) {
        if (value.empty())
            return;
        SCOPED_TRACE(key);
        switch (names) {
        case Names::ScriptFile:
            RunFile(owner, value);
            break;
        case Names::ScriptText:
            RunText(owner, key, value);
            break;
        case Names::Cutscene:
            cutscenes_.insert(value);
            break;
        case Names::Nothing:
            break;
        }
    }

    // Every sequence script of a cutscene, run on a cutscene entity of the
    // level as the dialogue panel runs it.
    void RunCutscene(CLevel& level, const std::string& name) {
        const std::string path = "data/cutscenes/" + name + ".cs";
        if (!fs::exists(path)) {
            ADD_FAILURE() << path << " is named but not shipped";
            return;
        }
        cutscenesRun.insert(name);
        CEntity* const cutscene = AddEntity(level, "cutscene");
        cutscene->SetRenderer(path);
        ASSERT_NE(cutscene->GetRenderer(), nullptr) << path;
        const std::vector<CRendererAnimation>& sequences = cutscene->GetAnimationTable();
        for (std::size_t i = 0; i < sequences.size(); ++i) {
            if (!sequences[i].hasName)
                continue;
            cutscene->CreateScript(path, sequences[i].name);
            EXPECT_TRUE(cutscene->RunScript())
                << path << " sequence " << i << ": " << sequences[i].name << "\n"
                << host->log;
            for (const std::string& started : CutscenesStartedBy(sequences[i].name))
                cutscenes_.insert(started);
        }
        level.RemoveEntity("cutscene");
    }

    // The level's triggers, the scripts of its entities, the item scripts of
    // the globals, then every cutscene any of them starts.
    void RunEverythingNamedIn(const std::string& levelName) {
        SCOPED_TRACE(levelName);
        CLevel* const level = Enter(levelName);
        ASSERT_NE(level, nullptr);
        cutscenes_.clear();
        static const std::regex triggerType(R"((trigger_\d+_\d+_\d+_)type)");
        for (int i = 0; i < level->GetVariableCount(); ++i) {
            const std::string name = level->GetVariableName(i);
            std::smatch match;
            if (!std::regex_match(name, match, triggerType))
                continue;
            const std::string type = level->GetVariableAt(i)->GetString();
            const std::string description = Var(*level, (match[1].str() + "description").c_str());
            if (type == "startscript")
                Run(*level, Names::ScriptFile, name, description);
            else if (type == "miniscript")
                Run(*level, Names::ScriptText, name, description);
            else if (type == "cutscene")
                Run(*level, Names::Cutscene, name, description);
        }
        Run(*level, Names::ScriptFile, "startscript", Var(*level, "startscript"));
        // Scripts may add or remove entities: walk a copy of the keys.
        std::vector<std::string> keys;
        for (int i = 0; i < level->GetEntityCount(); ++i)
            keys.emplace_back(level->GetEntityKeyAt(i));
        for (const std::string& key : keys) {
            CEntity* const entity = level->FindEntity(key);
            if (!entity)
                continue;
            std::vector<std::pair<std::string, std::string>> variables;
            for (int i = 0; i < entity->GetVariableCount(); ++i)
                variables.emplace_back(entity->GetVariableName(i), entity->GetVariableAt(i)->GetString());
            for (const auto& [name, value] : variables)
                if (CEntity* const still = level->FindEntity(key))
                    Run(*still, WhatItNames(key, name), key + "." + name, value);
        }
        for (int i = 0; i < Globals().GetVariableCount(); ++i) {
            const std::string name = Globals().GetVariableName(i);
            Run(Globals(), WhatAGlobalNames(name), name, Globals().GetVariableAt(i)->GetString());
        }
        std::set<std::string> done;
        while (!cutscenes_.empty()) {
            const std::string name = *cutscenes_.begin();
            cutscenes_.erase(cutscenes_.begin());
            if (done.insert(name).second)
                RunCutscene(*level, name);
        }
    }

    std::set<std::string> scriptsRun;
    std::set<std::string> cutscenesRun;

private:
    CBuiltinScriptGame builtins_{Globals()};
    std::set<std::string> cutscenes_;
};

} // namespace

TEST_F(SampleScripts, EveryScriptAndCutsceneRunsWithoutAnErrorAndEachIsNamedByTheGame) {
    for (const char* level : kScriptedLevels)
        RunEverythingNamedIn(level);
    EXPECT_EQ(host->log.find("Execute Script Failure"), std::string::npos) << host->log;
    for (const std::string& name : ShippedNames("scripts", ".ai"))
        EXPECT_TRUE(scriptsRun.count(name))
            << "data/scripts/" << name << ".ai is named by no level or script";
    for (const std::string& name : ShippedNames("cutscenes", ".cs"))
        EXPECT_TRUE(cutscenesRun.count(name))
            << "data/cutscenes/" << name << ".cs is named by no level or script";
}
