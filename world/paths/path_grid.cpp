// The path grid's cells: its size from the level's bounds, cell lookup, and
// the reset of the search state between searches.
#include "world/paths/path_grid.h"

#include "core/entities/process.h"
#include "core/services.h"
#include "world/work/work_prices.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace {

// Whole cells from 0 to the bound: the bound truncated and made positive,
// then divided by the cell size, at most the grid's limit.
int CellsToBound(float bound) {
    const long long units = std::llabs(static_cast<long long>(path::TruncToInt(bound)));
    return static_cast<int>(
        std::min<long long>(units / static_cast<long long>(path::kCellSize), CPathGrid::kMaxGridSide));
}

// Whole zones only: cells past the last whole zone belong to none.
int WholeZones(int cells) {
    return std::min(cells * static_cast<int>(path::kCellSize) / (CPathGrid::kZoneCells * 40),
                    CPathGrid::kMaxZoneSide);
}

// The grid's cells across and down, from the level's bounds.
std::pair<int, int> GridSize(CProcess& level) {
    return {CellsToBound(level.GetVariable("boundx2")->GetFloat()),
            CellsToBound(level.GetVariable("boundy1")->GetFloat())};
}

} // namespace

std::int64_t CPathGrid::GetBuildWork(CProcess& level) {
    const auto [width, height] = GridSize(level);
    const std::int64_t zones = static_cast<std::int64_t>(WholeZones(width)) * WholeZones(height);
    return static_cast<std::int64_t>(width) * height * work_prices::kGridCell +
           zones * work_prices::kGridZone + zones * zones * zones / work_prices::kGridRouteStepsPerStep;
}

CPathGrid::CPathGrid(CProcess& level, std::int64_t buildBudget) : level_(&level), buildBudget_(buildBudget) {
    std::tie(width_, height_) = GridSize(level);
    if (width_ == kMaxGridSide || height_ == kMaxGridSide)
        LogPrintf("Path grid limited to %d x %d cells\n", width_, height_);

    nodes_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        nodes_[i].x = static_cast<int>(i / static_cast<std::size_t>(height_));
        nodes_[i].y = static_cast<int>(i % static_cast<std::size_t>(height_));
    }
    zones_ = std::make_unique<CZoneTable>(WholeZones(width_), WholeZones(height_));
    // A search writes a few hundred nodes at most.
    touched_.reserve(1024);
    Build();
}

CPathGrid::~CPathGrid() = default;

void CPathGrid::Build() {
    if (!level_)
        return;
    MarkBlockedCells();
    BuildZones();
    zones_->ComputeRoutes();
    blockedFlagsSet_ = true;
}

CPathNode* CPathGrid::GetNode(int x, int y) {
    if (nodes_.empty())
        return nullptr;
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return &nodes_[static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
                   static_cast<std::size_t>(y)];
}

CPathNode* CPathGrid::GetCellAt(float x, float y) {
    return GetNode(path::TruncToInt(std::abs(x) / path::kCellSize),
                   path::TruncToInt(std::abs(y) / path::kCellSize));
}

CPathNode* CPathGrid::GetNodeAtIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= nodes_.size())
        return nullptr;
    return &nodes_[static_cast<std::size_t>(index)];
}

bool CPathGrid::IsCellClear(const CPathNode* node) {
    if (!node)
        return false;
    for (int x = std::max(node->x - 2, 0); x <= std::min(node->x + 2, width_ - 1); ++x)
        for (int y = std::max(node->y - 2, 0); y <= std::min(node->y + 2, height_ - 1); ++y)
            if (GetNode(x, y)->blocked)
                return false;
    return true;
}

void CPathGrid::Touch(CPathNode& node) {
    if (!node.touched) {
        node.touched = 1;
        touched_.push_back(&node);
    }
}

// Only the nodes a search wrote can hold search fields; the others are
// still clear from the last reset.
void CPathGrid::ClearSearchState() {
    for (CPathNode* node : touched_) {
        node->onOpen = node->onClosed = 0;
        node->parentX = node->parentY = 0;
        node->f = node->g = node->h = 0;
        node->touched = 0;
    }
    touched_.clear();
}

void CPathGrid::ResetNodes() {
    if (blockedFlagsSet_) {
        for (CPathNode& node : nodes_) {
            node.onOpen = node.onClosed = node.blocked = node.touched = 0;
            node.parentX = node.parentY = 0;
            node.f = node.g = node.h = 0;
        }
        touched_.clear();
        blockedFlagsSet_ = false;
        return;
    }
    ClearSearchState();
}
