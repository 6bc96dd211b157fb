#include "core/variables/list.h"

#include "core/services.h"
#include "core/variables/hot_name.h"
#include "core/variables/name_reserve.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::uint64_t Load(const char* p, std::size_t n) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, n);
    return word;
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

constexpr std::size_t kSmallestIndex = 16;

} // namespace

// Names are C strings of at most 127 bytes.
std::string_view CList::CutName(std::string_view name) {
    name = name.substr(0, name.find('\0'));
    return name.size() > kMaxNameLength ? name.substr(0, kMaxNameLength) : name;
}

// A word-at-a-time hash: names are short, and most differ in their last
// characters (npc1, npc2, inventory_count12), which the tail load covers.
std::uint32_t CList::HashName(std::string_view name) {
    const char* p = name.data();
    std::size_t n = name.size();
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    while (n > 8) {
        h = (h ^ Load(p, 8)) * 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    if (n >= 4)
        h ^= Load(p, 4) | (Load(p + n - 4, 4) << 32);
    else if (n > 0)
        h ^= static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) << 16 |
             static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
             static_cast<unsigned char>(p[n - 1]);
    return static_cast<std::uint32_t>(Mix(h));
}

CList::CList(int capacity, const CNameReserve* reserve)
    : capacity_(capacity < 0 ? 0 : capacity), reserve_(reserve), outsideRoom_(LeastOutsideRoom()) {}

int CList::LeastOutsideRoom() const {
    const int kept = reserve_ ? reserve_->GetEntries() : insertReserve_;
    return std::clamp(capacity_ - kept, 0, capacity_);
}

void CList::KeepRoomForInsert(int entries) {
    byInsert_ = true;
    insertReserve_ = std::max(entries, 0);
    outsideRoom_ = LeastOutsideRoom();
}

void CList::SetOutsideRoom(int room) { outsideRoom_ = std::clamp(room, LeastOutsideRoom(), capacity_); }

CList::~CList() { Clear(); }

int CList::FindSlot(std::string_view name, std::uint32_t hash) const {
    if (index_.empty())
        return -1;
    const std::size_t mask = index_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const IndexPlace& place = index_[i];
        if (place.slot == 0)
            return -1;
        if (place.hash == hash && entries_[place.slot - 1].key == name)
            return static_cast<int>(place.slot - 1);
    }
}

bool CList::Search(std::string_view name, int& index) const {
    int lo = 0;
    int hi = GetCount() - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        // string_view compares through char_traits<char>, which orders bytes as unsigned.
        const int order = name.compare(entries_[order_[mid]].key);
        if (order == 0) {
            index = mid;
            return true;
        }
        if (order < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    index = lo;
    return false;
}

void CList::NewGeneration() {
    // After a wrap an old place could look current again: forget them all.
    if (++generation_ == 0) {
        hot_.assign(hot_.size(), HotPlace{});
        generation_ = 1;
    }
}

int CList::LookUp(std::string_view name) {
    name = CutName(name);
    if (lastSlot_ >= 0 && entries_[lastSlot_].key == name)
        return lastSlot_;
    const int slot = FindSlot(name, HashName(name));
    if (slot >= 0)
        lastSlot_ = slot;
    return slot;
}

void CList::AddToIndex(std::uint32_t slot) {
    if ((order_.size() + 1) * 2 > index_.size())
        GrowIndex();
    const std::uint32_t hash = entries_[slot].hash;
    const std::size_t mask = index_.size() - 1;
    std::size_t i = hash & mask;
    while (index_[i].slot != 0)
        i = (i + 1) & mask;
    index_[i] = {slot + 1, hash};
}

void CList::GrowIndex() {
    std::vector<IndexPlace> old;
    old.swap(index_);
    index_.assign(old.empty() ? kSmallestIndex : old.size() * 2, IndexPlace{});
    const std::size_t mask = index_.size() - 1;
    for (const IndexPlace& place : old) {
        if (place.slot == 0)
            continue;
        std::size_t i = place.hash & mask;
        while (index_[i].slot != 0)
            i = (i + 1) & mask;
        index_[i] = place;
    }
}

// Linear probing without tombstones: the places after the freed one move
// back when their home position allows it.
void CList::RemoveFromIndex(std::uint32_t slot) {
    const std::size_t mask = index_.size() - 1;
    std::size_t i = entries_[slot].hash & mask;
    while (index_[i].slot != slot + 1)
        i = (i + 1) & mask;
    for (std::size_t j = (i + 1) & mask; index_[j].slot != 0; j = (j + 1) & mask) {
        const std::size_t home = index_[j].hash & mask;
        // The place at j may fill the hole at i unless its home lies
        // cyclically in (i, j].
        const bool homeBetween = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (!homeBetween) {
            index_[i] = index_[j];
            i = j;
        }
    }
    index_[i] = IndexPlace{};
}

CObject* CList::Detach(int index) {
    const std::uint32_t slot = order_[index];
    order_.erase(order_.begin() + index);
    RemoveFromIndex(slot);
    Entry& entry = entries_[slot];
    CObject* const value = entry.value;
    entry.value = nullptr;
    entry.key.clear();
    if (entry.outside)
        --outsideCount_;
    free_.push_back(slot);
    lastSlot_ = -1;
    NewGeneration();
    NoteChange();
    return value;
}

void CList::DeleteValue(CObject* value) {
    if (ownsValues_ && value)
        value->Dispose();
}

bool CList::Replace(std::string_view name, std::uint32_t hash, CObject* value) {
    const int slot = FindSlot(name, hash);
    if (slot < 0)
        return false;
    CObject* const old = entries_[slot].value;
    if (old != value) {
        entries_[slot].value = value;
        NoteChange();
        DeleteValue(old);
    }
    return true;
}

void CList::Add(std::string_view name, std::uint32_t hash, CObject* value, bool outside) {
    int position = 0;
    Search(name, position);
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& entry = entries_[slot];
    entry.key.assign(name);
    entry.value = value;
    entry.hash = hash;
    entry.outside = outside;
    outsideCount_ += outside ? 1 : 0;
    AddToIndex(slot);
    order_.insert(order_.begin() + position, slot);
    NewGeneration();
}

bool CList::Insert(std::string_view name, CObject* value) {
    name = CutName(name);
    const std::uint32_t hash = HashName(name);
    if (Replace(name, hash, value))
        return true;
    if (GetCount() >= capacity_) {
        NoteRefusal();
        const std::string text = "Maximum CList size exceeded while allocating: " + std::string(name);
        LogPrintf("%s (%d)\n", text.c_str(), capacity_);
        // Once a box has ended the run, the log names every further refusal:
        // a box for each name of a file read into too small a table would
        // hold the shutdown for a click per name.
        if (!GetCoreHost().IsQuitting())
            FatalError(text);
        return false;
    }
    Add(name, hash, value, !byInsert_ && IsOutsideName(name));
    return true;
}

bool CList::TryInsert(std::string_view name, CObject* value) {
    name = CutName(name);
    const std::uint32_t hash = HashName(name);
    if (Replace(name, hash, value))
        return true;
    const bool outside = byInsert_ || IsOutsideName(name);
    if (GetCount() >= capacity_ || (outside && outsideCount_ >= outsideRoom_)) {
        NoteRefusal();
        return false;
    }
    Add(name, hash, value, outside);
    return true;
}

bool CList::IsOutsideName(std::string_view name) const { return !reserve_ || !reserve_->Holds(name); }

// A name of the game's own is sure of its room only where the reserve
// holds room for every name it lists: in an entity's table, whose reserve
// keeps as many as one entity holds, a state made by hand may have filled
// the room with names of another kind of entity, and a name the table
// cannot take is then refused as outside input's are, not with the box.
// Nor is it where outside names hold more than the capacity less the
// reserve (a room the game's own data file gave them): outside input then
// has taken some of the reserve's room, and its names must not bring the
// box. Where the game's own data filled the table (or this run, writing
// what the data and the game's own scripts made of it), nothing but the
// data can have taken the room: the box is the designer's answer.
EOrigin CList::OriginOfMadeName(std::string_view name) const {
    if (!reserve_)
        return EOrigin::kGameData;
    if (!reserve_->Holds(CutName(name)))
        return EOrigin::kOutside;
    if (TakesFullTableBox(filledFrom_))
        return EOrigin::kGameData;
    return reserve_->HoldsRoomForAll() && outsideCount_ <= LeastOutsideRoom() ? EOrigin::kGameData
                                                                              : EOrigin::kOutside;
}

// A value a caller kept for a name may now stand in for one that was not
// kept: the change stamp moves as well.
void CList::NoteRefusal() {
    refusals_.fetch_add(1, std::memory_order_relaxed);
    NoteChange();
}

CObject* CList::Find(std::string_view name) {
    const int slot = LookUp(name);
    return slot < 0 ? nullptr : entries_[slot].value;
}

CObject* CList::FindAnew(const CHotName& name) {
    const std::uint32_t number = name.GetNumber();
    if (number >= hot_.size())
        hot_.resize(number + 1);
    HotPlace& place = hot_[number];
    place.slot = FindSlot(name.View(), name.GetHash());
    place.generation = generation_;
    if (place.slot < 0)
        return nullptr;
    lastSlot_ = place.slot;
    return entries_[place.slot].value;
}

int CList::IndexOf(std::string_view name) {
    const int slot = LookUp(name);
    if (slot < 0)
        return -1;
    int index = -1;
    Search(entries_[slot].key, index);
    return index;
}

bool CList::Rename(std::string_view oldName, std::string_view newName) {
    int index = 0;
    if (!Search(CutName(oldName), index))
        return true;
    newName = CutName(newName);
    const std::uint32_t hash = HashName(newName);
    if (FindSlot(newName, hash) >= 0) {
        // Onto a name in use: that entry takes the value.
        CObject* const value = Detach(index);
        Insert(newName, value);
        return true;
    }
    Entry& renamed = entries_[order_[index]];
    // Told apart by the insert, an entry stays what it came in as.
    const bool outside = byInsert_ ? renamed.outside : IsOutsideName(newName);
    if (outside && !renamed.outside && outsideCount_ >= outsideRoom_) {
        NoteRefusal();
        return false;
    }
    // A new name: the entry keeps its slot and moves within the order past
    // only the names between its old and its new place, not the rest of the
    // table behind either.
    int position = 0;
    Search(newName, position);
    const std::uint32_t slot = order_[index];
    RemoveFromIndex(slot);
    Entry& entry = entries_[slot];
    entry.key.assign(newName);
    entry.hash = hash;
    outsideCount_ += (outside ? 1 : 0) - (entry.outside ? 1 : 0);
    entry.outside = outside;
    AddToIndex(slot);
    const auto at = order_.begin();
    if (position > index)
        std::rotate(at + index, at + index + 1, at + position);
    else
        std::rotate(at + position, at + index, at + index + 1);
    lastSlot_ = -1;
    NewGeneration();
    NoteChange();
    return true;
}

void CList::Remove(std::string_view name) {
    int index = 0;
    if (Search(CutName(name), index))
        DeleteValue(Detach(index));
}

void CList::RemoveAt(int index) {
    if (index >= 0 && index < GetCount())
        DeleteValue(Detach(index));
}

void CList::Clear() {
    // Values are detached before they are deleted: a destructor that looks
    // back into this table must not find a half-deleted object.
    std::vector<CObject*> values;
    values.reserve(order_.size());
    for (const std::uint32_t slot : order_)
        values.push_back(entries_[slot].value);
    entries_.clear();
    free_.clear();
    order_.clear();
    index_.assign(index_.size(), IndexPlace{});
    outsideCount_ = 0;
    lastSlot_ = -1;
    NewGeneration();
    NoteChange();
    for (CObject* value : values)
        DeleteValue(value);
}

std::size_t CList::GetMemorySize() const {
    std::size_t bytes = static_cast<std::size_t>(capacity_) * 8;
    for (const std::uint32_t slot : order_) {
        const CObject* const value = entries_[slot].value;
        bytes += kNameSize + (value ? value->GetMemorySize() : 0);
    }
    return bytes;
}
