/*
 * Finds the masks that affect an object by walking up its parents, and tests whether a pointer
 * position lies inside a mask's rectangle.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Mask::Awake() {
    GetGameObject()->GetOrAddComponent<RectTransform>();
}

bool Mask::IsRaycastLocationValid(glm::vec2 screenPoint) {
    RectTransform* rt = GetComponent<RectTransform>();
    // Without a RectTransform the mask blocks nothing.
    return rt == nullptr || rt->ContainsScreenPoint(screenPoint);
}

Mask* Mask::EnabledOn(const GameObject& object) {
    Mask* found = nullptr;
    object.ForEachComponent<Mask>([&](Mask& m, Component& c) {
        if (found == nullptr && c.IsActiveAndEnabled()) {
            found = &m;
        }
    });
    return found;
}

int Mask::StencilDepth(const Transform& object) {
    // An overriding canvas starts afresh at 0, whatever masks lie above it.
    if (auto* own = object.GetGameObject().GetComponent<Canvas>();
        own != nullptr && own->OverrideSorting()) {
        return 0;
    }
    int depth = 0;
    for (const Transform* t = object.Parent(); t != nullptr; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        // Counted before the canvas check, so a mask on the overriding canvas's own object still
        // applies to the graphics below it.
        if (EnabledOn(o) != nullptr) {
            ++depth;
        }
        if (auto* c = o.GetComponent<Canvas>(); c != nullptr && c->OverrideSorting()) {
            break;
        }
    }
    return depth;
}

}  // namespace engine::ui
