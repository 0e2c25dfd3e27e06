// The object type of the JSON document model: members kept in the order they were added, as
// nlohmann::ordered_map keeps them, with a hash index beside them so that finding a member is
// constant time instead of a walk over every member (reading an object of n members was n^2/2
// key comparisons). Small objects, which are most of them, are searched by a walk; the index is
// built once an object passes kIndexFrom members.
//
// The interface is the one nlohmann::basic_json asks of its object type (that of ordered_map):
// emplace, operator[], at, find, count, erase by key and by position, insert, and the sequence
// of members as pairs of a key and a value.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::json {

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedObject {
  public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<const Key, T>;
    using Container = std::vector<value_type, Allocator>;
    using allocator_type = Allocator;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using reverse_iterator = typename Container::reverse_iterator;
    using const_reverse_iterator = typename Container::const_reverse_iterator;
    using size_type = typename Container::size_type;
    using difference_type = typename Container::difference_type;
    using reference = value_type&;
    using const_reference = const value_type&;
    using pointer = typename Container::pointer;
    using const_pointer = typename Container::const_pointer;
    using key_compare = std::equal_to<>;

    // Objects up to this many members are searched member by member.
    static constexpr size_type kIndexFrom = 8;

    IndexedObject() = default;
    explicit IndexedObject(const Allocator& alloc) : members_(alloc) {}
    template <class It>
    IndexedObject(It first, It last, const Allocator& alloc = Allocator()) : members_(alloc) {
        insert(first, last);
    }
    IndexedObject(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
        : members_(alloc) {
        insert(init.begin(), init.end());
    }

    iterator begin() noexcept { return members_.begin(); }
    iterator end() noexcept { return members_.end(); }
    const_iterator begin() const noexcept { return members_.begin(); }
    const_iterator end() const noexcept { return members_.end(); }
    const_iterator cbegin() const noexcept { return members_.cbegin(); }
    const_iterator cend() const noexcept { return members_.cend(); }
    reverse_iterator rbegin() noexcept { return members_.rbegin(); }
    reverse_iterator rend() noexcept { return members_.rend(); }
    const_reverse_iterator rbegin() const noexcept { return members_.rbegin(); }
    const_reverse_iterator rend() const noexcept { return members_.rend(); }

    bool empty() const noexcept { return members_.empty(); }
    size_type size() const noexcept { return members_.size(); }
    size_type max_size() const noexcept {
        return std::min<size_type>(members_.max_size(), std::numeric_limits<std::uint32_t>::max());
    }
    void clear() noexcept {
        members_.clear();
        slots_.clear();
    }
    void reserve(size_type n) { members_.reserve(n); }
    allocator_type get_allocator() const { return members_.get_allocator(); }

    // Adds the member at the end unless the key is there already (its value then stays).
    template <class K>
    std::pair<iterator, bool> emplace(K&& key, T&& value) {
        const std::size_t hash = Hash(key);
        if (const size_type at = Find(key, hash); at != npos) {
            return {begin() + static_cast<difference_type>(at), false};
        }
        members_.emplace_back(std::forward<K>(key), std::move(value));
        Added(hash);
        return {std::prev(end()), true};
    }

    template <class K>
    T& operator[](K&& key) {
        return emplace(std::forward<K>(key), T{}).first->second;
    }
    template <class K>
    const T& operator[](K&& key) const {
        return at(std::forward<K>(key));
    }

    template <class K>
    T& at(const K& key) {
        const size_type found = Find(key, Hash(key));
        if (found == npos) {
            throw std::out_of_range("key not found");
        }
        return members_[found].second;
    }
    template <class K>
    const T& at(const K& key) const {
        const size_type found = Find(key, Hash(key));
        if (found == npos) {
            throw std::out_of_range("key not found");
        }
        return members_[found].second;
    }

    template <class K>
    iterator find(const K& key) {
        const size_type found = Find(key, Hash(key));
        return found == npos ? end() : begin() + static_cast<difference_type>(found);
    }
    template <class K>
    const_iterator find(const K& key) const {
        const size_type found = Find(key, Hash(key));
        return found == npos ? end() : begin() + static_cast<difference_type>(found);
    }
    template <class K>
    size_type count(const K& key) const {
        return Find(key, Hash(key)) == npos ? 0 : 1;
    }

    template <class K>
    size_type erase(const K& key) {
        const size_type found = Find(key, Hash(key));
        if (found == npos) {
            return 0;
        }
        erase(begin() + static_cast<difference_type>(found));
        return 1;
    }
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator first, iterator last) {
        if (first == last) {
            return first;
        }
        const difference_type gone = std::distance(first, last);
        const difference_type offset = std::distance(begin(), first);
        // Keys are const, so the members after the gap are rebuilt in place one step forward.
        for (auto it = first; std::next(it, gone) != end(); ++it) {
            it->~value_type();
            new (&*it) value_type{std::move(*std::next(it, gone))};
        }
        members_.resize(members_.size() - static_cast<size_type>(gone));
        Reindex();
        return begin() + offset;
    }

    std::pair<iterator, bool> insert(value_type&& value) {
        return emplace(value.first, std::move(value.second));
    }
    std::pair<iterator, bool> insert(const value_type& value) {
        const std::size_t hash = Hash(value.first);
        if (const size_type at = Find(value.first, hash); at != npos) {
            return {begin() + static_cast<difference_type>(at), false};
        }
        members_.push_back(value);
        Added(hash);
        return {std::prev(end()), true};
    }
    template <
        class InputIt,
        class = std::enable_if_t<std::is_convertible_v<
            typename std::iterator_traits<InputIt>::iterator_category, std::input_iterator_tag>>>
    void insert(InputIt first, InputIt last) {
        for (auto it = first; it != last; ++it) {
            insert(*it);
        }
    }

    void swap(IndexedObject& other) noexcept {
        members_.swap(other.members_);
        slots_.swap(other.slots_);
    }

    // Members compare in order, as the ordered object's do.
    friend bool operator==(const IndexedObject& a, const IndexedObject& b) {
        return a.members_ == b.members_;
    }
    friend bool operator!=(const IndexedObject& a, const IndexedObject& b) { return !(a == b); }
    friend bool operator<(const IndexedObject& a, const IndexedObject& b) {
        return a.members_ < b.members_;
    }
    friend bool operator<=(const IndexedObject& a, const IndexedObject& b) { return !(b < a); }
    friend bool operator>(const IndexedObject& a, const IndexedObject& b) { return b < a; }
    friend bool operator>=(const IndexedObject& a, const IndexedObject& b) { return !(a < b); }
    friend auto operator<=>(const IndexedObject& a, const IndexedObject& b) {
        return a.members_ <=> b.members_;
    }

  private:
    static constexpr size_type npos = static_cast<size_type>(-1);

    template <class K>
    static std::size_t Hash(const K& key) {
        return std::hash<std::string_view>{}(std::string_view(key));
    }

    template <class K>
    size_type Find(const K& key, std::size_t hash) const {
        const std::string_view wanted(key);
        if (slots_.empty()) {
            for (size_type i = 0; i < members_.size(); ++i) {
                if (std::string_view(members_[i].first) == wanted) {
                    return i;
                }
            }
            return npos;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t held = slots_[slot];
            if (held == 0) {
                return npos;
            }
            if (std::string_view(members_[held - 1].first) == wanted) {
                return held - 1;
            }
        }
    }

    // The member just appended, with its key's hash.
    void Added(std::size_t hash) {
        if (slots_.empty()) {
            if (members_.size() > kIndexFrom) {
                Reindex();
            }
            return;
        }
        if (members_.size() * 2 > slots_.size()) {
            Reindex();
            return;
        }
        Place(hash, static_cast<std::uint32_t>(members_.size()));
    }

    void Place(std::size_t hash, std::uint32_t position) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = hash & mask;
        while (slots_[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = position;
    }

    // Builds the index anew for the members held (none for a small object). The table is kept
    // at most half full.
    void Reindex() {
        slots_.clear();
        if (members_.size() <= kIndexFrom) {
            return;
        }
        std::size_t capacity = 16;
        while (capacity < members_.size() * 4) {
            capacity *= 2;
        }
        slots_.assign(capacity, 0);
        for (size_type i = 0; i < members_.size(); ++i) {
            Place(Hash(members_[i].first), static_cast<std::uint32_t>(i + 1));
        }
    }

    Container members_;
    // Open addressing over the members: position + 1 of the member whose key hashes there, 0 for
    // a free slot. Empty while the object is small.
    std::vector<std::uint32_t> slots_;
};

}  // namespace engine::json
