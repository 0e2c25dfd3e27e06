/*
 * Grows the trees and stones of the newest house, hands them to workers, applies the work done and
 * mirrors the result into the house's save list. Two dictionaries keyed by instance id carry the
 * state, one with the shared records and one with handles to the scene objects; UpdateStationData
 * fills both. Init sets points, weights and ranges, restores or fills the stations and then lets
 * Tick run, which a driver component on the root object calls. A worker's path goes from
 * GetResourceStation through UpdateResourceInfo to LeaveResourceStation. Amounts are whole numbers
 * kept as decimal text, so they are compared through NumberUtil rather than with operators.
 */
#include "tasks/ResourceStationManager.h"

#include <algorithm>
#include <random>

#include "core/NumberUtil.h"
#include "core/StringUtil.h"
#include "core/TestScipt.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_BuildingResBundleCfgMgr.h"
#include "data/config/EntityData_BuildingResCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/HouseInfo.h"
#include "economy/MoleGiftController.h"
#include "economy/Prop.h"
#include "engine/assets/AssetLoader.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "engine/time/Time.h"
#include "net/ServerUtil.h"
#include "progression/GuideManager.h"
#include "tasks/NormalTaskManger.h"
#include "tasks/ResourceStation.h"
#include "workers/IWorker.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

std::unique_ptr<ResourceStationManager> ResourceStationManager::instance_;

namespace {

// The generator is seeded once, on first use, and then shared by the default RandomInt and
// RandomFloat, so successive draws continue one sequence.
std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

bool Positive(const std::string& iNum) {
    return NumberUtil::CompareTwoStringNum(iNum, "0") > 0;
}

// An absent name passes, since a record may lack a model. Separators and ".." are refused anywhere
// in the name, so "tree_1" passes while "a/tree" and "a..b" do not.
bool PlainAssetName(const std::optional<std::string>& iName) {
    if (!iName) {
        return true;
    }
    return iName->find('/') == std::string::npos && iName->find('\\') == std::string::npos &&
           iName->find("..") == std::string::npos;
}

// Returns 0 both for no worker and for a worker without an object, so two such workers compare as
// equal.
std::int64_t ObjectId(const IWorker* iWorker) {
    return iWorker != nullptr && iWorker->Self() != nullptr ? iWorker->Self()->InstanceId() : 0;
}

}  // namespace

// Tick comes before the early returns below, so timed growth goes on in frames without a click, a
// camera or a hit.
void ResourceStationDriver::Update() {
    ResourceStationManager& manager = ResourceStationManager::Instance();
    manager.Tick(GetScene()->GetTime().DeltaTime());
    const engine::Input& input = engine::Input::Current();
    if (!input.GetMouseButtonDown(0)) {
        return;
    }
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera == nullptr) {
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(*GetScene(), camera->ScreenPointToRay(input.MousePosition()),
                                  hit) ||
        hit.collider == nullptr) {
        return;
    }
    // Set for a hit on whatever collider the ray meets, before it is known whether a station was
    // touched.
    ConstValue::TOUCHED_ANIMALS = true;
    engine::GameObject* go = hit.collider->GetGameObject();
    auto* station = go != nullptr ? go->GetComponent<ResourceStation>() : nullptr;
    // A station showing NONE is used up, and one without a record has no id to promote; clicks on
    // both end here.
    if (station != nullptr && station->StationState() != ResourceWorkState::NONE &&
        station->Info() != nullptr) {
        manager.PromoteHighestPriority(station->Info()->InstanceId);
    }
}

ResourceStationManager& ResourceStationManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<ResourceStationManager>();
    }
    return *instance_;
}

void ResourceStationManager::ResetInstance() {
    if (instance_) {
        // The root goes while instance_ is still set, so code that calls Instance() during the
        // teardown gets this manager and does not create a new one.
        if (engine::GameObject* root = instance_->resourceStation.Get()) {
            engine::DestroyImmediate(root);
        }
        if (instance_->assetLoader) {
            engine::AssetLoader::Recycle(std::move(instance_->assetLoader));
        }
    }
    instance_.reset();
}

ResourceStationManager::ResourceStationManager() {
    // Both ends are included. The guard is needed because uniform_int_distribution requires lo <=
    // hi; an empty or reversed range yields lo, so RandomInt(0, -1) gives 0.
    RandomInt = [](int lo, int hi) {
        if (hi <= lo) {
            return lo;
        }
        return std::uniform_int_distribution<int>(lo, hi)(Engine());
    };
    RandomFloat = [] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); };
    EnsureRoot();
}

// The loader goes back to the cache in Clear (when the house goes) or in ResetInstance.
ResourceStationManager::~ResourceStationManager() = default;

engine::AssetLoader& ResourceStationManager::Loader() {
    if (!assetLoader) {
        assetLoader = engine::AssetLoader::Allocate();
    }
    return *assetLoader;
}

// Returns the live root or builds a new one when the handle no longer resolves. The driver added
// here is what makes Tick run. Without a current scene the result is null, so callers have to
// check it; a later call tries again.
engine::GameObject* ResourceStationManager::EnsureRoot() {
    if (engine::GameObject* root = resourceStation.Get()) {
        return root;
    }
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::GameObject* root = scene->CreateObject("ResourceStationManager");
    root->SetSurvivesReload(true);
    root->AddComponent<ResourceStationDriver>();
    resourceStation = engine::Handle<engine::GameObject>(root);
    return root;
}

// Null means either an unknown id or a handle whose station no longer exists; callers treat both
// alike.
ResourceStation* ResourceStationManager::StationOf(int iInstanceId) const {
    const auto* h = resourceStationDic.Find(iInstanceId);
    return h != nullptr ? h->Get() : nullptr;
}

void ResourceStationManager::UpdateResWeightList() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        E("UpdateResWeightList():GetNewestHouse Failed!!");
        return;
    }
    int build = house->CurBlockIndex();
    // Once the last block is done the index can equal the block count, so it is held at the last
    // step: with 5 blocks, index 5 reads step 4.
    if (build >= house->BuildBlockCount()) {
        build = house->BuildBlockCount() - 1;
    }
    const auto row = HouseController::GetBuildingResStepReqCfgByHouseId(house->HouseId, build);
    if (row == nullptr) {
        return;
    }
    // Cleared after the lookups have succeeded, so a missing house or row leaves the previous
    // weights in use.
    resWeightList.clear();
    for (const auto& [id, weight] : row->ResDistributionList) {
        resWeightList.push_back(RewardWeight{id, weight});
    }
}

// Weighted draw over resWeightList, with negative weights counted as zero. For weights 2, 0, 3 the
// sum is 5 and r lies in 0..4: 0 and 1 pick the first row, 2 to 4 the third. The strict comparison
// keeps a zero weight from winning. An empty list or a zero sum gives defResValue.
int ResourceStationManager::DrawRowId() const {
    int sum = 0;
    for (const RewardWeight& w : resWeightList) {
        sum += std::max(0, w.weight);
    }
    if (sum <= 0) {
        return defResValue;
    }
    const int r = RandomInt(0, sum - 1);
    int running = 0;
    for (const RewardWeight& w : resWeightList) {
        running += std::max(0, w.weight);
        if (running > r) {
            return w.id;
        }
    }
    return defResValue;
}

// Replaces the place lists and rebuilds floorList as the distinct floors in order of first
// appearance. Stations on a floor that is no longer listed are removed, so the records kept refer
// to listed floors.
void ResourceStationManager::UpdateResourceStationPoint(
    const std::vector<ResourceStationPoint>& iPoints) {
    resPoints = iPoints;
    floorList.clear();
    for (const ResourceStationPoint& p : resPoints) {
        if (std::find(floorList.begin(), floorList.end(), p.FloorNo) == floorList.end()) {
            floorList.push_back(p.FloorNo);
        }
    }
    // Ids are gathered first because ClearStation removes entries from the dictionary walked here.
    std::vector<int> gone;
    for (const auto& [id, data] : resourceStationDataDic) {
        if (std::find(floorList.begin(), floorList.end(), data->Floor) == floorList.end()) {
            gone.push_back(id);
        }
    }
    for (int id : gone) {
        // Workers are released before the station is destroyed, because the stand points that know
        // them go with it.
        ReleaseStationWork(id);
        ClearStation(id);
    }
}

// Empties the stand points and interrupts the workers that came with empty hands. A worker already
// holding something keeps its task, so what it carries is not cut off from the rest of its job.
void ResourceStationManager::ReleaseStationWork(int iInstanceId) {
    ResourceStation* station = StationOf(iInstanceId);
    if (station == nullptr) {
        return;
    }
    for (IWorker* w : station->RepatriateAllWorker()) {
        if (w != nullptr && !Positive(w->HoldResource()) && w->CurTask() != nullptr) {
            w->InterrupteCurTask();
        }
    }
}

// Destroys the scene object and drops both entries, so the dictionaries stay in step. The house's
// save list is not touched here; it follows at the next SyncHouseRecord.
void ResourceStationManager::ClearStation(int iInstanceId) {
    if (resourceStation.Get() == nullptr) {
        return;
    }
    if (ResourceStation* station = StationOf(iInstanceId)) {
        engine::DestroyImmediate(station->GetGameObject());
    }
    resourceStationDic.Remove(iInstanceId);
    resourceStationDataDic.Remove(iInstanceId);
}

// Returns the first list for this type and floor, or null. The pointer leads into resPoints and
// becomes invalid when that vector is reassigned.
const ResourceStationPoint* ResourceStationManager::PointList(int iType, int iFloor) const {
    for (const ResourceStationPoint& p : resPoints) {
        if (static_cast<int>(p.Type) == iType && p.FloorNo == iFloor) {
            return &p;
        }
    }
    return nullptr;
}

// Draws among the places of this type and floor that no active station holds: with 4 places and
// stations on 1 and 3, the draw is between 0 and 2. Returns -1 when there is no list or no free
// place.
int ResourceStationManager::GetRandomPosIndex(int iType, int iFloor) {
    const ResourceStationPoint* list = PointList(iType, iFloor);
    if (list == nullptr) {
        return -1;
    }
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(list->Points.size()); ++i) {
        free.push_back(i);
    }
    for (const auto& [id, data] : resourceStationDataDic) {
        // A record in state NONE stays in the dictionary but does not block its place. A new
        // station there gets the same instance id and takes over the old entry.
        if (static_cast<int>(data->StationType) == iType && data->Floor == iFloor &&
            data->StationWorkState != ResourceWorkState::NONE) {
            std::erase(free, data->PosIndex);
        }
    }
    if (free.empty()) {
        return -1;
    }
    return free[static_cast<std::size_t>(RandomInt(0, static_cast<int>(free.size()) - 1))];
}

// An unknown list or index gives the origin, which looks like a real position; test the place with
// IsAvailableData first where the difference matters.
glm::vec3 ResourceStationManager::GetPosition(int iType, int iIndex, int iFloor) const {
    const ResourceStationPoint* list = PointList(iType, iFloor);
    if (list == nullptr || iIndex < 0 || iIndex >= static_cast<int>(list->Points.size())) {
        return glm::vec3(0.0f);
    }
    return list->Points[static_cast<std::size_t>(iIndex)];
}

// Tells whether the current place lists contain the record's place. An index equal to the list's
// size is already out, as places count from 0.
bool ResourceStationManager::IsAvailableData(const ResourceStationData& iData) const {
    for (const ResourceStationPoint& p : resPoints) {
        if (p.Type == iData.StationType && p.FloorNo == iData.Floor &&
            static_cast<int>(p.Points.size()) > iData.PosIndex && iData.PosIndex >= 0) {
            return true;
        }
    }
    return false;
}

// Checks one record read from the save before it becomes a station. The first failing test
// supplies the logged reason. Whether the place exists in the current lists is not tested here;
// UpdateStationData does that.
bool ResourceStationManager::IsValidSavedRecord(const ResourceStationData& d) const {
    const char* why = nullptr;
    const int type = static_cast<int>(d.StationType);
    const int state = static_cast<int>(d.StationWorkState);
    // These two go first because the rest of the manager compares and subtracts them as numbers.
    if (!NumberUtil::IsDigits(d.Blood) || !NumberUtil::IsDigits(d.ResourceNum)) {
        why = "amounts are not whole numbers";
    } else if (type < 0 || type > 3) {
        why = "unknown station type";
    } else if (state < -1 || state > 1) {
        why = "unknown station state";
    } else if (d.PosIndex < 0 || d.PosIndex >= 1000) {
        why = "place index out of 0..999";
    } else if (d.Floor < 0) {
        why = "negative floor";
    } else if (!PlainAssetName(d.Prefab) || !PlainAssetName(d.ResourcePrefab)) {
        // The id is the key of both dictionaries and is derived from type, floor and place. A
        // record with a different id could sit beside another one for the same place.
        why = "asset name with a path";
    } else if (d.InstanceId != MakeInstanceId(type, d.Floor, d.PosIndex)) {
        why = "instance id does not match its place";
    }
    if (why != nullptr) {
        E("Init():saved station dropped ({0}): InstanceId {1} ID {2} Floor {3} PosIndex {4}", why,
          d.InstanceId, d.ID, d.Floor, d.PosIndex);
        return false;
    }
    return true;
}

// Rewrites the house's list from scratch with copies, including records in state NONE. Later
// changes to a live record reach the save at the next call, so code that alters records has to
// call this afterwards.
void ResourceStationManager::SyncHouseRecord() {
    if (houseInfo == nullptr) {
        return;
    }
    std::vector<ResourceStationData>& list = houseInfo->ResourceStationDataList();
    list.clear();
    for (const auto& [id, data] : resourceStationDataDic) {
        list.push_back(*data);
    }
}

// Shows a record, on the existing station with its id or on a newly instantiated one. A record
// whose place is not in the current lists is ignored without a log. It does not write the save;
// callers follow it with SyncHouseRecord when the change should last.
void ResourceStationManager::UpdateStationData(const std::shared_ptr<ResourceStationData>& iData) {
    if (iData == nullptr || !IsAvailableData(*iData)) {
        return;
    }
    const int id = iData->InstanceId;
    // The object is reused, so workers registered at its stand points are not dropped by a plain
    // update.
    if (ResourceStation* station = StationOf(id)) {
        resourceStationDataDic.Set(id, iData);
        station->UpdateUI(iData);
        station->UpdatePos(
            GetPosition(static_cast<int>(iData->StationType), iData->PosIndex, iData->Floor));
        return;
    }
    engine::GameObject* root = EnsureRoot();
    if (root == nullptr) {
        return;
    }
    engine::AssetPtr asset = Loader().Load(ResourceStation::kBundle, kStationTemplate);
    std::optional<engine::Template> tpl;
    if (asset != nullptr) {
        tpl = engine::Template::Parse(asset->Bytes());
    }
    if (!tpl) {
        E("加载资源失败!!ResourceStation");
        return;
    }
    engine::GameObject* go = engine::Instantiate(*tpl, root->GetScene(), &root->GetTransform());
    if (go == nullptr) {
        E("实例化失败!!");
        return;
    }
    go->SetName("ResourceStation_" + std::to_string(resourceStationDic.size()));
    auto* station = go->GetComponent<ResourceStation>();
    if (station == nullptr) {
        E("没有挂接脚本:ResourceStation!!");
        // Without the component there is no handle to store, so the object would stay in the scene
        // with nothing to remove it.
        engine::DestroyImmediate(go);
        return;
    }
    station->UpdateUI(iData);
    station->UpdatePos(
        GetPosition(static_cast<int>(iData->StationType), iData->PosIndex, iData->Floor));
    // Stored last: each failure above returns before this point and leaves neither dictionary with
    // an entry that has no object.
    resourceStationDataDic.Set(id, iData);
    resourceStationDic.Set(id, engine::Handle<ResourceStation>(station));
}

// Creates one station; -1 for an argument means "draw it". The row comes first, then the floor,
// then the place, because the free places depend on the row's type and the floor. The call may end
// without a station, so callers cannot count on one per call.
void ResourceStationManager::CreateResourceStation(int iId, int iPosIndex, int iFloor) {
    const int id = iId == -1 ? DrawRowId() : iId;
    const auto row = EntityData_BuildingResBundleCfgMgr::Instance().GetDataByID(id);
    if (row == nullptr) {
        return;
    }
    std::shared_ptr<EntityData_BuildingResCfg> res;
    std::string pile = "0";
    // The first fixed drop decides what the pile is and how large it is. Without one the pile is
    // "0", and such a station goes straight from standing to NONE when it is felled.
    if (!row->FixDrop.Empty()) {
        const auto& first = *row->FixDrop.begin();
        res = EntityData_BuildingResCfgMgr::Instance().GetDataByID(first.first);
        pile = std::to_string(std::max(0, first.second));
    } else {
        E("CreateResourceStation():FixDrop is empty (ID:{0})", id);
    }
    int floor = iFloor;
    if (floor == -1) {
        if (floorList.empty()) {
            return;
        }
        floor = floorList[static_cast<std::size_t>(
            RandomInt(0, static_cast<int>(floorList.size()) - 1))];
    }
    int pos = iPosIndex;
    // An index passed in is used as it is, with no test for an active station there; a record
    // already on that place is then replaced.
    if (pos == -1) {
        pos = GetRandomPosIndex(row->Type, floor);
        if (pos < 0) {
            return;
        }
    }
    auto data = std::make_shared<ResourceStationData>();
    // Derived from the place, so the id is the same whenever this type grows again on this floor
    // and index.
    data->InstanceId = MakeInstanceId(row->Type, floor, pos);
    data->ID = row->ID;
    data->Prefab = row->Model;
    data->Floor = floor;
    data->PosIndex = pos;
    if (res != nullptr) {
        data->ResourcePrefab = res->ModelName;
    }
    // The table value may be wrapped in quotes. It must be plain digits once stored, since a
    // record with anything else would be dropped on the next load; "1" keeps the station workable.
    std::string hp = StringUtil::TrimQuotes(row->Hp);
    if (!NumberUtil::IsDigits(hp)) {
        E("CreateResourceStation():Hp is not a whole number (ID:{0} Hp:{1}), 1 used", id, row->Hp);
        hp = "1";
    }
    data->Blood = hp;
    data->ResourceNum = pile;
    data->StationType = static_cast<ResourceStationType>(row->Type);
    data->StationWorkState = ResourceWorkState::RECOVER;
    // Until the "gamestart" module is complete, the first tree made on place 0 gets 4 hit points
    // and its id is remembered. GetResourceStation then sends workers to it ahead of other
    // choices.
    if (row->Type == static_cast<int>(ResourceStationType::WOOD) && pos == 0 &&
        guideWoodIntanceId == -1 && !GuideManager::Instance().IsCompleteModule("gamestart")) {
        data->Blood = "4";
        guideWoodIntanceId = data->InstanceId;
    }
    UpdateStationData(data);
    SyncHouseRecord();
    // Announced last, so whatever asks for a station in response meets the new entries and the
    // updated save list.
    NormalTaskManger::Instance().OnStationAvailable();
}

int ResourceStationManager::GetActiveStationCount() const {
    int n = 0;
    for (const auto& [id, data] : resourceStationDataDic) {
        if (data->StationWorkState != ResourceWorkState::NONE) {
            ++n;
        }
    }
    return n;
}

// Tries to bring the active stations up to the minimum. The count is taken once: with a minimum of
// 5 and 3 active, two attempts follow. An attempt that finds no free place is not repeated, so the
// result can stay below the minimum.
void ResourceStationManager::UpdateStationCount() {
    const int count = GetActiveStationCount();
    for (int i = count; i < minStationCount; ++i) {
        CreateResourceStation(-1, -1, -1);
    }
}

void ResourceStationManager::AddStationCount() {
    if (GetActiveStationCount() < maxStationCount) {
        CreateResourceStation(-1, -1, -1);
    }
}

// Puts a station on each place of the wood and stone lists. Rows are picked evenly from the pool
// of their type; the weights decide which rows are candidates but not how often they come up.
// Places that already hold a station get a fresh record.
void ResourceStationManager::InitialFill() {
    std::vector<int> wood;
    std::vector<int> stone;
    for (const RewardWeight& w : resWeightList) {
        const auto row = EntityData_BuildingResBundleCfgMgr::Instance().GetDataByID(w.id);
        if (row == nullptr) {
            continue;
        }
        // Rows whose first random drop is a known resource are left out of the fill; they can
        // still come from the weighted draw in CreateResourceStation.
        if (!row->RandomDrop.Empty() && EntityData_BuildingResCfgMgr::Instance().GetDataByID(
                                            row->RandomDrop.begin()->first) != nullptr) {
            continue;
        }
        if (row->Type == static_cast<int>(ResourceStationType::WOOD)) {
            wood.push_back(w.id);
        } else if (row->Type == static_cast<int>(ResourceStationType::STONE)) {
            stone.push_back(w.id);
        }
    }
    // Each list's own floor: a drawn floor could lack the index or put the station elsewhere.
    const std::vector<ResourceStationPoint> points = resPoints;
    for (const ResourceStationPoint& list : points) {
        // Other types have no pool, so their lists are passed over.
        const std::vector<int>* ids = list.Type == ResourceStationType::WOOD    ? &wood
                                      : list.Type == ResourceStationType::STONE ? &stone
                                                                                : nullptr;
        if (ids == nullptr || ids->empty()) {
            continue;
        }
        for (int i = 0; i < static_cast<int>(list.Points.size()); ++i) {
            const int id =
                (*ids)[static_cast<std::size_t>(RandomInt(0, static_cast<int>(ids->size()) - 1))];
            CreateResourceStation(id, i, list.FloorNo);
        }
    }
}

// Starts the stations of the newest house, and the order matters. Places come first because
// records without a listed place are ignored, then the weights the draws use, then the ranges that
// UpdateStationCount reads. Ticking is enabled at the end, when the stations and the interval are
// set.
void ResourceStationManager::Init(const std::vector<ResourceStationPoint>& iPoints,
                                  HouseInfo* iHouseInfo) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        E("Init():GetNewestHouse Failed!!");
        return;
    }
    UpdateResourceStationPoint(iPoints);
    UpdateResWeightList();
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(house->HouseId);
    const std::vector<int32_t> empty;
    const std::vector<int32_t>& res = row != nullptr ? row->ResRange : empty;
    const std::vector<int32_t>& fresh = row != nullptr ? row->FreshRange : empty;
    // A missing range gives 0 and a single value serves as both ends: {3} means exactly 3
    // stations, an empty range means 0 to 0.
    minStationCount = res.size() > 0 ? res[0] : 0;
    maxStationCount = res.size() > 1 ? res[1] : minStationCount;
    minRefreshInterval = fresh.size() > 0 ? fresh[0] : 0;
    maxRefreshInterval = fresh.size() > 1 ? fresh[1] : minRefreshInterval;
    if (minStationCount > maxStationCount) {
        E("Init():ResRange is reversed ({0};{1}), swapped", minStationCount, maxStationCount);
        std::swap(minStationCount, maxStationCount);
    }
    if (minRefreshInterval > maxRefreshInterval) {
        E("Init():FreshRange is reversed ({0};{1}), swapped", minRefreshInterval,
          maxRefreshInterval);
        std::swap(minRefreshInterval, maxRefreshInterval);
    }
    // Set before stations are created, because CreateResourceStation writes through it. A null
    // pointer is accepted: the stations live, and SyncHouseRecord does nothing.
    houseInfo = iHouseInfo;
    if (houseInfo == nullptr || houseInfo->ResourceStationDataList().empty()) {
        InitialFill();
        // The fill leaves out rows that drop pickups (every shipped row does): the house still
        // starts with its minimum of stations rather than none until the first timed spawn.
        UpdateStationCount();
    } else {
        const std::vector<ResourceStationData> saved = houseInfo->ResourceStationDataList();
        for (const ResourceStationData& d : saved) {
            if (!IsValidSavedRecord(d)) {
                continue;
            }
            // Each station gets its own shared copy, so play changes that record and the save list
            // follows through SyncHouseRecord.
            UpdateStationData(std::make_shared<ResourceStationData>(d));
        }
        // Also removes from the save the records that were refused above.
        SyncHouseRecord();
        UpdateStationCount();
    }
    UpdateRefreshInterval();
    bStartUpdate = true;
}

// Draws the waiting time in whole seconds with the upper end left out: 30 and 60 give 30..59. When
// that would fall below the minimum, as with 10 and 10, the minimum is used.
void ResourceStationManager::UpdateRefreshInterval() {
    time = 0.0f;
    const int hi =
        maxRefreshInterval - 1 < minRefreshInterval ? minRefreshInterval : maxRefreshInterval - 1;
    curInterval = static_cast<float>(RandomInt(minRefreshInterval, hi));
}

// Tries to add one station each time the interval has passed. The clock restarts from zero,
// dropping the overshoot, and curInterval is kept rather than drawn again. An interval of 0
// switches timed growth off.
void ResourceStationManager::Tick(float iDeltaSeconds) {
    if (!bStartUpdate || curInterval <= 0.0f) {
        return;
    }
    time += iDeltaSeconds;
    if (time > curInterval) {
        AddStationCount();
        time = 0.0f;
    }
}

// Chooses a station and registers the worker there: promoted stations first, then piles waiting to
// be collected, then one to chop. A non-null result occupies a stand point until
// LeaveResourceStation or a repatriation frees it. Null means there is nothing to do now.
std::shared_ptr<ResourceStationInfo> ResourceStationManager::GetResourceStation(IWorker* iWorker) {
    int choice = GetMaxPriorityWeightStationStation();
    if (choice == -1) {
        choice = GetPickUpResourceStationStation();
    }
    if (choice == -1) {
        if (resourceStationDataDic.empty()) {
            E("当前工作台存档信息为空， 请初始化");
            return nullptr;
        }
        choice = GetWorkingStation();
    }
    // The guide's tree overrides the choice made above, including a promoted station, for as long
    // as it is not used up and "gamestart" is open.
    if (guideWoodIntanceId != -1 && !GuideManager::Instance().IsCompleteModule("gamestart")) {
        for (const auto& [id, data] : resourceStationDataDic) {
            if (id == guideWoodIntanceId && data->StationWorkState != ResourceWorkState::NONE) {
                choice = id;
                break;
            }
        }
    }
    if (choice == -1) {
        // Every station is taken: an ordinary state of a busy island; the worker is offered
        // a station again when one grows or a place frees.
        if (GameLog::FirstTime("ResourceStationManager:all stations busy")) {
            W("GetResourceStation():every station is busy ({0} stations); the worker waits for "
              "one",
              resourceStationDataDic.size());
        }
        return nullptr;
    }
    const auto* found = resourceStationDataDic.Find(choice);
    ResourceStation* station = StationOf(choice);
    if (found == nullptr || station == nullptr) {
        E("GetResourceStation():数组越界!!!({0}/{1})", choice, resourceStationDataDic.size());
        return nullptr;
    }
    const ResourceStationData& data = **found;
    auto info = std::make_shared<ResourceStationInfo>();
    info->instanceId = choice;
    // The state shown decides what residueResource means: the size of the pile when collecting,
    // the hit points left otherwise.
    const bool collect = station->StationState() == ResourceWorkState::COLLECT;
    info->workState = collect ? ResourceWorkState::COLLECT : ResourceWorkState::RECOVER;
    info->residueResource = collect ? data.ResourceNum : data.Blood;
    info->pos = station->GetTransform()->Position();
    info->resourceStationType = data.StationType;
    // This is the step that takes the stand point, so it comes after the checks that can still
    // return null.
    info->standByPos = station->Enter(iWorker);
    info->workFloorIndex = data.Floor;
    return info;
}

// Starting from weight 0 leaves out stations that were not promoted, and the strict comparison
// keeps the first one on a tie. Returns -1 when no standing, promoted station has a free stand
// point.
int ResourceStationManager::GetMaxPriorityWeightStationStation() {
    int best = -1;
    int weight = 0;
    for (const auto& [id, handle] : resourceStationDic) {
        ResourceStation* s = handle.Get();
        if (s != nullptr && s->StationState() == ResourceWorkState::RECOVER &&
            s->priorityWeight > weight && s->hasEmpteyStandPos() >= 0) {
            weight = s->priorityWeight;
            best = id;
        }
    }
    return best;
}

// Returns the first felled station whose pile is not yet covered by the collectors registered
// there. CanCollect prevents sending more workers than the pile needs.
int ResourceStationManager::GetPickUpResourceStationStation() {
    for (const auto& [id, data] : resourceStationDataDic) {
        if (!Positive(data->Blood) && Positive(data->ResourceNum)) {
            ResourceStation* s = StationOf(id);
            if (s != nullptr && s->CanCollect()) {
                return id;
            }
        }
    }
    return -1;
}

// Prefers a station that is already damaged, so begun work is finished first: with Hp 10 and Blood
// 7 it is returned at once. Untouched stations are collected and one is drawn evenly. A station
// whose row is missing counts as untouched.
int ResourceStationManager::GetWorkingStation() {
    std::vector<int> candidates;
    for (const auto& [id, data] : resourceStationDataDic) {
        if (!Positive(data->Blood)) {
            continue;
        }
        ResourceStation* s = StationOf(id);
        if (s == nullptr || s->hasEmpteyStandPos() < 0) {
            continue;
        }
        const auto row = EntityData_BuildingResBundleCfgMgr::Instance().GetDataByID(data->ID);
        if (row != nullptr && NumberUtil::ConvertToNumber(data->Blood) <
                                  NumberUtil::ConvertToNumber(StringUtil::TrimQuotes(row->Hp))) {
            return id;
        }
        candidates.push_back(id);
    }
    if (candidates.empty()) {
        I("找不到当前资源工作站");
        return -1;
    }
    return candidates[static_cast<std::size_t>(
        RandomInt(0, static_cast<int>(candidates.size()) - 1))];
}

// Frees the worker's stand point and then announces it, so a waiting worker can be offered the
// place. Nothing is announced when the station is already gone.
void ResourceStationManager::LeaveResourceStation(int iInstanceId, IWorker* iWorker) {
    if (ResourceStation* s = StationOf(iInstanceId)) {
        s->Leave(iWorker);
        NormalTaskManger::Instance().OnStationAvailable();
    }
}

// Applies finished work to a record. Returns the hit points left after a stroke that did not fell
// the station; an unknown id, the felling stroke and a collection return "0". With Blood 10, a
// stroke of 3 returns "7"; with Blood 3 the same stroke fells it.
std::string ResourceStationManager::UpdateResourceInfo(int iInstanceId, const std::string& iNum,
                                                       ResourceWorkState iState, IWorker* iWorker) {
    auto* found = resourceStationDataDic.Find(iInstanceId);
    if (found == nullptr) {
        return "0";
    }
    // Keeps its own reference, because found points into a dictionary that the calls below may
    // rewrite.
    std::shared_ptr<ResourceStationData> data = *found;
    ResourceStation* station = StationOf(iInstanceId);
    std::string result = "0";
    if (iState == ResourceWorkState::RECOVER) {
        if (NumberUtil::CompareTwoStringNum(data->Blood, iNum) > 0) {
            data->Blood = NumberUtil::GalaxySub(data->Blood, iNum);
            if (station != nullptr) {
                station->PlayAnimWaggle();
            }
            result = data->Blood;
        } else {
            // A stroke that arrives when the pile is already there must not trigger the gift, the
            // animation and the pickup a second time.
            if (data->StationWorkState != ResourceWorkState::COLLECT && station != nullptr) {
                MoleGiftController::Instance().TriggerMoleGift();
                station->PlayAnimGetResource();
                if (TestScipt::isShowAd) {
                    CreateProp(*station);
                }
            }
            // With nothing to collect the COLLECT state is skipped and the place becomes free at
            // once.
            data->StationWorkState =
                Positive(data->ResourceNum) ? ResourceWorkState::COLLECT : ResourceWorkState::NONE;
            data->Blood = "0";
        }
    } else if (iState == ResourceWorkState::COLLECT) {
        // Ignored while hit points remain. Otherwise the whole pile goes in one step; iNum is not
        // used for this state.
        if (!Positive(data->Blood)) {
            data->ResourceNum = "0";
            if (data->StationWorkState != ResourceWorkState::NONE && station != nullptr) {
                const std::int64_t self = ObjectId(iWorker);
                // The other workers came for a pile that no longer exists, so those with empty
                // hands lose their task. The worker that made this call is skipped, as it still
                // has to finish its own.
                for (IWorker* w : station->RepatriateAllWorker()) {
                    if (w != nullptr && ObjectId(w) != self && !Positive(w->HoldResource()) &&
                        w->CurTask() != nullptr) {
                        w->InterrupteCurTask();
                    }
                }
            }
            data->StationWorkState = ResourceWorkState::NONE;
        }
    }
    // The new state is shown and saved before the count, so a station that just became NONE is no
    // longer counted and its place can be used for the replacement.
    UpdateStationData(data);
    SyncHouseRecord();
    UpdateStationCount();
    return result;
}

// Returns the smaller of the pile and the wanted amount without changing the record: a pile of 5
// and a wish for 8 give "5". For an unknown id the wanted amount comes back as it was.
std::string ResourceStationManager::GetPreCostResource(int iInstanceId,
                                                       const std::string& iNum) const {
    const auto* found = resourceStationDataDic.Find(iInstanceId);
    if (found == nullptr) {
        return iNum;
    }
    return NumberUtil::CompareTwoStringNum((*found)->ResourceNum, iNum) < 0 ? (*found)->ResourceNum
                                                                            : iNum;
}

// Looks at the pile alone; the amount passed in plays no part, and an unknown id gives false.
bool ResourceStationManager::CanCollectStation(int iInstanceId, const std::string&) const {
    const auto* found = resourceStationDataDic.Find(iInstanceId);
    return found != nullptr && Positive((*found)->ResourceNum);
}

bool ResourceStationManager::CanRecoverStation(int iInstanceId, const std::string&) const {
    const auto* found = resourceStationDataDic.Find(iInstanceId);
    return found != nullptr && Positive((*found)->Blood);
}

// Takes the table row's id, not an instance id. Draws by weight in the same way as DrawRowId; 0
// stands for "no drop" and also covers a missing row and a zero sum.
int ResourceStationManager::GetRandomDrop(int iStationId) {
    const auto row = EntityData_BuildingResBundleCfgMgr::Instance().GetDataByID(iStationId);
    if (row == nullptr) {
        return 0;
    }
    int sum = 0;
    for (const auto& [id, weight] : row->RandomDrop) {
        sum += std::max(0, weight);
    }
    if (sum <= 0) {
        return 0;
    }
    const int r = RandomInt(0, sum - 1);
    int running = 0;
    for (const auto& [id, weight] : row->RandomDrop) {
        running += std::max(0, weight);
        if (running > r) {
            return id;
        }
    }
    return 0;
}

// May leave a pickup where a station was felled. A drop drawn from the station's row is used if
// the resource table knows it; otherwise the remotely configured rate decides on pickup 9001.
void ResourceStationManager::CreateProp(const ResourceStation& iStation) {
    // Pickups destroyed elsewhere leave dead handles behind. They are removed first, or they would
    // count towards the limit of three.
    std::erase_if(PropList, [](const auto& h) { return h.Get() == nullptr; });
    if (PropList.size() >= 3 || iStation.Info() == nullptr) {
        return;
    }
    const int drop = GetRandomDrop(iStation.Info()->ID);
    int pickup = 0;
    if (drop != 0 && EntityData_BuildingResCfgMgr::Instance().GetDataByID(drop) != nullptr) {
        pickup = drop;
    } else {
        const auto cfg = ServerUtil::GetRemoteConfigByCfgId(ERemoteCfg::DropBoxCD);
        if (!cfg || !cfg->is_object() || !cfg->contains("config") ||
            !(*cfg)["config"].is_object()) {
            return;
        }
        const auto& rate = (*cfg)["config"]["rate"];
        double value = 0.0;
        // The rate is accepted as a number or as numeric text.
        if (rate.is_number()) {
            value = rate.get<double>();
        } else if (rate.is_string() && NumberUtil::IsNumeric(rate.get<std::string>())) {
            value = NumberUtil::ConvertToNumber(rate.get<std::string>());
        } else {
            E("CreateProp():DropBoxCD rate is not a number");
            return;
        }
        value = std::clamp(value, 0.0, 1.0);
        // A rate of 0.25 wins for draws below 0.25. The strict comparison makes sure a rate of 0
        // does not win even when the draw is exactly 0.
        if (value > RandomFloat()) {
            pickup = 9001;
        }
    }
    if (pickup == 0) {
        return;
    }
    engine::GameObject* root = EnsureRoot();
    engine::AssetPtr asset = Loader().Load(ResourceStation::kBundle, "Prop");
    std::optional<engine::Template> tpl;
    if (asset != nullptr) {
        tpl = engine::Template::Parse(asset->Bytes());
    }
    if (root == nullptr || !tpl) {
        E("CreateProp():加载资源失败!!Prop");
        return;
    }
    engine::GameObject* go = engine::Instantiate(*tpl, root->GetScene(), &root->GetTransform());
    if (go == nullptr) {
        return;
    }
    if (auto* prop = go->GetComponent<Prop>()) {
        prop->init(pickup);
    }
    go->GetTransform().SetPosition(iStation.GetTransform()->Position());
    PropList.emplace_back(go);
}

// Expects the id of the pickup's own scene object. An id that is not in the list changes nothing.
void ResourceStationManager::RemoveProp(std::int64_t iInstanceId) {
    for (auto it = PropList.begin(); it != PropList.end(); ++it) {
        engine::GameObject* go = it->Get();
        if (go != nullptr && go->InstanceId() == iInstanceId) {
            // The entry leaves the list before the object is destroyed, and the return is needed
            // because the erase invalidates the iterator.
            PropList.erase(it);
            engine::DestroyImmediate(go);
            return;
        }
    }
}

// The counter rises with each call, so the station clicked last carries the highest weight: the
// first click hands out 1, the next 2. HideSelected runs on the stations beforehand, leaving one
// selection at a time.
void ResourceStationManager::PromoteHighestPriority(int iInstanceId) {
    ++maxPriorityWeight;
    for (const auto& [id, handle] : resourceStationDic) {
        if (ResourceStation* s = handle.Get()) {
            s->HideSelected();
        }
    }
    if (ResourceStation* s = StationOf(iInstanceId)) {
        s->UpWeight(maxPriorityWeight);
    }
}

// Requires the id in both dictionaries, but does not test whether the object behind the handle
// still exists.
bool ResourceStationManager::isValidInstanceId(int iInstanceId) const {
    return resourceStationDic.Contains(iInstanceId) && resourceStationDataDic.Contains(iInstanceId);
}

// Refills the stations from the current building step and stores them with the newest house. The
// promotion counter starts again from 0, so HideSelected is called on the stations as well.
void ResourceStationManager::SaveHouse() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        E("SaveHouse():GetNewestHouse Failed!!");
        return;
    }
    UpdateResWeightList();
    InitialFill();
    // Changed after the fill, so the writes made during InitialFill still went to the previous
    // houseInfo; the sync below brings the complete set to this one.
    houseInfo = HouseController::GetHouseInfo(house->HouseId, true);
    SyncHouseRecord();
    maxPriorityWeight = 0;
    for (const auto& [id, handle] : resourceStationDic) {
        if (ResourceStation* s = handle.Get()) {
            s->HideSelected();
        }
    }
}

// Shows a house's saved stations without running it: timed growth stops and nothing is written
// back, because UpdateStationData does not sync and houseInfo is left as it was. Init has to run
// before stations grow over time again.
void ResourceStationManager::Preview(const std::vector<ResourceStationPoint>& iPoints) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        E("Preview():GetNewestHouse Failed!!");
        return;
    }
    bStartUpdate = false;
    // Assigned directly rather than through UpdateResourceStationPoint, so floorList keeps its
    // contents and no station is removed here.
    resPoints = iPoints;
    UpdateResWeightList();
    HouseInfo* info = HouseController::GetHouseInfo(house->HouseId, true);
    if (info == nullptr) {
        return;
    }
    const std::vector<ResourceStationData> saved = info->ResourceStationDataList();
    for (const ResourceStationData& d : saved) {
        if (IsValidSavedRecord(d)) {
            UpdateStationData(std::make_shared<ResourceStationData>(d));
        }
    }
}

// Finds the wood row with the highest Level in the current building step, whatever its weight. The
// first row wins a tie, and null is returned when the step lists no wood.
std::shared_ptr<EntityData_BuildingResBundleCfg> ResourceStationManager::GetMaxLevelTree() const {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        E("GetMaxLevelTree():GetNewestHouse Failed!!");
        return nullptr;
    }
    int build = house->CurBlockIndex();
    if (build >= house->BuildBlockCount()) {
        build = house->BuildBlockCount() - 1;
    }
    const auto step = HouseController::GetBuildingResStepReqCfgByHouseId(house->HouseId, build);
    if (step == nullptr) {
        return nullptr;
    }
    std::shared_ptr<EntityData_BuildingResBundleCfg> best;
    for (const auto& [id, weight] : step->ResDistributionList) {
        auto row = EntityData_BuildingResBundleCfgMgr::Instance().GetDataByID(id);
        if (row != nullptr && row->Type == static_cast<int>(ResourceStationType::WOOD) &&
            (best == nullptr || row->Level > best->Level)) {
            best = row;
        }
    }
    return best;
}

// Empties the scene when the house goes but keeps the root and its driver for the next Init. The
// save list is left as the last sync wrote it: houseInfo is let go without another sync, which
// would store an empty list. Place lists, weights and the guide tree's id also remain.
void ResourceStationManager::Clear() {
    if (resourceStation.Get() == nullptr) {
        return;
    }
    // Stops Tick first, so that no new station is added to a manager that has been emptied.
    bStartUpdate = false;
    resourceStationDataDic.Clear();
    for (const auto& [id, handle] : resourceStationDic) {
        if (ResourceStation* s = handle.Get()) {
            engine::DestroyImmediate(s->GetGameObject());
        }
    }
    resourceStationDic.Clear();
    for (const auto& h : PropList) {
        if (engine::GameObject* go = h.Get()) {
            engine::DestroyImmediate(go);
        }
    }
    PropList.clear();
    maxPriorityWeight = 0;
    houseInfo = nullptr;
    // The loader is given back after the objects made from its assets have been destroyed;
    // Loader() is the way to get one again.
    if (assetLoader) {
        engine::AssetLoader::Recycle(std::move(assetLoader));
    }
}

}  // namespace hx
