// One tour spot of the loaded house, a component on its marker object: its index, the guest
// touring it (-1 while free) and the assign marker over it, which invites the player to send a
// tourist; the marker and a tap on the spot open the dispatch panel for tourists.
#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace hx {

class TourSpot : public engine::Component {
  public:
    engine::Handle<engine::GameObject> effectAssigned;
    int TourIndex = -1;
    int WorkerId = -1;

    // Makes the assign marker (once), hidden.
    void CreateMarker();
    void ShowAssigned(bool iVisible);
    bool AssignedVisible() const;
    // Opens the dispatch panel for tourists at this spot.
    void ShowToursUI() const;

  protected:
    void OnDestroy() override;
};

}  // namespace hx
