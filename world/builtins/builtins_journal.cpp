// Built-ins for the journal and the map markers. A change of either is
// announced by the status overlay: journal_updateflag, journal_updatestart
// (the clock's tick) and journal_msg (the text of a message global).
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "world/builtins/builtin_support.h"
#include "world/work/work_prices.h"
#include "world/builtins/builtins.h"
#include "world/level/level.h"

#include <cstdio>

namespace {

CVariable& Global(const std::string& name) { return *LevelGlobals().GetVariable(name); }

void RecordChange(const char* message) {
    Global("journal_updateflag").SetBool(true);
    Global("journal_updatestart").SetInt(Global("time_tic").GetInt());
    Global("journal_msg").SetString(Global(message).GetString());
}

// Saved globals may claim any count: no more entries than the globals hold.
int ActiveCount() { return VariableCount(LevelGlobals(), "journal_numactiveentries"); }

CVariable& Active(int index) { return Global("journal_active" + FormatInt(index)); }
CVariable& New(int index) { return Global("journal_new" + FormatInt(index)); }

// The index of an entry among the active ones, or -1. Entry numbers are
// compared as integers; a missing one reads as 0 and is not made.
int FindEntry(int entry) {
    const int count = ActiveCount();
    for (int i = 0; i < count; ++i)
        if (VariableInt(LevelGlobals(), "journal_active" + FormatInt(i)) == entry)
            return i;
    return -1;
}

// The search walks the active entries; a removal may move each of them.
bool ChargeSearch(const SBuiltinCall& call, std::int64_t stepsPerEntry = work_prices::kJournalEntry) {
    return ChargeBuiltinWork(call, stepsPerEntry * ActiveCount());
}

void Append(int entry) {
    const int count = ActiveCount() > 0 ? ActiveCount() : 0;
    Active(count).SetInt(entry);
    New(count).SetBool(true);
    Global("journal_numactiveentries").SetInt(count + 1);
    RecordChange("journal_addmsg");
}

} // namespace

bool BuiltinActivateEntry(const SBuiltinCall& call) {
    if (!ChargeSearch(call))
        return true;
    const int entry = call.arguments[0]->GetInt();
    if (FindEntry(entry) < 0)
        Append(entry);
    return true;
}

// The later entries move down one place; the old last index keeps its values.
bool BuiltinDeactivateEntry(const SBuiltinCall& call) {
    if (!ChargeSearch(call, work_prices::kJournalEntry + work_prices::kJournalShift))
        return true;
    const int index = FindEntry(call.arguments[0]->GetInt());
    if (index < 0) {
        call.result.SetBool(false);
        return true;
    }
    const int count = ActiveCount();
    for (int j = index; j < count - 1; ++j) {
        Active(j).SetString(Active(j + 1).GetString());
        New(j).SetString(New(j + 1).GetString());
    }
    Global("journal_numactiveentries").SetInt(count - 1);
    RecordChange("journal_removemsg");
    return true;
}

bool BuiltinRemapEntry(const SBuiltinCall& call) {
    if (!ChargeSearch(call))
        return true;
    const int index = FindEntry(call.arguments[0]->GetInt());
    const int entry = call.arguments[1]->GetInt();
    if (index < 0) {
        Append(entry);
        return true;
    }
    Active(index).SetInt(entry);
    New(index).SetBool(true);
    RecordChange("journal_updatemsg");
    return true;
}

bool BuiltinCheckEntry(const SBuiltinCall& call) {
    if (!ChargeSearch(call))
        return true;
    call.result.SetBool(FindEntry(call.arguments[0]->GetInt()) >= 0);
    return true;
}

bool BuiltinUpdateMap(const SBuiltinCall& call) {
    char name[96];
    std::snprintf(name, sizeof name, "map%d_marker%d_enabled", call.arguments[0]->GetInt(),
                  call.arguments[1]->GetInt());
    CVariable& enabled = Global(name);
    if (!enabled.IsTrue()) {
        enabled.SetBool(true);
        RecordChange("msg_mapupdate");
    }
    return true;
}
