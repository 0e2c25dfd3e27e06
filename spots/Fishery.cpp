#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "spots/Fishery.h"
#include "spots/SpotUtil.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"

namespace hx {

using spot_util::LoadedHouse;

Fishery* Fishery::Instance() {
    return instance_.get();
}

void Fishery::InitFishery(int iHouseId, int iIndex, const glm::vec3& iPos,
                          const glm::quat& iRotation) {
    (void)iRotation;
    unlocked_[iHouseId].insert(iIndex);
    DogHouseController* house = LoadedHouse(iHouseId);
    if (house == nullptr) {
        return;
    }
    if (!instance_ || instance_->HouseId != iHouseId) {
        instance_ = std::make_unique<Fishery>();
        instance_->HouseId = iHouseId;
    }
    glm::vec3 pos = iPos;
    glm::vec3 born = iPos;
    const auto& points = house->FisheryPos.Points;
    if (!BuildingManager::Instance().isEventScene) {
        if (iIndex < 0 || iIndex >= static_cast<int>(points.size())) {
            instance_->E("InitFishery():渔点索引越界!!({0}/{1})", iIndex, points.size());
            return;
        }
        pos = points[static_cast<std::size_t>(iIndex)].Pos;
        born = points[static_cast<std::size_t>(iIndex)].BornPos;
    }
    if (WorkPlace* point = instance_->AddPlace(*house, iIndex, pos, born)) {
        instance_->CreateWorker(*point);
    }
}

bool Fishery::IsUnlocked(int iHouseId, int iIndex) {
    auto found = unlocked_.find(iHouseId);
    return found != unlocked_.end() && found->second.count(iIndex) > 0;
}

void Fishery::Release() {
    unlocked_.clear();
    instance_.reset();
}

FishPoint* Fishery::GetFishPoint(int iIndex) const {
    return dynamic_cast<FishPoint*>(PlaceAt(iIndex));
}

WorkPlace* Fishery::MakePlace(engine::GameObject& iObject) {
    return iObject.AddComponent<FishPoint>();
}

}  // namespace hx
