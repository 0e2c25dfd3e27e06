// A map from a first key to a map from a second key to a value.
#pragma once

#include <map>

namespace hx {

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
  public:
    // The inner map of key1; an empty one is created and kept when key1 is new
    // (std::map::operator[] does exactly that).
    using std::map<K1, std::map<K2, V>>::operator[];

    // key1 has an inner map holding key2; creates nothing.
    bool ContainsKey(const K1& key1, const K2& key2) const {
        auto it = this->find(key1);
        return it != this->end() && it->second.find(key2) != it->second.end();
    }
};

}  // namespace hx
