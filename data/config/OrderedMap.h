// A map that enumerates its entries in the order their keys first appeared. Configuration
// tables and dictionary cells both rely on that order (islands take houses in table order,
// tutorial steps are grouped in table order).
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hx {

template <class K, class V>
class OrderedMap {
  public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = typename std::vector<value_type>::iterator;

    // Adds the entry at the end, or replaces the value of an existing key in its place.
    void InsertOrAssign(const K& key, V value) {
        auto found = index_.find(key);
        if (found != index_.end()) {
            entries_[found->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }

    // Adds the entry at the end; false (and nothing changes) when the key is already present.
    bool Insert(const K& key, V value) {
        if (index_.contains(key)) {
            return false;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    const V* Find(const K& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    V* Find(const K& key) {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    bool Contains(const K& key) const { return index_.contains(key); }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    // Values may change through these; keys must not.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }

    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

  private:
    std::vector<value_type> entries_;
    std::unordered_map<K, std::size_t> index_;
};

}  // namespace hx
