// The script scopes of the program run: the script locals table (1024
// variables) and the spare globals, made once at start-up and installed as
// the script context until the end of the run. The engine of each pass
// joins them as their engine while it exists.
#pragma once

class CScriptScopes;

// Makes and installs the scopes (once; a second call keeps the first).
void CreateScriptScopes();
// Uninstalls and deletes them, restoring the context that was there before.
void DestroyScriptScopes();
// Null outside a run.
CScriptScopes* GetScriptScopes();
