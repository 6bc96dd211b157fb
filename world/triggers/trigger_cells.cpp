#include "world/triggers/trigger_cells.h"

#include "core/variables/numbers.h"

CTriggerCell TriggerCellOf(float x, float y) {
    // Negated after the division, which also keeps the lowest int in range.
    return {-(TruncateToInt(y) / kTriggerCellSize), TruncateToInt(x) / kTriggerCellSize};
}

std::string TriggerCountName(int row, int column) {
    return "NumTrigger_" + FormatInt(row) + "_" + FormatInt(column);
}

std::string CTriggerRef::Prefix() const {
    return "trigger_" + FormatInt(row) + "_" + FormatInt(column) + "_" + FormatInt(index) + "_";
}
