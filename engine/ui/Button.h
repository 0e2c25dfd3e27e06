// A button: a click (press and release on it, without dragging away) calls the onClick
// listeners once, while the button is interactable. It needs a graphic on itself or a child
// for the pointer to hit.
#pragma once

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<>& OnClick() { return onClick_; }
    // What a click does, for code and tests that press the button directly; false (nothing
    // happens) when it is not interactable.
    bool Press();

    void OnPointerClick(PointerEventData& data) override;

    template <class V>
    void Reflect(V& v) {
        ReflectSelectable(v);
    }

  private:
    UiEvent<> onClick_;
};

}  // namespace engine::ui
