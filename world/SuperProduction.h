// The super builder's show: it reserves the current build step at once and builds it without
// walking, block by block whatever kinds the step mixes: one brick per 0.1 s for a build block,
// one lump per frame for a digging block, the water filled in one go for a water block, each paid
// once. Lives on the super builder's object.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace hx {

class SuperProduction : public engine::Component {
  public:
    static constexpr float BrickInterval = 0.1f;

    // Starts the show for a block kind ("BuildHouse", "Potholing" or "Watering").
    void Init(const std::string& tagName);
    // True while the step is being built.
    bool IsWorking() const { return _working; }

  private:
    engine::Routine BuildStep(int iFirst, int iNext);
    void End(int iNext, bool iStepFinished);

    bool _working = false;
};

}  // namespace hx
