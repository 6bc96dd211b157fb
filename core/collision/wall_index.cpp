#include "core/collision/wall_index.h"

#include "core/collision/collision_work.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// The least and greatest finite values seen, in doubles.
struct FiniteRange {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    void Add(float v) {
        if (std::isfinite(v)) {
            lo = std::min(lo, static_cast<double>(v));
            hi = std::max(hi, static_cast<double>(v));
        }
    }
};

// Cells along one axis over the range, and their size: one cell when the
// range is empty, a point, or too narrow to divide.
void Divide(const FiniteRange& range, int side, int& cells, double& origin, double& size) {
    cells = 1;
    origin = range.lo <= range.hi ? range.lo : 0.0;
    size = 0;
    if (range.lo < range.hi) {
        const double width = range.hi - range.lo;
        if (std::isfinite(width) && width / side > 0) {
            cells = side;
            size = width / side;
        }
    }
}

// floor((v - origin) / size), held within the cells: never decreasing in
// v, so two boxes that meet always share a cell. Infinities go to the
// first or the last cell.
int CellOf(double v, double origin, double size, int cells) {
    if (cells <= 1)
        return 0;
    return static_cast<int>(std::clamp(std::floor((v - origin) / size), 0.0, cells - 1.0));
}

// The stretch of renderer units, from lo to hi, whose points a placement
// along one axis (v * scale + offset, in floats) may carry into [min, max]:
// that stretch taken back exactly, then widened on each side by 2^-20 of
// its distance from the origin and of the offset's (in renderer units),
// and by a few times the smallest float's worth. The placement's two
// roundings (each at most 2^-24 of the value rounded, or 2^-150 below the
// normal floats) move a point far less, for any point placed within the
// float range. A placement that cannot be taken back, or that may carry a
// wall (at most `farthest` from the origin) past the float range, gives the
// whole axis.
struct Stretch {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
};

Stretch Unplace(float min, float max, float scale, float offset, double farthest) {
    const double s = scale, p = offset;
    if (!std::isfinite(s) || s == 0 || !std::isfinite(p) ||
        farthest * std::fabs(s) + std::fabs(p) >= FLT_MAX / 2)
        return {};
    const double a = (min - p) / s, b = (max - p) / s;
    const double shift = std::fabs(p / s);
    const double least = std::ldexp(1.0, -146) / std::fabs(s);
    auto widened = [&](double v, double side) {
        return std::isfinite(v) ? v + side * (std::ldexp(std::fabs(v) + shift, -20) + least) : v;
    };
    return {widened(std::min(a, b), -1), widened(std::max(a, b), 1)};
}

} // namespace

bool CWallIndex::GetCellsNear(const CWallPlacement& placement, const CWallBox& box, Cells& cells) const {
    if (reach_.IsEmpty())
        return false;
    const Stretch xs = Unplace(box.minX, box.maxX, placement.scaleX, placement.x, farthestX_);
    const Stretch ys = Unplace(box.minY, box.maxY, placement.scaleY, placement.y, farthestY_);
    const CWallBox& reach = reach_.GetBox();
    if (!(xs.hi >= reach.minX && xs.lo <= reach.maxX && ys.hi >= reach.minY && ys.lo <= reach.maxY))
        return false;
    cells = {ColumnOf(xs.lo), RowOf(ys.lo), ColumnOf(xs.hi), RowOf(ys.hi)};
    return true;
}

int CWallIndex::ColumnOf(double x) const { return CellOf(x, x0_, cellWidth_, columns_); }
int CWallIndex::RowOf(double y) const { return CellOf(y, y0_, cellHeight_, rows_); }

void CWallIndex::Build(const std::vector<CRendererWall>& walls) {
    const std::size_t n = walls.size();
    walls_.assign(n, Filed{});
    everywhere_.clear();
    groups_.clear();
    reach_ = CWallBoxes();
    farthestX_ = farthestY_ = 0;

    FiniteRange xs, ys;
    std::int64_t meeting = 0;
    for (std::size_t i = 0; i < n; ++i) {
        groups_.push_back(walls[i].group);
        const CWallBox box = CWallBox::Of(walls[i]);
        if (!box.CanMeet())
            continue;
        walls_[i].where = Filed::kInCells;
        ++meeting;
        reach_.Add(walls[i].x1, walls[i].y1, walls[i].x2, walls[i].y2);
        xs.Add(box.minX);
        xs.Add(box.maxX);
        ys.Add(box.minY);
        ys.Add(box.maxY);
    }
    farthestX_ = std::max(std::fabs(xs.lo), std::fabs(xs.hi));
    farthestY_ = std::max(std::fabs(ys.lo), std::fabs(ys.hi));
    if (!std::isfinite(farthestX_))
        farthestX_ = 0; // no finite end
    if (!std::isfinite(farthestY_))
        farthestY_ = 0;
    std::sort(groups_.begin(), groups_.end());
    groups_.erase(std::unique(groups_.begin(), groups_.end()), groups_.end());

    const int side =
        std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(meeting)))), 1, kMaxSide);
    Divide(xs, side, columns_, x0_, cellWidth_);
    Divide(ys, side, rows_, y0_, cellHeight_);
    const int cellCount = columns_ * rows_;

    // The cells a wall's box covers.
    auto cellsOf = [&](const CRendererWall& wall) {
        const CWallBox box = CWallBox::Of(wall);
        return Cells{ColumnOf(box.minX), RowOf(box.minY), ColumnOf(box.maxX), RowOf(box.maxY)};
    };

    // The most cells a filed wall may take so that the entries stay within
    // their bound; the walls over more are kept apart.
    // Walls by the cells they cover.
    std::vector<std::int64_t> tally(static_cast<std::size_t>(cellCount) + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        if (walls_[i].where != Filed::kNothing)
            ++tally[static_cast<std::size_t>(cellsOf(walls[i]).GetCount())];
    const std::int64_t bound = kEntriesPerWall * meeting + kEntriesPerCell * cellCount;
    std::int64_t entries = 0;
    std::int64_t mostCells = 0;
    for (std::int64_t cells = 1; cells <= cellCount; ++cells) {
        const std::int64_t more = cells * tally[static_cast<std::size_t>(cells)];
        if (entries + more > bound)
            break;
        entries += more;
        mostCells = cells;
    }

    // The cells' lists, each in the walls' order: counted, then filled.
    cellStart_.assign(static_cast<std::size_t>(cellCount) + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        Filed& filed = walls_[i];
        if (filed.where == Filed::kNothing)
            continue;
        const Cells cells = cellsOf(walls[i]);
        if (cells.GetCount() > mostCells) {
            filed.where = Filed::kEverywhere;
            everywhere_.push_back(static_cast<int>(i));
            continue;
        }
        filed.x1 = static_cast<std::uint16_t>(cells.x1);
        filed.y1 = static_cast<std::uint16_t>(cells.y1);
        for (int x = cells.x1; x <= cells.x2; ++x)
            for (int y = cells.y1; y <= cells.y2; ++y)
                ++cellStart_[static_cast<std::size_t>(x * rows_ + y) + 1];
    }
    for (int c = 0; c < cellCount; ++c)
        cellStart_[c + 1] += cellStart_[c];
    cellWalls_.assign(static_cast<std::size_t>(cellStart_[cellCount]), 0);
    // Each cell's next free place, from its start on.
    std::vector<int> next(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        if (walls_[i].where != Filed::kInCells)
            continue;
        const Cells cells = cellsOf(walls[i]);
        for (int x = cells.x1; x <= cells.x2; ++x)
            for (int y = cells.y1; y <= cells.y2; ++y)
                cellWalls_[static_cast<std::size_t>(next[static_cast<std::size_t>(x * rows_ + y)]++)] =
                    static_cast<int>(i);
    }

    CCollisionWork::Spend(static_cast<std::int64_t>(n) * 3 + cellCount * 3 + entries);
}

bool CWallIndex::Cursor::Look(int i) {
    wall_ = placement_.Place((*walls_)[static_cast<std::size_t>(i)]);
    if (!box_.Meets(CWallBox::Of(wall_)))
        return false;
    i_ = i;
    return true;
}

void CWallIndex::Cursor::Start() {
    phase_ = kDone;
    if (!box_.CanMeet() || !index_->GetCellsNear(placement_, box_, near_))
        return;
    const auto filed = static_cast<std::int64_t>(index_->walls_.size());
    const bool all = near_.GetCount() > static_cast<std::int64_t>(index_->cellWalls_.size()) + filed;
    if (!CCollisionWork::Take(
            all ? filed : near_.GetCount() + static_cast<std::int64_t>(index_->everywhere_.size()))) {
        cut_ = true;
        return;
    }
    phase_ = all ? kAll : kEverywhere;
    at_ = -1;
    end_ = static_cast<int>(all ? index_->walls_.size() : index_->everywhere_.size());
}

// The next cell, column by column, that holds walls, its steps taken.
bool CWallIndex::Cursor::NextCell() {
    for (;;) {
        if (++y_ > near_.y2) {
            y_ = near_.y1;
            if (++x_ > near_.x2)
                return false;
        }
        const int cell = x_ * index_->rows_ + y_;
        const int from = index_->cellStart_[static_cast<std::size_t>(cell)];
        const int to = index_->cellStart_[static_cast<std::size_t>(cell) + 1];
        if (from == to)
            continue;
        if (!CCollisionWork::Take(to - from)) {
            cut_ = true;
            return false;
        }
        at_ = from - 1;
        end_ = to;
        return true;
    }
}

bool CWallIndex::Cursor::Next() {
    for (;;) {
        switch (phase_) {
        case kStart:
            Start();
            break;
        case kAll:
            while (++at_ < end_)
                if (index_->walls_[static_cast<std::size_t>(at_)].where != Filed::kNothing && Look(at_))
                    return true;
            phase_ = kDone;
            break;
        case kEverywhere:
            while (++at_ < end_)
                if (Look(index_->everywhere_[static_cast<std::size_t>(at_)]))
                    return true;
            // The cells from the first, column by column.
            phase_ = near_.x1 <= near_.x2 && near_.y1 <= near_.y2 ? kCells : kDone;
            x_ = near_.x1;
            y_ = near_.y1 - 1;
            at_ = end_ = 0;
            break;
        case kCells:
            while (++at_ < end_) {
                const int i = index_->cellWalls_[static_cast<std::size_t>(at_)];
                const Filed& filed = index_->walls_[static_cast<std::size_t>(i)];
                // Each wall is looked at in the first cell it shares with the box.
                if (x_ == std::max<int>(filed.x1, near_.x1) && y_ == std::max<int>(filed.y1, near_.y1) &&
                    Look(i))
                    return true;
            }
            if (!NextCell())
                phase_ = kDone;
            break;
        case kDone:
            return false;
        }
    }
}
