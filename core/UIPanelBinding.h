// Finds the named child objects of a panel layout ("txt_gold", "img_progress", ...) and their
// components; a missing one is logged once with the panel and the path.
#pragma once

#include <string>

#include "core/GameLog.h"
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

}  // namespace hx
