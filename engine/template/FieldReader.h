// Sets a component's fields from the "fields" object of a template, through the component's
// Reflect(V&). Supported member types: bool, the integer types (range-checked), float, double,
// std::string, glm::vec2/vec3/vec4/quat, enums (as integers), std::vector of any of these,
// std::map from std::string to any of these (a JSON object), Handle<GameObject> /
// Handle<Transform> / Handle<SomeComponent> written as {"ref": "a/b"} (or null), resolved after
// the whole tree exists, and any type with a function ReadTemplateValue(const TemplateJson&,
// T&) -> bool found next to it (such as engine::AnimationCurve). A value of the wrong type is
// reported and the member keeps its default.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include "engine/json/Document.h"

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace engine {

using TemplateJson = json::Document;

// Finds the object a reference path names (relative to the template's root; "" is the root).
class RefResolver {
  public:
    virtual ~RefResolver() = default;
    virtual GameObject* Resolve(std::string_view path) const = 0;
};

// What one Instantiate call gathers while it reads fields.
struct FieldContext {
    std::string where;  // "Tower/Arm (Spinner)", for messages
    std::vector<std::function<void(const RefResolver&)>> fixups;
    void Warn(const std::string& message) const;
};

namespace template_detail {

template <class T>
struct HandleTraits : std::false_type {};
template <class U>
struct HandleTraits<Handle<U>> : std::true_type {
    using Target = U;
};
template <class T>
struct VectorTraits : std::false_type {};
template <class E, class A>
struct VectorTraits<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class T>
struct MapTraits : std::false_type {};
template <class E, class C, class A>
struct MapTraits<std::map<std::string, E, C, A>> : std::true_type {
    using Element = E;
};
template <class T>
concept HasTemplateReader = requires(const TemplateJson& j, T& out) {
    { ReadTemplateValue(j, out) } -> std::convertible_to<bool>;
};
template <class T>
struct ContainsHandle : HandleTraits<T> {};
template <class E, class A>
struct ContainsHandle<std::vector<E, A>> : ContainsHandle<E> {};

template <class>
inline constexpr bool kUnsupported = false;

template <int N, class V>
bool ReadFloats(const TemplateJson& j, V& out) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) {
        return false;
    }
    for (const auto& e : j) {
        if (!e.is_number()) {
            return false;
        }
    }
    for (int i = 0; i < N; ++i) {
        out[i] = j[static_cast<std::size_t>(i)].template get<float>();
    }
    return true;
}

template <class U>
void Assign(Handle<U>& out, GameObject& o) {
    if constexpr (std::is_same_v<U, GameObject>) {
        out = &o;
    } else if constexpr (std::is_same_v<U, Transform>) {
        out = &o.GetTransform();
    } else {
        out = o.template GetComponent<U>();
    }
}

}  // namespace template_detail

// Reads one JSON value into `out`; false (out unchanged) when the value does not fit.
template <class T>
bool ReadValue(const TemplateJson& j, T& out, FieldContext& ctx) {
    using namespace template_detail;
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            return false;
        }
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadValue(j, raw, ctx)) {
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        if (!j.is_number_integer()) {
            return false;
        }
        auto v = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                return false;
            }
        } else {
            if (v < 0) {
                return false;
            }
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) {
            return false;
        }
        out = j.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            return false;
        }
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return ReadFloats<2>(j, out);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return ReadFloats<3>(j, out);
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return ReadFloats<4>(j, out);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        glm::vec4 v;  // written [x, y, z, w]
        if (!ReadFloats<4>(j, v)) {
            return false;
        }
        out = glm::quat(v.w, v.x, v.y, v.z);
        return true;
    } else if constexpr (VectorTraits<T>::value) {
        if (!j.is_array()) {
            return false;
        }
        const std::size_t fixupsBefore = ctx.fixups.size();
        T values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!ReadValue(j[i], values[i], ctx)) {
                ctx.fixups.resize(fixupsBefore);  // they would point into `values`
                return false;
            }
        }
        out = std::move(values);  // moves the buffer: pending references stay valid
        return true;
    } else if constexpr (MapTraits<T>::value) {
        static_assert(!ContainsHandle<typename MapTraits<T>::Element>::value,
                      "maps of references cannot be read from a template");
        if (!j.is_object()) {
            return false;
        }
        T values;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename MapTraits<T>::Element element{};
            if (!ReadValue(it.value(), element, ctx)) {
                return false;
            }
            values.emplace(it.key(), std::move(element));
        }
        out = std::move(values);
        return true;
    } else if constexpr (HasTemplateReader<T>) {
        return ReadTemplateValue(j, out);
    } else if constexpr (HandleTraits<T>::value) {
        if (j.is_null()) {
            out = T{};
            return true;
        }
        if (!j.is_object() || j.size() != 1 || !j.contains("ref") || !j["ref"].is_string()) {
            return false;
        }
        std::string path = j["ref"].get<std::string>();
        std::string where = ctx.where;
        ctx.fixups.push_back([&out, path, where](const RefResolver& resolver) {
            GameObject* o = resolver.Resolve(path);
            if (o != nullptr) {
                Assign(out, *o);
            }
            if (!out) {
                FieldContext{where, {}}.Warn("reference \"" + path + "\" names no object " +
                                             "with the wanted component; left empty");
            }
        });
        return true;
    } else {
        static_assert(kUnsupported<T>, "this field type cannot be read from a template");
        return false;
    }
}

// A Reflect visitor over one "fields" object.
class FieldReader {
  public:
    FieldReader(const TemplateJson& fields, FieldContext& ctx) : fields_(fields), ctx_(ctx) {}

    template <class T>
    void Field(std::string_view name, T& member) {
        const TemplateJson* value = Take(name);
        if (value != nullptr && !ReadValue(*value, member, ctx_)) {
            WrongType(name);
        }
    }

    template <class G, class S>
    void Property(std::string_view name, G&& get, S&& set) {
        using T = reflect::PropertyType<G>;
        const TemplateJson* value = Take(name);
        if (value == nullptr) {
            return;
        }
        if constexpr (template_detail::ContainsHandle<T>::value) {
            // The setter runs once the references inside the value are resolved.
            auto holder = std::make_shared<T>(get());
            if (!ReadValue(*value, *holder, ctx_)) {
                WrongType(name);
                return;
            }
            ctx_.fixups.push_back(
                [holder, setter = std::forward<S>(set)](const RefResolver&) { setter(*holder); });
        } else {
            T v = get();
            if (ReadValue(*value, v, ctx_)) {
                set(v);
            } else {
                WrongType(name);
            }
        }
    }

    // Reports the keys that named no member.
    void WarnUnused() const;

  private:
    const TemplateJson* Take(std::string_view name);
    void WrongType(std::string_view name) const;

    const TemplateJson& fields_;
    FieldContext& ctx_;
    std::set<std::string, std::less<>> used_;
};

}  // namespace engine
