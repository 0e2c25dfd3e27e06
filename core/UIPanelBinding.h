// Finds the named child objects of a panel layout ("txt_gold", "img_progress", ...) and their
// components; a missing one is logged once with the panel and the path. Also shows, hides and
// asks about bound parts that may be missing or gone.
#pragma once

#include <string>
#include <type_traits>

#include "core/GameLog.h"
#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace hx {

template <class T>
T* BindChild(engine::GameObject& iPanel, const std::string& iPath) {
    engine::Transform* child = iPanel.GetTransform().Find(iPath);
    T* found = child != nullptr ? child->GetGameObject().GetComponent<T>() : nullptr;
    if (found == nullptr) {
        GameLog::Error(iPanel.Name(), "layout has no " + iPath);
    }
    return found;
}

// The named child object of a panel layout ("layer_time", "claimBtn/claimText", ...); a missing
// one is logged with the panel and the path.
inline engine::GameObject* BindChildObject(engine::GameObject& iPanel, const std::string& iPath) {
    engine::Transform* child = iPanel.GetTransform().Find(iPath);
    if (child == nullptr) {
        GameLog::Error(iPanel.Name(), "layout has no " + iPath);
        return nullptr;
    }
    return &child->GetGameObject();
}

// The first object of the name below the root (depth first, in child order), or nullptr.
inline engine::Transform* FindDeep(engine::Transform& iRoot, const std::string& iName) {
    for (std::size_t i = 0; i < iRoot.ChildCount(); ++i) {
        engine::Transform* child = iRoot.GetChild(i);
        if (child == nullptr) {
            continue;
        }
        if (child->GetGameObject().Name() == iName) {
            return child;
        }
        if (engine::Transform* found = FindDeep(*child, iName)) {
            return found;
        }
    }
    return nullptr;
}

// The component of the first object of the name below the root (FindDeep); a missing one is
// logged once per call with the owner's name.
template <class T>
T* BindDeep(engine::GameObject& iRoot, const std::string& iName, const std::string& iOwner) {
    engine::Transform* child = FindDeep(iRoot.GetTransform(), iName);
    T* found = child != nullptr ? child->GetGameObject().GetComponent<T>() : nullptr;
    if (found == nullptr) {
        GameLog::Error(iOwner, "layout has no " + iName);
    }
    return found;
}

// A handle to the component of the first object of the name below the root (FindDeep), empty
// (and nothing logged) when there is none: for the optional parts of a layout.
template <class T>
engine::Handle<T> DeepPart(engine::GameObject& iRoot, const std::string& iName) {
    engine::Transform* child = FindDeep(iRoot.GetTransform(), iName);
    return engine::Handle<T>(child != nullptr ? child->GetGameObject().GetComponent<T>() : nullptr);
}

// Shows or hides a bound object or the object of a bound component; nothing when it is gone.
inline void SetShown(engine::GameObject* iObject, bool iShown) {
    if (iObject != nullptr) {
        iObject->SetActive(iShown);
    }
}

template <class T>
void SetShown(const engine::Handle<T>& iWhat, bool iShown) {
    if (T* what = iWhat.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            what->SetActive(iShown);
        } else {
            what->GetGameObject()->SetActive(iShown);
        }
    }
}

// The bound part is there and active itself.
template <class T>
bool IsShown(const engine::Handle<T>& iWhat) {
    if (T* what = iWhat.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return what->ActiveSelf();
        } else {
            return what->GetGameObject()->ActiveSelf();
        }
    }
    return false;
}

}  // namespace hx
