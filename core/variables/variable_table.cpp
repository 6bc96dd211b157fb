/*
 * Implements CVariableTable's get-or-create lookup over a CList made on first use, with one
 * scratch variable standing in for every name not kept. GetVariable lets the list choose the
 * insert by the name's origin, and TryGetVariable inserts as outside input. Both go through
 * MakeVariable, which refuses any name IsStorableName rejects. Dispose waits while CInUse guards
 * hold the table, and the read-only accessors answer as empty until a list exists.
 */
#include "core/variables/variable_table.h"

#include "core/files/file_namers.h"
#include "core/services.h"
#include "core/variables/name_reserve.h"
#include "core/variables/numbers.h"

#include <algorithm>
#include <string>

std::string JoinNameIndex(std::string_view name, int index) {
    std::string joined(name);
    joined += FormatInt(index);
    return joined;
}

CVariableTable::CVariableTable(int capacity, const CNameReserve* reserve)
    : reserve_(reserve), capacity_(capacity) {}

CVariableTable::~CVariableTable() = default;

// While any CInUse holds the table it is only marked; the last CInUse's destructor then deletes
// it.
void CVariableTable::Dispose() {
    if (inUse_ > 0)
        disposed_ = true;
    else
        delete this;
}

std::size_t CVariableTable::GetMemorySize() const { return variables_ ? variables_->GetMemorySize() : 0; }

// The list is made lazily with the outside room last set, so a SetOutsideRoom made before first
// use still reaches it.
CList& CVariableTable::Variables() {
    if (!variables_) {
        variables_ = std::make_unique<CList>(capacity_, reserve_);
        variables_->SetOutsideRoom(outsideRoom_);
    }
    return *variables_;
}

CVariable* CVariableTable::TryGetVariable(std::string_view name) {
    CList& list = Variables();
    if (CVariable* found = list.FindAs<CVariable>(name))
        return found;
    // Null here means the list had no outside room for the name; an unstorable name gets the
    // scratch variable instead.
    CVariable* const made = MakeVariable(name, EOrigin::kOutside);
    // A name a script's run adds is as much the table's as the run is: the
    // game's own data's in a new game, outside input's in a loaded one.
    if (made)
        list.RaiseFilledFrom(CurrentOrigin());
    return made;
}

CVariable* CVariableTable::MakeVariable(std::string_view name, EOrigin origin) {
    CList& list = Variables();
    if (CVariable* found = list.FindAs<CVariable>(name))
        return found;
    // A name no block could give back is never kept, wherever it comes from.
    if (!IsStorableName(name))
        return Overflow();
    auto created = std::make_unique<CVariable>();
    // The list owns the variable only once the insert succeeds; on refusal the unique_ptr deletes
    // it.
    if (!list.InsertFrom(origin, name, created.get()))
        return nullptr;
    return created.release();
}

CVariable* CVariableTable::GetVariable(std::string_view name) {
    // The list decides whether the name counts as the game's own or as outside input, and that
    // picks the insert.
    const EOrigin origin = Variables().OriginOfMadeName(name);
    if (CVariable* const variable = MakeVariable(name, origin))
        return variable;
    // The game's own name in a full table has had its line and its box.
    if (!TakesFullTableBox(origin) && !refusalLogged_) {
        // Set before logging, so each table logs only its first refused name for as long as it
        // lives.
        refusalLogged_ = true;
        CTableRefusal refusal;
        refusal.Note(name, *variables_);
        // Which table, and who is at work on it (the level, the script).
        const std::string table = DescribeTable();
        const std::string namedBy = CFileNamer::DescribeAll();
        LogPrintf("Not kept: %s%s%s%s%s\n", refusal.Describe().c_str(), table.empty() ? "" : ", in ",
                  table.c_str(), namedBy.empty() ? "" : ", ", namedBy.c_str());
    }
    return Overflow();
}

CVariable* CVariableTable::Overflow() {
    if (!overflow_)
        overflow_ = std::make_unique<CVariable>();
    // Cleared on every return, so a value written through one refused name never reads back
    // through the next.
    overflow_->Clear();
    return overflow_.get();
}

CVariable* CVariableTable::GetVariable(std::string_view name, int index) {
    return GetVariable(JoinNameIndex(name, index));
}

CVariable* CVariableTable::FindVariable(std::string_view name) {
    return variables_ ? variables_->FindAs<CVariable>(name) : nullptr;
}

// The hot handle's fast find comes first; only a miss pays for the string get-or-create.
CVariable* CVariableTable::GetVariable(const CHotName& name) {
    if (CVariable* found = FindVariable(name))
        return found;
    return GetVariable(name.View());
}

CVariable* CVariableTable::FindVariable(std::string_view name, int index) {
    return FindVariable(JoinNameIndex(name, index));
}

void CVariableTable::RemoveVariable(std::string_view name) {
    if (variables_)
        variables_->Remove(name);
}

void CVariableTable::RemoveVariable(std::string_view name, int index) {
    RemoveVariable(JoinNameIndex(name, index));
}

void CVariableTable::ClearVariables() {
    if (variables_)
        variables_->Clear();
}

int CVariableTable::GetOutsideRoom() const {
    // With capacity 100 and a reserve of 30 entries, least is 70: a room of 0 yields 70 and a room
    // of 150 yields 100. Without a reserve the result is always the capacity.
    const int least = reserve_ ? std::max(0, capacity_ - reserve_->GetEntries()) : capacity_;
    return std::clamp(outsideRoom_, least, std::max(least, capacity_));
}

void CVariableTable::SetOutsideRoom(int room) {
    outsideRoom_ = room;
    if (variables_)
        variables_->SetOutsideRoom(room);
}

int CVariableTable::GetOutsideVariableCount() const { return variables_ ? variables_->GetOutsideCount() : 0; }

int CVariableTable::GetVariableCount() const { return variables_ ? variables_->GetCount() : 0; }

const char* CVariableTable::GetVariableName(int index) const {
    return variables_ ? variables_->GetKey(index) : nullptr;
}

CVariable* CVariableTable::GetVariableAt(int index) const {
    return variables_ ? variables_->GetValueAs<CVariable>(index) : nullptr;
}
