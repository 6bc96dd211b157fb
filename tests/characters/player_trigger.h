// A trigger of the test level laid round the player where he stands: he
// is given the walls of a crate and set at (700, -100), and the trigger
// is the one trigger of his cell, 40 units square, enabled, of the type and
// description given. The player's tick then finds it on every tick he
// stays there (world/triggers/triggers.cpp).
#pragma once

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/level/level.h"
#include "world/triggers/trigger_cells.h"

#include <string>

inline void PlaceTriggerAroundPlayer(CLevel& level, CEntity& player, const std::string& type,
                                     const std::string& description) {
    const float x = 700.0f, y = -100.0f;
    player.SetRenderer("data/models/test_crate.rs");
    player.SetPosition(x, y, 0.0f);
    const CTriggerCell cell = TriggerCellOf(x, y);
    const CTriggerRef trigger{cell.row, cell.column, 0};
    level.GetVariable(TriggerCountName(cell.row, cell.column))->SetInt(1);
    level.GetVariable(trigger.Name("enabled"))->SetBool(true);
    level.GetVariable(trigger.Name("type"))->SetString(type);
    level.GetVariable(trigger.Name("description"))->SetString(description);
    level.GetVariable(trigger.Name("x1"))->SetFloat(x - 20.0f);
    level.GetVariable(trigger.Name("y1"))->SetFloat(y + 20.0f);
    level.GetVariable(trigger.Name("x2"))->SetFloat(x + 20.0f);
    level.GetVariable(trigger.Name("y2"))->SetFloat(y - 20.0f);
}
