#include "engine/ui/Mask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Mask::Awake() {
    GetGameObject()->GetOrAddComponent<RectTransform>();
}

bool Mask::IsRaycastLocationValid(glm::vec2 screenPoint) {
    RectTransform* rt = GetComponent<RectTransform>();
    return rt == nullptr || rt->ContainsScreenPoint(screenPoint);
}

}  // namespace engine::ui
