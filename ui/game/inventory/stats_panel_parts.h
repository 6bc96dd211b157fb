// The names the stats panel's files share: its art folder, the plate, the
// raise buttons and the life parts.
#pragma once

#include "ui/game/inventory/stats_panel.h"

#include <string>
#include <string_view>

inline const std::string kStatsDir = "data/ui/mapskillinv/";
inline constexpr std::string_view kPlate = "stats";

inline std::string ButtonName(const CStatRow& row) { return std::string(row.attribute) + "button"; }
inline std::string HighlightName(const CStatRow& row) { return std::string(row.attribute) + "highlight"; }
inline std::string LifePartName(std::string_view part) { return "life" + std::string(part); }
