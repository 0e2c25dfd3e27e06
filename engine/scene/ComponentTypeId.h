// A key per C++ type for component lookups: the address of a variable that exists once per type.
// Comparing two keys compares two pointers; there is no RTTI, no counter to start up and no
// order of static initialisation to depend on.
#pragma once

#include <type_traits>

namespace engine {

using ComponentTypeId = const void*;

namespace detail {
template <class T>
struct ComponentTypeKey {
    static constexpr char key = 0;
};
}  // namespace detail

template <class T>
constexpr ComponentTypeId TypeIdOf() {
    return &detail::ComponentTypeKey<std::remove_cv_t<T>>::key;
}

}  // namespace engine
