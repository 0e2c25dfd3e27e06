#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "spots/FarmLand.h"
#include "spots/SpotUtil.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"

namespace hx {

using spot_util::LoadedHouse;

glm::vec3 FarmBlock::GetMarkPos() const {
    const glm::vec3 p = GetTransform()->Position();
    return {p.x, 1.991f, p.z};
}

FarmLand* FarmLand::Instance() {
    return instance_.get();
}

void FarmLand::InitFarmLand(int iHouseId, int iIndex, const glm::vec3& iPos) {
    unlocked_[iHouseId].insert(iIndex);
    DogHouseController* house = LoadedHouse(iHouseId);
    if (house == nullptr) {
        return;
    }
    if (!instance_ || instance_->HouseId != iHouseId) {
        instance_ = std::make_unique<FarmLand>();
        instance_->HouseId = iHouseId;
    }
    glm::vec3 pos = iPos;
    glm::vec3 born = iPos;
    const auto& blocks = house->FarmLandPos.BlockPosInfos;
    if (!BuildingManager::Instance().isEventScene) {
        if (iIndex < 0 || iIndex >= static_cast<int>(blocks.size())) {
            instance_->E("InitFarmLand():农田块索引越界!!({0}/{1})", iIndex, blocks.size());
            return;
        }
        pos = blocks[static_cast<std::size_t>(iIndex)].Pos;
        born = blocks[static_cast<std::size_t>(iIndex)].BornPos;
    }
    if (WorkPlace* block = instance_->AddPlace(*house, iIndex, pos, born)) {
        instance_->CreateWorker(*block);
    }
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
    instance_.reset();
}

FarmBlock* FarmLand::GetFarmBlockByIndex(int iIndex) const {
    return dynamic_cast<FarmBlock*>(PlaceAt(iIndex));
}

WorkPlace* FarmLand::MakePlace(engine::GameObject& iObject) {
    return iObject.AddComponent<FarmBlock>();
}

}  // namespace hx
