/*
 * Builds and runs the one live fishery: its fishing points, the fishers at them, the fishers'
 * tasks and the marks over the water. InitFishery, Load and LoadEvent replace the instance when
 * needed, and points are then added with data merged from the save and the shared records. An
 * assigned fisher goes through TakePosition and Sit to StartFish; a FishEnd task later leads to
 * HarvestFish and back to Sit. New and finished tasks wait in two queues that Tick empties into
 * and out of _tasks. Work that finishes later carries the Alive token, because the fishery can be
 * dropped in the meantime.
 */
#include "spots/Fishery.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_FishingSpotCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/HarvestPointsInfo.h"
#include "data/save/HouseInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "net/SocialContactManager.h"
#include "spots/SpotUtil.h"
#include "tasks/FarmTasks.h"
#include "tasks/MoveTask.h"
#include "workers/SpecialWorker.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/TemplateAsset.h"

namespace hx {

using spot_util::LoadedHouse;

// Gives the fishery its frame: the fishers' tasks are taken in, removed and updated.
class FisheryTicker : public engine::Component {
  protected:
    void Update() override {
        // The instance is looked up every frame rather than held, so a frame that arrives when
        // there is no fishery does nothing.
        if (Fishery* fishery = Fishery::Instance()) {
            fishery->Tick();
        }
    }
};

namespace {

bool IsEventScene() {
    return BuildingManager::Instance().isEventScene;
}

// The fishing-spot row ids of the house row, by point index (0 for an empty or bad entry).
std::vector<int> HousePointIds(int iHouseId) {
    std::vector<int> ids;
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(iHouseId);
    if (row == nullptr) {
        return ids;
    }
    std::stringstream list(row->FisheryIDs);
    std::string item;
    while (std::getline(list, item, ';')) {
        int id = 0;
        try {
            // stoi throws on an empty or non-numeric entry and on one beyond the int range, but it
            // accepts leading digits: "12a" reads as 12.
            id = std::stoi(item);
        } catch (...) {
            id = 0;
        }
        // A failed entry is still pushed, because the position in the list is the point index:
        // "101;x;103" gives 101, 0, 103, so index 2 still finds 103.
        ids.push_back(id);
    }
    return ids;
}

// Gives -1 outside the list, which Refresh turns away together with the 0 of a bad entry.
int IdAt(const std::vector<int>& iIds, int iIndex) {
    return iIndex >= 0 && static_cast<std::size_t>(iIndex) < iIds.size()
               ? iIds[static_cast<std::size_t>(iIndex)]
               : -1;
}

// Lends a pointer into the player's own social data, or null while there is none; Load and Refresh
// copy the list into _stolenRecords instead of keeping the pointer.
const std::vector<SnsOperatedRecord>* OwnFishRecords() {
    const auto& self = SocialContactManager::Instance().SelfData();
    return self ? &self->FishStolenRecords : nullptr;
}

// Takes the null of a failed data cast as well, so a caller can cast the task data and look up its
// point in one step; null then covers wrong data, an empty handle and a component of another type.
template <class T>
FishPoint* PointOf(T* iData) {
    return iData != nullptr ? dynamic_cast<FishPoint*>(iData->FishPoint.Get()) : nullptr;
}

}  // namespace

Fishery::~Fishery() {
    // Load registers the building listener under this object's address, so the registration must
    // not outlive the object.
    EventListenerManager::Instance().RemoveEventListener(this);
}

Fishery* Fishery::Instance() {
    // A borrowed pointer: DropInstance ends its life, and Load and LoadEvent both run that, so
    // fetch it again rather than keep it across frames.
    return instance_.get();
}

void Fishery::InitFishery(int iHouseId, int iIndex, const glm::vec3& iPos,
                          const glm::quat& iRotation) {
    // Noted before the house is looked up, so IsUnlocked answers true for this point even if the
    // house is not loaded yet.
    unlocked_[iHouseId].insert(iIndex);
    DogHouseController* house = LoadedHouse(iHouseId);
    if (house == nullptr) {
        return;
    }
    const std::vector<int> ids = HousePointIds(iHouseId);
    // The instance is reused only for the player's own fishery of the same house. Building blocks
    // 0 and 1 of one house loads once and adds two points; a friend's fishery or another house's
    // is replaced first.
    const bool fresh = !instance_ || instance_->HouseId != iHouseId || !instance_->IsSelf;
    if (IsEventScene()) {
        if (fresh &&
            LoadEvent(iHouseId, FisheryPosInfo::Create(glm::vec3(0.0f)), kTemplate) == nullptr) {
            return;
        }
        // The block hands over its own position here, since the event fishery was loaded without
        // any point positions.
        instance_->AddEventPoint(iIndex, IdAt(ids, iIndex), iPos, iRotation);
        return;
    }
    // The own fishery starts empty and takes each point under its own index, so the blocks
    // may be built in any order.
    if (fresh &&
        Load(iHouseId, house->FisheryPos, {}, true, "", OwnFishRecords(), kTemplate) == nullptr) {
        return;
    }
    // Load was given an empty id list and made no points, so this call creates the point, on a
    // fresh fishery as on a running one.
    instance_->Refresh(iIndex, IdAt(ids, iIndex), OwnFishRecords());
}

bool Fishery::IsUnlocked(int iHouseId, int iIndex) {
    // find is used instead of the index operator so that a mere question does not add an empty set
    // for the house.
    auto found = unlocked_.find(iHouseId);
    return found != unlocked_.end() && found->second.count(iIndex) > 0;
}

void Fishery::Release() {
    unlocked_.clear();
    DropInstance();
}

void Fishery::DropInstance() {
    if (!instance_) {
        return;
    }
    // The instance is moved out before anything is torn down: from here on Instance() gives null,
    // so a callback set off by the releases below cannot reach the half-dismantled fishery. The
    // local pointer deletes it when the function ends.
    std::unique_ptr<Fishery> fishery = std::move(instance_);
    EventListenerManager::Instance().RemoveEventListener(fishery.get());
    for (int index : fishery->PlaceIndexes()) {
        if (FishPoint* point = fishery->GetFishPoint(index);
            point != nullptr && !point->Released()) {
            // StartRelease must run while the points still exist, so it comes before the object is
            // destroyed; points already released are skipped.
            point->StartRelease();
        }
    }
    for (auto& [id, task] : fishery->_tasks) {
        task->Release();
    }
    // Tasks still waiting in _addQueue have not entered _tasks; they go with the fishery itself.
    fishery->_tasks.clear();
    if (engine::GameObject* object = fishery->_object.Get()) {
        engine::Destroy(object);
    }
}

void Fishery::MakeFisheryObject(DogHouseController& iHouse, const std::string& iTemplate) {
    engine::GameObject* object = TemplateAsset::Make("Fishery", kBundle, iTemplate,
                                                     iHouse.GetTransform(), nullptr, "Load()");
    if (object == nullptr) {
        // The fishers still need their frames: a bare object stands in for the model.
        engine::Scene* scene = iHouse.GetScene();
        object = scene != nullptr ? scene->CreateObject(kTemplate, iHouse.GetTransform()) : nullptr;
    }
    if (object == nullptr) {
        return;
    }
    object->GetTransform().SetPosition(_posInfo.Pos);
    object->AddComponent<FisheryTicker>();
    _object = engine::Handle<engine::GameObject>(object);
}

Fishery* Fishery::Load(int iHouseId, const FisheryPosInfo& iPosInfo,
                       const std::vector<int>& iPointIds, bool iIsSelf,
                       const std::string& iPlatformUid,
                       const std::vector<SnsOperatedRecord>* iStolenRecords,
                       const std::string& iTemplate) {
    if (iTemplate.empty()) {
        GameLog::Error("Fishery", "Fishery::Load():渔场预制体名未指定!!(Name:)");
        return nullptr;
    }
    DogHouseController* house = LoadedHouse(iHouseId);
    if (house == nullptr) {
        GameLog::Error("Fishery", Format("Fishery::Load():房屋未加载!!(HouseId:{0})", iHouseId));
        return nullptr;
    }
    // The template name and the house are checked first, so a call that fails on either leaves the
    // current fishery running.
    DropInstance();
    instance_ = std::make_unique<Fishery>();
    Fishery& fishery = *instance_;
    fishery.HouseId = iHouseId;
    fishery._pointIds = iPointIds;
    fishery._posInfo = iPosInfo;
    fishery.IsSelf = iIsSelf;
    fishery._platformUid = iPlatformUid;
    if (iStolenRecords != nullptr) {
        fishery._stolenRecords = *iStolenRecords;
    }
    fishery.MakeFisheryObject(*house, iTemplate);
    // Registered under the fishery's address so that it can be removed by it, while the callback
    // captures nothing and asks for the instance when the event comes.
    EventListenerManager::Instance().AddEventListener(ListenerType::OnBuildingFinished, &fishery,
                                                      [] {
                                                          if (Fishery* f = Instance()) {
                                                              f->OnBuildingFinished();
                                                          }
                                                      });
    // A friend's points come from the shared records: the player need not have reached that
    // house.
    HouseInfo* record = iIsSelf ? HouseController::GetHouseInfo(iHouseId, true) : nullptr;
    // Without a save record the own fishery stays in place but has no points, and _loaded remains
    // false.
    if (iIsSelf && record == nullptr) {
        fishery.E("InitByData():没有该房屋的存档信息!!!(HouseId:{0})", iHouseId);
        return instance_.get();
    }
    for (std::size_t i = 0; i < iPointIds.size(); ++i) {
        const int index = static_cast<int>(i);
        // An id of 0 leaves a gap and does not shift the others: ids 101, 0, 103 make points at
        // indexes 0 and 2, with the positions and saved records of those same indexes.
        if (iPointIds[i] <= 0) {
            continue;
        }
        if (i >= iPosInfo.Points.size()) {
            fishery.E("InitByData():渔点位置不存在!!(Index:{0}/{1})", index,
                      iPosInfo.Points.size());
            continue;
        }
        // Null for a friend's house and for a point not saved yet; CreateUFishPointData takes
        // both.
        HarvestPointUnit* saved =
            record != nullptr ? record->GetHarvestPointsInfo().FindPoint(HarvestType::Fish, index)
                              : nullptr;
        FishPoint* point = fishery.CreateFishPoint(*house, iPosInfo.Points[i],
                                                   fishery.CreateUFishPointData(index, saved),
                                                   iPointIds[i], index);
        if (point == nullptr) {
            fishery.E("InitByData():CreateFishPoint Failed!!(id:{0})", iPointIds[i]);
            continue;
        }
        fishery.CreateFisher(*point);
    }
    // Done once after the loop, because which point gets the fish mark depends on the other points
    // too.
    fishery.RefreshMarks();
    fishery._loaded = true;
    return instance_.get();
}

void Fishery::Refresh(int iIndex, int iPointId,
                      const std::vector<SnsOperatedRecord>* iStolenRecords) {
    if (!IsSelf || iPointId <= 0 || iIndex < 0) {
        return;
    }
    if (static_cast<std::size_t>(iIndex) >= _pointIds.size()) {
        // Pads with 0, the value for no point: with one id stored, index 3 grows the list to four
        // and leaves 1 and 2 at 0 until their own blocks are built.
        _pointIds.resize(static_cast<std::size_t>(iIndex) + 1, 0);
    }
    // Stored before the checks below, so the id is kept even when the point cannot be made now.
    _pointIds[static_cast<std::size_t>(iIndex)] = iPointId;
    HouseInfo* record = HouseController::GetHouseInfo(HouseId, true);
    if (record == nullptr) {
        E("Refresh():没有该房屋的存档信息!!!(HouseId:{0} BlockIndex:{1})", HouseId, iIndex);
        return;
    }
    // A repeated call for the same index updates the id above but keeps the point and its fisher
    // as they are.
    if (PlaceAt(iIndex) != nullptr) {
        return;
    }
    DogHouseController* house = LoadedHouse(HouseId);
    if (house == nullptr) {
        return;
    }
    if (static_cast<std::size_t>(iIndex) >= _posInfo.Points.size()) {
        E("Refresh():渔点位置不存在!!(Index:{0}/{1})", iIndex, _posInfo.Points.size());
        return;
    }
    // A null or empty list keeps the records already held, and the address check spares copying
    // the list onto itself. This must come before CreateUFishPointData, which reads
    // _stolenRecords.
    if (iStolenRecords != nullptr && !iStolenRecords->empty() &&
        iStolenRecords != &_stolenRecords) {
        _stolenRecords = *iStolenRecords;
    }
    HarvestPointUnit* saved = record->GetHarvestPointsInfo().FindPoint(HarvestType::Fish, iIndex);
    FishPoint* point = CreateFishPoint(*house, _posInfo.Points[static_cast<std::size_t>(iIndex)],
                                       CreateUFishPointData(iIndex, saved), iPointId, iIndex);
    if (point == nullptr) {
        E("Refresh():CreateFishPoint Failed!!(id:{0})", iPointId);
        return;
    }
    CreateFisher(*point);
    // The new point may be the first free one: its fish mark shows at once.
    RefreshMarks();
    _loaded = true;
}

Fishery* Fishery::LoadEvent(int iHouseId, const FisheryPosInfo& iPosInfo,
                            const std::string& iTemplate) {
    if (iTemplate.empty()) {
        GameLog::Error("Fishery", "Fishery::LoadEvent():渔场预制体名未指定!!(Name:)");
        return nullptr;
    }
    DogHouseController* house = LoadedHouse(iHouseId);
    if (house == nullptr) {
        return nullptr;
    }
    // As in Load, the checks come before the drop. An event fishery gets no building listener and
    // no shared records, and it counts as loaded only once AddEventPoint has made a point.
    DropInstance();
    instance_ = std::make_unique<Fishery>();
    instance_->HouseId = iHouseId;
    instance_->IsSelf = true;
    instance_->_posInfo = iPosInfo;
    instance_->MakeFisheryObject(*house, iTemplate);
    return instance_.get();
}

void Fishery::AddEventPoint(int iIndex, int iPointId, const glm::vec3& iPos,
                            const glm::quat& iRot) {
    if (iIndex < 0) {
        return;
    }
    if (static_cast<std::size_t>(iIndex) >= _pointIds.size()) {
        _pointIds.resize(static_cast<std::size_t>(iIndex) + 1, 0);
    }
    _pointIds[static_cast<std::size_t>(iIndex)] = iPointId;
    HouseInfo* record = HouseController::GetHouseInfo(HouseId, true);
    if (record == nullptr) {
        E("AddEventPoint():没有该房屋的存档信息!!!(HouseId:{0})", HouseId);
        return;
    }
    DogHouseController* house = LoadedHouse(HouseId);
    // An index that already has a place is left alone, so a second call for it makes no second
    // point or fisher.
    if (house == nullptr || PlaceAt(iIndex) != nullptr) {
        return;
    }
    FishPointPosInfo pos;
    pos.Index = iIndex;
    // The fisher appears at the point itself, as an event point has no separate spot to walk in
    // from; MoveToChosenPlace then corrects the height.
    pos.BornPos = iPos;
    pos.Pos = iPos;
    pos.Rotation = iRot;
    HarvestPointUnit* saved = record->GetHarvestPointsInfo().FindPoint(HarvestType::Fish, iIndex);
    FishPoint* point =
        CreateFishPoint(*house, pos, CreateUFishPointData(iIndex, saved), iPointId, iIndex);
    if (point == nullptr) {
        E("AddEventPoint():CreateFishPoint Failed!!(id:{0})", iPointId);
        return;
    }
    CreateFisher(*point);
    RefreshMarks();
    _loaded = true;
}

std::shared_ptr<UFishPointData> Fishery::CreateUFishPointData(int iIndex,
                                                              HarvestPointUnit* iRecord) {
    auto data = std::make_shared<UFishPointData>();
    // The saved record goes in first and the shared one is laid over it below; for a friend's
    // point there is no saved record, so the shared one is the only source.
    data->Init(IsSelf, iRecord);
    // Shared records are matched by position: the record at index 2 belongs to point 2, and a
    // point past the end of the list has none.
    const SnsOperatedRecord* server =
        iIndex >= 0 && static_cast<std::size_t>(iIndex) < _stolenRecords.size()
            ? &_stolenRecords[static_cast<std::size_t>(iIndex)]
            : nullptr;
    if (server == nullptr) {
        return data;
    }
    if (IsSelf) {
        // On the own island the saved record stands: a shared record may be older (a guest
        // recalled since would come back); only its steal count is taken.
        data->StolenCount = std::max(0, server->haveStolenCount);
    } else if (server->specialWorkerId > 0) {
        data->ApplyServerData(iIndex, _platformUid, server);
    }
    return data;
}

FishPoint* Fishery::CreateFishPoint(DogHouseController& iHouse, const FishPointPosInfo& iPos,
                                    std::shared_ptr<UFishPointData> iData, int iPointId,
                                    int iIndex) {
    const auto row = EntityData_FishingSpotCfgMgr::Instance().GetDataByID(iPointId);
    if (row == nullptr) {
        E("CreateFishPoint():数据不存在，请检查Excel文件 - EntityData_Fish!!(Id:{0})", iPointId);
        return nullptr;
    }
    // AddPlace gives back the general place type; the cast holds because MakePlace puts a
    // FishPoint on the place's object.
    auto* point = dynamic_cast<FishPoint*>(AddPlace(iHouse, iIndex, iPos.Pos, iPos.BornPos));
    if (point == nullptr) {
        return nullptr;
    }
    point->GetTransform()->SetLocalRotation(iPos.Rotation);
    point->InitByData(HouseId, row, std::move(iData), iIndex, nullptr);
    return point;
}

void Fishery::CreateFisher(FishPoint& iPoint) {
    if (IsSelf) {
        CreateWorker(iPoint);
        return;
    }
    // A friend's fisher comes from the shared record and stores nothing of the player's.
    const std::shared_ptr<UFishPointData>& data = iPoint.UData;
    // Asked in this order because each test needs the one before it; a friend's point with no
    // data, no record or no guest stays empty.
    if (data == nullptr || !data->HarvestInfo || data->HarvestInfo->WorkerId <= 0) {
        return;
    }
    SpecialWorker* existing = nullptr;
    // A fisher who already exists is put straight on the point instead of being made twice, and
    // skips the assignment and its walk.
    if (WorkersFactory::Instance().IsSpecialWorkerExist(data->HarvestInfo->WorkerId, existing) &&
        existing != nullptr) {
        iPoint.SetWorker(existing);
        return;
    }
    SpecialWorker* fisher = WorkersFactory::Instance().CreateSpecialWorkerById(
        data->HarvestInfo->WorkerId, iPoint.BornPos, iPoint.Index, false);
    if (fisher == nullptr) {
        E("CreateFisher():生成渔夫失败!(id:{0} index:{1})", data->HarvestInfo->WorkerId,
          iPoint.Index);
        return;
    }
    StartAssignment(fisher, iPoint.Index, false);
}

// Decides the type of every place made here; GetFishPoint and CreateFishPoint cast back to it.
WorkPlace* Fishery::MakePlace(engine::GameObject& iObject) {
    return iObject.AddComponent<FishPoint>();
}

FishPoint* Fishery::GetFishPoint(int iIndex) const {
    return dynamic_cast<FishPoint*>(PlaceAt(iIndex));
}

// Also true for a fishery without points, since there is nothing left to wait for.
bool Fishery::IsAllPointsReleased() const {
    for (int index : PlaceIndexes()) {
        FishPoint* point = GetFishPoint(index);
        if (point != nullptr && !point->Released()) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Assignment and recall

engine::GameObject* Fishery::MakeRoot(DogHouseController& iHouse) {
    // Places go under the model's "Root" child, or under the model itself if it has none; without
    // a fishery object the base class supplies the root.
    engine::GameObject* object = _object.Get();
    if (object == nullptr) {
        return WorkPlaces::MakeRoot(iHouse);
    }
    engine::Transform* root = object->GetTransform().Find("Root");
    return root != nullptr ? &root->GetGameObject() : object;
}

void Fishery::MoveToChosenPlace(SpecialWorker& iWorker, WorkPlace& iPlace, bool iSave) {
    (void)iSave;
    glm::vec3 born = iPlace.BornPos;
    if (IsEventScene()) {
        // The event position comes from the block, so the height is adjusted to the fisher's feet;
        // elsewhere the configured spot is used as it is.
        born = iWorker.ResetPosYByFoot(born);
    }
    iWorker.GetTransform()->SetPosition(born);
}

void Fishery::OnAssigned(SpecialWorker& iWorker, WorkPlace& iPlace, bool iSave) {
    // A fisher made again for its saved point keeps the point it found.
    if (IsSelf && !iSave) {
        iWorker.SaveWorkIndex(iPlace.Index);
    }
    // The fisher shows up, waits a moment, then walks to the chair.
    iWorker.ShowBornEffect();
    iWorker.SetWait();
    // During the half second the fisher, the point or the whole fishery may go away, so the
    // callback takes handles and a token rather than bare pointers.
    engine::Handle<engine::Component> held(&iWorker);
    engine::Handle<engine::Component> at(&iPlace);
    std::weak_ptr<int> token = Alive();
    WaitTimeManager::WaitTime(0.5f, [this, token, held, at] {
        auto* fisher = dynamic_cast<SpecialWorker*>(held.Get());
        auto* target = dynamic_cast<FishPoint*>(at.Get());
        // The token is tested first because IsRecalling is a member call and needs a living
        // fishery. The other tests drop the walk if the point has since been given to someone else
        // or the fisher is being recalled.
        if (token.expired() || fisher == nullptr || target == nullptr ||
            target->Fisher() != fisher || IsRecalling(fisher->ID())) {
            return;
        }
        // The point already holds this fisher, as just checked; the call is made for what
        // FishPoint's setter does besides, such as taking the fish row, before the walk begins.
        target->Fisher(fisher);
        TakePosition(fisher, target);
        target->ResetIconByWorker(fisher);
        RefreshMarks();
    });
}

void Fishery::RecallAt(WorkPlace& iPlace, int iGuestId, std::function<void()> iDone) {
    auto* point = dynamic_cast<FishPoint*>(&iPlace);
    if (point == nullptr) {
        WorkPlaces::RecallAt(iPlace, iGuestId, std::move(iDone));
        return;
    }
    // The point pays, stops its fisher and frees itself on a later frame.
    std::weak_ptr<int> token = Alive();
    // iDone runs even if the fishery is gone by then, since the caller waits for it. The token is
    // read after iDone, because iDone itself may drop the fishery; only the marks need it alive.
    point->Recall([this, token, iDone](SpecialWorker*) {
        if (iDone) {
            iDone();
        }
        if (!token.expired()) {
            RefreshMarks();
        }
    });
}

void Fishery::EnterPoint(FishPoint* iPoint, SpecialWorker* iFisher) {
    if (iPoint != nullptr) {
        iPoint->Fisher(iFisher);
    }
}

// ---------------------------------------------------------------------------------------------
// The fisher's task chain

bool Fishery::StartTask(SpecialWorker* iFisher, const std::shared_ptr<ITask>& iTask) {
    if (iTask == nullptr) {
        return false;
    }
    iFisher->Maintaining = false;
    // Queued before Execute so that the task is known to the next Tick even if it finishes at
    // once.
    _addQueue.push(iTask);
    iFisher->Working(true);
    // Must be set before Execute: OnTaskCompleted reads the fisher's current task, and a task
    // completing straight away would otherwise be judged by the previous one.
    iFisher->CurTask(iTask);
    iTask->Execute();
    return true;
}

bool Fishery::TakePosition(SpecialWorker* iFisher, FishPoint* iPoint) {
    // A fisher about to be released gets no new task, which also ends the chain when
    // OnTaskCompleted asks for the next step; Sit and FishEnd begin with the same test.
    if (iFisher == nullptr || iFisher->PrepareForRelease()) {
        return false;
    }
    engine::GameObject* sit = iPoint != nullptr ? iPoint->SitPos.Get() : nullptr;
    if (iPoint == nullptr || iFisher->Self() == nullptr || sit == nullptr) {
        E("TakePosition():iFisher:not null iFishPoint:{0}{1}",
          iPoint == nullptr ? "null" : "not null",
          iPoint != nullptr && sit == nullptr ? " iFishPoint.SitPos:null" : "");
        return false;
    }
    auto data = std::make_shared<FisherMoveTaskData>();
    data->WorkTaskType = WorkTaskType::TakePosition;
    data->Way = std::make_shared<MoveWay>();
    // The way is one straight line from where the fisher stands now to the seat, so the start is
    // read here and not when the fisher was assigned.
    data->Way->Points = {iFisher->GetTransform()->Position(), sit->GetTransform().Position()};
    data->FishPointIndex = iFisher->WorkIndex();
    data->FishPoint = engine::Handle<engine::Component>(iPoint);
    auto task = MoveTask<FisherMoveTaskData>::Create(
        iFisher, data, spot_util::TaskHandler<FisherMoveTaskData>(this, Alive(), false),
        spot_util::TaskHandler<FisherMoveTaskData>(this, Alive(), true));
    if (task == nullptr) {
        E("TakePosition():CreateMoveTask Failed!");
        return false;
    }
    return StartTask(iFisher, task);
}

bool Fishery::Sit(SpecialWorker* iFisher, FishPoint* iPoint) {
    if (iFisher == nullptr || iFisher->PrepareForRelease()) {
        return false;
    }
    // The point is not checked here; both calls in OnTaskCompleted pass one they have just found
    // to be non-null.
    auto data = std::make_shared<FisherSitTaskData>();
    data->WorkTaskType = WorkTaskType::Sit;
    data->FishPoint = engine::Handle<engine::Component>(iPoint);
    auto task = SitTask<FisherSitTaskData>::Create(
        iFisher, data, spot_util::TaskHandler<FisherSitTaskData>(this, Alive(), false),
        spot_util::TaskHandler<FisherSitTaskData>(this, Alive(), true));
    if (task == nullptr) {
        E("Sit():CreateSitTask Failed!");
        return false;
    }
    return StartTask(iFisher, task);
}

bool Fishery::FishEnd(SpecialWorker* iFisher, FishPoint* iPoint) {
    if (iFisher == nullptr || iFisher->PrepareForRelease()) {
        return false;
    }
    // The end of the catch: when this task completes, the point pays and the fisher sits down
    // again, which closes the loop.
    auto data = std::make_shared<FishEndTaskData>();
    data->WorkTaskType = WorkTaskType::FishEnd;
    data->FishPoint = iPoint;
    auto task = FishEndTask::Create(iFisher, data,
                                    spot_util::TaskHandler<FishEndTaskData>(this, Alive(), false),
                                    spot_util::TaskHandler<FishEndTaskData>(this, Alive(), true));
    if (task == nullptr) {
        E("FishEnd():CreateFishEndTask Failed!");
        return false;
    }
    return StartTask(iFisher, task);
}

void Fishery::OnTaskStart(IWorker* iWorker, TaskDataBase* iData, int iTaskId) {
    // Missing data counts as Unknow, which matches neither branch below, so such a task starts
    // without any turning or running.
    const WorkTaskType type = iData != nullptr ? iData->WorkTaskType : WorkTaskType::Unknow;
    I("OnTaskStart():{0} TaskID:{1} TaskType:{2}",
      iWorker != nullptr && iWorker->Self() != nullptr ? iWorker->Self()->Name() : "null", iTaskId,
      static_cast<int>(type));
    if (iWorker == nullptr || !iWorker->IsSpecialWorker() || !iWorker->IsFisher()) {
        E("OnTaskStart():该工人不是特殊工人或渔夫!!(ID:{0} Type:{1})",
          iWorker != nullptr ? iWorker->ID() : -1,
          iWorker != nullptr ? static_cast<int>(iWorker->Type()) : -1);
        return;
    }
    if (type == WorkTaskType::Sit) {
        FishPoint* point = PointOf(dynamic_cast<FisherSitTaskData*>(iData));
        engine::GameObject* face = point != nullptr ? point->FaceDestDir.Get() : nullptr;
        engine::Transform* body = iWorker->Body();
        if (body == nullptr && iWorker->Self() != nullptr) {
            body = &iWorker->Self()->GetTransform();
        }
        if (face != nullptr && body != nullptr) {
            glm::vec3 target = face->GetTransform().Position();
            // The target is raised or lowered to the body's own height so that the fisher only
            // turns and does not tilt: with the body at 1.0 and the marker at 0.2 it looks at 1.0.
            target.y = body->Position().y;
            body->LookAt(target);
        }
    } else if (type == WorkTaskType::TakePosition) {
        iWorker->SetFisherRun();
    }
}

void Fishery::OnTaskCompleted(IWorker* iWorker, TaskDataBase* iData, int iId) {
    const WorkTaskType type = iData != nullptr ? iData->WorkTaskType : WorkTaskType::Unknow;
    I("OnTaskCompleted():{0} TaskID:{1} TaskType:{2}",
      iWorker != nullptr && iWorker->Self() != nullptr ? iWorker->Self()->Name() : "null", iId,
      static_cast<int>(type));
    auto* fisher = dynamic_cast<SpecialWorker*>(iWorker);
    if (fisher == nullptr || !fisher->IsFisher()) {
        E("OnTaskCompleted():该工人不是特殊工人或渔夫!!(ID:{0} Type:{1})",
          iWorker != nullptr ? iWorker->ID() : -1,
          iWorker != nullptr ? static_cast<int>(iWorker->Type()) : -1);
        return;
    }
    // Queued before the interruption check, so an interrupted task is still released and leaves
    // _tasks in the next Tick.
    _removeQueue.push(iId);
    // An interrupted chain (a recall, the worker going) ends here.
    const std::shared_ptr<ITask> current = fisher->CurTask();
    // This looks at the fisher's current task, not at the id that was reported; with none, or an
    // interrupted one, no next step is started.
    if (current == nullptr || current->Interrupted()) {
        return;
    }
    switch (type) {
        case WorkTaskType::FishEnd:
            if (auto* data = dynamic_cast<FishEndTaskData*>(iData)) {
                if (FishPoint* point = data->FishPoint.Get()) {
                    // Pays before sitting: HarvestFish restarts the record, and the StartFish that
                    // follows the Sit finds it with the same fish and keeps that begin time.
                    point->HarvestFish();
                    Sit(fisher, point);
                }
            } else {
                E("OnTaskCompleted():非法数据类型！非钓鱼收杆类型!!(Type:{0})!!",
                  static_cast<int>(type));
            }
            break;
        case WorkTaskType::Sit:
            if (FishPoint* point = PointOf(dynamic_cast<FisherSitTaskData*>(iData))) {
                // Fishing starts only when the Sit task has completed, so a fisher recalled on the
                // way to the chair starts nothing.
                point->StartFish();
            } else {
                E("OnTaskCompleted():非法数据类型！非渔夫坐下类型!!(Type:{0})!!",
                  static_cast<int>(type));
            }
            break;
        case WorkTaskType::TakePosition:
            if (FishPoint* point = PointOf(dynamic_cast<FisherMoveTaskData*>(iData))) {
                Sit(fisher, point);
            } else {
                E("OnTaskCompleted():非法数据类型！非渔夫移动类型(Type:{0})!!",
                  static_cast<int>(type));
            }
            break;
        default:
            break;
    }
}

void Fishery::AddTask(std::shared_ptr<ITask> iTask) {
    if (iTask != nullptr) {
        // The task enters _tasks at the next Tick, not here, so a running task may add others
        // during its own Update.
        _addQueue.push(std::move(iTask));
    }
}

void Fishery::RemoveTask(int iTaskId) {
    // Only queued, so a task may ask for its own removal without being erased while it is being
    // updated; an id not in _tasks is ignored later.
    _removeQueue.push(iTaskId);
}

void Fishery::Tick() {
    // Additions go before removals. A task 7 that started and finished since the last frame is in
    // both queues: this way it is inserted, found and released, while in the other order its
    // removal would miss and it would stay in _tasks.
    while (!_addQueue.empty()) {
        std::shared_ptr<ITask> task = std::move(_addQueue.front());
        _addQueue.pop();
        // std::move is only a cast here, so ID() is still read from a valid pointer; the pointer
        // changes hands in the assignment itself.
        _tasks[task->ID()] = std::move(task);
    }
    while (!_removeQueue.empty()) {
        const int id = _removeQueue.front();
        _removeQueue.pop();
        if (auto found = _tasks.find(id); found != _tasks.end()) {
            found->second->Release();
            _tasks.erase(found);
        }
    }
    // A task's update may queue tasks; the ones running now are updated.
    std::vector<std::shared_ptr<ITask>> running;
    // The copies share ownership, so each task stays alive through the loop even if an Update
    // clears _tasks.
    running.reserve(_tasks.size());
    for (const auto& [id, task] : _tasks) {
        running.push_back(task);
    }
    std::weak_ptr<int> token = Alive();
    for (const std::shared_ptr<ITask>& task : running) {
        // An Update may drop the fishery. The loop then uses nothing but its local list and token,
        // and leaves without touching a member.
        if (token.expired()) {
            return;
        }
        task->Update();
    }
}

// ---------------------------------------------------------------------------------------------
// Marks

void Fishery::RefreshMarks() {
    bool fishMarkShown = false;
    const bool eventScene = IsEventScene();
    for (int index : PlaceIndexes()) {
        FishPoint* point = GetFishPoint(index);
        if (point == nullptr || point->Released()) {
            continue;
        }
        // The returned visibility is used and not the request, because a friend's point can refuse
        // the mark for a ripe fish when no steal is allowed.
        const bool harvestVisible = point->ShowHarvestMark(point->IsHarvestable());
        if (!IsSelf) {
            point->ShowFishMark(false);
            continue;
        }
        if (eventScene) {
            // In the event scene each point decides for itself: it shows the fish mark unless its
            // harvest mark is showing.
            point->ShowFishMark(!harvestVisible);
            continue;
        }
        if (harvestVisible) {
            point->ShowFishMark(false);
            fishMarkShown = false;
        } else if (fishMarkShown) {
            point->ShowFishMark(false);
        } else if (point->Fisher() == nullptr) {
            // Keeps what the point answered. A point that refuses the mark leaves the flag false,
            // so the next free point is tried; with points 0 and 1 free, nothing ripe and 0
            // accepting, 1 stays without.
            fishMarkShown = point->ShowFishMark(true);
        } else {
            point->ShowFishMark(false);
        }
    }
}

void Fishery::TrySteal(spot_util::StolenCallback iDone) {
    std::vector<FishPoint*> points;
    for (int index : PlaceIndexes()) {
        if (FishPoint* point = GetFishPoint(index); point != nullptr && !point->Released()) {
            points.push_back(point);
        }
    }
    // The points are gathered first because SumStolen needs to know how many results will come in;
    // every point then reports to the same callback.
    const spot_util::StolenCallback each = spot_util::SumStolen(points.size(), std::move(iDone));
    for (FishPoint* point : points) {
        point->TrySteal(each);
    }
}

void Fishery::OnBuildingFinished() {
    for (int index : PlaceIndexes()) {
        if (FishPoint* point = GetFishPoint(index)) {
            // Set before the marks are hidden, as the point refuses the fish mark once the house
            // is finished and later refreshes must not bring it back.
            point->BuildingCompleted = true;
            point->ShowHarvestMark(false);
            point->ShowFishMark(false);
        }
    }
}

}  // namespace hx
