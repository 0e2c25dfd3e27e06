// Makes the graphics of its canvas reachable by pointer ray casts. The event system hits a
// graphic only when the graphic's nearest canvas carries an enabled GraphicRaycaster (a
// nested canvas without one is seen but not clickable).
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

class GraphicRaycaster : public Component {
  public:
    template <class V>
    void Reflect(V&) {}
};

}  // namespace engine::ui
