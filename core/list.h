// CList: the one associative container of the engine. A fixed-capacity table
// from names (at most 127 bytes) to objects, kept sorted by unsigned byte
// order and searched by binary search, with a one-entry cache of the last
// name found. When it owns its values it deletes them on replacement,
// removal, clearing and destruction.
#pragma once

#include "core/object.h"

#include <string>
#include <string_view>
#include <vector>

class CList {
public:
    // Name buffers are 128 bytes: longer names are cut to 127 on store and on lookup.
    static constexpr int kNameSize = 128;
    static constexpr int kMaxNameLength = kNameSize - 1;

    explicit CList(int capacity);
    ~CList();
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    // Sorted insert, or replacement of the value under an existing name.
    // Returns false when a new name did not fit (the table is full); the
    // value is then not stored and stays the caller's.
    bool Insert(std::string_view name, CObject* value);

    CObject* Find(std::string_view name);
    int IndexOf(std::string_view name);

    const char* GetKey(int index) const;
    CObject* GetValue(int index) const;
    int GetCount() const { return static_cast<int>(keys_.size()); }
    int GetCapacity() const { return capacity_; }

    void Rename(std::string_view oldName, std::string_view newName);
    void Remove(std::string_view name);
    void RemoveAt(int index);
    void Clear();

    void SetOwnsValues(bool owns) { ownsValues_ = owns; }
    bool OwnsValues() const { return ownsValues_; }

    std::size_t GetMemorySize() const;

    // Typed access for tables whose values are all of one class.
    template <class T> T* FindAs(std::string_view name) { return static_cast<T*>(Find(name)); }
    template <class T> T* GetValueAs(int index) const { return static_cast<T*>(GetValue(index)); }

private:
    // Binary search: true and the index on a hit, false and the insertion point on a miss.
    bool Search(std::string_view name, int& index) const;
    void DeleteValue(CObject* value);
    void EraseAt(int index, bool deleteValue);

    std::vector<std::string> keys_;
    std::vector<CObject*> values_;
    int capacity_;
    bool ownsValues_ = true;
    std::string lastName_;
    int lastIndex_ = -1;
};
