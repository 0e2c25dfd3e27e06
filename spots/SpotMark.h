// The tap on a farm block, a fishing point or a tour spot of the loaded house: a press and
// release close together whose ray meets the mark's collider (with no panel over it and no icon
// board in the way) opens the guest dispatch panel for that kind of work and that place.
#pragma once

#include <glm/glm.hpp>

#include "data/save/WorkerType.h"
#include "engine/scene/Component.h"
#include "spots/SpotUtil.h"

namespace engine {
class GameObject;
class Scene;
class Ray;
}  // namespace engine

namespace hx {

class SpotMark : public engine::Component {
  public:
    WorkerType Kind = WorkerType::Farmer;
    int Index = -1;

    // Opens the dispatch panel for the mark's kind and place, as a tap does.
    void Open() const;

    // Whether the object is (part of) an icon board, which takes the taps that reach it.
    static bool UnderIconBoard(engine::GameObject& iObject);
    // Whether a tap along the ray is the place's: the ray meets the place's collider and no icon
    // board at any distance.
    static bool CountsTap(const engine::Scene& iScene, const engine::Ray& iRay,
                          const engine::GameObject& iPlace);
    // Whether the place takes a tap now (a fishing point: the own one, while not harvestable).
    bool Tappable() const;

  protected:
    void Update() override;

  private:
    spot_util::TapGesture _tap;
};

}  // namespace hx
