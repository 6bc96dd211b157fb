#include "core/variables/variable_table.h"

#include "core/variables/numbers.h"

#include <string>

std::string JoinNameIndex(std::string_view name, int index) {
    std::string joined(name);
    joined += FormatInt(index);
    return joined;
}

CVariableTable::CVariableTable(int capacity) : capacity_(capacity) {}

CVariableTable::~CVariableTable() = default;

void CVariableTable::Dispose() {
    if (inUse_ > 0)
        disposed_ = true;
    else
        delete this;
}

std::size_t CVariableTable::GetMemorySize() const { return variables_ ? variables_->GetMemorySize() : 0; }

CList& CVariableTable::Variables() {
    if (!variables_)
        variables_ = std::make_unique<CList>(capacity_);
    return *variables_;
}

CVariable* CVariableTable::GetVariable(std::string_view name) {
    CList& list = Variables();
    if (CVariable* found = list.FindAs<CVariable>(name))
        return found;
    auto created = std::make_unique<CVariable>();
    if (IsStorableName(name) && list.Insert(name, created.get()))
        return created.release();
    if (!overflow_)
        overflow_ = std::make_unique<CVariable>();
    overflow_->Clear();
    return overflow_.get();
}

CVariable* CVariableTable::GetVariable(std::string_view name, int index) {
    return GetVariable(JoinNameIndex(name, index));
}

CVariable* CVariableTable::FindVariable(std::string_view name) {
    return variables_ ? variables_->FindAs<CVariable>(name) : nullptr;
}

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

int CVariableTable::GetVariableCount() const { return variables_ ? variables_->GetCount() : 0; }

const char* CVariableTable::GetVariableName(int index) const {
    return variables_ ? variables_->GetKey(index) : nullptr;
}

CVariable* CVariableTable::GetVariableAt(int index) const {
    return variables_ ? variables_->GetValueAs<CVariable>(index) : nullptr;
}
