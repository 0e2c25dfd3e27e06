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

std::optional<SnsOptStatus> FriendIsland::Water() {
    FriendHouseController* house = BuildingManager::Instance().friendHouse();
    FarmLand* farm = house != nullptr ? house->SnsFarmLand() : nullptr;
    if (farm == nullptr) {
        return std::nullopt;
    }
    return farm->TryWater();
}

std::optional<std::vector<std::string>> FriendIsland::Steal() {
    FriendHouseController* house = BuildingManager::Instance().friendHouse();
    if (house == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> stolen;
    if (FarmLand* farm = house->SnsFarmLand()) {
        for (FarmBlock* block : farm->Blocks()) {
            if (block != nullptr) {
                stolen.push_back(block->TrySteal());
            }
        }
    }
    if (Fishery* fishery = house->SnsFishery()) {
        for (int index : fishery->FishPointIds()) {
            if (FishPoint* point = fishery->GetFishPoint(index)) {
                stolen.push_back(point->TrySteal());
            }
        }
    }
    return stolen;
}

}  // namespace hx
