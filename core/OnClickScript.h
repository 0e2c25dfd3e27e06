// A tap effect: when the pointer goes down over its rectangle, the effect object moves to that
// point and restarts (hidden and shown again).
#pragma once

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace hx {

class OnClickScript : public engine::Component {
  public:
    static constexpr int OFFSET_FRAME = 5;

    engine::Handle<engine::Transform> effect;
    engine::Handle<engine::Component> uiCamera;
    engine::Handle<engine::ui::RectTransform> rectTransform;
    glm::vec3 effectPos{0.0f};
    int lastDownFrame = -10;

    template <class V>
    void Reflect(V& v) {
        v.Field("effect", effect);
    }

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace hx
