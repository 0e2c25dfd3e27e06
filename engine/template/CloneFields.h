// Copies the members a component lists in its Reflect(V&) from one instance to another of the
// same type, for copies of live object trees (engine::Instantiate of a GameObject). The source is
// read first (fields and property getters, in visiting order), then the copy's members are set
// in the same order. References into the copied tree are moved onto the copy's objects;
// references outside it are kept.
#pragma once

#include <any>
#include <map>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldReader.h"

namespace engine {

// The objects and components of an original tree and their copies.
struct CloneMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

namespace clone_detail {

// The member values of a component, in visiting order.
struct Capture {
    std::vector<std::any> values;
    template <class T>
    void Keep(const T& value) {
        if constexpr (std::is_copy_constructible_v<T>) {
            values.emplace_back(value);
        } else {
            values.emplace_back();
        }
    }
    template <class T>
    void Field(std::string_view, T& field) {
        Keep(field);
    }
    template <class G, class S>
    void Property(std::string_view, G&& get, S&&) {
        Keep(get());
    }
};

template <class U>
GameObject* OwnerOf(U* target) {
    if (target == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_same_v<U, GameObject>) {
        return target;
    } else if constexpr (std::is_same_v<U, Transform>) {
        return &target->GetGameObject();
    } else {
        return target->GetGameObject();
    }
}

template <class T>
T Remapped(const T& value, const CloneMap& map) {
    using namespace template_detail;
    if constexpr (HandleTraits<T>::value) {
        using U = typename HandleTraits<T>::Target;
        U* target = value.Get();
        GameObject* owner = OwnerOf(target);
        auto found = owner != nullptr ? map.objects.find(owner) : map.objects.end();
        if (found == map.objects.end()) {
            return value;  // outside the copied tree
        }
        if constexpr (std::is_same_v<U, GameObject>) {
            return T(found->second);
        } else if constexpr (std::is_same_v<U, Transform>) {
            return T(&found->second->GetTransform());
        } else {
            auto copy = map.components.find(static_cast<const Component*>(target));
            return copy != map.components.end() ? T(dynamic_cast<U*>(copy->second)) : T();
        }
    } else if constexpr (VectorTraits<T>::value) {
        T out;
        out.reserve(value.size());
        for (const auto& element : value) {
            out.push_back(Remapped(element, map));
        }
        return out;
    } else {
        return value;
    }
}

// Sets the copy's members from the captured values.
struct Apply {
    const std::vector<std::any>& values;
    const CloneMap& map;
    std::size_t next = 0;

    template <class T>
    void Field(std::string_view, T& field) {
        if (next >= values.size()) {
            return;
        }
        if constexpr (std::is_copy_assignable_v<T>) {
            if (const T* value = std::any_cast<T>(&values[next])) {
                field = Remapped(*value, map);
            }
        }
        ++next;
    }
    template <class G, class S>
    void Property(std::string_view, G&&, S&& set) {
        using P = reflect::PropertyType<G>;
        if (next >= values.size()) {
            return;
        }
        if (const P* value = std::any_cast<P>(&values[next])) {
            set(Remapped(*value, map));
        }
        ++next;
    }
};

}  // namespace clone_detail

// Copies T's listed members from `from` onto `to`.
template <class T>
void CopyReflectedMembers(T& from, T& to, const CloneMap& map) {
    clone_detail::Capture capture;
    from.Reflect(capture);
    clone_detail::Apply apply{capture.values, map};
    to.Reflect(apply);
}

}  // namespace engine
