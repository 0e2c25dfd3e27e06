/*
 * Gives a graphic its RectTransform when it awakes, and looks up that rectangle and the graphic's
 * canvas afresh on every call.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() {
    GetGameObject()->GetOrAddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return FindCanvas(*GetGameObject());
}

}  // namespace engine::ui
