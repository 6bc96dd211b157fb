// The variable block text form, shared by globals files, the engine block of
// the configuration file, character files and process and entity records.
#include "core/files/file_facts.h"
#include "core/variables/text_scan.h"
#include "core/variables/variable_table.h"

#include <memory>
#include <string>

bool CVariableTable::IsStorableName(std::string_view name) {
    if (name.empty() || name.front() == '"' || name.starts_with("//"))
        return false;
    for (const char c : name)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '}' ||
            c == '\0')
            return false;
    return true;
}

void CVariableTable::WriteVariableBlock(std::FILE* file) const {
    std::fputs("{\n", file);
    for (int i = 0; i < GetVariableCount(); ++i)
        std::fprintf(file, " %s %s\n", GetVariableName(i), QuoteText(GetVariableAt(i)->GetString()).c_str());
    std::fputs("}\n", file);
}

bool ReadVariableBlockEntries(std::FILE* file, const VariableBlockVisit& visit) {
    if (!FileFits(file))
        return false;
    ScanLiteral(file, '{');

    // Names are C strings: a zero byte cannot start or continue one.
    static constexpr std::string_view kNameStops("}\0", 2);
    std::string name;
    std::string part;
    std::string value;
    for (;;) {
        if (!ScanToken(file, name, kNameStops, CList::kMaxNameLength))
            break;
        if (name.starts_with("//")) {
            SkipRestOfLine(file);
            continue;
        }
        // A value may be given as several quoted strings in a row, joined by
        // newlines. The scan that ends the value may have taken the opening
        // quote of an empty pair; its closing quote is taken here.
        value.clear();
        bool first = true;
        while (ScanQuoted(file, part, CVariable::kMaxLength)) {
            if (value.size() < CVariable::kMaxLength) {
                if (!first)
                    value += '\n';
                value += part;
            }
            first = false;
        }
        ScanLiteral(file, '"');

        if (CVariableTable::IsStorableName(name) && !visit(name, value))
            return false;
    }
    return ScanLiteral(file, '}');
}

bool CVariableTable::ReadVariableBlock(std::FILE* file, CTableRefusal* refusal, EOrigin origin) {
    CList& list = Variables();
    list.Clear();
    list.SetFilledFrom(origin);
    return ReadVariableBlockEntries(file,
                                    [&list, refusal, origin](std::string_view name, std::string_view value) {
                                        auto variable = std::make_unique<CVariable>();
                                        variable->SetString(value);
                                        if (!list.InsertFrom(origin, name, variable.get())) {
                                            if (refusal)
                                                refusal->Note(name, list);
                                            return false;
                                        }
                                        variable.release();
                                        return true;
                                    });
}
