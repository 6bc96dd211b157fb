// The fixed-capacity node list of the path searches.
#include "world/paths/path_list.h"

#include "core/services.h"

#include <algorithm>

// A negative capacity is taken as 0, so such a list stores nothing and every Add raises the fatal
// error.
CPathList::CPathList(int capacity)
    : items_(static_cast<std::size_t>(std::max(capacity, 0)), nullptr), capacity_(std::max(capacity, 0)) {}

void CPathList::Free() {
    items_.clear();
    items_.shrink_to_fit();
    capacity_ = 0;
    count_ = 0;
}

void CPathList::Clear() {
    std::fill(items_.begin(), items_.end(), nullptr);
    count_ = 0;
}

bool CPathList::Add(CPathNode* node) {
    // Removing first keeps each node in the list at most once and frees its slot, so re-adding a
    // node already on a full list succeeds and moves it to the end.
    Remove(node);
    if (count_ >= capacity_) {
        LogPrintf("Maximum CPathList size exceeded.\n");
        FatalError("Maximum CPathList size exceeded.");
        return false;
    }
    items_[count_++] = node;
    return true;
}

CPathNode* CPathList::RemoveAt(int index) {
    if (index == -1)
        index = count_ - 1;
    if (index < 0 || index >= count_) {
        LogPrintf("No such node exists\n");
        return nullptr;
    }
    CPathNode* const node = items_[index];
    // Shifting down instead of swapping with the last item keeps insertion order, which PopBest's
    // tie rule relies on.
    std::copy(items_.begin() + index + 1, items_.begin() + count_, items_.begin() + index);
    items_[--count_] = nullptr;
    return node;
}

void CPathList::Remove(CPathNode* node) {
    for (int i = 0; i < count_; ++i) {
        if (items_[i] == node) {
            RemoveAt(i);
            return;
        }
    }
}

CPathNode* CPathList::TakeAt(int index) {
    CPathNode* const node = RemoveAt(index);
    if (node)
        node->onOpen = 0;
    return node;
}

void CPathList::AddOpen(CPathNode* node) {
    if (Add(node))
        node->onOpen = 1;
}

CPathNode* CPathList::PopBest() {
    if (count_ == 0)
        return nullptr;
    int best = 0;
    for (int i = 1; i < count_; ++i) {
        const CPathNode& item = *items_[i];
        const CPathNode& chosen = *items_[best];
        // For example, f 10 with h 4 followed by f 10 with h 3 picks the second; equal f and equal
        // h keep the earlier one.
        if (item.f < chosen.f || (item.f == chosen.f && item.h < chosen.h))
            best = i;
    }
    return TakeAt(best);
}

void CPathList::AddClosed(CPathNode* node) {
    if (Add(node))
        node->onClosed = 1;
}

void CPathList::RemoveClosed(CPathNode* node) {
    // The flag is cleared even when the node is not in the list.
    node->onClosed = 0;
    Remove(node);
}
