/*
 * Runs the farm land of one house, the player's own, an event's or a friend's, and keeps its
 * farmers busy through a chain of tasks. A single shared instance is replaced when another farm is
 * loaded, while the record of unlocked blocks is kept apart from it until Release. Loading builds
 * blocks and their farmers; an assigned farmer walks to its block, and from then on
 * OnTaskCompleted chooses each next step: walk, plough, plant, walk on, and upkeep once the block
 * is full. Tasks enter and leave through two queues that FrameUpdate empties, called each frame by
 * the scene component that MakeRoot sets up. Block stages and workers feed RefreshMarks, so it has
 * to run after either changes.
 */
#include "spots/FarmLand.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/UIHelp.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/GuestInfo.h"
#include "data/save/HouseInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "engine/assets/AssetLoader.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "spots/FarmField.h"
#include "spots/FarmLandScene.h"
#include "spots/SpotUtil.h"
#include "tasks/FarmTasks.h"
#include "tasks/MoveTask.h"
#include "workers/SpecialWorker.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"

namespace hx {

using spot_util::HarvestOf;
using spot_util::LoadedHouse;

namespace {

using FarmerMoveTask = MoveTask<FarmerMoveTaskData>;

// Gives null for a null worker, for one that is not a SpecialWorker, and for a special worker that
// is not a farmer, so callers need a single test.
SpecialWorker* AsFarmer(IWorker* iWorker) {
    auto* worker = dynamic_cast<SpecialWorker*>(iWorker);
    return worker != nullptr && worker->IsFarmer() ? worker : nullptr;
}

// The farmer turns to look at the field's planting point at its own height.
void FaceToField(SpecialWorker* iFarmer, const FarmField* iField) {
    if (iFarmer == nullptr || iField == nullptr || iFarmer->GetTransform() == nullptr) {
        return;
    }
    engine::Transform* body = iFarmer->GetTransform();
    glm::vec3 target = iField->CenterPos();
    // Flattening the target to the farmer's height keeps the turn level; otherwise a field lying
    // lower would tilt the whole body.
    target.y = body->Position().y;
    // A farmer standing right on the planting point has no direction to look in, so it keeps its
    // present one.
    if (glm::length(target - body->Position()) > 1e-4f) {
        body->LookAt(target);
    }
}

// Used by Maintain when no Draw function is set. The range 0 to 9998 includes both ends, and the
// generator is seeded once, on the first call.
int DefaultDraw() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 9998)(engine);
}

}  // namespace

FarmLand::FarmLand() : WorkPlaces(WorkerType::Farmer, HarvestType::Farm) {
    // The listener is registered under this, which the destructor uses to take it out again; the
    // lambda holds a raw pointer and must not outlive the farm.
    EventListenerManager::Instance().AddEventListener("OnBuildingFinished", this,
                                                      [this] { OnBuildingFinished(); });
}

FarmLand::~FarmLand() {
    EventListenerManager::Instance().RemoveEventListener(this);
    // The scene object can outlive the farm, and its OnFrame holds a raw this. Without clearing
    // it, the next frame would call into a destroyed farm.
    if (auto* scene = dynamic_cast<FarmLandScene*>(_scene.Get())) {
        scene->OnFrame = nullptr;
    }
}

FarmLand* FarmLand::Instance() {
    return instance_.get();
}

// ---------------------------------------------------------------------------------------------
// Loading

void FarmLand::InitFarmLand(int iHouseId, int iIndex, const glm::vec3& iPos) {
    // Recorded before any check, so the block counts as unlocked even when its house is not loaded
    // and nothing is built.
    unlocked_[iHouseId].insert(iIndex);
    DogHouseController* house = LoadedHouse(iHouseId);
    if (house == nullptr) {
        return;
    }
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(iHouseId);
    const std::vector<int> ids =
        row != nullptr ? spot_util::PlaceIds(row->FarmLandIDs) : std::vector<int>{};
    // An index outside the configured ids, or a missing house row, gives id 0, which is refused
    // further down. With three ids, index 2 gives the third and index 3 gives 0.
    const int id = iIndex >= 0 && iIndex < static_cast<int>(ids.size())
                       ? ids[static_cast<std::size_t>(iIndex)]
                       : 0;
    // The house number alone is not enough: after a visit to a friend's farm with the same
    // HouseId, IsSelf is false and a new farm must replace it.
    const bool fresh = !instance_ || instance_->HouseId != iHouseId || !instance_->IsSelf;
    if (BuildingManager::Instance().isEventScene) {
        // The event farm land comes with its first block; each block stands at its build block.
        if (fresh && LoadEvent(iHouseId, FarmLandPos::Create(glm::vec3(0.0f)),
                               FarmLandScene::kTemplate) == nullptr) {
            return;
        }
        instance_->AddEventBlock(iIndex, id, iPos);
        return;
    }
    if (fresh) {
        instance_ = std::make_unique<FarmLand>();
        instance_->HouseId = iHouseId;
    }
    FarmLand& farm = *instance_;
    farm._blockIds = ids;
    if (id <= 0) {
        farm.E("GetBlockIdByIndex():农田块索引越界!!({0}/{1})", iIndex, ids.size());
        return;
    }
    // Taken again from the house on each call, so a reused farm works with the house's current
    // positions.
    farm._posInfo = house->FarmLandPos;
    const auto& blocks = farm._posInfo.BlockPosInfos;
    // The ids come from the config and the positions from the house. The two lists can differ in
    // length, so the index is checked against both.
    if (iIndex < 0 || iIndex >= static_cast<int>(blocks.size())) {
        farm.E("InitFarmLand():农田块索引越界!!({0}/{1})", iIndex, blocks.size());
        return;
    }
    farm.AddBlockAt(*house, iIndex, id, blocks[static_cast<std::size_t>(iIndex)]);
}

// Sets up an empty event farm; its blocks follow through AddEventBlock. Both checks come before
// the replacement, so a failed call leaves the present farm in place.
FarmLand* FarmLand::LoadEvent(int iHouseId, const FarmLandPos& iPosInfo,
                              const std::string& iTemplate) {
    if (iTemplate.empty()) {
        engine::Log::Error("FarmLand::LoadEvent():农田预制体名未指定!!(Name:)");
        return nullptr;
    }
    if (LoadedHouse(iHouseId) == nullptr) {
        return nullptr;
    }
    instance_ = std::make_unique<FarmLand>();
    instance_->HouseId = iHouseId;
    instance_->IsSelf = true;
    instance_->_posInfo = iPosInfo;
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(iHouseId);
    instance_->_blockIds =
        row != nullptr ? spot_util::PlaceIds(row->FarmLandIDs) : std::vector<int>{};
    return instance_.get();
}

void FarmLand::AddEventBlock(int iIndex, int iBlockId, const glm::vec3& iPos) {
    DogHouseController* house = LoadedHouse(HouseId);
    if (house == nullptr) {
        return;
    }
    if (iBlockId <= 0) {
        E("GetBlockIdByIndex():农田块索引越界!!({0}/{1})", iIndex, _blockIds.size());
        return;
    }
    // A repeated call for the same index stops here, before a second position entry is added.
    if (GetFarmBlockByIndex(iIndex) != nullptr) {
        return;
    }
    // The farmers of the event stand beside the block, at the block's height.
    glm::vec3 born{0.0f};
    if (auto* scene = dynamic_cast<FarmLandScene*>(_scene.Get());
        scene != nullptr && scene->BornPosTrans.Get() != nullptr) {
        const glm::vec3 b = scene->BornPosTrans.Get()->Position();
        // x and z come from the scene's born point, the height from the block: a block at y 2.0
        // puts its farmer at y 1.25. Without a scene component or born point the position stays
        // (0, 0, 0).
        born = glm::vec3(b.x, iPos.y - 0.75f, b.z);
    }
    const FarmBlockPosInfo placement =
        FarmBlockPosInfo::Create(iIndex, iPos, born, glm::vec3(0.0f), glm::vec3(1.0f));
    _posInfo.AddBlockPosInfo(placement);
    AddBlockAt(*house, iIndex, iBlockId, placement);
}

void FarmLand::AddBlockAt(DogHouseController& iHouse, int iIndex, int iId,
                          const FarmBlockPosInfo& iPlacement) {
    if (IsSelf) {
        if (const auto& self = SocialContactManager::Instance().SelfData()) {
            // Must be fresh before BuildBlock, which hands the block its record from this list
            // through CreateUFarmBlockData. If there is no own social data, the earlier list
            // stays.
            _stolenRecords = self->FarmStolenRecords;
        }
    }
    // The farmer saved at the block comes back on the next frame.
    if (FarmBlock* block = BuildBlock(iHouse, iIndex, iId, iPlacement)) {
        CreateWorker(*block);
    }
    _loaded = true;
    // All blocks are gone over again, not just the new one, because a block's plant mark depends
    // on the blocks before it.
    RefreshMarks();
}

// Replaces the present farm by a friend's and builds all its blocks in one pass. The pointer
// returned is owned by the shared instance and dies with the next load or Release. Null means the
// house is not loaded, and then the present farm is untouched.
FarmLand* FarmLand::LoadFriend(int iHouseId, const std::vector<int>& iBlockIds,
                               const std::string& iPlatformUid,
                               std::vector<SnsOperatedRecord> iRecords) {
    DogHouseController* house = LoadedHouse(iHouseId);
    if (house == nullptr) {
        return nullptr;
    }
    instance_ = std::make_unique<FarmLand>();
    FarmLand& farm = *instance_;
    farm.HouseId = iHouseId;
    // These fields must be set before the first BuildBlock: it reads IsSelf, the uid and the
    // records, and with IsSelf still true the player's own saved harvest would end up on the
    // friend's blocks.
    farm.IsSelf = false;
    farm.FriendPlatformUid = iPlatformUid;
    farm._blockIds = iBlockIds;
    farm._posInfo = house->FarmLandPos;
    farm._stolenRecords = std::move(iRecords);
    for (std::size_t i = 0; i < iBlockIds.size(); ++i) {
        // A skipped block keeps its index, so records and positions still line up: ids 11, 0, 13
        // build the blocks 0 and 2.
        if (iBlockIds[i] <= 0 || i >= farm._posInfo.BlockPosInfos.size()) {
            continue;
        }
        if (FarmBlock* block = farm.BuildBlock(*house, static_cast<int>(i), iBlockIds[i],
                                               farm._posInfo.BlockPosInfos[i])) {
            block->CreateFarmer();
        }
    }
    farm._loaded = true;
    farm.RefreshMarks();
    return &farm;
}

// Creates the farm's scene object under the house and returns the object that is to hold the
// blocks: the component's Root if it has one, otherwise the scene object itself. Null means that
// the house has no scene.
engine::GameObject* FarmLand::MakeRoot(DogHouseController& iHouse) {
    engine::Scene* scene = iHouse.GetScene();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::GameObject* object = nullptr;
    std::unique_ptr<engine::AssetLoader> loader = engine::AssetLoader::Allocate();
    const engine::AssetPtr asset = loader->Load(FarmLandScene::kBundle, FarmLandScene::kTemplate);
    std::optional<engine::Template> tpl =
        asset != nullptr ? engine::Template::Parse(asset->Bytes()) : std::nullopt;
    if (!tpl) {
        engine::Log::Error(
            Format("FarmLand::Load():LoadSync Failed!!!(Prefab:{0})", FarmLandScene::kTemplate));
    } else {
        object = engine::Instantiate(*tpl, *scene, iHouse.GetTransform());
        if (object == nullptr) {
            engine::Log::Error(Format("FarmLand::Load():Instantiate Failed!!!(Prefab:{0})",
                                      FarmLandScene::kTemplate));
        }
    }
    engine::AssetLoader::Recycle(std::move(loader));
    // Without the template the farm still works, under a plain object of its own.
    if (object == nullptr) {
        object = scene->CreateObject(FarmLandScene::kTemplate, iHouse.GetTransform());
    }
    auto* land = object->GetComponent<FarmLandScene>();
    if (land == nullptr) {
        engine::Log::Error(Format("FarmLand::Load():预制体上没有挂接脚本(FarmLand)!!!(Prefab:{0})",
                                  FarmLandScene::kTemplate));
        // The component is added if the template lacks it, because the farm gets its frame calls
        // through it; without them no task would be registered or updated.
        land = object->AddComponent<FarmLandScene>();
    }
    object->GetTransform().SetPosition(iHouse.FarmLandPos.Pos);
    // Kept for the bot watering that OnTaskCompleted starts after a block has been fully planted.
    FakeFriendOptProbability = land->FakeFriendOptProbability;
    // Holds a raw this; the destructor resets it.
    land->OnFrame = [this] { FrameUpdate(); };
    _scene = engine::Handle<engine::Component>(land);
    engine::Transform* root = land->Root.Get();
    return root != nullptr ? &root->GetGameObject() : object;
}

// Creates the block through AddPlace, which is to yield the FarmBlock that MakePlace adds, then
// gives it its data. Null is returned, and logged, if no such block came back.
FarmBlock* FarmLand::BuildBlock(DogHouseController& iHouse, int iIndex, int iId,
                                const FarmBlockPosInfo& iPlacement) {
    auto* block =
        dynamic_cast<FarmBlock*>(AddPlace(iHouse, iIndex, iPlacement.Pos, iPlacement.BornPos));
    if (block == nullptr) {
        E("InitByData():CreateBlock Failed!!(id:{0})", iId);
        return nullptr;
    }
    // Without SData the block has not been initialised yet. One that has keeps its data and crops
    // and is returned as it is.
    if (block->SData == nullptr) {
        // OnBuildingFinished reaches only the blocks that exist at that moment; a later one gets
        // the flag here.
        block->BuildingCompleted = _buildingCompleted;
        block->Init(iPlacement, HouseId, iIndex, iId, CreateUFarmBlockData(iIndex));
    }
    return block;
}

// Own blocks start from the saved harvest point, if there is one; friend blocks start with none
// and take theirs from the server data applied afterwards.
std::shared_ptr<UFarmBlockData> FarmLand::CreateUFarmBlockData(int iIndex) {
    auto data = std::make_shared<UFarmBlockData>();
    std::shared_ptr<HarvestPointUnit> saved;
    if (IsSelf) {
        if (HarvestPointsInfo* harvest = HarvestOf(HouseId)) {
            if (const HarvestPointUnit* point = harvest->FindPoint(HarvestType::Farm, iIndex)) {
                // The block works on its own copy of the point, so it does not depend on the
                // save's list keeping that element in place.
                saved = std::make_shared<HarvestPointUnit>(*point);
            }
        }
    }
    data->Init(IsSelf, saved);
    data->ApplyServerData(iIndex, FriendPlatformUid, StolenRecord(iIndex));
    return data;
}

// The pointer reaches into _stolenRecords, which AddBlockAt overwrites with each own block added,
// so it is good for immediate use only. Null means there is no record at that index.
const SnsOperatedRecord* FarmLand::StolenRecord(int iIndex) const {
    return iIndex >= 0 && iIndex < static_cast<int>(_stolenRecords.size())
               ? &_stolenRecords[static_cast<std::size_t>(iIndex)]
               : nullptr;
}

bool FarmLand::IsUnlocked(int iHouseId, int iIndex) {
    // Looked up with find, because operator[] would add an empty entry for each house merely asked
    // about.
    auto found = unlocked_.find(iHouseId);
    return found != unlocked_.end() && found->second.count(iIndex) > 0;
}

int FarmLand::UnlockedCount(int iHouseId) {
    auto found = unlocked_.find(iHouseId);
    return found == unlocked_.end() ? 0 : static_cast<int>(found->second.size());
}

// Also forgets all unlocked blocks, of every house. Blocks start their own release while the farm
// still exists; the instance goes last.
void FarmLand::Release() {
    unlocked_.clear();
    if (instance_) {
        for (FarmBlock* block : instance_->Blocks()) {
            if (!block->Released()) {
                block->StartRelease();
            }
        }
    }
    instance_.reset();
}

FarmBlock* FarmLand::GetFarmBlockByIndex(int iIndex) const {
    return dynamic_cast<FarmBlock*>(PlaceAt(iIndex));
}

// Builds a new list on each call, in the order of PlaceIndexes(), and that order decides which
// free block RefreshMarks considers first. The pointers are borrowed from the farm.
std::vector<FarmBlock*> FarmLand::Blocks() const {
    std::vector<FarmBlock*> out;
    for (int index : PlaceIndexes()) {
        if (FarmBlock* block = GetFarmBlockByIndex(index)) {
            out.push_back(block);
        }
    }
    return out;
}

WorkPlace* FarmLand::MakePlace(engine::GameObject& iObject) {
    return iObject.AddComponent<FarmBlock>();
}

// Runs the action later, unless the farm has been destroyed by then; that is why callers may
// capture this. It does not guard farmers or blocks, which the actions must hold through handles.
void FarmLand::After(float iSeconds, std::function<void()> iAction) {
    std::weak_ptr<int> alive = Alive();
    WaitTimeManager::WaitTime(iSeconds, [alive, action = std::move(iAction)] {
        if (!alive.expired() && action) {
            action();
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Assignment and recall

void FarmLand::OnAssigned(SpecialWorker& iWorker, WorkPlace& iPlace, bool iSave) {
    auto* block = dynamic_cast<FarmBlock*>(&iPlace);
    if (block == nullptr) {
        WorkPlaces::OnAssigned(iWorker, iPlace, iSave);
        return;
    }
    // The harvest record is refreshed only for an assignment that is to be saved; without iSave
    // the block keeps the record it has.
    if (iSave) {
        block->RefreshHarvestInfo();
    }
    // The routine: the farmer appears, waits half a second, then walks to its block.
    engine::Handle<engine::Component> farmer(&iWorker);
    engine::Handle<engine::Component> place(block);
    iWorker.ShowBornEffect();
    iWorker.SetWait();
    After(0.5f, [this, farmer, place] {
        auto* worker = dynamic_cast<SpecialWorker*>(farmer.Get());
        auto* at = dynamic_cast<FarmBlock*>(place.Get());
        // Half a second is enough for the farmer to be recalled or replaced. Both handles must
        // still resolve, and the block must still have this very farmer, or a dismissed one would
        // walk off to work.
        if (worker == nullptr || at == nullptr || at->Worker() != worker) {
            return;
        }
        TakePosition(worker, at);
        at->ResetIconByWorker(worker);
        RefreshMarks();
    });
}

// Clears the block in steps: stop the farmer, let RemoveFields finish, detach the farmer, then
// report. Every branch of the callback passes on iDone, so a caller waiting for it is not left
// hanging when the block or its farmer has gone meanwhile.
void FarmLand::RecallAt(WorkPlace& iPlace, int iGuestId, std::function<void()> iDone) {
    auto* block = dynamic_cast<FarmBlock*>(&iPlace);
    if (block == nullptr) {
        WorkPlaces::RecallAt(iPlace, iGuestId, std::move(iDone));
        return;
    }
    engine::Handle<engine::Component> place(block);
    // The farmer stops before the final payout, so that it plants nothing on the fields being
    // cleared.
    if (SpecialWorker* farmer = block->Worker();
        farmer != nullptr && farmer->CurTask() != nullptr) {
        // The id is taken before the interruption, so that RemoveTask does not depend on CurTask()
        // still returning the task afterwards.
        const int task = farmer->CurTask()->ID();
        farmer->InterrupteCurTask();
        RemoveTask(task);
    }
    block->RemoveFields([this, place, iDone] {
        auto* at = dynamic_cast<FarmBlock*>(place.Get());
        if (at == nullptr) {
            if (iDone) {
                iDone();
            }
            return;
        }
        SpecialWorker* farmer = at->Worker();
        if (farmer == nullptr) {
            at->E("Recall():没有农夫可召回!!!");
            at->GrowthStage = GrowthStage::None;
            if (iDone) {
                iDone();
            }
            return;
        }
        // The farmer's task stops first; its end starts nothing more.
        if (farmer->CurTask() != nullptr) {
            const int task = farmer->CurTask()->ID();
            farmer->InterrupteCurTask();
            RemoveTask(task);
        }
        // Worker and stage must both be reset before RefreshMarks, which reads them to decide on
        // the harvest and plant marks.
        at->SetWorker(nullptr);
        at->GrowthStage = GrowthStage::None;
        RefreshMarks();
        // Goes through the timer, unlike the direct calls above, and is therefore dropped if the
        // farm is destroyed first.
        After(0.0f, [iDone] {
            if (iDone) {
                iDone();
            }
        });
    });
}

// Calls the block's farmer away from its present task to the given field. On arrival
// OnTaskCompleted has it plough the field, provided that the block is not full and the field is
// still idle.
void FarmLand::ConscriptFarmerToWork(int iIndex, FarmField* iField) {
    FarmBlock* block = GetFarmBlockByIndex(iIndex);
    if (block == nullptr) {
        return;
    }
    SpecialWorker* farmer = block->Worker();
    if (farmer == nullptr) {
        block->E("Conscript():没有可征召的农夫!!!");
        return;
    }
    int task = -1;
    if (farmer->CurTask() != nullptr) {
        task = farmer->CurTask()->ID();
        farmer->InterrupteCurTask();
    }
    if (task >= 0) {
        RemoveTask(task);
    }
    MoveToField(farmer, iField, false);
}

// ---------------------------------------------------------------------------------------------
// Tasks

void FarmLand::AddTask(std::shared_ptr<ITask> iTask) {
    if (iTask != nullptr) {
        _addQueue.push_back(std::move(iTask));
    }
}

// Only notes the id; FrameUpdate releases the task. A task may therefore ask for its own removal
// from within its update without disturbing the map.
void FarmLand::RemoveTask(int iTaskId) {
    _removeQueue.push_back(iTaskId);
}

void FarmLand::FrameUpdate() {
    // Additions come before removals on purpose. A task queued and cancelled between two frames is
    // then found and released; the other way round, its removal would find nothing and the task
    // would stay registered.
    while (!_addQueue.empty()) {
        std::shared_ptr<ITask> task = std::move(_addQueue.front());
        _addQueue.pop_front();
        const int id = task->ID();
        _tasks[id] = std::move(task);
    }
    while (!_removeQueue.empty()) {
        const int id = _removeQueue.front();
        _removeQueue.pop_front();
        // An id that is no longer registered is passed over, so removing a task twice does no
        // harm.
        if (auto found = _tasks.find(id); found != _tasks.end()) {
            found->second->Release();
            _tasks.erase(found);
        }
    }
    // Updating may queue further tasks; they register next frame.
    std::vector<std::shared_ptr<ITask>> live;
    live.reserve(_tasks.size());
    for (const auto& [id, task] : _tasks) {
        live.push_back(task);
    }
    for (const auto& task : live) {
        task->Update();
    }
    // Looks at registered tasks only: it can be true while a task queued during this frame's
    // updates waits for the next one.
    _allTaskStoped = _tasks.empty();
}

// Gives -1 for a farmer without a block. iFarmer must not be null, since null would match the
// first block that has no worker; the task starters test for it beforehand.
int FarmLand::BlockIndexOf(const SpecialWorker* iFarmer) const {
    for (FarmBlock* block : Blocks()) {
        if (block->Worker() == iFarmer) {
            return block->Index;
        }
    }
    return -1;
}

// iFarmer must not be null. Returns false, with the message logged, if the task could not be
// created.
bool FarmLand::StartTask(SpecialWorker* iFarmer, std::shared_ptr<ITask> iTask,
                         const char* iFailure) {
    if (iTask == nullptr) {
        E(iFailure);
        return false;
    }
    AddTask(iTask);
    iFarmer->Working(true);
    // Set before Execute, because OnTaskCompleted ends the chain when the farmer has no current
    // task; a task finishing at once would otherwise lead to nothing.
    iFarmer->CurTask(iTask);
    iTask->Execute();
    return true;
}

// Sends a newly assigned farmer straight from where it stands to its block. The goal is an idle
// field, else the block's first field, else the position of the block itself. With every field
// planted it is thus the first field.
bool FarmLand::TakePosition(SpecialWorker* iFarmer, FarmBlock* iBlock) {
    if (iFarmer == nullptr || iFarmer->PrepareForRelease()) {
        return false;
    }
    auto data = std::make_shared<FarmerMoveTaskData>();
    data->WorkTaskType = WorkTaskType::TakePosition;
    data->Way = std::make_shared<MoveWay>();
    data->Way->Points.push_back(iFarmer->GetTransform()->Position());
    FarmField* dest = nullptr;
    if (iBlock != nullptr) {
        if (!iBlock->IsAllFieldPlanted()) {
            dest = iBlock->GetIdleField(iFarmer);
        }
        if (dest == nullptr) {
            dest = iBlock->FirstField();
        }
    } else {
        E("GetTakePosition():iFarmer:not null iBlock:null iFarmer.Self:{0}",
          iFarmer->GetGameObject() != nullptr ? "not null" : "null");
    }
    if (dest != nullptr) {
        // The farmer stops at the field's LB corner rather than on the planting point, which
        // serves only when the corner is missing.
        data->Way->Points.push_back(dest->LB.Get() != nullptr ? dest->LB.Get()->Position()
                                                              : dest->CenterPos());
    } else if (iBlock != nullptr) {
        data->Way->Points.push_back(iBlock->GetTransform()->Position());
    }
    data->Field = dest;
    data->BlockIndex = iBlock != nullptr ? iBlock->Index : -1;
    data->Maintain = false;
    // Only the player's own farmers have their place saved; walking a friend's farmer must not
    // write to the save.
    if (IsSelf && iBlock != nullptr) {
        iFarmer->SaveWorkIndex(iBlock->Index);
    }
    FaceToField(iFarmer, dest);
    iFarmer->Maintaining = false;
    auto task = FarmerMoveTask::Create(
        iFarmer, data, spot_util::TaskHandler<FarmerMoveTaskData>(this, Alive(), false),
        spot_util::TaskHandler<FarmerMoveTaskData>(this, Alive(), true));
    return StartTask(iFarmer, task, "TakePosition():CreateMoveTask Failed!");
}

// iMaintain travels with the task and tells OnTaskCompleted whether the farmer came for upkeep or
// to sow. Without a field the way holds just the starting point, and on arrival the next step is
// chosen without one.
bool FarmLand::MoveToField(SpecialWorker* iFarmer, FarmField* iField, bool iMaintain) {
    if (iFarmer == nullptr || iFarmer->PrepareForRelease()) {
        return false;
    }
    auto data = std::make_shared<FarmerMoveTaskData>();
    data->WorkTaskType = WorkTaskType::SetOut;
    data->Way = std::make_shared<MoveWay>();
    data->Way->Points.push_back(iFarmer->GetTransform()->Position());
    if (iField != nullptr) {
        data->Way->Points.push_back(iField->LB.Get() != nullptr ? iField->LB.Get()->Position()
                                                                : iField->CenterPos());
    }
    data->Field = iField;
    data->BlockIndex = BlockIndexOf(iFarmer);
    data->Maintain = iMaintain;
    iFarmer->Maintaining = iMaintain;
    auto task = FarmerMoveTask::Create(
        iFarmer, data, spot_util::TaskHandler<FarmerMoveTaskData>(this, Alive(), false),
        spot_util::TaskHandler<FarmerMoveTaskData>(this, Alive(), true));
    return StartTask(iFarmer, task, "MoveToField():CreateMoveTask Failed!");
}

// Serves both sowing and upkeep: with iMaintain false planting follows, with true the farmer
// returns to upkeep and nothing is sown.
bool FarmLand::Plough(SpecialWorker* iFarmer, FarmField* iField, bool iMaintain) {
    if (iFarmer == nullptr || iFarmer->PrepareForRelease()) {
        return false;
    }
    auto data = std::make_shared<PloughTaskData>();
    data->WorkTaskType = WorkTaskType::Plough;
    data->BlockIndex = BlockIndexOf(iFarmer);
    data->Field = iField;
    data->Maintain = iMaintain;
    data->IsSowing = !iMaintain;
    FaceToField(iFarmer, iField);
    if (iField != nullptr) {
        // Notes on the field which farmer is working it, before the task starts.
        iField->FarmerId = iFarmer->ID();
    }
    iFarmer->Maintaining = iMaintain;
    auto task = PloughTask::Create(iFarmer, data,
                                   spot_util::TaskHandler<PloughTaskData>(this, Alive(), false),
                                   spot_util::TaskHandler<PloughTaskData>(this, Alive(), true));
    return StartTask(iFarmer, task, "Plough():CreatePloughTask Failed!");
}

bool FarmLand::Plant(SpecialWorker* iFarmer, FarmField* iField) {
    if (iFarmer == nullptr || iFarmer->PrepareForRelease()) {
        return false;
    }
    // A field that already has a crop is not sown again: the farmer goes over to its upkeep
    // instead, and the call reports success whatever came of that.
    if (iField != nullptr && iField->Crop() != nullptr) {
        Maintain(iFarmer, iField, true);
        return true;
    }
    auto data = std::make_shared<PlantTaskData>();
    data->WorkTaskType = WorkTaskType::Plant;
    data->HouseId = HouseId;
    data->Block = GetFarmBlockByIndex(BlockIndexOf(iFarmer));
    data->Field = iField;
    // The crop is decided by the farmer, through its RelevantID, not by the field.
    data->CropId = iFarmer->RelevantID();
    FaceToField(iFarmer, iField);
    iFarmer->Maintaining = false;
    auto task = PlantTask::Create(iFarmer, data,
                                  spot_util::TaskHandler<PlantTaskData>(this, Alive(), false),
                                  spot_util::TaskHandler<PlantTaskData>(this, Alive(), true));
    return StartTask(iFarmer, task, "Plant():CreatePlantTask Failed!");
}

bool FarmLand::Watering(SpecialWorker* iFarmer, FarmField* iField) {
    if (iFarmer == nullptr || iFarmer->PrepareForRelease()) {
        return false;
    }
    auto data = std::make_shared<WateringTaskData>();
    data->WorkTaskType = WorkTaskType::WateringField;
    data->BlockIndex = BlockIndexOf(iFarmer);
    data->Field = iField;
    FaceToField(iFarmer, iField);
    iFarmer->Maintaining = true;
    auto task = WateringTask::Create(iFarmer, data,
                                     spot_util::TaskHandler<WateringTaskData>(this, Alive(), false),
                                     spot_util::TaskHandler<WateringTaskData>(this, Alive(), true));
    return StartTask(iFarmer, task, "Watering():CreateWateringTask Failed!");
}

// Upkeep takes two calls. With iMove the farmer only walks to the field; on arrival
// OnTaskCompleted calls again without it, and the work itself is drawn.
bool FarmLand::Maintain(SpecialWorker* iFarmer, FarmField* iField, bool iMove) {
    if (iMove) {
        return MoveToField(iFarmer, iField, true);
    }
    const int r = Draw ? Draw() : DefaultDraw();
    // The last two digits decide, 0 to 40 for watering and 41 to 99 for ploughing: 1240 waters,
    // 1241 ploughs. With the default draw that is 4100 of 9999 values, about 41 percent watering.
    return r % 100 <= 40 ? Watering(iFarmer, iField) : Plough(iFarmer, iField, true);
}

void FarmLand::OnTaskStart(IWorker* iWorker, TaskDataBase* iData, int iTaskId) {
    const WorkTaskType type = iData != nullptr ? iData->WorkTaskType : WorkTaskType::Unknow;
    I("OnTaskStart():{0} TaskID:{1} TaskType:{2}",
      iWorker != nullptr && iWorker->Self() != nullptr ? iWorker->Self()->Name() : std::string(),
      iTaskId, WorkTaskTypeName(type));
    SpecialWorker* farmer = AsFarmer(iWorker);
    if (farmer == nullptr) {
        E("OnTaskStart():该工人不是特殊工人或农夫!!(ID:{0} Type:{1})",
          iWorker != nullptr ? iWorker->ID() : -1,
          iWorker != nullptr ? static_cast<int>(iWorker->Type()) : -1);
        return;
    }
    // Both walking tasks put the equipment at 0 and set the farmer running; the others begin from
    // idle.
    if (type == WorkTaskType::TakePosition || type == WorkTaskType::SetOut) {
        farmer->ShowEquipments(0);
        farmer->SetRun();
    } else {
        farmer->SetIdle(nullptr);
    }
}

void FarmLand::NextAfterMove(SpecialWorker* iFarmer, int iBlockIndex, FarmField* iField) {
    FarmBlock* block = GetFarmBlockByIndex(iBlockIndex);
    if (block == nullptr) {
        return;
    }
    FarmField* next = block->GetIdleField(iFarmer);
    // With no idle field left for this farmer the chain ends here, and it gets no new task from
    // this call.
    if (next == nullptr) {
        return;
    }
    (void)iField;
    I("OnTaskCompleted(Work):移动到下一块农田!!({0} ->  W:{1} L:{2})",
      iFarmer->GetGameObject() != nullptr ? iFarmer->GetGameObject()->Name() : std::string(),
      next->WIndex, next->LIndex);
    MoveToField(iFarmer, next, false);
}

// The heart of the farmer's routine: each finished task starts the next one. While sowing it goes
// walk, plough, plant and on to the next idle field; once the block is full it goes walk, then
// water or plough, and round again. A branch that starts nothing leaves the farmer without work.
void FarmLand::OnTaskCompleted(IWorker* iWorker, TaskDataBase* iData, int iTaskId) {
    const WorkTaskType type = iData != nullptr ? iData->WorkTaskType : WorkTaskType::Unknow;
    I("OnTaskCompleted():{0} TaskID:{1} TaskType:{2}",
      iWorker != nullptr && iWorker->Self() != nullptr ? iWorker->Self()->Name() : std::string(),
      iTaskId, WorkTaskTypeName(type));
    SpecialWorker* farmer = AsFarmer(iWorker);
    if (farmer == nullptr) {
        E("OnTaskCompleted():该工人不是特殊工人或者农夫!!(ID:{0} Type:{1})",
          iWorker != nullptr ? iWorker->ID() : -1,
          iWorker != nullptr ? static_cast<int>(iWorker->Type()) : -1);
        return;
    }
    // Comes before the interruption test, so a task that was cut short is removed from the farm
    // too.
    RemoveTask(iTaskId);
    const std::shared_ptr<ITask> current = farmer->CurTask();
    // After an interruption the next step belongs to whoever interrupted, such as
    // ConscriptFarmerToWork or RecallAt. Going on here would give the farmer a second task beside
    // theirs.
    if (current == nullptr || current->Interrupted()) {
        return;
    }
    switch (type) {
        case WorkTaskType::TakePosition:
        case WorkTaskType::SetOut: {
            auto* data = dynamic_cast<FarmerMoveTaskData*>(iData);
            if (data == nullptr) {
                E("OnTaskCompleted():非法数据类型！非农夫移动类型!!");
                return;
            }
            FarmBlock* block = GetFarmBlockByIndex(data->BlockIndex);
            FarmField* field = data->Field.Get();
            // Tested first, so a farmer arriving at a full block goes over to upkeep even if it
            // had set out to sow.
            if (block != nullptr && block->IsAllFieldPlanted()) {
                FarmField* f = data->Maintain ? block->GetRandomFieldForMaintain(field) : field;
                Maintain(farmer, f, false);
            } else if (block != nullptr && field != nullptr && block->IsFieldIdle(field)) {
                Plough(farmer, field, false);
            } else {
                NextAfterMove(farmer, data->BlockIndex, field);
            }
            break;
        }
        case WorkTaskType::Plough: {
            auto* data = dynamic_cast<PloughTaskData*>(iData);
            if (data == nullptr) {
                E("OnTaskCompleted():非法数据类型！非耕地类型!!");
                return;
            }
            if (data->Maintain) {
                // Upkeep ploughing leads back to the same field: Maintain with a move, and the
                // arrival draws the next work.
                Maintain(farmer, data->Field.Get(), true);
            } else {
                Plant(farmer, data->Field.Get());
            }
            break;
        }
        case WorkTaskType::Plant: {
            auto* data = dynamic_cast<PlantTaskData*>(iData);
            if (data == nullptr) {
                E("OnTaskCompleted():非法数据类型！非种植类型!!");
                return;
            }
            // Held through a handle: if the block was destroyed during planting, neither branch
            // below runs and the chain ends.
            FarmBlock* block = data->Block.Get();
            if (block != nullptr && block->IsAllFieldPlanted()) {
                I("OnTaskCompleted():已经全部种完!开始维护农场!");
                FarmField* f = block->GetRandomFieldForMaintain(data->Field.Get());
                I("OnTaskCompleted():维护下一块农田!!({0} ->  W:{1} L:{2})",
                  farmer->GetGameObject() != nullptr ? farmer->GetGameObject()->Name()
                                                     : std::string(),
                  f != nullptr ? f->WIndex : -1, f != nullptr ? f->LIndex : -1);
                Maintain(farmer, f, true);
                if (IsSelf) {
                    // Reached when planting has left the block full. The false makes the bot wait
                    // 30 to 59 seconds before its chance is drawn, and the routine runs on the
                    // block, so the farmer's upkeep does not wait for it.
                    block->StartRoutine(
                        block->NotifyFakeFriendToWaterForMe(FakeFriendOptProbability, false));
                }
            } else if (block != nullptr) {
                NextAfterMove(farmer, block->Index, data->Field.Get());
            }
            break;
        }
        case WorkTaskType::WateringField: {
            auto* data = dynamic_cast<WateringTaskData*>(iData);
            if (data == nullptr) {
                E("OnTaskCompleted():非法数据类型！非浇水类型!!");
                return;
            }
            FarmBlock* block = GetFarmBlockByIndex(data->BlockIndex);
            FarmField* f =
                block != nullptr ? block->GetRandomFieldForMaintain(data->Field.Get()) : nullptr;
            // No field to look after, or no block any more, ends the upkeep quietly.
            if (f != nullptr) {
                Maintain(farmer, f, true);
            }
            break;
        }
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Harvest and marks

void FarmLand::Harvest(int iIndex) {
    if (BuildingManager::Instance().isEventScene) {
        QelSdkEvent payload;
        payload.type = BuildingManager::Instance().CurEventKey;
        QelSdk::logEvent("event_collect_farming_reward", payload);
    } else {
        UIHelp::LogEventByTypeHouseId("collect_farming_reward");
    }
    if (FarmBlock* block = GetFarmBlockByIndex(iIndex)) {
        block->HarvestFields();
    }
}

// Harvest marks are decided block by block. On the own farm outside events, the plant mark also
// depends on earlier blocks, through shown. If block 0 has a farmer and the unripe blocks 1 and 2
// have none, block 1 asks for the mark, and once it has it, block 2 is told to hide its own.
void FarmLand::RefreshMarks() {
    const bool eventScene = BuildingManager::Instance().isEventScene;
    bool shown = false;
    for (FarmBlock* block : Blocks()) {
        // The return value, not the stage, is what counts below: the plant mark gives way only if
        // the harvest mark is really shown.
        const bool h = block->ShowHarvestMark(block->GrowthStage > GrowthStage::Growth);
        if (!IsSelf) {
            shown = block->ShowPlantMark(false, false);
        } else if (eventScene) {
            // In an event scene the blocks do not compete: each one without a harvest mark asks
            // for its plant mark.
            shown = block->ShowPlantMark(!h, false);
        } else if (h) {
            shown = block->ShowPlantMark(false, false);
        } else if (shown) {
            block->ShowPlantMark(false, false);
        } else if (block->Worker() == nullptr) {
            shown = block->ShowPlantMark(true, false);
        } else {
            block->ShowPlantMark(false, false);
            shown = false;
        }
    }
}

void FarmLand::OnBuildingFinished() {
    // Remembered on the farm as well, so that BuildBlock can pass it to blocks created later.
    _buildingCompleted = true;
    for (FarmBlock* block : Blocks()) {
        block->BuildingCompleted = true;
        block->ShowPlantMark(false, false);
        block->ShowHarvestMark(false);
    }
}

// ---------------------------------------------------------------------------------------------
// A friend's farm land

void FarmLand::TrySteal(spot_util::StolenCallback iDone) {
    const std::vector<FarmBlock*> blocks = Blocks();
    // The sum is told to expect one answer per block. Each block's TrySteal therefore reports "0"
    // when it is refused, and the total reaches iDone after the last answer.
    const spot_util::StolenCallback each = spot_util::SumStolen(blocks.size(), std::move(iDone));
    for (FarmBlock* block : blocks) {
        block->TrySteal(each);
    }
}

// Waters all blocks of a friend's farm as a single act: check, record, work out the gains, ask the
// server, then pay. CanOperate means that the watering was allowed and recorded; it is returned
// without waiting for the server's answer, and also when no block had a gain.
SnsOptStatus FarmLand::TryWater() {
    const std::vector<FarmBlock*> blocks = Blocks();
    if (IsSelf || blocks.empty()) {
        return SnsOptStatus::NoTarget;
    }
    SocialContactManager& social = SocialContactManager::Instance();
    SnsOptStatus status = SnsOptStatus::NoTarget;
    if (!social.CanWaterFriendForAny(FriendPlatformUid, status)) {
        return status;
    }
    // Recorded first: a watering that cannot be recorded pays nothing.
    if (!social.SaveFarmWateredHistory(HouseId, FriendPlatformUid)) {
        return SnsOptStatus::AlreadyOperated;
    }
    // Each block's gain is known now and paid once the server took the watering.
    std::vector<std::pair<std::string, glm::vec3>> gains;
    for (FarmBlock* block : blocks) {
        std::string gain;
        if (block->TryWater(gain)) {
            // The place for the coins is read now, while the block is sure to exist.
            gains.emplace_back(gain, block->GetMarkPos());
        }
    }
    if (!gains.empty()) {
        // The gains are captured by copy and paid through a call that needs no block, so the
        // answer may arrive after this farm has been replaced. If the server refuses, nothing is
        // paid.
        social.WaterFarm(FriendPlatformUid, [gains](bool iTaken) {
            if (!iTaken) {
                return;
            }
            for (const auto& [gain, at] : gains) {
                FarmBlock::PayWatering(gain, at);
            }
        });
    }
    return SnsOptStatus::CanOperate;
}

}  // namespace hx
