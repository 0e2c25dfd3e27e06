// UI elements pinned over a point of the house scene, so a panel can frame or point at it while
// the camera moves: FocusHouseUI over the house's first farm, FocusShareBoxUI over the first
// share box (the world origin without one), FocusWorkbenchUI over the workbench's collider
// centre. Each re-pins in its own update, so it follows its point one frame after the camera
// moves at most.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace hx {

class FocusUI : public engine::Component {
  public:
    engine::Handle<engine::ui::RectTransform> rectTransform;
    // Re-pins the element over its world point (nothing without a main camera or a point).
    void focus();

    template <class V>
    void Reflect(V&) {}

  protected:
    virtual std::optional<glm::vec3> WorldPoint() const = 0;
    void Awake() override;
    void Update() override { focus(); }
};

class FocusHouseUI : public FocusUI {
  protected:
    std::optional<glm::vec3> WorldPoint() const override;
};

class FocusShareBoxUI : public FocusUI {
  protected:
    std::optional<glm::vec3> WorldPoint() const override;
};

class FocusWorkbenchUI : public FocusUI {
  protected:
    std::optional<glm::vec3> WorldPoint() const override;
};

}  // namespace hx
