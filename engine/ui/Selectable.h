// Base of the widgets a player works (buttons, toggles, input fields): interactable unless
// switched off or inside a canvas group that is not interactable.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

class Selectable : public Component {
  public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Its own flag and the canvas groups above it allow it, and it is active and enabled.
    bool IsInteractable() const;

  protected:
    void Awake() override;

    template <class V>
    void ReflectSelectable(V& v) {
        v.Field("interactable", interactable_);
    }

    bool interactable_ = true;
};

}  // namespace engine::ui
