/*
 * Keeps a lazily created singleton that maps house ids to weak handles and remembers which id is
 * active. Registering through InitDogHouse also switches the active id, while SetDogHouse leaves
 * it alone. Lookups that miss log an error and return null, so callers must check the result.
 */
#include "world/WorldHouseController.h"

#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "world/DogHouseController.h"

namespace hx {

std::unique_ptr<WorldHouseController> WorldHouseController::instance_;

WorldHouseController& WorldHouseController::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<WorldHouseController>();
    }
    return *instance_;
}

// Replacing the instance destroys the previous one together with its entries, so references
// obtained from Instance() before must not be kept. Passing null makes the next Instance() build
// an empty registry.
void WorldHouseController::SetInstance(std::unique_ptr<WorldHouseController> iInstance) {
    instance_ = std::move(iInstance);
}

void WorldHouseController::ResetInstance() {
    instance_.reset();
}

void WorldHouseController::InitDogHouse(int iKey, DogHouseController* iDogHouse) {
    SetDogHouse(iKey, iDogHouse);
    curHouseId = iKey;
}

void WorldHouseController::SetDogHouse(int iKey, DogHouseController* iDogHouse) {
    dogHouseDic[iKey] = engine::Handle<DogHouseController>(iDogHouse);
}

DogHouseController* WorldHouseController::GetNewestHouse() {
    // The resolved id is stored, so a later change of MaxHouseId has no effect here until
    // curHouseId is set again.
    if (curHouseId < 0) {
        curHouseId = GameDataManager::Instance().GetGameData().playerInfo.MaxHouseId();
    }
    auto found = dogHouseDic.find(curHouseId);
    if (found != dogHouseDic.end()) {
        // May be null without a log line: the entry exists, but its controller was destroyed.
        return found->second.Get();
    }
    E("House not exist!!(HouseId:{0})", curHouseId);
    return nullptr;
}

DogHouseController* WorldHouseController::GetDogHouseByKey(int iKey) {
    auto found = dogHouseDic.find(iKey);
    if (found != dogHouseDic.end()) {
        return found->second.Get();
    }
    E("House not exist!!(HouseId:{0})", iKey);
    return nullptr;
}

void WorldHouseController::RemoveDogHouseByKey(int iKey) {
    // Leaves curHouseId as it is. After removing the active house, GetNewestHouse logs and returns
    // null until another house is made active.
    if (dogHouseDic.erase(iKey) == 0) {
        E("House not exist!!(HouseId:{0})", iKey);
    }
}

}  // namespace hx
