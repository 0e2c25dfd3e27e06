/*
 * Runs the farm blocks, fishing points and tour spots of the loaded house, from building a place
 * to paying its harvest. Building a farm or fishing place adds its object and tap mark, then looks
 * for a saved guest to recreate there; an assignment writes the harvest record, and a recall
 * harvests it, pays the player and frees the place. The farm and the fishery each belong to one
 * house and are replaced when another is initialised, while the tour controller keys its spots by
 * house and index. Worker creation waits in WaitTimeManager, so the queued step checks its
 * conditions again before it acts.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "core/ArrayUtil.h"
#include "core/Format.h"
#include "core/LoggingBehaviour.h"
#include "core/NumberUtil.h"
#include "core/PanelLevel.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/GuestInfo.h"
#include "data/save/HouseInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "spots/HarvestRecords.h"
#include "spots/SpotMark.h"
#include "spots/TourSpotController.h"
#include "workers/SpecialWorker.h"
#include "workers/UISpecialDispatchLayer.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/TouchUtil.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

// The loaded house when it is the given one.
DogHouseController* LoadedHouse(int iHouseId) {
    // Only the newest house counts as loaded, so a request for another house gets null and the
    // Init methods build nothing for it.
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    return house != nullptr && house->HouseId == iHouseId ? house : nullptr;
}

// The pointer reaches into the house's own record, so writes through it change the save data.
// Callers fetch it at each use, also inside the queued recall, instead of keeping it across a
// wait.
HarvestPointsInfo* HarvestOf(int iHouseId) {
    HouseInfo* info = HouseController::GetHouseInfo(iHouseId, true);
    return info != nullptr ? &info->GetHarvestPointsInfo() : nullptr;
}

// The mark's tap area: a box of the size around the object, a little above the ground.
void AddMark(engine::GameObject& iObject, WorkerType iKind, int iIndex, const glm::vec3& iSize) {
    // The centre is raised by half the height so that the box stands on the object's origin: a
    // size of 3 x 0.6 x 3 puts the centre at y 0.3 and the top at 0.6.
    iObject.AddComponent<engine::BoxCollider>(glm::vec3(0.0f, iSize.y * 0.5f, 0.0f), iSize);
    if (auto* mark = iObject.AddComponent<SpotMark>()) {
        mark->Kind = iKind;
        mark->Index = iIndex;
    }
}

// Whether a panel lies under the screen point: the topmost UI hit is anything but the house's
// touch surface (which covers the island below the panels).
bool OverPanel(const glm::vec2& iPoint) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    // Without an event system the list is empty and the point counts as free of panels.
    const std::vector<engine::ui::RaycastResult> hits =
        events != nullptr ? events->RaycastAll(iPoint) : std::vector<engine::ui::RaycastResult>{};
    if (hits.empty()) {
        return false;
    }
    // Only the front hit is judged. Its parents are climbed because the TouchUtil may sit on an
    // ancestor of the object that was hit.
    for (engine::GameObject* go = hits.front().gameObject.Get(); go != nullptr;) {
        if (go->GetComponent<TouchUtil>() != nullptr) {
            return false;
        }
        engine::Transform* parent = go->GetTransform().Parent();
        go = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Harvest records

namespace harvest_records {

// A kind other than Fish or Tour is filed as a farm point, here and in Remove alike. The two
// switches must stay in step, or a point saved in one list would be looked for in another.
void Save(HarvestPointsInfo& ioInfo, HarvestType iType, int iGuestId, int iEntityId, int iIndex) {
    switch (iType) {
        case HarvestType::Fish:
            ioInfo.SaveFishInfo(iGuestId, iEntityId, iIndex);
            break;
        case HarvestType::Tour:
            ioInfo.SaveTourInfo(iGuestId, iEntityId, iIndex);
            break;
        default:
            ioInfo.SaveFarmInfo(iGuestId, iEntityId, iIndex);
            break;
    }
}

bool Remove(HarvestPointsInfo& ioInfo, HarvestType iType, int iIndex, int iGuestId,
            std::string& oGold, int& oMaterial) {
    // Both outputs are reset before any test, so a caller that gets false still holds "0" and 0
    // instead of old values.
    oGold.assign(1, '0');
    oMaterial = 0;
    // Only the guest's own point: an index another guest works now is left alone.
    const HarvestPointUnit* point = ioInfo.FindPoint(iType, iIndex);
    if (point == nullptr || point->WorkerId != iGuestId) {
        return false;
    }
    // The record harvests what the point has accrued (a ripe point pays) and clears it in
    // place, so the index keeps its place in the list.
    bool removed = false;
    switch (iType) {
        case HarvestType::Fish:
            removed = ioInfo.RemoveFishAtIndex(iIndex, oGold, oMaterial);
            break;
        case HarvestType::Tour:
            removed = ioInfo.RemoveTourAtIndex(iIndex, oGold, oMaterial);
            break;
        default:
            removed = ioInfo.RemoveFarmAtIndex(iIndex, oGold, oMaterial);
            break;
    }
    // A negative amount is raised to 0, so the caller never receives a material loss.
    if (oMaterial < 0) {
        oMaterial = 0;
    }
    return removed;
}

// Gold stays decimal text and is compared as such, without a conversion to an integer here.
// Amounts of "0" and 0 do nothing, so the result of an unripe point can be passed in as it is.
void Pay(const std::string& iGold, int iMaterial) {
    if (NumberUtil::CompareTwoStringNum(iGold, "0") > 0) {
        UIHelp::AddCoin(iGold);
    }
    if (iMaterial > 0) {
        UIHelp::AddMaterial(iMaterial);
    }
}

}  // namespace harvest_records

// ---------------------------------------------------------------------------------------------
// Work places

SpecialWorker* WorkPlace::Worker() const {
    // The handle stores a plain component, so the cast restores the worker type; an empty handle
    // gives null, which the callers take as a free place.
    return dynamic_cast<SpecialWorker*>(_worker.Get());
}

// The value -1 means that nobody works here; ChoosePlace relies on it to find free places.
int WorkPlace::WorkerGuestId() const {
    SpecialWorker* worker = Worker();
    return worker != nullptr ? worker->ID() : -1;
}

void WorkPlace::SetWorker(SpecialWorker* iWorker) {
    _worker = engine::Handle<engine::Component>(iWorker);
}

// Releases the previous worker only when it belongs to another guest. Guest 9 entering after guest
// 7 releases 7, and so does a null worker; a new worker object of guest 7 releases nothing,
// because the release goes by id and would name the newcomer too. The old worker has to be read
// before SetWorker overwrites the handle.
void WorkPlace::EnterField(SpecialWorker* iWorker) {
    SpecialWorker* old = Worker();
    if (old != nullptr && old != iWorker && (iWorker == nullptr || old->ID() != iWorker->ID())) {
        WorkersFactory::Instance().ReleaseSpecialWorkersById(old->ID());
    }
    SetWorker(iWorker);
}

// Keeps the block's x and z but uses a fixed height, whatever the height of the block itself.
glm::vec3 FarmBlock::GetMarkPos() const {
    const glm::vec3 p = GetTransform()->Position();
    return {p.x, 1.991f, p.z};
}

WorkPlaces::WorkPlaces(WorkerType iKind, HarvestType iHarvest) : _kind(iKind), _harvest(iHarvest) {}

WorkPlaces::~WorkPlaces() = default;

// Null both for an index that was never added and for an entry whose handle no longer yields a
// place, so AddPlace builds again at such an index.
WorkPlace* WorkPlaces::PlaceAt(int iIndex) const {
    auto found = _places.find(iIndex);
    WorkPlace* place =
        found != _places.end() ? dynamic_cast<WorkPlace*>(found->second.Get()) : nullptr;
    return place;
}

std::vector<int> WorkPlaces::PlaceIndexes() const {
    std::vector<int> out;
    for (const auto& [index, place] : _places) {
        if (place.Get() != nullptr) {
            out.push_back(index);
        }
    }
    return out;
}

// An index that is already built returns its place unchanged, so a repeated call neither doubles
// the object nor moves it. Null comes back only when the house has no scene.
WorkPlace* WorkPlaces::AddPlace(DogHouseController& iHouse, int iIndex, const glm::vec3& iPos,
                                const glm::vec3& iBornPos) {
    if (WorkPlace* built = PlaceAt(iIndex)) {
        return built;
    }
    engine::Scene* scene = iHouse.GetScene();
    if (scene == nullptr) {
        return nullptr;
    }
    // The common parent is created with the first place and shared by the later ones; it is made
    // again if the handle has gone empty.
    if (_root.Get() == nullptr) {
        _root = engine::Handle<engine::GameObject>(scene->CreateObject(
            _kind == WorkerType::Farmer ? "FarmLand" : "Fishery", iHouse.GetTransform()));
    }
    engine::GameObject* object =
        scene->CreateObject(Format("{0}{1}", PlaceName(), iIndex), &_root.Get()->GetTransform());
    object->GetTransform().SetPosition(iPos);
    WorkPlace* place = MakePlace(*object);
    // These fields must be set before CreateWorker sees the place: HouseId names the house, Index
    // is matched against the saved guests and BornPos is where the worker appears.
    place->HouseId = HouseId;
    place->Index = iIndex;
    place->BornPos = iBornPos;
    AddMark(*object, _kind, iIndex, glm::vec3(3.0f, 0.6f, 3.0f));
    _places[iIndex] = engine::Handle<engine::Component>(place);
    return place;
}

SpecialWorker* WorkPlaces::LiveWorkerOf(int iGuestId) const {
    WorkersFactory& factory = WorkersFactory::Instance();
    IWorker* worker = _kind == WorkerType::Farmer ? factory.GetFarmerById(iGuestId)
                                                  : factory.GetFisherById(iGuestId);
    return dynamic_cast<SpecialWorker*>(worker);
}

// The requested index must be built, even when other places are free: an unknown one fails at
// once. If another guest holds it, the search takes a place that is free or already this guest's.
// For example, guest 7 asks for place 2 held by guest 9; with place 0 held by guest 5 and place 1
// free, it gets place 1. Callers must therefore go on with the returned place's Index, not with
// the one they asked for.
WorkPlace* WorkPlaces::ChoosePlace(SpecialWorker* iWorker, int iIndex) {
    const char* what = _kind == WorkerType::Farmer ? "农田" : "渔点";
    WorkPlace* place = PlaceAt(iIndex);
    if (place == nullptr) {
        E("GetFarmBlockByIndex():没有此片{0}!!(Block Index:{1}) 请确认初始化!!", what, iIndex);
        return nullptr;
    }
    const int guest = iWorker != nullptr ? iWorker->ID() : -1;
    const int holder = place->WorkerGuestId();
    if (holder == -1 || holder == guest) {
        return place;
    }
    for (const auto& [index, handle] : _places) {
        auto* other = dynamic_cast<WorkPlace*>(handle.Get());
        if (other != nullptr && (other->WorkerGuestId() == -1 || other->WorkerGuestId() == guest)) {
            return other;
        }
    }
    E("GetFarmBlockByIndex():没有空闲{0}!!(Block Index:{1}/{2}) 请确认初始化!!", what, iIndex,
      _places.size());
    return nullptr;
}

// Returns the index actually taken, which may differ from iIndex, or -1 without a worker or a
// usable place. CreateWorker passes iSave as false, so restoring a guest leaves the harvest record
// untouched.
int WorkPlaces::StartAssignment(SpecialWorker* iWorker, int iIndex, bool iSave) {
    WorkPlace* place = iWorker != nullptr ? ChoosePlace(iWorker, iIndex) : nullptr;
    if (place == nullptr) {
        E("StartAssignment():Failed!(Worker:{0}:{1} Index:{2})",
          iWorker != nullptr ? iWorker->ID() : -1,
          iWorker != nullptr && iWorker->GetGameObject() != nullptr
              ? iWorker->GetGameObject()->Name()
              : std::string("null"),
          iIndex);
        return -1;
    }
    // ChoosePlace yields only a free place or one this guest already holds, so no other guest is
    // pushed out here.
    place->EnterField(iWorker);
    if (iSave) {
        if (place->Index != iIndex) {
            iWorker->GetTransform()->SetPosition(place->BornPos);
        }
        // The record gets the index taken, so that a later recall, which passes the index of the
        // place the guest stands at, finds the same point.
        if (HarvestPointsInfo* harvest = HarvestOf(HouseId)) {
            harvest_records::Save(*harvest, _harvest, iWorker->ID(), iWorker->RelevantID(),
                                  place->Index);
        }
    }
    // The guest is tied to this house with or without iSave; CreateWorker later asks for the
    // working guests by kind and house.
    if (GuestInfo* record = SpecialGuestInfo::GetDataById(iWorker->ID())) {
        record->WorkHouseId(HouseId);
    }
    // The worker stands at its place (its work routine comes with the farm and the fishery).
    iWorker->GetTransform()->SetPosition(place->BornPos);
    iWorker->ShowBornEffect();
    return place->Index;
}

// Harvests and frees the guest's places one wait later. When the guest has no live worker of this
// kind, or a recall is already pending, nothing happens and iOnCompleted is not called. The entry
// in _recalling covers the wait, so that a second request cannot queue a second recall.
void WorkPlaces::StartRecall(int iGuestId, RecallCallback iOnCompleted) {
    SpecialWorker* worker = LiveWorkerOf(iGuestId);
    if (worker == nullptr || IsRecalling(iGuestId)) {
        return;
    }
    _recalling.insert(iGuestId);
    engine::Handle<engine::Component> held(worker);
    const int house = HouseId;
    const HarvestType kind = _harvest;
    auto* self = this;
    std::weak_ptr<int> alive = _alive;
    // The worker travels as a handle and the house id and kind as values, because the worker and
    // this object may both be gone when the callback runs. The alive test must come before any use
    // of self.
    WaitTimeManager::WaitTime(0.0f, [self, alive, held, iGuestId, house, kind, iOnCompleted] {
        // The house (and with it this farm or fishery) may have gone meanwhile.
        if (alive.expired()) {
            return;
        }
        // Erased before iOnCompleted runs, so the callback already sees the guest as no longer
        // recalling.
        self->_recalling.erase(iGuestId);
        auto* recalled = dynamic_cast<SpecialWorker*>(held.Get());
        for (const auto& [index, handle] : self->_places) {
            auto* place = dynamic_cast<WorkPlace*>(handle.Get());
            if (place == nullptr || place->WorkerGuestId() != iGuestId) {
                continue;
            }
            std::string gold;
            int material = 0;
            if (HarvestPointsInfo* harvest = HarvestOf(house);
                harvest != nullptr &&
                harvest_records::Remove(*harvest, kind, index, iGuestId, gold, material)) {
                harvest_records::Pay(gold, material);
            }
            // The place is freed even when Remove returned false and nothing was paid. SetWorker
            // is used because EnterField with null would release the worker before iOnCompleted
            // receives it.
            place->SetWorker(nullptr);
        }
        // The callback gets null for the worker when it vanished during the wait, so it must cope
        // with that.
        if (iOnCompleted) {
            iOnCompleted(recalled, -1);
        }
    });
}

void WorkPlaces::CreateWorkers() {
    for (const auto& [index, handle] : _places) {
        if (auto* place = dynamic_cast<WorkPlace*>(handle.Get())) {
            CreateWorker(*place);
        }
    }
}

// Picks a guest for an empty place and queues its creation. For example, with places 0 and 1 built
// and guests saved at 0 and 5, place 0 takes the first guest, and place 1 takes the second because
// place 5 does not exist.
void WorkPlaces::CreateWorker(WorkPlace& iPlace) {
    if (iPlace.Worker() != nullptr) {
        return;
    }
    // The guest saved at this place; else one working this house whose saved place is not
    // built (its assignment found no place, or the place went), so that no worker is lost.
    const SpecialWorkingList list =
        GameDataManager::Instance().GetGameData().specialGuestInfo.GetWorkingList(_kind, HouseId);
    int guest = -1;
    for (GuestInfo* info : list.workingList) {
        if (info->WorkIndex() == iPlace.Index) {
            guest = info->Id();
            break;
        }
    }
    // Runs only when the first search found nobody. A guest whose saved place is built is skipped,
    // since that place will claim it.
    for (std::size_t i = 0; guest == -1 && i < list.workingList.size(); ++i) {
        GuestInfo* info = list.workingList[i];
        if (PlaceAt(info->WorkIndex()) == nullptr && LiveWorkerOf(info->Id()) == nullptr) {
            guest = info->Id();
        }
    }
    // A guest with a live worker is not created twice. If the guest saved here is live at another
    // place, this one stays empty and no substitute is sought.
    if (guest == -1 || LiveWorkerOf(guest) != nullptr) {
        return;
    }
    engine::Handle<engine::Component> place(&iPlace);
    auto* self = this;
    std::weak_ptr<int> alive = _alive;
    WaitTimeManager::WaitTime(0.0f, [self, alive, place, guest] {
        auto* at = dynamic_cast<WorkPlace*>(place.Get());
        // Checked again after the wait: the farm or the place may have gone, or another worker may
        // have entered. The place is reached through its handle, so reading it does not depend on
        // self.
        if (alive.expired() || at == nullptr || at->Worker() != nullptr) {
            return;
        }
        SpecialWorker* worker =
            WorkersFactory::Instance().CreateSpecialWorkerById(guest, at->BornPos, at->Index, true);
        if (worker != nullptr) {
            self->StartAssignment(worker, at->Index, false);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Farm land and fishery

FarmLand* FarmLand::Instance() {
    // Null until InitFarmLand has built a farm for a loaded house, and again after Release, so
    // callers must test the result.
    return instance_.get();
}

void FarmLand::InitFarmLand(int iHouseId, int iIndex, const glm::vec3& iPos) {
    // Noted before the loaded house is looked up, so a block of a house that is not loaded counts
    // as unlocked although nothing is built for it.
    unlocked_[iHouseId].insert(iIndex);
    DogHouseController* house = LoadedHouse(iHouseId);
    if (house == nullptr) {
        return;
    }
    // A farm of another house is dropped as a whole. Its _alive goes with it, which turns its
    // queued recalls and worker creations into no-ops.
    if (!instance_ || instance_->HouseId != iHouseId) {
        instance_ = std::make_unique<FarmLand>();
        instance_->HouseId = iHouseId;
    }
    glm::vec3 pos = iPos;
    glm::vec3 born = iPos;
    const auto& blocks = house->FarmLandPos.BlockPosInfos;
    // In an event scene iPos serves as both block and born position and the index is not checked.
    // Elsewhere the house's table decides and iPos is ignored: with 4 blocks, indexes 0 to 3 pass,
    // while 4 is logged and builds nothing.
    if (!BuildingManager::Instance().isEventScene) {
        if (iIndex < 0 || iIndex >= static_cast<int>(blocks.size())) {
            instance_->E("InitFarmLand():农田块索引越界!!({0}/{1})", iIndex, blocks.size());
            return;
        }
        pos = blocks[static_cast<std::size_t>(iIndex)].Pos;
        born = blocks[static_cast<std::size_t>(iIndex)].BornPos;
    }
    // When the block exists already, AddPlace hands it back and CreateWorker fills it only if it
    // has no worker, so a repeated call can still bring in a missing one.
    if (WorkPlace* block = instance_->AddPlace(*house, iIndex, pos, born)) {
        instance_->CreateWorker(*block);
    }
}

// Uses find instead of the subscript, so asking about an unknown house adds no empty entry.
bool FarmLand::IsUnlocked(int iHouseId, int iIndex) {
    auto found = unlocked_.find(iHouseId);
    return found != unlocked_.end() && found->second.count(iIndex) > 0;
}

// The indexes form a set, so a block initialised twice counts once.
int FarmLand::UnlockedCount(int iHouseId) {
    auto found = unlocked_.find(iHouseId);
    return found == unlocked_.end() ? 0 : static_cast<int>(found->second.size());
}

// Forgets the unlocked blocks of every house, not just the loaded one; they return only through
// InitFarmLand.
void FarmLand::Release() {
    unlocked_.clear();
    instance_.reset();
}

FarmBlock* FarmLand::GetFarmBlockByIndex(int iIndex) const {
    return dynamic_cast<FarmBlock*>(PlaceAt(iIndex));
}

// AddPlace calls this to get the component of its own trade; GetFarmBlockByIndex depends on it
// being a FarmBlock, as its cast gives null otherwise.
WorkPlace* FarmLand::MakePlace(engine::GameObject& iObject) {
    return iObject.AddComponent<FarmBlock>();
}

Fishery* Fishery::Instance() {
    return instance_.get();
}

// Takes the same steps as InitFarmLand, with the house's fishing point table and a FishPoint as
// the place. The rotation has no effect.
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

// Drops the unlocked points of all houses along with the fishery, whose queued work then finds its
// _alive expired.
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

// ---------------------------------------------------------------------------------------------
// Tour spots

namespace {
// Hands out the owning pointer by reference so that Instance can create the controller on demand
// and ResetInstance can destroy it. A reference obtained from Instance must not be kept across a
// reset.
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

// Gives -1 while no house is loaded; AssignedWorkers and StartAssignment accept only ids above 0
// before they ask for a harvest record.
int TourSpotController::LoadedHouseId() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    return house != nullptr ? house->HouseId : -1;
}

// Registering the position is what unlocks the spot, even for a null transform, which is stored at
// the origin. The position is copied now, so later movement of the spot is not followed. The mark
// check keeps a second call from adding another collider and mark.
void TourSpotController::InitTourSpotByIndex(int iHouseId, int iIndex, engine::Transform* iSpot) {
    _spots[{iHouseId, iIndex}] = iSpot != nullptr ? iSpot->Position() : glm::vec3(0.0f);
    if (iSpot != nullptr && iSpot->GetGameObject().GetComponent<SpotMark>() == nullptr) {
        AddMark(iSpot->GetGameObject(), WorkerType::Passenger, iIndex, glm::vec3(2.0f, 1.0f, 2.0f));
    }
}

// Rebuilds the occupancy of the spots from the harvest record and queues the tourists that are not
// live yet. The spots must be registered first, because a point whose spot is not unlocked is
// skipped, as is one whose guest is unknown, works another house or does other work.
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
        // The spot is marked as taken before its tourist exists, so GetEmptyIndex does not give it
        // away during the wait.
        _workers[{houseId, point.Index}] = point.WorkerId;
        SpecialWorker* live = nullptr;
        if (WorkersFactory::Instance().IsSpecialWorkerExist(point.WorkerId, live)) {
            continue;
        }
        const int id = point.WorkerId;
        const int index = point.Index;
        const glm::vec3 at = GetTourSpotByIndex(houseId, index);
        // Captures plain values, not the controller or the point, since either may have changed by
        // then. The house and the guest are checked again, so a switch of house or a tourist
        // created meanwhile ends it.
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

// Clears the spots and workers of all houses; live tourists and the harvest record are not
// touched.
void TourSpotController::Clear() {
    _spots.clear();
    _workers.clear();
}

// An unknown spot gives the origin, the same as one registered without a transform; IsUnlocked
// tells the two apart.
glm::vec3 TourSpotController::GetTourSpotByIndex(int iHouseId, int iIndex) const {
    auto found = _spots.find({iHouseId, iIndex});
    return found != _spots.end() ? found->second : glm::vec3(0.0f);
}

bool TourSpotController::IsUnlocked(int iHouseId, int iIndex) const {
    return _spots.count({iHouseId, iIndex}) > 0;
}

// Spots of other houses can remain in the map, so only keys of the loaded house are counted.
int TourSpotController::GetTourSpotCount() const {
    const int houseId = LoadedHouseId();
    return static_cast<int>(std::count_if(_spots.begin(), _spots.end(), [houseId](const auto& s) {
        return s.first.first == houseId;
    }));
}

// Answers for the loaded house only; 0 means that no guest is noted at the spot.
int TourSpotController::GetSpotWorker(int iIndex) const {
    auto found = _workers.find({LoadedHouseId(), iIndex});
    return found != _workers.end() ? found->second : 0;
}

// Reads the occupancy from _workers, not from the harvest record, so AssignedWorkers must have run
// for guests saved earlier to count. Gives -1 when every spot is taken or none is registered.
int TourSpotController::GetEmptyIndex() const {
    const int houseId = LoadedHouseId();
    for (const auto& [key, pos] : _spots) {
        if (key.first == houseId && GetSpotWorker(key.second) <= 0) {
            return key.second;
        }
    }
    return -1;
}

// The guest takes whichever spot is free, and the caller learns it from the result. This notes the
// guest and saves the point but creates no worker.
int TourSpotController::StartAssignment(int iGuestId) {
    const int houseId = LoadedHouseId();
    const int index = GetEmptyIndex();
    HarvestPointsInfo* harvest = houseId > 0 ? HarvestOf(houseId) : nullptr;
    if (index < 0 || harvest == nullptr) {
        E("StartAssignment():没有空闲的打卡点!!(ID:{0} HouseId:{1})", iGuestId, houseId);
        return -1;
    }
    _workers[{houseId, index}] = iGuestId;
    // The saved entity id comes from the house row's list, by spot index: with ids 301 and 302,
    // index 1 gives 302, while index 2 lies past the end and leaves 0. A missing row leaves 0 too,
    // and the point is still saved.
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

// Works at once, without the wait that the farm and fishery recall has. If the loaded house has no
// spots, nothing is harvested and iOnCompleted is not called. If only the live tourist is missing,
// the harvest is still paid and the spot freed, but the callback is skipped.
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
    // The entry goes only while it still names this guest, so a spot that has passed to another
    // one stays taken.
    if (spot != _workers.end() && spot->second == iGuestId) {
        _workers.erase(spot);
    }
    SpecialWorker* tourist = nullptr;
    if (WorkersFactory::Instance().IsSpecialWorkerExist(iGuestId, tourist) && iOnCompleted) {
        iOnCompleted(tourist);
    }
}

// ---------------------------------------------------------------------------------------------
// Marks

void SpotMark::Open() const {
    // Each kind of work opens the same panel; Kind and Index tell it which work and which place
    // were tapped.
    auto data = std::make_shared<UISpecialDispatchLayerData>();
    data->_type = Kind;
    data->WorkIndex = Index;
    UIMgr::OpenPanel<UISpecialDispatchLayer>(PanelLevel::Common, data);
}

void SpotMark::Update() {
    const engine::Input& input = engine::Input::Current();
    // A tap: pressed and released over the mark without dragging the camera in between.
    if (input.GetMouseButtonDown(0)) {
        _pressedAt = input.MousePosition();
        _pressed = true;
        return;
    }
    // A release counts only after a press seen by this mark, and clearing the flag on release
    // makes each press good for one tap at most.
    if (!input.GetMouseButtonUp(0) || !_pressed) {
        return;
    }
    _pressed = false;
    // Only the press and release points are compared, so a pointer that wanders off and comes back
    // near its start still makes a tap.
    if (glm::length(input.MousePosition() - _pressedAt) > kTapSlop ||
        UIMgr::GetPanel<UISpecialDispatchLayer>() != nullptr) {
        return;
    }
    if (OverPanel(input.MousePosition())) {
        return;
    }
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    engine::RaycastHit hit;
    // The one hit that the raycast reports must belong to this object; if it reports another
    // collider, this mark ignores the tap.
    if (camera == nullptr ||
        !engine::Physics::Raycast(*GetScene(), camera->ScreenPointToRay(input.MousePosition()),
                                  hit) ||
        hit.collider == nullptr || hit.collider->GetGameObject() != GetGameObject()) {
        return;
    }
    Open();
}

}  // namespace hx
