/*
 * Keeps, under each event name, the owners and their callbacks in order of registration. Trigger
 * copies the owners first and then looks each one up again just before its call, so the stored
 * lists may change in between. An owner registered during a trigger is not in that copy and waits
 * for the next trigger, while one removed before its turn is skipped.
 */
#include "core/EventListenerManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/base/Log.h"

namespace hx {

std::unique_ptr<EventListenerManager> EventListenerManager::eventManager;

EventListenerManager& EventListenerManager::Instance() {
    if (!eventManager) {
        eventManager = std::make_unique<EventListenerManager>();
    }
    return *eventManager;
}

// The next Instance() call builds a new, empty bus; references obtained before the reset no longer
// refer to a live object.
void EventListenerManager::ResetInstance() {
    eventManager.reset();
}

void EventListenerManager::Add(std::string_view eventName, const void* owner, std::string className,
                               CallbackPrm callback) {
    auto it = _myEventCallback.find(eventName);
    if (it == _myEventCallback.end()) {
        it = _myEventCallback.emplace(std::string(eventName), std::vector<Listener>{}).first;
    }
    auto& listeners = it->second;
    // An owner has one callback per event name: a second registration is logged and dropped, and
    // the first callback stays in force.
    const bool known = std::any_of(listeners.begin(), listeners.end(),
                                   [owner](const Listener& l) { return l.owner == owner; });
    if (known) {
        engine::Log::Info("重复注册: " + std::string(eventName));
        return;
    }
    listeners.push_back(Listener{owner, std::move(className),
                                 std::make_shared<const CallbackPrm>(std::move(callback))});
}

// Clears the owner from all names but keeps the names themselves, so a later Trigger of an emptied
// name finds an empty list and gives no warning.
void EventListenerManager::Remove(const void* owner) {
    for (auto& [name, listeners] : _myEventCallback) {
        std::erase_if(listeners, [owner](const Listener& l) { return l.owner == owner; });
    }
}

void EventListenerManager::RefuseNullOwner(std::string_view eventName) const {
    E("{0}", "AddEventListener(): owner is none: " + std::string(eventName));
}

void EventListenerManager::Trigger(std::string_view eventName, const EventArgs& args) {
    auto it = _myEventCallback.find(eventName);
    if (it == _myEventCallback.end()) {
        W("{0}", "Trigger():err : 未注册 " + std::string(eventName));
        return;
    }
    // Work on a copy of the owner list: callbacks may change the registrations.
    std::vector<std::pair<const void*, std::string>> owners;
    owners.reserve(it->second.size());
    for (const auto& l : it->second) {
        owners.emplace_back(l.owner, l.className);
    }
    for (const auto& [owner, className] : owners) {
        if (className == "WorkMan") {
            I("{0}", "Trigger():Caller" + className);
        }
        // Look the entry up again: the map may have changed during earlier callbacks.
        auto entry = _myEventCallback.find(eventName);
        if (entry == _myEventCallback.end()) {
            break;
        }
        auto found = std::find_if(entry->second.begin(), entry->second.end(),
                                  [o = owner](const Listener& l) { return l.owner == o; });
        if (found == entry->second.end()) {
            continue;
        }
        // Keep the callback alive while it runs, even if it removes its own registration.
        std::shared_ptr<const CallbackPrm> callback = found->callback;
        const std::string callerName = found->className;
        std::string failure;
        try {
            if (*callback) {
                (*callback)(args);
            }
            // Reached after a normal return or for an empty callback; only the two catch blocks go
            // on to the error line below.
            continue;
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown exception";
        }
        E("{0}", "Trigger():Caller:" + callerName + " EvenetName:" + std::string(eventName) +
                     " \n Exception:" + failure + "\n StackTrace:\n ");
    }
}

}  // namespace hx
