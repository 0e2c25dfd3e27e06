// The controller of a visited friend's house, put on the friend house object by the house
// loading. It switches the house to its end camera (widened for screens taller than the design
// screen), shows every block finished with its water filled and its potholes gone, and builds the
// friend's farm land and fishery from the friend's shared point records; both go again when the
// house is released.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/config/EntityData_HouseCfg.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "net/FriendSnsData.h"
#include "tasks/Routes.h"
#include "world/FarmLandPos.h"

namespace hx {

class FarmLand;
class Fishery;

class FriendHouseController : public engine::Component {
  public:
    // The design screen the field of view is authored for.
    static constexpr int kDesignWidth = 750;
    static constexpr int kDesignHeight = 1334;
    // The culling-mask bit (layer 15) both house cameras get.
    static constexpr unsigned kCullingBit = 0x8000u;

    // The most recently created controller; none before the first and after its release.
    static FriendHouseController* Instance();
    // Set by the friend-visit panel while it waits for a friend's island; kept here so that it
    // exists before the first friend house and after the last one.
    static inline bool Loading = false;

    // The house shown (the friend's HouseId) and its table row.
    int HouseId = 0;
    std::shared_ptr<EntityData_HouseCfg> houseData;
    // Copied in by the house loading from the house's scene controller.
    hx::Routes RoutesData;
    hx::FarmLandPos FarmLandPos;
    hx::FisheryPosInfo FisheryPos;
    std::vector<glm::vec3> ShareBoxesPos;

    // The visited friend: the live record of the friend list (a copy when the list no longer
    // holds that friend); none before InitHouse.
    FriendSnsData* FriendServerData();
    // The friend's farm land and fishery built for the visit, or none.
    FarmLand* SnsFarmLand() const { return _snsFarmLand; }
    void SnsFarmLand(FarmLand* iValue) { _snsFarmLand = iValue; }
    Fishery* SnsFishery() const { return _snsFishery; }
    void SnsFishery(Fishery* iValue) { _snsFishery = iValue; }

    // Sets the visited house up: cameras and finished blocks, then iCallBack, then the own
    // island's share boxes go, then the friend's farm land and fishery are built. A friend
    // whose house has no table row logs an error and nothing else happens.
    void InitHouse(const FriendSnsData& iFriend, std::function<void()> iCallBack);
    // End camera, finished house state, then the set-up callback when set.
    void InitHouseSteps();
    // The friend's farm land and fishery from the house row's ids; none when it has none.
    FarmLand* InitFarmLand();
    Fishery* InitFishery();
    // True when the list holds an id above 0.
    static bool CheckIdInvaild(const std::vector<int>& iIds);
    // The main camera off, the end camera on, the main camera's animator gone.
    void SetEndCamera();
    // Every block finished: shown with its children (ornament blocks without), water blocks at
    // their filled level, pothole blocks hidden.
    void InitCurrentHouseState();
    // Both cameras get the culling bit; the main camera's field of view widens for screens
    // taller than the design screen (once per camera).
    void AjustCameraFov();

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(HouseId);
        HX_FIELD(ShareBoxesPos);
    }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::string _friendUid;
    FriendSnsData _friendCopy;
    bool _hasFriend = false;
    FarmLand* _snsFarmLand = nullptr;
    Fishery* _snsFishery = nullptr;
    std::function<void()> _initCallBack;
};

}  // namespace hx
