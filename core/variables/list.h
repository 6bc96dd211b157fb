// CList: the one associative container of the engine. A fixed-capacity table
// from names (at most 127 bytes) to objects, kept sorted by unsigned byte
// order and searched by binary search, with a one-entry cache of the last
// name found. When it owns its values it deletes them on replacement,
// removal, clearing and destruction.
//
// Beside the sorted order the table keeps a hash index of its names, so a
// lookup costs about as much as in a hash map while walks by index, files
// and everything else that depends on the order still see names in byte
// order. Entries live in slots that never move while the entry lives; the
// sorted order and the index both refer to those slots.
//
// A new name takes one of two inserts, by its origin (core/files/origin.h).
// The game's own (its code's names, its own data/ at a load, what this run
// wrote of a game of its own when it is read back) take Insert: a
// full table is a fault of the game, said in the log and in the fatal box,
// which ends the program. Outside input (a saved game, a script's run, what
// the code makes of either) takes TryInsert, which refuses a name that does
// not fit to its caller, with no line and no box: the caller reports it as
// it sees fit. A table may keep room back for the game's own names
// (name_reserve.h): outside names then stop that reserve short of the
// capacity, or as much further as the table's owner gives them
// (SetOutsideRoom). A table whose entries no file writes back (the
// resource caches) keeps its room by the insert instead
// (KeepRoomForInsert): what Insert adds is the game's own, what TryInsert
// adds outside input's, whatever the name.
#pragma once

#include "core/files/origin.h"
#include "core/variables/hot_name.h"
#include "core/variables/object.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CNameReserve;

class CList {
public:
    // Name buffers are 128 bytes: longer names are cut to 127 on store and on lookup.
    static constexpr int kNameSize = 128;
    static constexpr int kMaxNameLength = kNameSize - 1;

    // Without a reserve every name may fill the table to its capacity.
    explicit CList(int capacity, const CNameReserve* reserve = nullptr);
    ~CList();
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    // Sorted insert, or replacement of the value under an existing name
    // (which always works). A new name in a full table is not added: the
    // line "Maximum CList size exceeded while allocating: <name>
    // (<capacity>)" goes to the log and the same text without the capacity
    // to the fatal box (once the program is quitting, only the line). False
    // then, and the value stays the caller's.
    bool Insert(std::string_view name, CObject* value);
    // The insert of outside input: as Insert, but a new name that does not
    // fit (one of the game's own past the capacity, any other past
    // GetOutsideRoom()) is refused with no line and no box. False then, and
    // the value stays the caller's.
    bool TryInsert(std::string_view name, CObject* value);
    // Either insert, by where the name comes from.
    bool InsertFrom(EOrigin origin, std::string_view name, CObject* value) {
        return TakesFullTableBox(origin) ? Insert(name, value) : TryInsert(name, value);
    }
    // Where a name the game's code makes comes from here: the game's own
    // when the table keeps room for it among room for all the names its
    // reserve lists, or keeps room for none (a table of the code's alone),
    // or when the table was filled from the game's own data (a level's file
    // read as shipped, or its state as this run wrote it in a game of the
    // game's own: a name the data leaves no room for is the data's fault);
    // outside input otherwise (a name made of what a file or a
    // script named, or one whose room outside input may have taken).
    EOrigin OriginOfMadeName(std::string_view name) const;
    // What the table was filled from: the file last read into it whole
    // after a Clear (the game's own data until then), and the origin of any
    // name that a script's run added since, the further of them.
    void SetFilledFrom(EOrigin origin) { filledFrom_ = origin; }
    void RaiseFilledFrom(EOrigin origin) { filledFrom_ = Outermost(filledFrom_, origin); }

    CObject* Find(std::string_view name);
    int IndexOf(std::string_view name);
    // The same lookup through a kept handle (core/variables/hot_name.h): the
    // table remembers where the name stood, or that it was absent, until its
    // generation moves.
    CObject* Find(const CHotName& name) {
        if (name.GetNumber() < hot_.size()) {
            const HotPlace& place = hot_[name.GetNumber()];
            if (place.generation == generation_) {
                if (place.slot < 0)
                    return nullptr;
                lastSlot_ = place.slot;
                return entries_[static_cast<std::uint32_t>(place.slot)].value;
            }
        }
        return FindAnew(name);
    }

    // Null (empty) outside 0 .. GetCount() - 1.
    const char* GetKey(int index) const {
        return InRange(index) ? entries_[order_[static_cast<std::uint32_t>(index)]].key.c_str() : nullptr;
    }
    std::string_view GetKeyView(int index) const {
        return InRange(index) ? std::string_view(entries_[order_[static_cast<std::uint32_t>(index)]].key)
                              : std::string_view();
    }
    CObject* GetValue(int index) const {
        return InRange(index) ? entries_[order_[static_cast<std::uint32_t>(index)]].value : nullptr;
    }
    int GetCount() const { return static_cast<int>(order_.size()); }
    // Calls visit(key, value) for every entry in name order, for walks that
    // change nothing in this table meanwhile.
    template <class Visit> void ForEachEntry(Visit visit) const {
        for (const std::uint32_t slot : order_) {
            const Entry& entry = entries_[slot];
            visit(std::string_view(entry.key), entry.value);
        }
    }
    int GetCapacity() const { return capacity_; }
    // The entries names other than the game's own may take: the capacity
    // less the reserve, or more where the owner gave them more. How many of
    // them the table holds.
    int GetOutsideRoom() const { return outsideRoom_; }
    int GetOutsideCount() const { return outsideCount_; }
    // Gives outside names at least `room` entries: never less than the
    // capacity less the reserve, never more than the capacity (0 gives them
    // that least room again). Names already in the table stay.
    void SetOutsideRoom(int room);
    const CNameReserve* GetReserve() const { return reserve_; }
    // Keeps `entries` back for what Insert adds, in a table without a
    // reserve of names: an entry is the game's own when Insert added it and
    // outside input's when TryInsert did, and TryInsert's stop that many
    // short of the capacity.
    void KeepRoomForInsert(int entries);
    // Whether entry `index` counts as outside input's.
    bool IsOutsideAt(int index) const {
        return InRange(index) && entries_[order_[static_cast<std::uint32_t>(index)]].outside;
    }

    // False, and the entry left as it was, when the new name does not fit
    // where the old one did (a name of the game's own renamed to another).
    bool Rename(std::string_view oldName, std::string_view newName);
    void Remove(std::string_view name);
    void RemoveAt(int index);
    void Clear();

    void SetOwnsValues(bool owns) { ownsValues_ = owns; }
    bool OwnsValues() const { return ownsValues_; }

    std::size_t GetMemorySize() const;

    // Typed access for tables whose values are all of one class.
    template <class T> T* FindAs(std::string_view name) { return static_cast<T*>(Find(name)); }
    template <class T> T* FindAs(const CHotName& name) { return static_cast<T*>(Find(name)); }
    template <class T> T* GetValueAs(int index) const { return static_cast<T*>(GetValue(index)); }

    // Moves whenever a name comes into this table or leaves it (a new name,
    // a removal, a rename, clearing); replacing the value under a name keeps
    // it. Never 0.
    std::uint32_t GetGeneration() const { return generation_; }

    // A name as tables keep it: up to its first zero byte, at most 127 bytes.
    static std::string_view CutName(std::string_view name);
    // The hash of a name already cut.
    static std::uint32_t HashName(std::string_view name);

    // Moves whenever any table anywhere lets a value go from its name
    // (replaced, removed, renamed away, cleared, destroyed) or refuses a new
    // name. While it stands still, every name that found a value still finds
    // that same value, so a caller may keep what a lookup gave it.
    static std::uint64_t GetChangeStamp() { return changeStamp_.load(std::memory_order_relaxed); }
    // Moves the stamp: for owners that put one table in place of another.
    static void NoteChange() { changeStamp_.fetch_add(1, std::memory_order_relaxed); }
    // Moves whenever any table anywhere refuses a new name (either insert): a caller that
    // cannot see every insert made on its behalf (a script's built-in call)
    // learns so that one was refused.
    static std::uint64_t GetRefusals() { return refusals_.load(std::memory_order_relaxed); }

private:
    struct Entry {
        std::string key;
        CObject* value = nullptr;
        std::uint32_t hash = 0;
        bool outside = false; // a name not of the game's own
    };
    // One place of the hash index: the slot of an entry (plus one; 0 is
    // free) and the entry's hash, so most misses need no name comparison.
    struct IndexPlace {
        std::uint32_t slot = 0;
        std::uint32_t hash = 0;
    };
    // Where a kept handle's name stood (its slot, or -1 when absent) as of
    // a generation; generation 0 is never current.
    struct HotPlace {
        std::uint32_t generation = 0;
        std::int32_t slot = -1;
    };

    bool InRange(int index) const { return static_cast<unsigned>(index) < order_.size(); }
    // A handle lookup whose remembered place is missing or out of date.
    CObject* FindAnew(const CHotName& name);
    // Slot of the entry with this (already cut) name, or -1.
    int FindSlot(std::string_view name, std::uint32_t hash) const;
    // Binary search over the sorted order: true and the index on a hit,
    // false and the insertion point on a miss.
    bool Search(std::string_view name, int& index) const;
    int LookUp(std::string_view name);
    void AddToIndex(std::uint32_t slot);
    void RemoveFromIndex(std::uint32_t slot);
    void GrowIndex();
    // Takes entry `index` out of the order and the index and frees its slot;
    // returns its value, which the caller deletes or keeps.
    CObject* Detach(int index);
    void DeleteValue(CObject* value);
    void NewGeneration();
    // Replaces the value under a name (already cut) when the table holds
    // it; false when it does not.
    bool Replace(std::string_view name, std::uint32_t hash, CObject* value);
    // Adds a new name (already cut) that fits.
    void Add(std::string_view name, std::uint32_t hash, CObject* value, bool outside);
    // Whether a name (already cut) counts as outside input in this table's
    // room.
    bool IsOutsideName(std::string_view name) const;
    // The capacity less the reserve.
    int LeastOutsideRoom() const;
    void NoteRefusal();

    // Tables are used by the streaming thread too, under their cache's lock.
    static inline std::atomic<std::uint64_t> changeStamp_{0};
    static inline std::atomic<std::uint64_t> refusals_{0};

    std::vector<Entry> entries_;       // slots; free ones hold no key
    std::vector<std::uint32_t> free_;  // free slots
    std::vector<std::uint32_t> order_; // slots in ascending name order
    std::vector<IndexPlace> index_;    // open addressing, a power of two in size
    int capacity_;
    const CNameReserve* reserve_;
    // Room kept back for Insert's entries, when the table tells its entries
    // apart by the insert (byInsert_) rather than by the reserve's names.
    bool byInsert_ = false;
    int insertReserve_ = 0;
    int outsideRoom_;
    int outsideCount_ = 0;
    bool ownsValues_ = true;
    EOrigin filledFrom_ = EOrigin::kGameData;
    int lastSlot_ = -1;         // the one-entry cache: slot of the last name found
    std::vector<HotPlace> hot_; // by handle number, made on the first lookup by handle
    std::uint32_t generation_ = 1;
};
