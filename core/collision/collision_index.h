// CCollisionIndex: a spatial index of a process's collision table, so that
// an entity's collision tests look at the entities near it rather than at
// the whole level. The plane is cut into square cells; an entity is filed
// in every cell its world bounds touch. Entities whose bounds span very
// many cells, or are not finite numbers, are kept in a list of their own
// that every query looks at.
//
// A query gives the entities filed in the cells a box touches, in the order
// of the collision table, so a test that stops at its first hit stops at
// the entity the walk over the whole table would have stopped at. The
// entities given are candidates: the tests still check their bounds exactly
// as before. A small table, a box that is not a plain finite box, or one
// that spans more cells than the table has entities, walks the whole table
// instead.
//
// The index keeps itself right rather than trusting every caller:
// - membership and order are read back from the collision table after each
//   change of the table (the process marks the table changed);
// - an entity whose world bounds are recomputed marks its entry stale, and
//   the next query re-files it; the querying entity's own entry may wait,
//   since no test reports an entity colliding with itself;
// - an entity deleted while filed takes itself out.
//
// Main thread only, like the collision tests.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class CEntity;
class CList;

class CCollisionIndex {
public:
    // Units per side of a cell.
    static constexpr float kCellSize = 64.0f;
    // An entity whose bounds cover more cells is kept in the large list.
    static constexpr int kMaxEntityCells = 64;

    explicit CCollisionIndex(const CList& table);
    ~CCollisionIndex();
    CCollisionIndex(const CCollisionIndex&) = delete;
    CCollisionIndex& operator=(const CCollisionIndex&) = delete;

    // The table gained, lost or renamed entries.
    void MarkTableChanged() { tableChanged_ = true; }
    // The entity's world bounds were recomputed.
    void MarkMoved(CEntity& entity);
    // The entity is being deleted.
    void Forget(CEntity& entity);

    // With the grid off every query walks the whole table (the reference
    // the grid must agree with; also for measurements).
    void SetGridEnabled(bool on) { gridEnabled_ = on; }
    bool IsGridEnabled() const { return gridEnabled_; }
    // Entities filed (after the pending table changes are read).
    int GetEntryCount();

    class Nearby;

private:
    struct Entry {
        CEntity* entity = nullptr;          // null: a free slot
        int rank = 0;                       // place in the collision table
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // the cells it is filed in
        bool large = false;
        bool stale = false;
        std::uint32_t seen = 0;  // the last table reading that found it
        std::uint32_t stamp = 0; // the last query that took it
    };
    struct CellRange {
        int x1, y1, x2, y2;
        std::int64_t GetCount() const;
    };

    // The entities other than self that may meet the box, in table order.
    void Gather(const CEntity* self, float x1, float y1, float x2, float y2, std::vector<CEntity*>& out);
    void WalkTable(std::vector<CEntity*>& out) const;
    void ReadTable();
    void RefileStale(const CEntity* self);
    int Add(CEntity& entity);
    void Remove(int slot);
    void File(int slot);
    void Unfile(int slot);
    static bool GetCellRange(float x1, float y1, float x2, float y2, CellRange& range);

    const CList& table_;
    std::vector<Entry> entries_;
    std::vector<int> freeSlots_;
    std::vector<int> stale_;
    std::vector<int> large_;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
    std::vector<int> candidates_;
    std::vector<CEntity*> spare_;
    std::uint32_t reading_ = 0;
    std::uint32_t query_ = 0;
    bool tableChanged_ = true;
    bool gridEnabled_ = true;
};

// The entities a query looks at, held for the length of one test. Without
// an index (no collision table) there are none.
class CCollisionIndex::Nearby {
public:
    Nearby(CCollisionIndex* index, const CEntity* self, float x1, float y1, float x2, float y2);
    ~Nearby();
    Nearby(const Nearby&) = delete;
    Nearby& operator=(const Nearby&) = delete;

    std::vector<CEntity*>::const_iterator begin() const { return entities_.begin(); }
    std::vector<CEntity*>::const_iterator end() const { return entities_.end(); }

private:
    CCollisionIndex* index_;
    std::vector<CEntity*> entities_;
};
