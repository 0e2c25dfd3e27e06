// One way to list a type's members: its fields, then its properties (getter and setter), in
// declaration order. Templates and JSON records both walk types through it.
//
// A reflectable type declares a member template:
//
//     template <class V>
//     void Reflect(V& v) {
//         v.Field("level", level);
//         v.Field("_goldV2", goldV2);
//         v.Property("Gold", [this] { return GetGold(); }, [this](const std::string& s) { SetGold(s); });
//     }
//
// Fields come first and properties after them, each group in declaration order. A visitor is
// any object with `Field(name, T&)` and `Property(name, getter, setter)` members; a property's
// value type is the getter's return type (references and cv removed).
#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

namespace engine::reflect {

// A visitor that only counts members; also used to test the concept below.
struct CountingVisitor {
    int fields = 0;
    int properties = 0;
    template <class T>
    void Field(std::string_view, T&) {
        ++fields;
    }
    template <class G, class S>
    void Property(std::string_view, G&&, S&&) {
        ++properties;
    }
};

template <class T>
concept Reflectable = requires(T& t, CountingVisitor& v) { t.Reflect(v); };

// Walks obj's members with the visitor.
template <Reflectable T, class V>
void Visit(T& obj, V& visitor) {
    obj.Reflect(visitor);
}

// The value type of a property whose getter is G.
template <class G>
using PropertyType = std::remove_cvref_t<std::invoke_result_t<G>>;

}  // namespace engine::reflect

// Shorthand inside a Reflect body: HX_FIELD(level) lists `level` under its own name.
#define HX_FIELD(member) v.Field(#member, member)
