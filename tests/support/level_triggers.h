// The triggers a level's variables hold, each found by its "description"
// variable: its prefix ("trigger_<row>_<column>_<index>_"), its type, what
// it names (the level it leads to, the script it runs, the cutscene it
// starts) and its rectangle with the corners put in order.
#pragma once

#include "core/variables/variable.h"
#include "core/variables/variable_table.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

struct SLevelTrigger {
    std::string prefix;
    std::string type;
    std::string description;
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f; // x1 <= x2, y1 <= y2

    // Within the rectangle, or within `margin` of it.
    bool Contains(float x, float y, float margin = 0.0f) const {
        return x >= x1 - margin && x <= x2 + margin && y >= y1 - margin && y <= y2 + margin;
    }
    float MiddleX() const { return (x1 + x2) / 2.0f; }
    float MiddleY() const { return (y1 + y2) / 2.0f; }
};

// The level's triggers in the order of their names; only those that name
// the description, and of the type, when these are given.
inline std::vector<SLevelTrigger> LevelTriggers(CVariableTable& level, std::string_view description = {},
                                                std::string_view type = {}) {
    constexpr std::string_view kLast = "_description";
    const auto text = [&level](const std::string& name) {
        const CVariable* const variable = level.FindVariable(name);
        return std::string(variable ? variable->GetString() : "");
    };
    const auto number = [&level](const std::string& name) {
        const CVariable* const variable = level.FindVariable(name);
        return variable ? variable->GetFloat() : 0.0f;
    };
    std::vector<SLevelTrigger> triggers;
    for (int i = 0; i < level.GetVariableCount(); ++i) {
        const std::string_view name = level.GetVariableName(i);
        if (!name.starts_with("trigger_") || !name.ends_with(kLast))
            continue;
        SLevelTrigger trigger;
        trigger.prefix = std::string(name.substr(0, name.size() - kLast.size() + 1));
        trigger.description = level.GetVariableAt(i)->GetString();
        trigger.type = text(trigger.prefix + "type");
        if ((!description.empty() && trigger.description != description) ||
            (!type.empty() && trigger.type != type))
            continue;
        const float x1 = number(trigger.prefix + "x1"), x2 = number(trigger.prefix + "x2");
        const float y1 = number(trigger.prefix + "y1"), y2 = number(trigger.prefix + "y2");
        trigger.x1 = std::min(x1, x2);
        trigger.x2 = std::max(x1, x2);
        trigger.y1 = std::min(y1, y2);
        trigger.y2 = std::max(y1, y2);
        triggers.push_back(std::move(trigger));
    }
    return triggers;
}
