// What the event system tells a handler about one pointer (the mouse's left button, which is
// also the first finger on a touch screen).
#pragma once

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"

namespace engine::ui {

class Graphic;

struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    int sortingOrder = 0;
    int depth = 0;  // place in the draw order: higher draws later (on top)
    glm::vec2 screenPosition{0.0f};
};

struct PointerEventData {
    int pointerId = -1;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
    glm::vec2 delta{0.0f};          // movement since the last frame
    glm::vec2 pressPosition{0.0f};  // where the press began
    glm::vec2 scrollDelta{0.0f};    // wheel movement this frame
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that received the press (it gets up and click), the raw object under the
    // pointer at the press, and the object that gets the drag events.
    Handle<GameObject> pointerPress;
    Handle<GameObject> rawPointerPress;
    Handle<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
    // A handler may mark the event used; the system itself does not read it.
    bool used = false;
};

}  // namespace engine::ui
