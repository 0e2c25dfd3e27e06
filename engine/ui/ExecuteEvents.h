// Finding and calling event handlers on objects: a handler is a component that implements the
// handler interface and is active and enabled. Calls go through weak handles, so a handler may
// destroy objects (its own included) while it runs.
#pragma once

#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::ui {

template <class H>
std::vector<Handle<Component>> HandlersOn(const GameObject& go) {
    std::vector<Handle<Component>> out;
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.ComponentAt(i);
        if (c != nullptr && c->IsAlive() && c->IsActiveAndEnabled() &&
            dynamic_cast<H*>(c) != nullptr) {
            out.emplace_back(c);
        }
    }
    return out;
}

// Calls fn on every handler of the object; false when it has none.
template <class H, class F>
bool Execute(GameObject* go, F&& fn) {
    if (go == nullptr || !go->IsAlive()) {
        return false;
    }
    const auto handlers = HandlersOn<H>(*go);
    for (const auto& h : handlers) {
        Component* c = h.Get();
        if (c != nullptr && c->IsActiveAndEnabled()) {
            fn(*dynamic_cast<H*>(c));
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
        if (!HandlersOn<H>(t->GetGameObject()).empty()) {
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
