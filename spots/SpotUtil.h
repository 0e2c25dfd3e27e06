// What the farm land, the fishery and the tour spots share inside this folder: the loaded house
// lookups, the tap area of a place's mark, the check for a panel under a tap, the payout of a
// friend's steal and the guarded task handlers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "data/save/WorkerType.h"
#include "net/SocialServerData.h"

namespace engine {
class GameObject;
}

namespace hx {

class DogHouseController;
class HarvestPointsInfo;
class IWorker;

namespace spot_util {

// The ids of a house row's ';'-separated place list, by place index; an entry that is empty,
// not a number, 0 or negative reads 0 (that place is not built).
std::vector<int> PlaceIds(const std::string& iList);
// The loaded house when it is the given one.
DogHouseController* LoadedHouse(int iHouseId);
// The harvest record of the house, none when the house has no saved record.
HarvestPointsInfo* HarvestOf(int iHouseId);
// The mark's tap area: a box of the size around the object, a little above the ground.
void AddMark(engine::GameObject& iObject, WorkerType iKind, int iIndex, const glm::vec3& iSize);
// Whether a panel lies under the screen point: the topmost UI hit is anything but the house's
// touch surface (which covers the island below the panels).
bool OverPanel(const glm::vec2& iPoint);

// Gets the gold a steal paid ("0" for none or material), once it is known.
using StolenCallback = std::function<void(const std::string& iGold)>;
// Whether the game server took a steal or a watering (SocialContactManager::SocialAnswer).
using StealAnswer = std::function<void(bool iTaken)>;
// The rest of a friend's steal once its gain (iGold, iMaterial) is known: a gain of nothing is
// the tip NothingSteal and no steal; otherwise iRecord records (and sends) the steal of that
// kind and amount, and calls its answer once the server took or refused it (at once for a
// bot). Only a steal recorded and taken is paid (PayFriendSteal). iDone gets the gold taken,
// "0" when none.
void TakeFriendSteal(
    std::string_view iClass, const std::string& iGold, int iMaterial, const glm::vec3& iPos,
    const std::function<bool(StealGainType, const std::string&, StealAnswer)>& iRecord,
    StolenCallback iDone);
// Sums the gold of iCount steals answered in any order: the returned callback is called once
// per steal, and iDone gets the sum after the last one (at once when iCount is 0).
StolenCallback SumStolen(std::size_t iCount, StolenCallback iDone);
// Pays a friend's steal that has been recorded: gold as a coin pop at iPos that adds it, a
// material amount as bricks with a brick pop; then "OnFriendFieldStolen" with the kind and the
// amount, the sound and the information line (tagged iClass).
void PayFriendSteal(std::string_view iClass, bool iGold, const std::string& iAmount,
                    const glm::vec3& iPos);
// The reward popup that shows the gold of a steal (already paid, so the popup pays nothing);
// none for an amount that is not a number above 0.
void ShowStolenGold(const std::string& iGold);
// The sum of the gold amounts, "0" for none; an amount that is not a number counts 0.
std::string SumGold(const std::vector<std::string>& iAmounts);

// A tap of the primary pointer: pressed and released without dragging the camera in between.
class TapGesture {
  public:
    // The drag distance in pixels beyond which a release is no tap.
    static constexpr float kSlop = 12.0f;
    // Feeds this frame's input; true on the frame a tap ends (the release point is the pointer's
    // position).
    bool Released();
    void Reset() { _pressed = false; }

  private:
    glm::vec2 _pressedAt{0.0f};
    bool _pressed = false;
};

// A task's start or completion handler for the task owner: it calls the owner's OnTaskStart
// (iStart) or OnTaskCompleted, and nothing once iAlive has expired, so that a task interrupted
// after its farm or fishery went (the worker released later) calls into nothing.
template <class Data, class Owner>
std::function<void(IWorker*, Data*, int)> TaskHandler(Owner* iOwner, std::weak_ptr<int> iAlive,
                                                      bool iStart) {
    return [iOwner, iAlive = std::move(iAlive), iStart](IWorker* iWorker, Data* iData, int iId) {
        if (iAlive.expired()) {
            return;
        }
        if (iStart) {
            iOwner->OnTaskStart(iWorker, iData, iId);
        } else {
            iOwner->OnTaskCompleted(iWorker, iData, iId);
        }
    };
}

}  // namespace spot_util
}  // namespace hx
