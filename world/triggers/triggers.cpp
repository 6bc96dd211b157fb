// Triggers: rectangles of the level that act when the player's walls touch
// them. They change the level, start a cutscene, or run a script file or a
// few lines of script held in the trigger itself. Only the triggers of the
// cell the player stands in are tested (trigger_cells.h), and at most one
// acts in a tick. While a cutscene runs only level changes act.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "world/level/level_globals.h"
#include "core/files/contained_paths.h"
#include "world/triggers/trigger_cells.h"

#include <algorithm>
#include <string>

namespace {

// Walls of the entity that are tested.
constexpr int kMaxTestedWalls = 8;

struct SRect {
    float x1, y1, x2, y2;
};

// Corners in either order.
bool Overlap(const SRect& a, const SRect& b) {
    return RectsOverlap(std::min(a.x1, a.x2), std::min(a.y1, a.y2), std::max(a.x1, a.x2),
                        std::max(a.y1, a.y2), std::min(b.x1, b.x2), std::min(b.y1, b.y2),
                        std::max(b.x1, b.x2), std::max(b.y1, b.y2));
}

} // namespace

std::string CLevel::DescribeWayOutTo(std::string_view level) const {
    return level == wayOutLevel_ ? wayOutTrigger_ : std::string();
}

void CLevel::CheckTriggers(CEntity& player) {
    const CTriggerCell cell = TriggerCellOf(player.GetPositionX(), player.GetPositionY());
    // A level file's count is outside input; no level holds more variables.
    const int count = VariableCount(*this, TriggerCountName(cell.row, cell.column));
    // Copied: a script run below may remove the entity.
    SRect walls[kMaxTestedWalls];
    int wallCount = 0;
    for (int i = 0; count > 0 && i < player.GetWallsInUse() && wallCount < kMaxTestedWalls; ++i) {
        SRect& wall = walls[wallCount];
        if (player.GetWall(i, wall.x1, wall.y1, wall.x2, wall.y2))
            ++wallCount;
    }
    const auto touches = [&](const CTriggerRef& trigger) {
        const SRect area{VariableFloat(*this, trigger.Name("x1")), VariableFloat(*this, trigger.Name("y1")),
                         VariableFloat(*this, trigger.Name("x2")), VariableFloat(*this, trigger.Name("y2"))};
        return std::any_of(walls, walls + wallCount, [&](const SRect& wall) { return Overlap(wall, area); });
    };
    const auto leadsToRefusedWay = [&](const CTriggerRef& trigger) {
        return !refusedWay_.empty() && VariableText(*this, trigger.Name("type")) == "changelevel" &&
               VariableText(*this, trigger.Name("description")) == refusedWay_;
    };

    // A way whose level was refused is forgotten once he stands in none
    // that leads there, whether or not another trigger acts where he
    // stands; while he stands in one, it does nothing.
    bool inRefusedWay = false;
    for (int index = 0; index < count && !refusedWay_.empty() && !inRefusedWay; ++index) {
        const CTriggerRef trigger{cell.row, cell.column, index};
        inRefusedWay =
            VariableIsTrue(*this, trigger.Name("enabled")) && leadsToRefusedWay(trigger) && touches(trigger);
    }
    if (!inRefusedWay)
        refusedWay_.clear();

    CVariableTable& globals = LevelGlobals();
    for (int index = 0; index < count; ++index) {
        const CTriggerRef trigger{cell.row, cell.column, index};
        if (!VariableIsTrue(*this, trigger.Name("enabled")) || leadsToRefusedWay(trigger) ||
            !touches(trigger))
            continue;
        const std::string type(VariableText(*this, trigger.Name("type")));
        const std::string description(VariableText(*this, trigger.Name("description")));
        if (type == "changelevel") {
            globals.GetVariable("spawnx")->SetInt(VariableInt(*this, trigger.Name("wparam")));
            globals.GetVariable("spawntime")->SetInt(VariableInt(*this, trigger.Name("lparam")));
            globals.GetVariable("nextlevel")->SetString(description);
            const std::string prefix = trigger.Prefix();
            wayOutTrigger_ = prefix.substr(0, prefix.size() - 1) + " (cell row " + std::to_string(cell.row) +
                             ", column " + std::to_string(cell.column) + ", trigger " +
                             std::to_string(index) + ")";
            wayOutLevel_ = description;
            askingScript_.clear();
            askingScriptLevel_.clear();
            return;
        }
        // While a cutscene runs, only level changes act.
        if (FindEntity("cutscene"))
            continue;
        if (type == "cutscene") {
            GetVariable("startcutscene")->SetString(description);
            GetVariable(trigger.Name("enabled"))->SetBool(false);
            return;
        }
        if (type == "startscript") {
            const std::string path =
                std::string(VariableText(globals, "player_ai_directory")) + description + ".ai";
            if (IsContainedDataPath(path))
                RunScriptFile(path);
            else
                LogPrintf("Refused trigger script: %s\n", path.c_str());
            return;
        }
        if (type == "miniscript") {
            RunScriptText(trigger.Prefix(), description);
            GetVariable(trigger.Name("enabled"))->SetBool(false);
            return;
        }
    }
}
