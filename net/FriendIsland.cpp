/*
 * Forwards the friend-visit panel's requests to the social manager and to the friend house
 * currently held by BuildingManager. It keeps no state of its own: the loading flag lives in
 * FriendHouseController, and the house is looked up again on each call. Water and Steal therefore
 * need a loaded house and report its absence through their return value.
 */
#include "net/FriendIsland.h"

#include "net/FriendHouseController.h"
#include "net/SocialContactManager.h"
#include "spots/FarmBlock.h"
#include "spots/FarmLand.h"
#include "spots/FishPoint.h"
#include "spots/Fishery.h"
#include "world/BuildingManager.h"

namespace hx {

bool FriendIsland::Load(const std::string& iPlatformUid, std::function<void()> iDone) {
    return SocialContactManager::Instance().LoadFriendHouse(iPlatformUid, std::move(iDone));
}

bool FriendIsland::IsLoading() {
    return FriendHouseController::Loading;
}

void FriendIsland::SetLoading(bool iLoading) {
    FriendHouseController::Loading = iLoading;
}

void FriendIsland::GoHome() {
    SocialContactManager::GoHome();
}

// An empty optional means there was no farm to ask, which differs from a status that the farm
// itself returned.
std::optional<SnsOptStatus> FriendIsland::Water() {
    FriendHouseController* house = BuildingManager::Instance().friendHouse();
    FarmLand* farm = house != nullptr ? house->SnsFarmLand() : nullptr;
    if (farm == nullptr) {
        return std::nullopt;
    }
    return farm->TryWater();
}

bool FriendIsland::Steal(std::function<void(const std::string& iGold)> iDone) {
    FriendHouseController* house = BuildingManager::Instance().friendHouse();
    if (house == nullptr) {
        return false;
    }
    // Targets are gathered before the first steal because SumStolen needs the final count up
    // front. Null blocks and points are left out, since a target that never answers would leave
    // the sum waiting.
    std::vector<FarmBlock*> blocks;
    if (FarmLand* farm = house->SnsFarmLand()) {
        for (FarmBlock* block : farm->Blocks()) {
            if (block != nullptr) {
                blocks.push_back(block);
            }
        }
    }
    std::vector<FishPoint*> points;
    if (Fishery* fishery = house->SnsFishery()) {
        for (int index : fishery->FishPointIds()) {
            if (FishPoint* point = fishery->GetFishPoint(index)) {
                points.push_back(point);
            }
        }
    }
    // With 4 fields and 2 fish points the count is 6, matching the six TrySteal calls below that
    // share this callback. Keep the count and the loops in step.
    const spot_util::StolenCallback each =
        spot_util::SumStolen(blocks.size() + points.size(), std::move(iDone));
    for (FarmBlock* block : blocks) {
        block->TrySteal(each);
    }
    for (FishPoint* point : points) {
        point->TrySteal(each);
    }
    // True means that a friend house was there, even if it had neither fields nor fish points; the
    // takings arrive only through iDone.
    return true;
}

}  // namespace hx
