// A memory of keys that outside input brings (the names of scripts and of
// the files they come from), each with a value: bounded, since data may
// name any number of them, and never forgetting all at once. When it is
// full, a new key makes it forget the key met longest ago, so that keys
// met again and again (on every tick) stay remembered however many others
// come by, as long as they are fewer than it holds.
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
    // Keeps the value for the key, met now; when the memory is full, the
    // key met longest ago is forgotten for it.
    Value& Remember(Key key, Value value) {
        if (Value* const kept = Find(key)) {
            *kept = std::move(value);
            return *kept;
        }
        if (order_.size() >= capacity_) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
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
    std::size_t GetSize() const { return order_.size(); }

private:
    using Entries = std::list<std::pair<Key, Value>>; // met most recently first
    const std::size_t capacity_;
    Entries order_;
    std::map<Key, typename Entries::iterator, std::less<>> index_;
};
