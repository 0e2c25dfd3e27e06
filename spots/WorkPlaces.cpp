/*
 * Runs the farm blocks and fishing points of a house, along with the tap, harvest record and
 * payment helpers that the tour spots share. AddPlace builds the places first, since every later
 * step looks them up by index. StartAssignment chooses a place, seats the worker and writes the
 * records; CreateWorkers brings saved guests back through the same path without saving the harvest
 * again. StartRecall pays and frees each place of a guest, then calls the handler. Recalls and
 * restored workers wait a frame, so their callbacks check that the owner is still alive.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "core/Format.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/WaitTimeManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/GuestInfo.h"
#include "data/save/HouseInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "spots/HarvestRecords.h"
#include "spots/SpotMark.h"
#include "spots/SpotUtil.h"
#include "workers/SpecialWorker.h"
#include "workers/WorkersFactory.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/TouchUtil.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace spot_util {

// Keeps one entry per item so that positions still match place indexes; an item that is not a
// plain positive number becomes 0 instead of being dropped. "12;;x5;7" gives 12, 0, 0, 7, and "3;"
// gives 3, 0.
std::vector<int> PlaceIds(const std::string& iList) {
    std::vector<int> ids;
    // Without this the loop below would run once and return a single 0 for an empty list.
    if (iList.empty()) {
        return ids;
    }
    std::size_t start = 0;
    while (start <= iList.size()) {
        std::size_t end = iList.find(';', start);
        if (end == std::string::npos) {
            end = iList.size();
        }
        int id = 0;
        const std::string item = iList.substr(start, end - start);
        // Digits only rules out signs and blanks, and at most nine of them keeps the value within
        // 999999999, which fits an int, so stoi cannot throw.
        if (!item.empty() && item.find_first_not_of("0123456789") == std::string::npos &&
            item.size() < 10) {
            id = std::stoi(item);
        }
        ids.push_back(id > 0 ? id : 0);
        // For the last item end is the list's size, so start goes one past it and the loop ends.
        start = end + 1;
    }
    return ids;
}

DogHouseController* LoadedHouse(int iHouseId) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    // Only the newest house counts as loaded; asking for any other id gives null even if that
    // house still exists.
    return house != nullptr && house->HouseId == iHouseId ? house : nullptr;
}

HarvestPointsInfo* HarvestOf(int iHouseId) {
    HouseInfo* info = HouseController::GetHouseInfo(iHouseId, true);
    // Points into the house's own record, so what Save and Remove do through it changes that
    // record directly. Null when the house has none.
    return info != nullptr ? &info->GetHarvestPointsInfo() : nullptr;
}

void AddMark(engine::GameObject& iObject, WorkerType iKind, int iIndex, const glm::vec3& iSize) {
    // The centre is raised by half the height so that the box stands on the object's origin: a
    // height of 0.6 puts it at 0.3, reaching from 0 to 0.6.
    iObject.AddComponent<engine::BoxCollider>(glm::vec3(0.0f, iSize.y * 0.5f, 0.0f), iSize);
    if (auto* mark = iObject.AddComponent<SpotMark>()) {
        mark->Kind = iKind;
        mark->Index = iIndex;
    }
}

// Tells whether a point is on a UI panel, going by the first hit alone. Without an event system
// there are no hits and the answer is false.
bool OverPanel(const glm::vec2& iPoint) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    const std::vector<engine::ui::RaycastResult> hits =
        events != nullptr ? events->RaycastAll(iPoint) : std::vector<engine::ui::RaycastResult>{};
    if (hits.empty()) {
        return false;
    }
    for (engine::GameObject* go = hits.front().gameObject.Get(); go != nullptr;) {
        // A hit on an object with TouchUtil, or on a child of one, is not taken for a panel, so
        // the whole parent chain is searched before the answer is true.
        if (go->GetComponent<TouchUtil>() != nullptr) {
            return false;
        }
        engine::Transform* parent = go->GetTransform().Parent();
        go = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return true;
}

// Has to be asked every frame, because it pairs the frame of the press with that of the release.
// It is true once, on the release.
bool TapGesture::Released() {
    const engine::Input& input = engine::Input::Current();
    if (input.GetMouseButtonDown(0)) {
        _pressedAt = input.MousePosition();
        _pressed = true;
        return false;
    }
    // A release whose press was not seen here, for instance one that began before polling did, is
    // no tap.
    if (!input.GetMouseButtonUp(0) || !_pressed) {
        return false;
    }
    _pressed = false;
    // Only the straight distance between press and release counts, not the path between them;
    // beyond kSlop it is a drag.
    return glm::length(input.MousePosition() - _pressedAt) <= kSlop;
}

}  // namespace spot_util

using spot_util::AddMark;
using spot_util::HarvestOf;

// ---------------------------------------------------------------------------------------------
// Harvest records

namespace harvest_records {

void Save(HarvestPointsInfo& ioInfo, HarvestType iType, int iGuestId, int iEntityId, int iIndex) {
    switch (iType) {
        case HarvestType::Fish:
            ioInfo.SaveFishInfo(iGuestId, iEntityId, iIndex);
            break;
        case HarvestType::Tour:
            ioInfo.SaveTourInfo(iGuestId, iEntityId, iIndex);
            break;
        // Every type other than Fish and Tour is saved as farm work, and Remove below makes the
        // same choice, so the two must change together.
        default:
            ioInfo.SaveFarmInfo(iGuestId, iEntityId, iIndex);
            break;
    }
}

bool Remove(HarvestPointsInfo& ioInfo, HarvestType iType, int iIndex, int iGuestId,
            std::string& oGold, int& oMaterial) {
    // Set before any return, so after a false result the caller still reads "0" and 0.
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
    // A negative amount is raised to 0, so callers can rely on a material count that is never
    // below zero.
    if (oMaterial < 0) {
        oMaterial = 0;
    }
    return removed;
}

void Pay(const std::string& iGold, int iMaterial) {
    // Gold travels as text, so it is compared by a number helper and not as a string. Zero amounts
    // skip the call altogether.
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
    return dynamic_cast<SpecialWorker*>(_worker.Get());
}

int WorkPlace::WorkerGuestId() const {
    SpecialWorker* worker = Worker();
    return worker != nullptr ? worker->ID() : -1;
}

void WorkPlace::SetWorker(SpecialWorker* iWorker) {
    // Stored before the hook runs, so an override of OnWorkerChanged sees the new worker. Null
    // frees the place.
    _worker = engine::Handle<engine::Component>(iWorker);
    OnWorkerChanged();
}

void WorkPlace::EnterField(SpecialWorker* iWorker) {
    SpecialWorker* old = Worker();
    // The ids are compared as well as the pointers: the release goes by guest id, which a second
    // worker object of the same guest would share with the old one.
    if (old != nullptr && old != iWorker && (iWorker == nullptr || old->ID() != iWorker->ID())) {
        WorkersFactory::Instance().ReleaseSpecialWorkersById(old->ID());
    }
    SetWorker(iWorker);
}

WorkPlaces::WorkPlaces(WorkerType iKind, HarvestType iHarvest) : _kind(iKind), _harvest(iHarvest) {}

WorkPlaces::~WorkPlaces() = default;

WorkPlaces* WorkPlaces::Current(WorkerType iKind) {
    switch (iKind) {
        case WorkerType::Farmer:
            return FarmLand::Instance();
        case WorkerType::Fisher:
            return Fishery::Instance();
        // Other kinds of worker, tourists among them, have no work places here; callers must
        // expect null.
        default:
            return nullptr;
    }
}

WorkPlace* WorkPlaces::PlaceAt(int iIndex) const {
    auto found = _places.find(iIndex);
    // An index never built and one whose object has been destroyed both give null, so AddPlace can
    // build the latter again.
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

WorkPlace* WorkPlaces::AddPlace(DogHouseController& iHouse, int iIndex, const glm::vec3& iPos,
                                const glm::vec3& iBornPos) {
    // Asking twice for an index gives the place already there, with its worker; the new positions
    // are ignored.
    if (WorkPlace* built = PlaceAt(iIndex)) {
        return built;
    }
    engine::Scene* scene = iHouse.GetScene();
    if (scene == nullptr) {
        return nullptr;
    }
    // The shared parent is made with the first place, and again if it has since been destroyed.
    if (_root.Get() == nullptr) {
        _root = engine::Handle<engine::GameObject>(MakeRoot(iHouse));
        if (_root.Get() == nullptr) {
            return nullptr;
        }
    }
    engine::GameObject* object =
        scene->CreateObject(Format("{0}{1}", PlaceName(), iIndex), &_root.Get()->GetTransform());
    object->GetTransform().SetPosition(iPos);
    WorkPlace* place = MakePlace(*object);
    place->HouseId = HouseId;
    place->Index = iIndex;
    place->BornPos = iBornPos;
    AddMark(*object, _kind, iIndex, glm::vec3(3.0f, 0.6f, 3.0f));
    // From here on PlaceAt finds the place, with its house, index and birth position already
    // filled in.
    _places[iIndex] = engine::Handle<engine::Component>(place);
    return place;
}

engine::GameObject* WorkPlaces::MakeRoot(DogHouseController& iHouse) {
    engine::Scene* scene = iHouse.GetScene();
    return scene != nullptr
               ? scene->CreateObject(_kind == WorkerType::Farmer ? "FarmLand" : "Fishery",
                                     iHouse.GetTransform())
               : nullptr;
}

// The last step of StartAssignment, for new and restored workers alike: the worker appears at the
// place's birth position. This version makes no difference between saved and unsaved assignments.
void WorkPlaces::OnAssigned(SpecialWorker& iWorker, WorkPlace& iPlace, bool iSave) {
    (void)iSave;
    iWorker.GetTransform()->SetPosition(iPlace.BornPos);
    iWorker.ShowBornEffect();
}

// Called only when ChoosePlace gave another place than the one asked for, and before OnAssigned.
void WorkPlaces::MoveToChosenPlace(SpecialWorker& iWorker, WorkPlace& iPlace, bool iSave) {
    if (iSave && WritesPlayerRecords()) {
        iWorker.GetTransform()->SetPosition(iPlace.BornPos);
    }
}

void WorkPlaces::RecallAt(WorkPlace& iPlace, int iGuestId, std::function<void()> iDone) {
    std::string gold;
    int material = 0;
    // The point is paid only when Remove confirms that it was this guest's, so an index taken over
    // by another guest pays nothing.
    if (HarvestPointsInfo* harvest = HarvestOf(HouseId);
        harvest != nullptr &&
        harvest_records::Remove(*harvest, _harvest, iPlace.Index, iGuestId, gold, material)) {
        harvest_records::Pay(gold, material);
    }
    // The place is freed even when no record was removed. The record has been cleared by now, so
    // OnWorkerChanged sees the point after its harvest.
    iPlace.SetWorker(nullptr);
    // StartRecall counts these calls, so each RecallAt must call iDone exactly once: without it
    // the guest would stay marked as being recalled.
    if (iDone) {
        iDone();
    }
}

SpecialWorker* WorkPlaces::LiveWorkerOf(int iGuestId) const {
    WorkersFactory& factory = WorkersFactory::Instance();
    IWorker* worker = _kind == WorkerType::Farmer ? factory.GetFarmerById(iGuestId)
                                                  : factory.GetFisherById(iGuestId);
    return dynamic_cast<SpecialWorker*>(worker);
}

WorkPlace* WorkPlaces::ChoosePlace(SpecialWorker* iWorker, int iIndex) {
    const char* what = _kind == WorkerType::Farmer ? "农田" : "渔点";
    WorkPlace* place = PlaceAt(iIndex);
    // An index that was not built fails outright; a free place elsewhere is not offered in its
    // stead.
    if (place == nullptr) {
        E("GetFarmBlockByIndex():没有此片{0}!!(Block Index:{1}) 请确认初始化!!", what, iIndex);
        return nullptr;
    }
    const int guest = iWorker != nullptr ? iWorker->ID() : -1;
    const int holder = place->WorkerGuestId();
    // A place the guest already holds is as good as a free one, so assigning the same guest again
    // does not move the worker.
    if (holder == -1 || holder == guest) {
        return place;
    }
    // Falls back on another place that is free or the guest's own. If guests 5 and 7 hold places 0
    // and 1 and place 2 is free, guest 9 asking for 0 gets 2.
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

// Returns the index the worker really got, which may differ from iIndex, or -1 on failure. Callers
// should go on with the returned value.
int WorkPlaces::StartAssignment(SpecialWorker* iWorker, int iIndex, bool iSave) {
    WorkPlace* place = iWorker != nullptr ? ChoosePlace(iWorker, iIndex) : nullptr;
    if (place == nullptr) {
        E("StartAssignment():Failed!({0}:{1}:{2} Block Index:{3})",
          _kind == WorkerType::Farmer ? "Farmer" : "Fisher",
          iWorker != nullptr ? iWorker->ID() : -1,
          iWorker != nullptr && iWorker->GetGameObject() != nullptr
              ? iWorker->GetGameObject()->Name()
              : std::string("null"),
          iIndex);
        return -1;
    }
    place->EnterField(iWorker);
    if (place->Index != iIndex) {
        MoveToChosenPlace(*iWorker, *place, iSave);
    }
    if (iSave && WritesPlayerRecords()) {
        if (HarvestPointsInfo* harvest = HarvestOf(HouseId)) {
            // Saves under the chosen place's index and not the requested one, so that a later
            // recall finds the point where the worker stands.
            harvest_records::Save(*harvest, _harvest, iWorker->ID(), iWorker->RelevantID(),
                                  place->Index);
        }
    }
    // Does not depend on iSave: a restored worker has the house id written to the guest's record
    // too, as long as this owner writes player records.
    if (GuestInfo* record =
            WritesPlayerRecords() ? SpecialGuestInfo::GetDataById(iWorker->ID()) : nullptr) {
        record->WorkHouseId(HouseId);
    }
    OnAssigned(*iWorker, *place, iSave);
    return place->Index;
}

void WorkPlaces::StartRecall(int iGuestId, RecallCallback iOnCompleted) {
    SpecialWorker* worker = LiveWorkerOf(iGuestId);
    // A second recall while one is pending is ignored, as is one for a guest without a live
    // worker. In both cases the handler is not called.
    if (worker == nullptr || IsRecalling(iGuestId)) {
        return;
    }
    // Marked before the wait, so a second request in the same frame is already turned away.
    _recalling.insert(iGuestId);
    engine::Handle<engine::Component> held(worker);
    auto* self = this;
    // Expires together with this object, which lets the callback find out that self is gone before
    // it touches it.
    std::weak_ptr<int> alive = _alive;
    WaitTimeManager::WaitTime(0.0f, [self, alive, held, iGuestId, iOnCompleted] {
        // The house (and with it this farm or fishery) may have gone meanwhile.
        if (alive.expired()) {
            return;
        }
        // Collected first, because freeing a place runs hooks and callbacks that could disturb a
        // walk over the live map.
        std::vector<engine::Handle<engine::Component>> places;
        for (const auto& [index, handle] : self->_places) {
            auto* place = dynamic_cast<WorkPlace*>(handle.Get());
            if (place != nullptr && place->WorkerGuestId() == iGuestId) {
                places.push_back(handle);
            }
        }
        // The handler runs once every place of the guest has been paid and freed.
        auto left = std::make_shared<std::size_t>(places.size() + 1);
        auto done = [self, alive, held, iGuestId, iOnCompleted, left] {
            if (--*left != 0 || alive.expired()) {
                return;
            }
            // Cleared before the handler runs, so the handler may start a new recall of the same
            // guest.
            self->_recalling.erase(iGuestId);
            if (iOnCompleted) {
                iOnCompleted(dynamic_cast<SpecialWorker*>(held.Get()), -1);
            }
        };
        for (const auto& handle : places) {
            if (auto* place = dynamic_cast<WorkPlace*>(handle.Get())) {
                self->RecallAt(*place, iGuestId, done);
            } else {
                // A place that vanished since it was collected is still counted off, or the total
                // would never reach zero.
                done();
            }
        }
        done();
    });
}

void WorkPlaces::CreateWorkers() {
    for (const auto& [index, handle] : _places) {
        if (auto* place = dynamic_cast<WorkPlace*>(handle.Get())) {
            CreateWorker(*place);
        }
    }
}

void WorkPlaces::CreateWorker(WorkPlace& iPlace) {
    // A friend's places get their workers from the shared records, not the player's.
    if (iPlace.Worker() != nullptr || !WritesPlayerRecords()) {
        return;
    }
    // On the next frame, when every place the house has unlocked is built, so that a guest
    // saved at a later place is not taken for a missing one.
    engine::Handle<engine::Component> place(&iPlace);
    auto* self = this;
    std::weak_ptr<int> alive = _alive;
    WaitTimeManager::WaitTime(0.0f, [self, alive, place] {
        auto* at = dynamic_cast<WorkPlace*>(place.Get());
        // Looked at again after the wait: the owner or the place may have gone, or another worker
        // may have taken the place.
        if (alive.expired() || at == nullptr || at->Worker() != nullptr) {
            return;
        }
        const int guest = self->SavedGuestOf(*at);
        if (guest == -1) {
            return;
        }
        SpecialWorker* worker =
            WorkersFactory::Instance().CreateSpecialWorkerById(guest, at->BornPos, at->Index, true);
        if (worker == nullptr) {
            self->E(self->_kind == WorkerType::Farmer
                        ? "CreateFarmer():生成农民失败!(id:{0} index:{1})"
                        : "CreateFisher():生成渔夫失败!(id:{0} index:{1})",
                    guest, at->Index);
            return;
        }
        // Not saved, because the guest comes from the saved records and the harvest begun there
        // must go on as it is.
        self->StartAssignment(worker, at->Index, false);
    });
}

int WorkPlaces::SavedGuestOf(const WorkPlace& iPlace) const {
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
    // Runs only when no guest is saved at this place. With places 0 and 1 built and guest 8 saved
    // at index 4, a free place 1 takes guest 8; once that worker lives, the next free place passes
    // over the guest.
    for (std::size_t i = 0; guest == -1 && i < list.workingList.size(); ++i) {
        GuestInfo* info = list.workingList[i];
        if (PlaceAt(info->WorkIndex()) == nullptr && LiveWorkerOf(info->Id()) == nullptr) {
            guest = info->Id();
        }
    }
    // A guest whose worker is already alive gives -1, so the same guest is not made twice, and the
    // place stays free.
    return guest != -1 && LiveWorkerOf(guest) == nullptr ? guest : -1;
}

}  // namespace hx
