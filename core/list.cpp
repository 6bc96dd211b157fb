/*
 * Keeps a sorted table of names and objects in two parallel vectors that each insertion and
 * removal changes at the same index. Names are clipped the same way on store and on lookup, Search
 * finds a name or its insertion point, and IndexOf caches the last hit until an insertion, erasure
 * or Clear shifts the indices.
 */
#include "core/list.h"

#include "core/services.h"

#include <string>

namespace {

// Names are C strings of at most 127 bytes.
std::string_view Clip(std::string_view name) {
    // A 200-byte name keeps its first 127 bytes; a name with an embedded NUL ends there.
    name = name.substr(0, name.find('\0'));
    return name.size() > CList::kMaxNameLength ? name.substr(0, CList::kMaxNameLength) : name;
}

} // namespace

CList::CList(int capacity) : capacity_(capacity < 0 ? 0 : capacity) {
    keys_.reserve(capacity_);
    values_.reserve(capacity_);
}

CList::~CList() { Clear(); }

bool CList::Search(std::string_view name, int& index) const {
    int lo = 0;
    int hi = GetCount() - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        // string_view compares through char_traits<char>, which orders bytes as unsigned.
        const int order = name.compare(keys_[mid]);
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

void CList::DeleteValue(CObject* value) {
    if (ownsValues_)
        delete value;
}

bool CList::Insert(std::string_view name, CObject* value) {
    name = Clip(name);
    int index = 0;
    // Replacing with the same pointer deletes nothing; indices do not move, so the cache stays
    // valid.
    if (Search(name, index)) {
        if (values_[index] != value)
            DeleteValue(values_[index]);
        values_[index] = value;
        return true;
    }
    if (GetCount() >= capacity_) {
        const std::string text = "Maximum CList size exceeded while allocating: " + std::string(name);
        LogPrintf("%s (%d)\n", text.c_str(), capacity_);
        FatalError(text);
        return false;
    }
    lastIndex_ = -1;
    values_.insert(values_.begin() + index, value);
    keys_.insert(keys_.begin() + index, std::string(name));
    return true;
}

CObject* CList::Find(std::string_view name) {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : values_[index];
}

int CList::IndexOf(std::string_view name) {
    // Clipped as Insert clips, so a long name finds what was stored; a cached hit skips Search,
    // and a miss leaves the cache unchanged.
    name = Clip(name);
    if (lastIndex_ != -1 && name == lastName_)
        return lastIndex_;
    int index = 0;
    if (!Search(name, index))
        return -1;
    lastName_.assign(name);
    lastIndex_ = index;
    return index;
}

// The pointer lives inside the table's string, so a later insertion, removal or Clear may leave it
// dangling.
const char* CList::GetKey(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return keys_[index].c_str();
}

CObject* CList::GetValue(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return values_[index];
}

// No bounds check: every caller has checked or found the index.
void CList::EraseAt(int index, bool deleteValue) {
    lastIndex_ = -1;
    if (deleteValue)
        DeleteValue(values_[index]);
    values_.erase(values_.begin() + index);
    keys_.erase(keys_.begin() + index);
}

void CList::Rename(std::string_view oldName, std::string_view newName) {
    int index = 0;
    if (!Search(Clip(oldName), index))
        return;
    CObject* const value = values_[index];
    // Erasing first frees a slot, so the Insert cannot be refused for size; if newName already
    // exists, its value is replaced instead, and deleted when owned.
    EraseAt(index, false);
    Insert(newName, value);
}

void CList::Remove(std::string_view name) {
    int index = 0;
    if (Search(Clip(name), index))
        EraseAt(index, true);
}

void CList::RemoveAt(int index) {
    if (index >= 0 && index < GetCount())
        EraseAt(index, true);
}

void CList::Clear() {
    // Values are detached before they are deleted: a destructor that looks
    // back into this table must not find a half-deleted object.
    std::vector<CObject*> values;
    values.swap(values_);
    keys_.clear();
    lastIndex_ = -1;
    values_.reserve(capacity_);
    for (CObject* value : values)
        DeleteValue(value);
}

std::size_t CList::GetMemorySize() const {
    // Capacity 10 with two entries of null value gives 10 x 8 + 2 x 128 = 336 bytes.
    std::size_t bytes = static_cast<std::size_t>(capacity_) * 8;
    for (const CObject* value : values_)
        bytes += kNameSize + (value ? value->GetMemorySize() : 0);
    return bytes;
}
