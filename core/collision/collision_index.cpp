// The collision table's spatial index: filing entities in cells, reading
// the table's membership and order back, and gathering a query's
// candidates in table order.
#include "core/collision/collision_index.h"

#include "core/collision/collision_work.h"
#include "core/entities/entity.h"
#include "core/variables/list.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Cell coordinates are clamped to this (as a float it is exact), which
// keeps far-off bounds in the outermost cells and every conversion safe.
constexpr float kCellLimit = 16777216.0f;
// A table this small is walked whole, which is cheaper than looking up
// cells; and a query box of up to this many cells always uses the grid.
constexpr int kSmallTable = 16;
constexpr std::int64_t kSmallQueryCells = 16;

// floor(v / size), clamped: never decreasing in v, so two boxes that
// overlap always share a cell.
int CellOf(float v) {
    return static_cast<int>(std::clamp(std::floor(v / CCollisionIndex::kCellSize), -kCellLimit, kCellLimit));
}

std::uint64_t CellKey(int x, int y) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
}

} // namespace

std::int64_t CCollisionIndex::CellRange::GetCount() const {
    return (static_cast<std::int64_t>(x2) - x1 + 1) * (static_cast<std::int64_t>(y2) - y1 + 1);
}

CCollisionIndex::CCollisionIndex(const CList& table) : table_(table) {}

CCollisionIndex::~CCollisionIndex() {
    for (Entry& entry : entries_)
        if (entry.entity)
            entry.entity->collisionIndex_ = nullptr;
}

// False for a box that is not made of finite numbers in order (the exact
// overlap test treats such boxes in ways cells cannot follow).
bool CCollisionIndex::GetCellRange(float x1, float y1, float x2, float y2, CellRange& range) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) || x1 > x2 ||
        y1 > y2)
        return false;
    range = {CellOf(x1), CellOf(y1), CellOf(x2), CellOf(y2)};
    return true;
}

void CCollisionIndex::File(int slot) {
    Entry& entry = entries_[slot];
    const CEntity& entity = *entry.entity;
    CellRange range{};
    entry.large = !GetCellRange(entity.boundX1_, entity.boundY1_, entity.boundX2_, entity.boundY2_, range) ||
                  range.GetCount() > kMaxEntityCells;
    if (entry.large) {
        large_.push_back(slot);
        return;
    }
    entry.x1 = range.x1;
    entry.y1 = range.y1;
    entry.x2 = range.x2;
    entry.y2 = range.y2;
    for (int x = range.x1; x <= range.x2; ++x)
        for (int y = range.y1; y <= range.y2; ++y)
            cells_[CellKey(x, y)].push_back(slot);
}

void CCollisionIndex::Unfile(int slot) {
    const Entry& entry = entries_[slot];
    if (entry.large) {
        large_.erase(std::find(large_.begin(), large_.end(), slot));
        return;
    }
    for (int x = entry.x1; x <= entry.x2; ++x) {
        for (int y = entry.y1; y <= entry.y2; ++y) {
            const auto cell = cells_.find(CellKey(x, y));
            std::vector<int>& slots = cell->second;
            *std::find(slots.begin(), slots.end(), slot) = slots.back();
            slots.pop_back();
            if (slots.empty())
                cells_.erase(cell);
        }
    }
}

int CCollisionIndex::Add(CEntity& entity) {
    int slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    entries_[slot] = Entry{};
    entries_[slot].entity = &entity;
    entity.collisionIndex_ = this;
    entity.collisionSlot_ = slot;
    File(slot);
    return slot;
}

void CCollisionIndex::Remove(int slot) {
    Unfile(slot);
    Entry& entry = entries_[slot];
    entry.entity->collisionIndex_ = nullptr;
    entry.entity = nullptr;
    entry.stale = false; // a slot left in the stale list is passed over
    freeSlots_.push_back(slot);
}

void CCollisionIndex::Forget(CEntity& entity) {
    if (entity.collisionIndex_ == this)
        Remove(entity.collisionSlot_);
}

void CCollisionIndex::MarkMoved(CEntity& entity) {
    Entry& entry = entries_[entity.collisionSlot_];
    if (!entry.stale) {
        entry.stale = true;
        stale_.push_back(entity.collisionSlot_);
    }
}

// Files the entities the table holds and not the index, drops those it no
// longer holds, and takes every entry's place in the table.
void CCollisionIndex::ReadTable() {
    tableChanged_ = false;
    ++reading_;
    for (int i = 0; i < table_.GetCount(); ++i) {
        CEntity* const entity = table_.GetValueAs<CEntity>(i);
        const int slot = entity->collisionIndex_ == this ? entity->collisionSlot_ : Add(*entity);
        entries_[slot].rank = i;
        entries_[slot].seen = reading_;
    }
    for (int slot = 0; slot < static_cast<int>(entries_.size()); ++slot)
        if (entries_[slot].entity && entries_[slot].seen != reading_)
            Remove(slot);
}

void CCollisionIndex::RefileStale(const CEntity* self) {
    std::size_t kept = 0;
    for (const int slot : stale_) {
        Entry& entry = entries_[slot];
        if (!entry.entity || !entry.stale)
            continue;
        if (entry.entity == self) {
            stale_[kept++] = slot;
            continue;
        }
        entry.stale = false;
        CellRange range{};
        const CEntity& entity = *entry.entity;
        if (!entry.large &&
            GetCellRange(entity.boundX1_, entity.boundY1_, entity.boundX2_, entity.boundY2_, range) &&
            range.x1 == entry.x1 && range.y1 == entry.y1 && range.x2 == entry.x2 && range.y2 == entry.y2)
            continue; // still in the same cells
        Unfile(slot);
        File(slot);
    }
    stale_.resize(kept);
}

int CCollisionIndex::GetEntryCount() {
    if (tableChanged_)
        ReadTable();
    return static_cast<int>(entries_.size() - freeSlots_.size());
}

void CCollisionIndex::WalkTable(std::vector<CEntity*>& out) const {
    for (int i = 0; i < table_.GetCount(); ++i)
        out.push_back(table_.GetValueAs<CEntity>(i));
}

void CCollisionIndex::Gather(const CEntity* self, float x1, float y1, float x2, float y2,
                             std::vector<CEntity*>& out) {
    out.clear();
    CellRange range{};
    if (!gridEnabled_ || table_.GetCount() <= kSmallTable || !GetCellRange(x1, y1, x2, y2, range) ||
        range.GetCount() > std::max<std::int64_t>(kSmallQueryCells, table_.GetCount())) {
        WalkTable(out);
        return;
    }
    if (tableChanged_)
        ReadTable();
    RefileStale(self);

    ++query_;
    candidates_.clear();
    auto take = [&](int slot) {
        Entry& entry = entries_[slot];
        if (entry.stamp != query_) {
            entry.stamp = query_;
            candidates_.push_back(slot);
        }
    };
    for (int x = range.x1; x <= range.x2; ++x) {
        for (int y = range.y1; y <= range.y2; ++y) {
            const auto cell = cells_.find(CellKey(x, y));
            if (cell != cells_.end())
                for (const int slot : cell->second)
                    take(slot);
        }
    }
    for (const int slot : large_)
        take(slot);
    std::sort(candidates_.begin(), candidates_.end(),
              [this](int a, int b) { return entries_[a].rank < entries_[b].rank; });
    for (const int slot : candidates_)
        out.push_back(entries_[slot].entity);
}

CCollisionIndex::Nearby::Nearby(CCollisionIndex* index, const CEntity* self, float x1, float y1, float x2,
                                float y2)
    : index_(index) {
    if (!index_)
        return;
    // A test run inside another's gets a buffer of its own.
    entities_ = std::move(index_->spare_);
    index_->Gather(self, x1, y1, x2, y2, entities_);
    // Each entity given is a step of the test's work.
    CCollisionWork::Spend(static_cast<std::int64_t>(entities_.size()));
}

CCollisionIndex::Nearby::~Nearby() {
    if (index_)
        index_->spare_ = std::move(entities_);
}
