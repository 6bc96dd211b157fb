/*
 * Checks how CScriptScopes, installed as the script context, sends each name in a script to its
 * table: "this." to the owner, "globals." to the game, "engine." to the engine's variables, and
 * "engine.<process>.<entity>." down to an entity's variables. FakeGame and FakeEngine install
 * themselves when built and put back whatever was installed before when destroyed. The fixture
 * installs the scopes in SetUp, registers the fixture's process as "game" and adds an entity
 * "door", so every test starts with these names reachable. The tests cover names that reach no
 * table, locals emptied after each run, kept names that must look again after a table changes, and
 * running files, texts and attached scripts.
 */
#include "core/script/script.h"
#include "core/script/script_scopes.h"
#include "tests/core/entity_fixture.h"
#include "tests/support/temp_dir.h"

#include <map>

namespace {

// The game side of the scopes: a globals table and a few built-ins.
// Run(text) runs the text as a nested script on the caller's owner;
// Store(v, x) writes x into v; Twice(v) doubles v in place; Remove(key)
// deletes an entity of the caller's process; Forget(name) deletes a global.
class FakeGame : public CScriptGame {
public:
    // Keeps the game installed before this one and restores it on destruction, so a second
    // FakeGame made inside a test replaces this one's globals until it goes out of scope.
    FakeGame() : previous_(SetScriptGame(this)) {}
    ~FakeGame() override { SetScriptGame(previous_); }
    CVariableTable& GetGlobals() override { return globals; }
    // Returning false for an unknown name or a wrong argument count makes the run fail with
    // "invalid function or function parameters".
    bool CallBuiltin(CScript& script, std::string_view name, int count, CVariable* const* arguments,
                     CVariable& result) override {
        if (name == "Run" && count == 1) {
            const std::string text = arguments[0]->GetString();
            // Runs the text on the caller's owner and hands back its outcome, which a script can
            // then store as a value.
            result.SetBool(script.GetOwner()->RunScriptText("nested", text));
            return true;
        }
        if (name == "Store" && count == 2) {
            arguments[0]->SetString(arguments[1]->GetString());
            return true;
        }
        if (name == "Replace" && count == 1) { // gives the owning entity a new script
            // Only a script attached to an entity calls this, so its owner is that entity; the
            // entity gets the new script while the calling run is still going.
            static_cast<CEntity*>(script.GetOwner())->CreateScript("replaced", arguments[0]->GetString());
            return true;
        }
        if (name == "Remove" && count == 1) {
            // Called from scripts that run with the process as owner, to take away an entity whose
            // variables a script has already named.
            static_cast<CProcess*>(script.GetOwner())->RemoveEntity(arguments[0]->GetString());
            return true;
        }
        if (name == "Forget" && count == 1) {
            // Deleting the global lets a test check that a kept name finds the variable again
            // rather than using the deleted one.
            globals.RemoveVariable(arguments[0]->GetString());
            return true;
        }
        if (name == "Twice" && count == 1) {
            // Reads and writes the same argument, so a script's variable is changed in place: for
            // example 21 becomes 42.
            arguments[0]->SetInt(arguments[0]->GetInt() * 2);
            return true;
        }
        return false;
    }
    CVariableTable globals{8192};

private:
    CScriptGame* previous_;
};

class FakeEngine : public CScriptEngine {
public:
    FakeEngine() : previous_(SetScriptEngine(this)) {}
    ~FakeEngine() override { SetScriptEngine(previous_); }
    CVariableTable& GetEngineVariables() override { return variables; }
    // Only "game" is registered, by the fixture; any other name gives nullptr, which the run
    // reports as "invalid process".
    CProcess* FindProcess(std::string_view name) override {
        const auto found = processes.find(std::string(name));
        return found == processes.end() ? nullptr : found->second;
    }
    CVariableTable variables{256};
    std::map<std::string, CProcess*> processes;

private:
    CScriptEngine* previous_;
};

class ScriptScopeTest : public EntityTest {
protected:
    // The base SetUp has to come first because the process it provides is registered as "game";
    // TearDown puts the previous context back before the base tears down.
    void SetUp() override {
        EntityTest::SetUp();
        previous_ = SetScriptContext(&scopes);
        engine.processes["game"] = process.get();
        Add("door");
    }
    void TearDown() override {
        SetScriptContext(previous_);
        EntityTest::TearDown();
    }
    // Runs on the process as owner; true when no error stopped it.
    bool Run(std::string_view text, CVariableTable* owner = nullptr) {
        host.log.clear();
        CScript script("test", text, owner ? owner : process.get());
        return script.Execute();
    }
    const char* Global(const char* name) { return game.globals.GetVariable(name)->GetString(); }

    CScriptScopes scopes;
    FakeGame game;
    FakeEngine engine;

private:
    CScriptContext* previous_ = nullptr;
};

} // namespace

TEST_F(ScriptScopeTest, NamesReachTheirTables) {
    // "engine.game.door.a.b" takes the process and entity names first and keeps the rest, dots
    // included, as the variable name, so the door gets "a.b" = "4"; "engine.game.level" stops at
    // the process itself.
    EXPECT_TRUE(Run("this.x = 1; this.door.open = 'yes'; globals.a.b = 2; engine.volume = 3;"
                    "engine.game.door.a.b = 4; engine.game.level = 5; this.door.w = globals.a.b;"));
    EXPECT_STREQ(process->GetVariable("x")->GetString(), "1");
    CEntity* door = process->FindEntity("door");
    EXPECT_STREQ(door->GetVariable("open")->GetString(), "yes");
    EXPECT_STREQ(door->GetVariable("a.b")->GetString(), "4");
    EXPECT_STREQ(door->GetVariable("w")->GetString(), "2");
    EXPECT_STREQ(Global("a.b"), "2");
    EXPECT_STREQ(engine.variables.GetVariable("volume")->GetString(), "3");
    EXPECT_STREQ(process->GetVariable("level")->GetString(), "5");

    // Reading creates the variable, empty; names with dots elsewhere are locals.
    EXPECT_TRUE(Run("if (globals.seen) {} x.this.y = 1; a[1+1] = 'z'; globals.out = a2;"));
    EXPECT_NE(game.globals.FindVariable("seen"), nullptr);
    EXPECT_STREQ(Global("out"), "z");
    EXPECT_EQ(process->FindVariable("y"), nullptr);
}

TEST_F(ScriptScopeTest, NamesThatReachNoTableStopTheRun) {
    struct Case {
        const char* script;
        const char* line;
    };
    const Case cases[] = {
        {"x = this.nobody.open;", "test(1):  invalid entity variable \"this.nobody.open\"\n"},
        {"globals. = 1;", "test(1):  invalid globals variable \"globals.\"\n"},
        {"engine. = 1;", "test(1):  invalid engine variable \"engine.\"\n"},
        {"x = engine.nosuch.y;", "test(1):  invalid process \"engine.nosuch.y\"\n"},
        {"\nengine.game. = 1;", "test(2):  invalid process variable \"engine.game.\"\n"},
        {"engine.game.nobody.v = 1;", "test(1):  invalid entity \"engine.game.nobody.v\"\n"},
        {"engine.game.door. = 1;", "test(1):  invalid entity variable \"engine.game.door.\"\n"},
        {"Foo();", "test(1):  invalid function or function parameters \"Foo\"\n"},
    };
    for (const Case& c : cases) {
        // The appended statement shows the error stopped the run: "after" must never be written.
        EXPECT_FALSE(Run(std::string(c.script) + " globals.after = 1;")) << c.script;
        EXPECT_EQ(host.log, c.line);
        EXPECT_EQ(game.globals.FindVariable("after"), nullptr) << c.script;
    }
}

TEST_F(ScriptScopeTest, ThisNeedsAnOwnerAndEntityPathsNeedAProcess) {
    CScript orphan("test", "this.x = 1;", nullptr);
    host.log.clear();
    EXPECT_FALSE(orphan.Execute());
    EXPECT_EQ(host.log, "test(1):  invalid this variable \"this.x\"\n");

    // An entity or a plain table as owner has no entities of its own.
    CEntity* door = process->FindEntity("door");
    CVariableTable table(16);
    // Only a process has entities, so "this.door.open" fails on a door or on a plain table as
    // owner, while "this.open" writes the owner's own variable.
    for (CVariableTable* owner : {static_cast<CVariableTable*>(door), &table}) {
        EXPECT_FALSE(Run("this.door.open = 1;", owner));
        EXPECT_EQ(host.log, "test(1):  invalid entity variable \"this.door.open\"\n");
        EXPECT_TRUE(Run("this.open = 1;", owner));
    }
    EXPECT_STREQ(door->GetVariable("open")->GetString(), "1");
}

TEST_F(ScriptScopeTest, BuiltinsWriteTheCallersVariables) {
    // Worked: n = 21, Twice makes 42, copied to globals.n, and Twice again makes 84; 'x' + 1 gives
    // "x1".
    EXPECT_TRUE(Run("n = 21; Twice(n); globals.n = n; Twice(globals.n); Store(this.door.s, 'x' + 1);"));
    EXPECT_STREQ(Global("n"), "84");
    EXPECT_STREQ(process->FindEntity("door")->GetVariable("s")->GetString(), "x1");
}

TEST_F(ScriptScopeTest, LocalsReadEmptyAfterEveryRunAlsoNested) {
    EXPECT_TRUE(Run("x = 5;"));
    // x was set by the run before, which has ended, so it reads empty here.
    EXPECT_TRUE(Run("globals.y = x;"));
    EXPECT_STREQ(Global("y"), "");

    // The nested run empties the caller's locals, but the variable the
    // outer call still holds as its argument must stay alive.
    EXPECT_TRUE(
        Run("a = 'kept'; Store(a, Run('b = 1; globals.inner = b;')); globals.a = a; globals.c = a + b;"));
    EXPECT_STREQ(Global("inner"), "1");
    EXPECT_STREQ(Global("a"), "1");
    EXPECT_STREQ(Global("c"), "1");
    EXPECT_EQ(scopes.GetLocals().GetVariableCount(), 0);
}

// Scripts keep the variable a name found; a table that lets variables or
// entities go must make them look again, within a run and between runs.
TEST_F(ScriptScopeTest, KeptNamesFollowTablesThatChange) {
    // At i == 1 the door is removed after the write; at i == 2 the kept name must look again,
    // finds no door, and the run stops.
    EXPECT_FALSE(Run("i = 0; while (i < 3) { this.door.n = i; if (i == 1) Remove('door'); i++; }"));
    EXPECT_EQ(host.log, "test(1):  invalid entity variable \"this.door.n\"\n");

    // Each pass looks g up again after Forget deleted it, so it starts from empty; after the loop
    // g is forgotten and h reads "".
    EXPECT_TRUE(Run("i = 0; while (i < 3) { globals.g += 1; Forget('g'); i++; } globals.h = globals.g;"));
    EXPECT_STREQ(Global("h"), "");

    CEntity* door = Add("door");
    CScript script("test", "globals.g = globals.g + 1; this.door.x = globals.g; engine.game.door.y = 5;",
                   process.get());
    // The same script object runs again after g was removed and the door replaced, so its kept
    // names must find the new variable and the new entity.
    EXPECT_TRUE(script.Execute());
    EXPECT_STREQ(door->GetVariable("x")->GetString(), "1");
    game.globals.RemoveVariable("g");
    CEntity* newDoor = Add("door"); // replaces and deletes the old one
    EXPECT_TRUE(script.Execute());
    EXPECT_STREQ(newDoor->GetVariable("x")->GetString(), "1");
    EXPECT_STREQ(newDoor->GetVariable("y")->GetString(), "5");

    // Another game brings other globals behind the same names.
    FakeGame other;
    // With the other game installed the names reach its globals, so g starts over there at 1 while
    // the first game's g stays "1".
    EXPECT_TRUE(script.Execute());
    EXPECT_STREQ(other.globals.GetVariable("g")->GetString(), "1");
    EXPECT_STREQ(Global("g"), "1");
}

TEST_F(ScriptScopeTest, WithoutGameGlobalsUseASpareTable) {
    // Without a game, globals go to the scopes' own spare table; Store is a game built-in, so
    // calling it fails.
    SetScriptGame(nullptr);
    EXPECT_TRUE(Run("globals.early = 1; globals.copy = globals.early;"));
    EXPECT_STREQ(scopes.GetGlobals().GetVariable("copy")->GetString(), "1");
    EXPECT_FALSE(Run("Store(x, 1);"));
    SetScriptGame(&game);
    EXPECT_EQ(game.globals.FindVariable("early"), nullptr);

    SetScriptEngine(nullptr);
    // Without an engine, every "engine." name fails, even one that names a process.
    EXPECT_FALSE(Run("engine.game.x = 1;"));
    EXPECT_EQ(host.log, "test(1):  invalid engine variable \"engine.game.x\"\n");
    SetScriptEngine(&engine);
}

TEST_F(ScriptScopeTest, RunningFilesAndTexts) {
    CTempDir dir;
    dir.Write("ok.ai", "\"this.ran = 1;\"");
    dir.Write("broken.ai", "\"this.ran = ;\"");
    EXPECT_TRUE(process->RunScriptFile("ok.ai"));
    EXPECT_STREQ(process->GetVariable("ran")->GetString(), "1");
    host.log.clear();
    // A file that loads counts as run even when its script fails; only the failure line is logged.
    EXPECT_TRUE(process->RunScriptFile("broken.ai"));
    EXPECT_NE(host.log.find("Execute Script Failure:  broken.ai\n"), std::string::npos);
    host.log.clear();
    EXPECT_FALSE(process->RunScriptFile("missing.ai"));
    EXPECT_EQ(host.log, "Error Loading Script:  missing.ai\n");
    // A text run reports its own outcome, and an empty text succeeds.
    EXPECT_FALSE(process->RunScriptText("mini", "Nothing();"));
    EXPECT_TRUE(process->RunScriptText("mini", ""));
}

TEST_F(ScriptScopeTest, AttachedScriptRunsRepeatedlyOnItsEntity) {
    CEntity* door = process->FindEntity("door");
    EXPECT_TRUE(door->CreateScript("door", "this.count += 1; this.frame = this.count;"));
    EXPECT_FALSE(door->CreateScript("door", "this.count += 1;"));
    // Two runs of the attached script leave count at 2.
    door->RunScript();
    door->RunScript();
    EXPECT_STREQ(door->GetVariable("count")->GetString(), "2");
    door->CreateScript("door", "Unknown();");
    // The failure log names this animation as its segment, "Segment: 1".
    door->SetAnimation(1);
    host.log.clear();
    EXPECT_FALSE(door->RunScript());
    EXPECT_NE(host.log.find("Error executing Script. Segment: 1\n"), std::string::npos);

    // A script that replaces itself finishes its run on the old record.
    door->CreateScript("door", "Replace('this.next = 1;'); this.after = 1;");
    // The old script still finishes, setting "after", and only the next run uses the replacing
    // text.
    EXPECT_TRUE(door->RunScript());
    EXPECT_STREQ(door->GetVariable("after")->GetString(), "1");
    EXPECT_EQ(door->GetScript()->GetName(), "replaced");
    EXPECT_TRUE(door->RunScript());
    EXPECT_STREQ(door->GetVariable("next")->GetString(), "1");
    // A file that cannot be loaded leaves the attached script in place; only DeleteScript removes
    // it.
    EXPECT_FALSE(door->LoadScript("door", "no_such_script.ai"));
    EXPECT_NE(door->GetScript(), nullptr);
    door->DeleteScript();
    EXPECT_EQ(door->GetScript(), nullptr);
}
