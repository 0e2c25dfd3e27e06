#include <algorithm>
#include <memory>
#include <string>

#include "core/ArrayUtil.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/GuestInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "engine/scene/Transform.h"
#include "spots/HarvestRecords.h"
#include "spots/SpotMark.h"
#include "spots/SpotUtil.h"
#include "spots/TourSpotController.h"
#include "workers/SpecialWorker.h"
#include "workers/WorkersFactory.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

using spot_util::AddMark;
using spot_util::HarvestOf;

// ---------------------------------------------------------------------------------------------
// Tour spots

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

int TourSpotController::LoadedHouseId() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    return house != nullptr ? house->HouseId : -1;
}

void TourSpotController::InitTourSpotByIndex(int iHouseId, int iIndex, engine::Transform* iSpot) {
    _spots[{iHouseId, iIndex}] = iSpot != nullptr ? iSpot->Position() : glm::vec3(0.0f);
    if (iSpot != nullptr && iSpot->GetGameObject().GetComponent<SpotMark>() == nullptr) {
        AddMark(iSpot->GetGameObject(), WorkerType::Passenger, iIndex, glm::vec3(2.0f, 1.0f, 2.0f));
    }
}

void TourSpotController::AssignedWorkers() {
    ++_assignCalls;
    const int houseId = LoadedHouseId();
    HarvestPointsInfo* harvest = houseId > 0 ? HarvestOf(houseId) : nullptr;
    if (harvest == nullptr) {
        return;
    }
    for (const HarvestPointUnit& point : harvest->TourPoints) {
        GuestInfo* guest =
            point.WorkerId > 0 ? SpecialGuestInfo::GetDataById(point.WorkerId) : nullptr;
        if (guest == nullptr || guest->WorkHouseId() != houseId ||
            guest->WorkType() != WorkerType::Passenger || !IsUnlocked(houseId, point.Index)) {
            continue;
        }
        _workers[{houseId, point.Index}] = point.WorkerId;
        SpecialWorker* live = nullptr;
        if (WorkersFactory::Instance().IsSpecialWorkerExist(point.WorkerId, live)) {
            continue;
        }
        const int id = point.WorkerId;
        const int index = point.Index;
        const glm::vec3 at = GetTourSpotByIndex(houseId, index);
        WaitTimeManager::WaitTime(0.0f, [id, index, at, houseId] {
            SpecialWorker* existing = nullptr;
            if (LoadedHouseId() != houseId ||
                WorkersFactory::Instance().IsSpecialWorkerExist(id, existing)) {
                return;
            }
            SpecialWorker* tourist =
                WorkersFactory::Instance().CreateSpecialWorkerById(id, at, index, true);
            if (tourist != nullptr) {
                // The tourist stands beside its spot (the island's tour walk comes with its
                // path clips).
                tourist->GetTransform()->SetPosition(at + glm::vec3(0.0f, 0.0f, -1.0f));
                tourist->InitTourList(index);
            }
        });
    }
}

void TourSpotController::Clear() {
    _spots.clear();
    _workers.clear();
}

glm::vec3 TourSpotController::GetTourSpotByIndex(int iHouseId, int iIndex) const {
    auto found = _spots.find({iHouseId, iIndex});
    return found != _spots.end() ? found->second : glm::vec3(0.0f);
}

bool TourSpotController::IsUnlocked(int iHouseId, int iIndex) const {
    return _spots.count({iHouseId, iIndex}) > 0;
}

int TourSpotController::GetTourSpotCount() const {
    const int houseId = LoadedHouseId();
    return static_cast<int>(std::count_if(_spots.begin(), _spots.end(), [houseId](const auto& s) {
        return s.first.first == houseId;
    }));
}

int TourSpotController::GetSpotWorker(int iIndex) const {
    auto found = _workers.find({LoadedHouseId(), iIndex});
    return found != _workers.end() ? found->second : 0;
}

int TourSpotController::GetEmptyIndex() const {
    const int houseId = LoadedHouseId();
    for (const auto& [key, pos] : _spots) {
        if (key.first == houseId && GetSpotWorker(key.second) <= 0) {
            return key.second;
        }
    }
    return -1;
}

int TourSpotController::StartAssignment(int iGuestId) {
    const int houseId = LoadedHouseId();
    const int index = GetEmptyIndex();
    HarvestPointsInfo* harvest = houseId > 0 ? HarvestOf(houseId) : nullptr;
    if (index < 0 || harvest == nullptr) {
        E("StartAssignment():没有空闲的打卡点!!(ID:{0} HouseId:{1})", iGuestId, houseId);
        return -1;
    }
    _workers[{houseId, index}] = iGuestId;
    int spotId = 0;
    if (const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(houseId)) {
        const auto ids = ArrayUtil::GetListBySplitStr(row->TourIDs);
        if (ids && index < static_cast<int>(ids->size())) {
            spotId = (*ids)[static_cast<std::size_t>(index)];
        }
    }
    harvest_records::Save(*harvest, HarvestType::Tour, iGuestId, spotId, index);
    return index;
}

void TourSpotController::StartRecall(int iGuestId, int iIndex, const RecallCallback& iOnCompleted) {
    const int houseId = LoadedHouseId();
    if (GetTourSpotCount() == 0) {
        return;
    }
    std::string gold;
    int material = 0;
    if (HarvestPointsInfo* harvest = HarvestOf(houseId);
        harvest != nullptr &&
        harvest_records::Remove(*harvest, HarvestType::Tour, iIndex, iGuestId, gold, material)) {
        harvest_records::Pay(gold, material);
    }
    auto spot = _workers.find({houseId, iIndex});
    if (spot != _workers.end() && spot->second == iGuestId) {
        _workers.erase(spot);
    }
    SpecialWorker* tourist = nullptr;
    if (WorkersFactory::Instance().IsSpecialWorkerExist(iGuestId, tourist) && iOnCompleted) {
        iOnCompleted(tourist);
    }
}

}  // namespace hx
