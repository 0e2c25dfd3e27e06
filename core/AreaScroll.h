// A scroll view that keeps an area rectangle and a start point for its owner; it scrolls like
// any scroll view.
#pragma once

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace hx {

class AreaScroll : public engine::ui::ScrollRect {
  public:
    engine::Handle<engine::ui::RectTransform> localArea;
    glm::vec2 startP{0.0f};

    template <class V>
    void Reflect(V& v) {
        engine::ui::ScrollRect::Reflect(v);
        v.Field("localArea", localArea);
        v.Field("startP", startP);
    }
};

}  // namespace hx
