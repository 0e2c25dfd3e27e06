// The tap on a farm block, a fishing point or a tour spot of the loaded house: a click whose ray
// hits the mark's collider (and not a panel) opens the guest dispatch panel for that kind of
// work and that place.
#pragma once

#include "data/save/WorkerType.h"
#include "engine/scene/Component.h"

namespace hx {

class SpotMark : public engine::Component {
  public:
    WorkerType Kind = WorkerType::Farmer;
    int Index = -1;

    // Opens the dispatch panel for the mark's kind and place, as a tap does.
    void Open() const;

  protected:
    void Update() override;
};

}  // namespace hx
