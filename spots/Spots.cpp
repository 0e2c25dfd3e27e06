#include <memory>

#include "engine/scene/Transform.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "spots/TourSpotController.h"

namespace hx {

void FarmLand::InitFarmLand(int iHouseId, int iIndex, const glm::vec3& iPos) {
    (void)iPos;
    unlocked_[iHouseId].insert(iIndex);
}

bool FarmLand::IsUnlocked(int iHouseId, int iIndex) {
    auto found = unlocked_.find(iHouseId);
    return found != unlocked_.end() && found->second.count(iIndex) > 0;
}

int FarmLand::UnlockedCount(int iHouseId) {
    auto found = unlocked_.find(iHouseId);
    return found == unlocked_.end() ? 0 : static_cast<int>(found->second.size());
}

void FarmLand::Release() {
    unlocked_.clear();
}

void Fishery::InitFishery(int iHouseId, int iIndex, const glm::vec3& iPos,
                          const glm::quat& iRotation) {
    (void)iPos;
    (void)iRotation;
    unlocked_[iHouseId].insert(iIndex);
}

bool Fishery::IsUnlocked(int iHouseId, int iIndex) {
    auto found = unlocked_.find(iHouseId);
    return found != unlocked_.end() && found->second.count(iIndex) > 0;
}

void Fishery::Release() {
    unlocked_.clear();
}

namespace {
std::unique_ptr<TourSpotController>& TourInstance() {
    static std::unique_ptr<TourSpotController> instance;
    return instance;
}
}  // namespace

TourSpotController& TourSpotController::Instance() {
    if (!TourInstance()) {
        TourInstance() = std::make_unique<TourSpotController>();
    }
    return *TourInstance();
}

void TourSpotController::ResetInstance() {
    TourInstance().reset();
}

void TourSpotController::InitTourSpotByIndex(int iHouseId, int iIndex, engine::Transform* iSpot) {
    _spots[{iHouseId, iIndex}] = iSpot != nullptr ? iSpot->Position() : glm::vec3(0.0f);
}

void TourSpotController::AssignedWorkers() {
    ++_assignCalls;
}

void TourSpotController::Clear() {
    _spots.clear();
}

glm::vec3 TourSpotController::GetTourSpotByIndex(int iHouseId, int iIndex) const {
    auto found = _spots.find({iHouseId, iIndex});
    return found != _spots.end() ? found->second : glm::vec3(0.0f);
}

bool TourSpotController::IsUnlocked(int iHouseId, int iIndex) const {
    return _spots.count({iHouseId, iIndex}) > 0;
}

}  // namespace hx
