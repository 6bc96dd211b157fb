// CRecentMemory: a memory of keys that outside input brings (folders, the
// names of scripts and of the files they come from, the files behind the
// resource caches' names), each with a value: bounded, since data may name
// any number of them, and never forgetting all at once. When it is full, a
// new key makes it forget the key met longest ago, so that keys met again
// and again (on every tick) stay remembered however many others come by, as
// long as they are fewer than it holds. Users that bound it by more than a
// count (the names of the folder listings it keeps) make room themselves,
// the oldest first.
//
// Not thread-safe: a memory shared by threads is used under its user's lock.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <utility>

template <class Key, class Value> class CRecentMemory {
public:
    explicit CRecentMemory(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}
    CRecentMemory(const CRecentMemory&) = delete;
    CRecentMemory& operator=(const CRecentMemory&) = delete;

    // The value kept for the key, which counts as met now; null when none.
    template <class Lookup> Value* Find(const Lookup& key) {
        const auto found = index_.find(key);
        if (found == index_.end())
            return nullptr;
        order_.splice(order_.begin(), order_, found->second);
        return &found->second->second;
    }
    // The same without counting as met.
    template <class Lookup> const Value* Peek(const Lookup& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &found->second->second;
    }
    // Keeps the value for the key, met now; when the memory is full, the
    // key met longest ago is forgotten for it.
    Value& Remember(Key key, Value value) {
        if (Value* const kept = Find(key)) {
            *kept = std::move(value);
            return *kept;
        }
        if (order_.size() >= capacity_)
            TakeOldest();
        order_.emplace_front(std::move(key), std::move(value));
        index_.emplace(order_.front().first, order_.begin());
        return order_.front().second;
    }
    template <class Lookup> void Forget(const Lookup& key) {
        const auto found = index_.find(key);
        if (found == index_.end())
            return;
        order_.erase(found->second);
        index_.erase(found);
    }
    // Forgets every key for which test(key, value) holds.
    template <class Test> void ForgetIf(Test test) {
        for (auto item = order_.begin(); item != order_.end();) {
            if (test(std::as_const(item->first), item->second)) {
                index_.erase(item->first);
                item = order_.erase(item);
            } else {
                ++item;
            }
        }
    }
    // Forgets the key met longest ago and hands it over with its value. Not
    // on an empty memory.
    std::pair<Key, Value> TakeOldest() {
        std::pair<Key, Value> oldest = std::move(order_.back());
        order_.pop_back();
        index_.erase(oldest.first);
        return oldest;
    }
    // visit(key, value) for each key, the one met last first.
    template <class Visit> void ForEach(Visit visit) const {
        for (const auto& [key, value] : order_)
            visit(key, value);
    }

    std::size_t GetSize() const { return order_.size(); }
    bool IsEmpty() const { return order_.empty(); }
    bool IsFull() const { return order_.size() >= capacity_; }
    std::size_t GetCapacity() const { return capacity_; }

private:
    using Entries = std::list<std::pair<Key, Value>>; // met most recently first
    const std::size_t capacity_;
    Entries order_;
    std::map<Key, typename Entries::iterator, std::less<>> index_;
};
