// The game's named-event bus. Owners register one callback per event name; Trigger calls the
// callbacks of a name at once, in registration order, on the caller's thread. Callbacks may
// register, remove and trigger from inside a call. A callback that throws is logged and the
// remaining callbacks of that trigger still run; the exception never reaches the sender.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/ClassExtension.h"
#include "core/EventArg.h"
#include "core/TypeName.h"

namespace hx {

class EventListenerManager : public ClassExtension {
  public:
    using Callback = std::function<void()>;
    using CallbackPrm = std::function<void(const EventArgs&)>;

    static EventListenerManager& Instance();
    // Drops every registration (tests).
    static void ResetInstance();

    template <class T>
    void AddEventListener(std::string_view eventName, const T* owner, Callback callback) {
        if (owner == nullptr) {
            RefuseNullOwner(eventName);
            return;
        }
        auto cb = callback;
        Add(eventName, OwnerKey(owner), ShortTypeName(typeid(*owner)), [cb](const EventArgs&) {
            if (cb) {
                cb();
            }
        });
    }
    template <class T>
    void AddEventListener(std::string_view eventName, const T* owner, CallbackPrm callback) {
        if (owner == nullptr) {
            RefuseNullOwner(eventName);
            return;
        }
        Add(eventName, OwnerKey(owner), ShortTypeName(typeid(*owner)), std::move(callback));
    }

    void Trigger(std::string_view eventName, const EventArgs& args = {});

    template <class T>
    void RemoveEventListener(const T* owner) {
        if (owner != nullptr) {
            Remove(OwnerKey(owner));
        }
    }

  private:
    struct Listener {
        const void* owner;
        std::string className;
        std::shared_ptr<const CallbackPrm> callback;
    };

    // Owners are compared by identity of the whole object, whatever base pointer is passed.
    template <class T>
    static const void* OwnerKey(const T* owner) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(owner);
        } else {
            return static_cast<const void*>(owner);
        }
    }

    void Add(std::string_view eventName, const void* owner, std::string className,
             CallbackPrm callback);
    void Remove(const void* owner);
    void RefuseNullOwner(std::string_view eventName) const;

    std::map<std::string, std::vector<Listener>, std::less<>> _myEventCallback;

    static std::unique_ptr<EventListenerManager> eventManager;
};

}  // namespace hx
