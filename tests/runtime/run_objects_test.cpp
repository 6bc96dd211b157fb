#include "core/entity_hooks.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/entity_services.h"
#include "runtime/script_scopes_run.h"
#include "runtime/shell/shell_seams.h"
#include "tests/runtime/engine_fixture.h"

#include <gtest/gtest.h>

TEST(RunObjects, ScriptScopesAndEntityHooksLastTheWholeRunAcrossEngines) {
    CSaveFolder dir;
    dir.LinkData();
    // An engine of an earlier test in this program made scopes for its run
    // and left them; this run starts without, as the program does.
    DestroyScriptScopes();
    CScriptContext& before = GetScriptContext();
    CreateRunObjects();
    ASSERT_NE(GetScriptScopes(), nullptr);
    EXPECT_EQ(&GetScriptContext(), GetScriptScopes());
    EXPECT_NE(dynamic_cast<CRuntimeEntityHooks*>(&GetEntityHooks()), nullptr);

    // Globals written without a game stay in the scopes' spare table from
    // one pass to the next; each pass's engine is reached while it exists.
    for (int pass = 1; pass <= 2; ++pass) {
        CEngine engine;
        engine.CreateProcesses();
        EXPECT_TRUE(engine.RunScriptText("pass", "globals.passes = globals.passes + 1; engine.ui.seen = 1;"));
        EXPECT_EQ(GetScriptScopes()->GetGlobals().GetVariable("passes")->GetInt(), pass);
        EXPECT_TRUE(engine.FindProcess("ui")->GetVariable("seen")->IsTrue());
    }
    EXPECT_EQ(GetScriptEngine(), nullptr);

    DestroyRunObjects();
    EXPECT_EQ(GetScriptScopes(), nullptr);
    EXPECT_EQ(&GetScriptContext(), &before);
    EXPECT_EQ(dynamic_cast<CRuntimeEntityHooks*>(&GetEntityHooks()), nullptr);
}
