// One value of an event's argument array: an integer (enumerations are carried as their
// integer value), a float, a flag, a text (decimal-number amounts are texts too), a 2D point,
// a weak handle to a game object, or a record shared with the listeners (a class derived from
// EventRecord, read back with Record<T>()).
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"

namespace hx {

// The base of records handed over the bus (a flight description, ...).
class EventRecord {
  public:
    virtual ~EventRecord() = default;
};

using EventArgBase =
    std::variant<int, float, bool, std::string, glm::vec2, engine::Handle<engine::GameObject>,
                 std::shared_ptr<const EventRecord>>;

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
    template <class R>
    requires std::derived_from<R, EventRecord> EventArg(std::shared_ptr<R> v)
        : EventArgBase(std::shared_ptr<const EventRecord>(std::move(v))) {}

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(*this);
    }
    // The value as T; throws std::bad_variant_access when it holds another kind.
    template <class T>
    const T& Get() const {
        return std::get<T>(static_cast<const EventArgBase&>(*this));
    }
    // The record as T; null when the value is no record or a record of another class.
    template <class T>
    std::shared_ptr<const T> Record() const {
        const auto* r = std::get_if<std::shared_ptr<const EventRecord>>(this);
        return r != nullptr ? std::dynamic_pointer_cast<const T>(*r) : nullptr;
    }
};

using EventArgs = std::vector<EventArg>;

}  // namespace hx
