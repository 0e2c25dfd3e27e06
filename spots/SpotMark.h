// The tap on a farm block, a fishing point or a tour spot of the loaded house: a press and
// release close together whose ray hits the mark's collider (and no panel) opens the guest
// dispatch panel for that kind of work and that place.
#pragma once

#include <glm/glm.hpp>

#include "data/save/WorkerType.h"
#include "engine/scene/Component.h"

namespace hx {

class SpotMark : public engine::Component {
  public:
    WorkerType Kind = WorkerType::Farmer;
    int Index = -1;

    // Opens the dispatch panel for the mark's kind and place, as a tap does.
    void Open() const;

    // How far, in pixels, a tap may move between press and release.
    static constexpr float kTapSlop = 12.0f;

  protected:
    void Update() override;

  private:
    glm::vec2 _pressedAt{0.0f};
    bool _pressed = false;
};

}  // namespace hx
