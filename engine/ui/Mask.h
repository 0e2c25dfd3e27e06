// Clips the maskable graphics below it to its rectangle, and lets the pointer reach them only
// inside it. The mask's own graphic is drawn unless showMaskGraphic is off.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Mask : public Component, public IRaycastFilter {
  public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

    bool IsRaycastLocationValid(glm::vec2 screenPoint) override;

    // The first enabled, active mask on the object, or nullptr.
    static Mask* EnabledOn(const GameObject& object);
    // How many enabled masks lie above the object (its own not counted), up to the nearest
    // canvas that overrides sorting: the stencil depth a graphic there draws at.
    static int StencilDepth(const Transform& object);
    // Grows whenever a mask is enabled or disabled (for caches of StencilDepth).
    static std::uint64_t Version() { return s_version; }

    template <class V>
    void Reflect(V& v) {
        v.Field("showMaskGraphic", showMaskGraphic_);
    }

  protected:
    void Awake() override;
    void OnEnable() override { ++s_version; }
    void OnDisable() override { ++s_version; }

  private:
    bool showMaskGraphic_ = true;
    static inline std::uint64_t s_version = 0;
};

}  // namespace engine::ui
