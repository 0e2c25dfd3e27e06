/*
 * Keeps the tour spots of houses in three maps keyed by house id and spot index: where each
 * stands, its component and the guest who holds it. InitTourSpotByIndex fills them as spots are
 * unlocked, and most queries then answer only for the newest house. An assignment takes the first
 * free spot, writes the harvest record and moves the invitation marker on; a recall undoes this
 * and pays. AssignedWorkers brings saved tourists back, so it must run after the spots are
 * registered. SetSpotWorker is the one place that writes a guest, which keeps the map and the
 * component in step.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "core/ArrayUtil.h"
#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/PanelLevel.h"
#include "core/UIMgr.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/GuestInfo.h"
#include "data/save/HouseInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "spots/HarvestRecords.h"
#include "spots/SpotMark.h"
#include "spots/SpotUtil.h"
#include "spots/TourSpot.h"
#include "spots/TourSpotController.h"
#include "workers/SpecialWorker.h"
#include "workers/UISpecialDispatchLayer.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/Mark3D.h"
#include "world/WorldHouseController.h"

namespace hx {

using spot_util::AddMark;
using spot_util::HarvestOf;

// ---------------------------------------------------------------------------------------------
// A spot

void TourSpot::CreateMarker() {
    // InitTourSpotByIndex calls this again when an index is registered anew; a live marker ends it
    // here, so markers do not pile up.
    if (effectAssigned.Get() != nullptr) {
        return;
    }
    // The tap callback holds a handle and not the bare pointer, so a tap that comes after the spot
    // has gone finds null and does nothing.
    engine::Handle<engine::Component> self(this);
    // Over the spot's tap area (its collider is 1 high).
    engine::GameObject* marker = Mark3D::Load(
        GetTransform(), GetTransform()->Position() + glm::vec3(0.0f, 1.5f, 0.0f), glm::vec3(0.8f),
        MarkType::House,
        [self](MarkType) {
            if (auto* spot = dynamic_cast<TourSpot*>(self.Get())) {
                spot->ShowToursUI();
            }
        },
        "Mark3D");
    if (marker != nullptr) {
        // Hidden until CheckShowAssignedEffect picks this spot, since only free spots may invite.
        marker->SetActive(false);
        effectAssigned = engine::Handle<engine::GameObject>(marker);
    }
}

void TourSpot::ShowAssigned(bool iVisible) {
    engine::GameObject* marker = effectAssigned.Get();
    if (marker != nullptr && marker->ActiveSelf() != iVisible) {
        marker->SetActive(iVisible);
    }
}

bool TourSpot::AssignedVisible() const {
    const engine::GameObject* marker = effectAssigned.Get();
    return marker != nullptr && marker->ActiveSelf();
}

void TourSpot::ShowToursUI() const {
    auto data = std::make_shared<UISpecialDispatchLayerData>();
    data->_type = WorkerType::Passenger;
    // The panel serves any spot, so it is told the index. It is read at tap time, and a spot
    // registered under a new index opens the right one.
    data->WorkIndex = TourIndex;
    UIMgr::OpenPanel<UISpecialDispatchLayer>(PanelLevel::Common, data);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/click_btn");
    }
}

void TourSpot::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

// ---------------------------------------------------------------------------------------------
// Tour spots

namespace {
std::unique_ptr<TourSpotController>& TourInstance() {
    // The holder is a static inside a function, so it exists by the first call, and ResetInstance
    // can empty it while the holder itself stays.
    static std::unique_ptr<TourSpotController> instance;
    return instance;
}
}  // namespace

// Builds the controller on first use and again after ResetInstance. A reference kept across a
// reset is dangling, so callers should ask anew each time.
TourSpotController& TourSpotController::Instance() {
    if (!TourInstance()) {
        TourInstance() = std::make_unique<TourSpotController>();
    }
    return *TourInstance();
}

TourSpotController::~TourSpotController() {
    // The registered callbacks capture this controller, so they must be gone before it is.
    EventListenerManager::Instance().RemoveEventListener(this);
}

void TourSpotController::ResetInstance() {
    // Unlike Clear, this destroys the controller, so the count of AssignedWorkers calls starts
    // again from 0 too.
    TourInstance().reset();
}

int TourSpotController::LoadedHouseId() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    // The -1 stands for no house; callers that need the house's records test for an id above 0
    // before they go on.
    return house != nullptr ? house->HouseId : -1;
}

void TourSpotController::InitTourSpotByIndex(int iHouseId, int iIndex, engine::Transform* iSpot) {
    RegisterEvents();
    // The position entry alone is what makes a spot unlocked. Without a marker it is still stored,
    // at the origin, so the spot counts and can be assigned although it has no component to show.
    _spots[{iHouseId, iIndex}] = iSpot != nullptr ? iSpot->Position() : glm::vec3(0.0f);
    if (iSpot == nullptr) {
        // Drops the component of an earlier registration, so the index does not point at a marker
        // that no longer belongs to it.
        _spotObjects.erase({iHouseId, iIndex});
        return;
    }
    engine::GameObject& object = iSpot->GetGameObject();
    object.SetActive(true);
    // The mark brings a collider with it, so it is added only once per object, however often the
    // spot is registered.
    if (object.GetComponent<SpotMark>() == nullptr) {
        AddMark(object, WorkerType::Passenger, iIndex, glm::vec3(2.0f, 1.0f, 2.0f));
    }
    auto* spot = object.GetComponent<TourSpot>();
    if (spot == nullptr) {
        spot = object.AddComponent<TourSpot>();
    }
    spot->TourIndex = iIndex;
    spot->CreateMarker();
    // Must be stored before SetSpotWorker below, which finds the component through this map to set
    // its WorkerId.
    _spotObjects[{iHouseId, iIndex}] = engine::Handle<engine::Component>(spot);
    // The guest of the spot's saved tour holds it again.
    int guestId = -1;
    if (HarvestPointsInfo* harvest = HarvestOf(iHouseId)) {
        const HarvestPointUnit* point = harvest->FindPoint(HarvestType::Tour, iIndex);
        GuestInfo* guest =
            point != nullptr && point->Type == HarvestType::Tour && point->WorkerId > 0
                ? SpecialGuestInfo::GetDataById(point->WorkerId)
                : nullptr;
        // Both records must agree before the guest gets the spot. If point 2 names guest 7 but
        // that guest's own record gives index 0 or another house, guestId stays -1 and the spot is
        // free.
        if (guest != nullptr && guest->WorkIndex() == iIndex && guest->WorkHouseId() == iHouseId) {
            guestId = point->WorkerId;
        }
    }
    // Called with -1 as well, which clears a guest left from an earlier registration of the index.
    SetSpotWorker(iHouseId, iIndex, guestId);
    CheckShowAssignedEffect();
}

void TourSpotController::RegisterEvents() {
    // Each spot's registration comes through here, so the flag keeps the callbacks from being
    // added once per spot. Clear lowers it, and the next spot listens again.
    if (_listening) {
        return;
    }
    _listening = true;
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener(ListenerType::OnBuildingFinished, this,
                         [this] { HideAllAssignedEffect(); });
    bus.AddEventListener(ListenerType::OnRefreshShowAssignedEffect, this,
                         [this] { CheckShowAssignedEffect(); });
}

// A free spot has no entry in the map but a WorkerId of -1 in its component; any id of 0 or less
// means free. The map is updated even when the spot has no live component.
void TourSpotController::SetSpotWorker(int iHouseId, int iIndex, int iGuestId) {
    if (iGuestId > 0) {
        _workers[{iHouseId, iIndex}] = iGuestId;
    } else {
        _workers.erase({iHouseId, iIndex});
    }
    auto found = _spotObjects.find({iHouseId, iIndex});
    if (found != _spotObjects.end()) {
        if (auto* spot = dynamic_cast<TourSpot*>(found->second.Get())) {
            spot->WorkerId = iGuestId > 0 ? iGuestId : -1;
        }
    }
}

TourSpot* TourSpotController::GetTourSpot(int iIndex) const {
    auto found = _spotObjects.find({LoadedHouseId(), iIndex});
    return found != _spotObjects.end() ? dynamic_cast<TourSpot*>(found->second.Get()) : nullptr;
}

glm::vec3 TourSpotController::GetFirstSpotPosition() const {
    return GetTourSpotByIndex(LoadedHouseId(), 0);
}

void TourSpotController::HideAllAssignedEffect() {
    // Runs over the spots of every registered house, not just the loaded one, so no marker of
    // another house stays lit.
    for (const auto& [key, handle] : _spotObjects) {
        if (auto* spot = dynamic_cast<TourSpot*>(handle.Get())) {
            spot->ShowAssigned(false);
        }
    }
}

void TourSpotController::CheckShowAssignedEffect() {
    const int houseId = LoadedHouseId();
    // These checks come before anything is hidden, so on this early return the markers stay as
    // they were.
    if (houseId <= 0 || HouseController::GetHouseInfo(houseId, true) == nullptr ||
        GetTourSpotCount() == 0) {
        E("CheckShowAssignedEffect tourList is null");
        return;
    }
    HideAllAssignedEffect();
    const bool eventScene = BuildingManager::Instance().isEventScene;
    // The island invites a tourist to its first free spot; the event scene to every free one.
    for (const auto& [key, handle] : _spotObjects) {
        auto* spot = dynamic_cast<TourSpot*>(handle.Get());
        // The house is tested first because GetSpotWorker looks the index up in the loaded house
        // only. Spots without a live component are passed over and do not use up the single
        // invitation.
        if (key.first != houseId || spot == nullptr || GetSpotWorker(key.second) > 0) {
            continue;
        }
        spot->ShowAssigned(true);
        if (!eventScene) {
            // The map is ordered by house and then index, so the lowest free index wins. With
            // spots 0, 1 and 2 and a guest at 0, the island marks 1, the event scene 1 and 2.
            break;
        }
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
        // A point counts only if the guest's own record names this house and touring as the work,
        // and the spot has been registered; others are skipped without a change.
        if (guest == nullptr || guest->WorkHouseId() != houseId ||
            guest->WorkType() != WorkerType::Passenger || !IsUnlocked(houseId, point.Index)) {
            continue;
        }
        // Done before the check for a live tourist, so the spot is held even when no tourist has
        // to be made.
        SetSpotWorker(houseId, point.Index, point.WorkerId);
        SpecialWorker* live = nullptr;
        if (WorkersFactory::Instance().IsSpecialWorkerExist(point.WorkerId, live)) {
            continue;
        }
        // Copied out because the callback runs after this loop, when the point reference may no
        // longer be valid.
        const int id = point.WorkerId;
        const int index = point.Index;
        const glm::vec3 at = GetTourSpotByIndex(houseId, index);
        WaitTimeManager::WaitTime(0.0f, [id, index, at, houseId] {
            SpecialWorker* existing = nullptr;
            // Both conditions are tested again since a frame has passed: the player may have
            // changed house, or something else may have made the tourist. The callback uses only
            // copies and static calls, so it does not need this controller to be alive.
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

// Empties the maps but destroys no scene objects; the spots must be registered again before any
// query finds them.
void TourSpotController::Clear() {
    if (_listening) {
        EventListenerManager::Instance().RemoveEventListener(this);
        _listening = false;
    }
    _spots.clear();
    _workers.clear();
    _spotObjects.clear();
}

glm::vec3 TourSpotController::GetTourSpotByIndex(int iHouseId, int iIndex) const {
    auto found = _spots.find({iHouseId, iIndex});
    // The origin is also what a spot registered without a marker holds, so use IsUnlocked to tell
    // the two apart.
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
    // Free is 0 here but -1 in TourSpot::WorkerId, so test for a value above 0 and not for one of
    // the two.
    return found != _workers.end() ? found->second : 0;
}

int TourSpotController::GetEmptyIndex() const {
    const int houseId = LoadedHouseId();
    // Walks the positions and not the components, so a spot without a marker object can be given
    // out too. The lowest free index comes first.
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
    // Both the spot and the house's record are checked before the first write, so a failure leaves
    // nothing half assigned.
    if (index < 0 || harvest == nullptr) {
        E("StartAssignment():没有空闲的打卡点!!(ID:{0} HouseId:{1})", iGuestId, houseId);
        return -1;
    }
    SetSpotWorker(houseId, index, iGuestId);
    // Stays 0 when the house has no config row, no id list, or a list too short for the index,
    // such as index 2 with two ids. The tour is recorded all the same.
    int spotId = 0;
    if (const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(houseId)) {
        const auto ids = ArrayUtil::GetListBySplitStr(row->TourIDs);
        if (ids && index < static_cast<int>(ids->size())) {
            spotId = (*ids)[static_cast<std::size_t>(index)];
        }
    }
    harvest_records::Save(*harvest, HarvestType::Tour, iGuestId, spotId, index);
    // The spot just taken may be the one that invites, so the marker has to move to the next free
    // one.
    CheckShowAssignedEffect();
    return index;
}

void TourSpotController::StartRecall(int iGuestId, int iIndex, const RecallCallback& iOnCompleted) {
    const int houseId = LoadedHouseId();
    // The handler is not called on this path, so a caller must not count on it to finish its own
    // work.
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
    // Checked apart from the harvest record: the spot is freed even if there was no record to pay,
    // but never when another guest has it.
    if (spot != _workers.end() && spot->second == iGuestId) {
        SetSpotWorker(houseId, iIndex, -1);
    }
    CheckShowAssignedEffect();
    SpecialWorker* tourist = nullptr;
    // By now the spot is free and the payment made, so the handler may assign again at once. A
    // guest without a live tourist gets no call.
    if (WorkersFactory::Instance().IsSpecialWorkerExist(iGuestId, tourist) && iOnCompleted) {
        iOnCompleted(tourist);
    }
}

}  // namespace hx
