// One value of an event's argument array: an integer (enumerations are carried as their
// integer value), a float, a flag, a text (decimal-number amounts are texts too), a 2D point
// or a weak handle to a game object.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"

namespace hx {

using EventArgBase =
    std::variant<int, float, bool, std::string, glm::vec2, engine::Handle<engine::GameObject>>;

class EventArg : public EventArgBase {
  public:
    EventArg() : EventArgBase(0) {}
    EventArg(bool v) : EventArgBase(v) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) EventArg(T v) : EventArgBase(static_cast<int>(v)) {}
    template <std::floating_point T>
    EventArg(T v) : EventArgBase(static_cast<float>(v)) {}
    template <class E>
    requires std::is_enum_v<E> EventArg(E v) : EventArgBase(static_cast<int>(v)) {}
    EventArg(std::string v) : EventArgBase(std::move(v)) {}
    EventArg(std::string_view v) : EventArgBase(std::string(v)) {}
    EventArg(const char* v) : EventArgBase(std::string(v == nullptr ? "" : v)) {}
    EventArg(glm::vec2 v) : EventArgBase(v) {}
    EventArg(engine::Handle<engine::GameObject> v) : EventArgBase(std::move(v)) {}
    EventArg(engine::GameObject* v) : EventArgBase(engine::Handle<engine::GameObject>(v)) {}

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(*this);
    }
    // The value as T; throws std::bad_variant_access when it holds another kind.
    template <class T>
    const T& Get() const {
        return std::get<T>(static_cast<const EventArgBase&>(*this));
    }
};

using EventArgs = std::vector<EventArg>;

}  // namespace hx
