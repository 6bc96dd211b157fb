// CPathList: a fixed-capacity list of path nodes in insertion order; the
// grid keeps its open and closed lists in two of them, and FindPath
// collects a found path in a third. Adding to a full list is a fatal error.
#pragma once

#include "world/paths/path_node.h"

#include <vector>

class CPathList {
public:
    explicit CPathList(int capacity);
    CPathList(const CPathList&) = delete;
    CPathList& operator=(const CPathList&) = delete;

    // Gives the storage back; the list then holds nothing and takes nothing.
    void Free();
    // Count 0, every slot emptied.
    void Clear();
    // Takes out an earlier copy of the node, then appends it. On a full
    // list the fatal error is raised and the node is not stored (false).
    bool Add(CPathNode* node);
    bool IsEmpty() const { return count_ == 0; }
    // Index -1 is the last item; later items move down one place. Null,
    // with a log line, for an index outside the list.
    CPathNode* RemoveAt(int index);
    // The first item equal to the node; nothing when absent.
    void Remove(CPathNode* node);
    int GetCount() const { return count_; }
    int GetCapacity() const { return capacity_; }
    CPathNode* GetAt(int index) const { return index >= 0 && index < count_ ? items_[index] : nullptr; }

    // The open-list and closed-list forms: they keep the node's flags.
    CPathNode* TakeAt(int index);
    void AddOpen(CPathNode* node);
    // The item with the least f, then the least h; the earlier one on a
    // full tie. Taken out with TakeAt. Null on an empty list.
    CPathNode* PopBest();
    void AddClosed(CPathNode* node);
    void RemoveClosed(CPathNode* node);

private:
    std::vector<CPathNode*> items_;
    int capacity_;
    int count_ = 0;
};
