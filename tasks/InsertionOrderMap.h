// A map that keeps its entries in insertion order, where a new entry takes the place of the most
// recently removed one (the order the station records, the stations and the worker registry are
// walked in, so "the first" means the same thing after removals as when they were made).
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace hx {

template <class K, class V>
class InsertionOrderMap {
  public:
    using Entry = std::pair<K, V>;

    V* Find(const K& iKey) {
        for (Entry& e : _entries) {
            if (e.first == iKey) {
                return &e.second;
            }
        }
        return nullptr;
    }
    const V* Find(const K& iKey) const { return const_cast<InsertionOrderMap*>(this)->Find(iKey); }
    bool Contains(const K& iKey) const { return Find(iKey) != nullptr; }

    // Replaces the value of a known key in place; a new key goes where the last removal was.
    void Set(const K& iKey, V iValue) {
        if (V* v = Find(iKey)) {
            *v = std::move(iValue);
            return;
        }
        if (_lastRemoved && *_lastRemoved <= _entries.size()) {
            _entries.insert(_entries.begin() + static_cast<std::ptrdiff_t>(*_lastRemoved),
                            Entry(iKey, std::move(iValue)));
            _lastRemoved.reset();
            return;
        }
        _entries.emplace_back(iKey, std::move(iValue));
    }

    bool Remove(const K& iKey) {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [&iKey](const Entry& e) { return e.first == iKey; });
        if (it == _entries.end()) {
            return false;
        }
        _lastRemoved = static_cast<std::size_t>(it - _entries.begin());
        _entries.erase(it);
        return true;
    }

    void Clear() {
        _entries.clear();
        _lastRemoved.reset();
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

  private:
    std::vector<Entry> _entries;
    std::optional<std::size_t> _lastRemoved;
};

}  // namespace hx
