#pragma once

#include <cstdint>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

// Records by id in the order they were added (a loaded file's order, new ids at the end), as the
// saved skill and boost maps keep them. References to stored records stay valid until erased.
template <class V>
class IdOrderedMap {
public:
    using Entry = std::pair<int32_t, V>;

    V* Find(int32_t id) {
        const auto it = index_.find(id);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* Find(int32_t id) const { return const_cast<IdOrderedMap*>(this)->Find(id); }

    // Adds value under id at the end, or replaces the stored value in its place.
    V& Put(int32_t id, V value) {
        if (V* stored = Find(id)) return *stored = std::move(value);
        entries_.emplace_back(id, std::move(value));
        index_.emplace(id, std::prev(entries_.end()));
        return entries_.back().second;
    }

    bool Erase(int32_t id) {
        const auto it = index_.find(id);
        if (it == index_.end()) return false;
        entries_.erase(it->second);
        index_.erase(it);
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

private:
    std::list<Entry> entries_;
    std::unordered_map<int32_t, typename std::list<Entry>::iterator> index_;
};
