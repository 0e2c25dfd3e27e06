// Sends pointer events to the UI. Each frame (its Update) it ray-casts the UI under the mouse
// (the left button is the pointer; with touch emulation or a touch screen this is also the first
// finger) and sends, to the handler found by walking up from the topmost graphic hit:
//   press:   pointer down (to the first down handler; the press object is that one, else the
//            first click handler)
//   move:    begin drag once the pointer moved pixelDragThreshold from the press point, then
//            drag each frame it moves (to the first drag handler); a drag that starts on another
//            object than the press object sends pointer up to it and cancels its click
//   release: pointer up to the press object, click when the release is over the same press
//            object and no other object took the drag, then end drag
//   wheel:   scroll to the first scroll handler
// Ray casts follow the draw order (topmost first) and reach graphics that are ray-cast targets
// whose canvas has a GraphicRaycaster, inside their rectangle and hit test, and allowed by the
// canvas groups (blocksRaycasts) and hit filters at and above them.
//
// The pointer is cast only in a frame where it can hit something new: a press, a release, a
// move (so every drag step) or a wheel turn. A resting pointer keeps the hit it had; reading
// Pointer() casts it again first when frames went by without a cast, so what it reports is
// never stale. Before it reads the pointer each frame it brings the UI layout up to date
// (UiLayout::Resolve).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Input;
}

namespace engine::ui {

class Graphic;

class EventSystem : public Component {
  public:
    // The most recently enabled live event system, or nullptr.
    static EventSystem* Current();

    // The input it reads (Input::Current() unless set). Not owned.
    void SetInput(Input* input) { input_ = input; }
    Input& GetInput() const;
    int PixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int px) { pixelDragThreshold_ = px < 0 ? 0 : px; }

    // Everything the pointer would hit at the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;
    // Whether a UI graphic is under the pointer now.
    bool IsPointerOverGameObject() const;

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object and selects the new one (nullptr: none).
    void SetSelectedGameObject(GameObject* go);

    // One frame of pointer handling; Update calls it, so call it yourself only for an event
    // system that does not run in a scene's frame loop.
    void Process();
    const PointerEventData& Pointer() const;

    // Whether the graphic passes the canvas groups and hit filters at and above it.
    static bool PassesFilters(const Graphic& graphic, glm::vec2 screenPoint);

    template <class V>
    void Reflect(V& v) {
        v.Field("pixelDragThreshold", pixelDragThreshold_);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Process(); }

  private:
    // Casts at the point: every hit topmost first into `all`, or the topmost into `first`, or
    // (both null) only whether there is one. True when something was hit.
    bool Raycast(glm::vec2 point, std::vector<RaycastResult>* all, RaycastResult* first) const;
    // Casts the pointer's position into its current hit.
    void CastPointer() const;
    void PressBegan(GameObject* current);
    void ProcessDrag();
    void PressEnded(GameObject* current);

    Input* input_ = nullptr;
    int pixelDragThreshold_ = 10;
    // The hover part (pointerCurrentRaycast) is refreshed by const readers too.
    mutable PointerEventData pointer_;
    mutable bool hoverStale_ = false;
    bool hasPosition_ = false;
    Handle<GameObject> selected_;
};

}  // namespace engine::ui
