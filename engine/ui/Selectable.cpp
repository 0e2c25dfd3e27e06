#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Selectable::Awake() {
    GetGameObject()->GetOrAddComponent<RectTransform>();
}

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() &&
           CanvasGroup::CombinedInteractable(*GetGameObject());
}

}  // namespace engine::ui
