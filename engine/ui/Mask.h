// Clips the maskable graphics below it to its rectangle, and lets the pointer reach them only
// inside it. The mask's own graphic is drawn unless showMaskGraphic is off.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Mask : public Component, public IRaycastFilter {
  public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

    bool IsRaycastLocationValid(glm::vec2 screenPoint) override;

    template <class V>
    void Reflect(V& v) {
        v.Field("showMaskGraphic", showMaskGraphic_);
    }

  protected:
    void Awake() override;

  private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine::ui
