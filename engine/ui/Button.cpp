/*
 * Runs the click listeners of an interactable button, and only then marks the pointer event used.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

bool Button::Press() {
    if (!IsInteractable()) {
        return false;
    }
    onClick_.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& data) {
    if (Press()) {
        data.used = true;
    }
}

}  // namespace engine::ui
