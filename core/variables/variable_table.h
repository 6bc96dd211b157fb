// CVariableTable: named variables by name, with get-or-create lookup and the
// variable block text form. It is the base of every object that carries
// script-visible state: the engine, the game object, processes, entities and
// the script locals.
#pragma once

#include "core/variables/hot_name.h"
#include "core/variables/list.h"
#include "core/variables/object.h"
#include "core/variables/table_refusal.h"
#include "core/variables/variable.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CVariableTable : public CObject {
public:
    // With a reserve, names other than the game's own stop it short of the
    // capacity (core/variables/name_reserve.h).
    explicit CVariableTable(int capacity, const CNameReserve* reserve = nullptr);
    ~CVariableTable() override;
    CVariableTable(const CVariableTable&) = delete;
    CVariableTable& operator=(const CVariableTable&) = delete;

    std::size_t GetMemorySize() const override;

    // A table in use, the owner of a running script above all: a script may
    // remove its own entity (or the level its own process) through a
    // built-in, and goes on with its "this." until its run ends. The list
    // that owned the table lets go of it at once; the last user deletes it.
    class CInUse {
    public:
        explicit CInUse(CVariableTable* table) : table_(table) {
            if (table_)
                ++table_->inUse_;
        }
        ~CInUse() {
            if (table_ && --table_->inUse_ == 0 && table_->disposed_)
                delete table_;
        }
        CInUse(const CInUse&) = delete;
        CInUse& operator=(const CInUse&) = delete;

    private:
        CVariableTable* table_;
    };
    void Dispose() override;

    // Processes and entities replace these with their state records, which
    // hold a variable block as one of their fields.
    virtual void LoadVariables(std::FILE* file) { ReadVariableBlock(file); }
    virtual void SaveVariables(std::FILE* file) { WriteVariableBlock(file); }
    // What the table is, as the log names it when it keeps a name back
    // ("entity npc_guard"); empty where it says nothing.
    virtual std::string DescribeTable() { return {}; }

    // Get-or-create, for the game's code. Never null. One of the game's own
    // names (or any name, in a table that keeps no room for them) takes the
    // table's Insert: in a full table it is not kept, with the full table's
    // line and box. Any other name is what the code makes for what a file
    // or a script named: past the outside room it is not kept, and the
    // table logs the first such name once ("Not kept"). Either way a
    // detached scratch variable (empty on every return) stands in. A name
    // that the variable block could not give back (IsStorableName) is
    // refused the same way, silently.
    CVariable* GetVariable(std::string_view name);
    // The name and the index joined with no separator ("%s%d").
    CVariable* GetVariable(std::string_view name, int index);

    // Get-or-create for outside input, whose refusal its caller reports (a
    // script's name stops the run): null where the table has no room for
    // the name (TryInsert: no line, no box), and the scratch variable for a
    // name it never keeps.
    CVariable* TryGetVariable(std::string_view name);

    CVariable* FindVariable(std::string_view name);
    CVariable* FindVariable(std::string_view name, int index);
    // By a kept handle: the same variables, found faster when the same names
    // are read again and again.
    CVariable* GetVariable(const CHotName& name);
    CVariable* FindVariable(const CHotName& name) {
        return variables_ ? variables_->FindAs<CVariable>(name) : nullptr;
    }

    void RemoveVariable(std::string_view name);
    void RemoveVariable(std::string_view name, int index);
    void ClearVariables();

    int GetVariableCount() const;
    const char* GetVariableName(int index) const;
    CVariable* GetVariableAt(int index) const;
    int GetVariableCapacity() const { return capacity_; }
    const CNameReserve* GetVariableReserve() const { return reserve_; }
    // The variables other than the game's own the table takes: its capacity
    // less its reserve, or more where its owner gave them more
    // (CList::SetOutsideRoom, which this passes on). How many it holds.
    int GetOutsideRoom() const;
    void SetOutsideRoom(int room);
    int GetOutsideVariableCount() const;

    // Scripts with this table as their "this." (variable_table_scripts.cpp).
    // RunScriptFile: true when the file was read and run, whatever the run's
    // outcome. RunScriptText: true when no error stopped the run.
    bool RunScriptFile(std::string_view path);
    bool RunScriptText(std::string_view name, std::string_view text);

    // A name that reads back from a variable block as it was written: not
    // empty, no white space, "}" or zero byte in it, and not beginning with a
    // double quote (it would join the value before) or "//" (a comment).
    static bool IsStorableName(std::string_view name);

    // The variable block: "{", one line " name \"value\"" per variable in name order, "}".
    void WriteVariableBlock(std::FILE* file) const;
    // Replaces every variable with the block read from the stream, which is
    // left after the closing brace. Comment lines start with "//". True when
    // the block ended with its closing brace (a cut file does not). The
    // read stops at the first name that does not fit (false, and the name
    // noted in `refusal` when one is given). A block is outside input unless
    // its reader says otherwise: its names fill the table as far as its
    // outside room lets them (TryInsert). The game's own data fills it to
    // the capacity, and a name past it has the full table's line and box
    // (Insert).
    bool ReadVariableBlock(std::FILE* file, CTableRefusal* refusal = nullptr,
                           EOrigin origin = EOrigin::kOutside);

private:
    CList& Variables();
    // Get-or-create through the insert of that origin: null when refused.
    CVariable* MakeVariable(std::string_view name, EOrigin origin);
    // The scratch variable that stands in for a name not kept.
    CVariable* Overflow();

    std::unique_ptr<CList> variables_;
    std::unique_ptr<CVariable> overflow_;
    const CNameReserve* reserve_;
    int capacity_;
    int outsideRoom_ = 0; // at least; what the list is given when it is made
    int inUse_ = 0;
    bool disposed_ = false;
    bool refusalLogged_ = false;
};

// Reads a variable block as ReadVariableBlock does, but keeps nothing: each
// name that could be stored is handed with its value to `visit`, in the
// order of the file (a name given twice comes twice). A visit that returns
// false ends the read, which then returns false; otherwise true when the
// block ended with its closing brace. For readers that want a few entries
// of a block of any size.
using VariableBlockVisit = std::function<bool(std::string_view name, std::string_view value)>;
bool ReadVariableBlockEntries(std::FILE* file, const VariableBlockVisit& visit);

// "%s%d": a name and a decimal index joined with no separator.
std::string JoinNameIndex(std::string_view name, int index);
