// The tour spots of the loaded house: which spots are unlocked and where they stand (the house's
// "wayPoints/TourSpot" markers), which guest tours at each, and the tourists' assignment and
// recall. A spot holds one tourist; its tour is kept in the house's harvest record, from which
// the tourists come back when the house loads.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include <glm/glm.hpp>

#include "core/ClassExtension.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace hx {

class SpecialWorker;
class TourSpot;

class TourSpotController : public ClassExtension {
  public:
    using RecallCallback = std::function<void(SpecialWorker*)>;

    ~TourSpotController() override;

    static TourSpotController& Instance();
    static void ResetInstance();

    // Unlocks spot iIndex of the house at the marker's position: the marker gets its TourSpot
    // (with the assign marker) and the tap that opens the dispatch panel; the guest of the
    // spot's saved tour comes with it. Registering an index again replaces it.
    void InitTourSpotByIndex(int iHouseId, int iIndex, engine::Transform* iSpot);
    // The assign markers: hides them all, then shows the first free spot's (every free spot's in
    // the event scene); nothing (logged) without the house's records or spots.
    void CheckShowAssignedEffect();
    void HideAllAssignedEffect();
    // The spot component of the loaded house's index, none for a spot not unlocked.
    TourSpot* GetTourSpot(int iIndex) const;
    // Where the loaded house's spot 0 stands; the origin without spots.
    glm::vec3 GetFirstSpotPosition() const;
    // For every recorded tour of the loaded house whose guest works there: the spot is the
    // guest's, and the guest's tourist (made on the next frame when it is not alive) tours it.
    void AssignedWorkers();
    // Forgets every spot and stops listening.
    void Clear();

    bool IsUnlocked(int iHouseId, int iIndex) const;
    // Where spot iIndex of the house stands; the origin for a spot not unlocked.
    glm::vec3 GetTourSpotByIndex(int iHouseId, int iIndex) const;
    // The number of unlocked spots of the loaded house.
    int GetTourSpotCount() const;
    // The first unlocked spot of the loaded house without a tourist, -1 when every one has one.
    int GetEmptyIndex() const;
    // The guest touring the loaded house's spot, 0 for none.
    int GetSpotWorker(int iIndex) const;
    // Gives the guest the first free spot of the loaded house and records the tour there in the
    // house's harvest record; the spot, or -1 (nothing changed) when no spot is free.
    int StartAssignment(int iGuestId);
    // Ends the guest's tour at the spot: pays what the spot had accrued, clears its record and
    // frees it (only when it is the guest's), and hands the guest's live tourist, if any, to the
    // handler. Nothing without spots.
    void StartRecall(int iGuestId, int iIndex, const RecallCallback& iOnCompleted);
    int AssignCalls() const { return _assignCalls; }
    const std::map<std::pair<int, int>, glm::vec3>& Spots() const { return _spots; }

  private:
    static int LoadedHouseId();
    void RegisterEvents();
    void SetSpotWorker(int iHouseId, int iIndex, int iGuestId);
    bool _listening = false;
    std::map<std::pair<int, int>, engine::Handle<engine::Component>> _spotObjects;
    std::map<std::pair<int, int>, glm::vec3> _spots;
    std::map<std::pair<int, int>, int> _workers;
    int _assignCalls = 0;
};

}  // namespace hx
