// Finding and calling event handlers on objects: a handler is a component that implements the
// handler interface and is active and enabled. The handlers of an object come from its cached
// lookup by type (GameObject::ForEachComponent), so finding them costs no RTTI after the first
// time. Calls go through weak handles, so a handler may destroy objects (its own included) while
// it runs.
#pragma once

#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::ui {

template <class H>
std::vector<std::pair<Handle<Component>, H*>> HandlersOn(const GameObject& go) {
    std::vector<std::pair<Handle<Component>, H*>> out;
    go.ForEachComponent<H>([&](H& h, Component& c) {
        if (c.IsActiveAndEnabled()) {
            out.emplace_back(&c, &h);
        }
    });
    return out;
}

template <class H>
bool HasHandler(const GameObject& go) {
    bool found = false;
    go.ForEachComponent<H>([&](H&, Component& c) { found = found || c.IsActiveAndEnabled(); });
    return found;
}

// Calls fn on every handler of the object; false when it has none.
template <class H, class F>
bool Execute(GameObject* go, F&& fn) {
    if (go == nullptr || !go->IsAlive()) {
        return false;
    }
    const auto handlers = HandlersOn<H>(*go);
    for (const auto& [handle, handler] : handlers) {
        Component* c = handle.Get();
        if (c != nullptr && c->IsActiveAndEnabled()) {
            fn(*handler);
        }
    }
    return !handlers.empty();
}

// The object itself or the nearest one above it that has a handler, or nullptr.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    if (go == nullptr || !go->IsAlive()) {
        return nullptr;
    }
    for (Transform* t = &go->GetTransform(); t != nullptr; t = t->Parent()) {
        if (HasHandler<H>(t->GetGameObject())) {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

// Calls the handlers of the first object (going up from go) that has any; that object or nullptr.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target != nullptr) {
        Execute<H>(target, fn);
    }
    return target;
}

}  // namespace engine::ui
