/*
 * Runs the building of the loaded house: it reserves a range of blocks for a paid step, sends a
 * worker through it brick by brick, pays the gold and records how far the work got. The record's
 * BuildIndex moves to the end of the range as soon as the step is paid, and a saved job tells
 * which bricks are still to be laid. HandleMoving, WalkTo and Arrived form a loop that FinishJob
 * ends. InitCurrentHouseState rebuilds the scene from the record and pays what saved jobs left
 * open. Job callbacks compare a generation number that Release raises, so work for a released
 * house stops.
 */
#include "world/HouseManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/NumberUtil.h"
#include "core/StringUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_SystemCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseBuildState.h"
#include "data/save/HouseInfo.h"
#include "economy/DriftingBox.h"
#include "economy/EarningController.h"
#include "engine/anim/Animator.h"
#include "engine/camera/SceneCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "platform/QelSdk.h"
#include "progression/ArchivementMgr.h"
#include "progression/GuideManager.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "spots/TourSpotController.h"
#include "tasks/ResourceStationManager.h"
#include "tasks/RoutesManager.h"
#include "tasks/SuperProduction.h"
#include "ui/UIBuildFinishTip.h"
#include "workers/WorkersFactory.h"
#include "world/BrickResourceManager.h"
#include "world/BuildingManager.h"
#include "world/CameraUtil.h"
#include "world/DogHouseController.h"
#include "world/EffectManager.h"
#include "world/HouseController.h"
#include "world/HouseMesh.h"
#include "world/WorldHouseController.h"

namespace hx {

std::unique_ptr<HouseManager> HouseManager::instance_;

// One walk-and-lay job of a worker: the block and brick it stands at, the gold of the current
// block's bricks, the worker, its goods holder and the callback run when the job ends.
struct HouseManager::Job {
    // Index of the block the worker is at. HandleMoving raises it past finished blocks until it
    // equals canBuildIndex, which means that the job is complete.
    int block = 0;
    // Zero-based child index of the brick within the block. It goes back to 0 when the block moves
    // on, and a water block has the single position 0.
    int current = 0;
    // Exclusive end of the job's blocks and also its key in _jobs: a job for blocks 4 and 5 holds
    // 6 here.
    int canBuildIndex = 0;
    std::string eachCoin;
    // Handles and not pointers, because the worker can disappear during a walk. The callbacks
    // resolve them again and test for null.
    engine::Handle<engine::Component> worker;
    engine::Handle<engine::GameObject> go;
    Callback endCall;
    // The value of _generation when the job began. A callback that finds a different value returns
    // without touching the job or the house.
    int generation = 0;
};

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// Accepts the text only when the whole of it is one int: "12" gives 12, while "", "12a" and a
// number too large for int give 0 with ok set to false. A caller that passes no ok cannot tell
// that 0 from a real "0".
int ToInt(const std::string& text, bool* ok = nullptr) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    const bool good = ec == std::errc() && ptr == end && !text.empty();
    if (ok != nullptr) {
        *ok = good;
    }
    return good ? value : 0;
}

// Reads the leading number and ignores what follows it, so "2.5x" gives 2.5. Text that does not
// begin with a number leaves the result at 0.
double ToDouble(const std::string& text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Drops the height, so that WalkTo measures its distance on the ground and a high brick does not
// make the walk longer.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

HouseManager& HouseManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<HouseManager>();
    }
    return *instance_;
}

// The registrations go first, while the object still exists, since their callbacks capture this.
// The next Instance() call then builds a new manager, which has no house until InitManager gives
// it one.
void HouseManager::ResetInstance() {
    if (instance_) {
        EventListenerManager::Instance().RemoveEventListener(instance_.get());
    }
    instance_.reset();
}

// Nothing to undo here: at process exit the event bus may already be gone, so the bus
// registrations are removed by ResetInstance (and by Release), never by the destructor.
HouseManager::~HouseManager() = default;

// Null before InitManager, after Release and when the component is of another type, so the methods
// below test the result before they use it.
DogHouseController* HouseManager::houseController() const {
    return dynamic_cast<DogHouseController*>(_controller.Get());
}

HouseInfo* HouseManager::Info() const {
    DogHouseController* house = houseController();
    return house != nullptr ? house->HouseInfo : nullptr;
}

// Gives null for no house, for an index outside the block list and for a block that is gone.
// Callers may therefore pass BuildIndex directly, although it equals the block count in a finished
// house.
engine::GameObject* HouseManager::BlockAt(int iIndex) const {
    DogHouseController* house = houseController();
    if (house == nullptr || iIndex < 0 || iIndex >= house->BuildBlockCount()) {
        return nullptr;
    }
    return house->Blocks[static_cast<std::size_t>(iIndex)].Get();
}

int HouseManager::ChildCount(int iIndex) const {
    engine::GameObject* block = BlockAt(iIndex);
    return block != nullptr ? static_cast<int>(block->GetTransform().ChildCount()) : 0;
}

// Wider than a test for the watering tag: GetCurrentWorkerTypeByIndex answers Watering for a block
// of the house that has neither the build tag nor the digging tag. Such a block can still lack a
// water row, so the code that needs the row tests WaterRow separately. An index outside the house
// gives false.
bool HouseManager::IsWaterBlock(int iIndex) const {
    return GetCurrentWorkerTypeByIndex(iIndex) == WorkStage::Watering;
}

bool HouseManager::IsOrnamentBlock(int iIndex) const {
    engine::GameObject* block = BlockAt(iIndex);
    return block != nullptr && StartsWith(block->Name(), "ornament");
}

// The last character of the block's name is its index in waterList: a name that ends in 2 gives
// row 2. One digit is read, so the result lies in 0 to 9, or is -1 when there is no digit;
// WaterRowOf still compares it with the size of the list.
int HouseManager::GetWaterRowIndex(const engine::GameObject* iBlock) {
    if (iBlock == nullptr || iBlock->Name().empty()) {
        return -1;
    }
    const char last = iBlock->Name().back();
    if (std::isdigit(static_cast<unsigned char>(last)) == 0) {
        GameLog::Error("HouseManager", Format("GetWaterRowIndex():water block {0} does not end in "
                                              "a digit",
                                              iBlock->Name()));
        return -1;
    }
    return last - '0';
}

// The row belongs to the house's waterList and is only lent out. Null means a bad index, a block
// without the watering tag, or a name whose digit has no row.
const EntityData_SceneWaterInfoCfg* HouseManager::WaterRowOf(const DogHouseController& iHouse,
                                                             int iIndex) {
    if (iIndex < 0 || iIndex >= iHouse.BuildBlockCount()) {
        return nullptr;
    }
    const engine::GameObject* block = iHouse.Blocks[static_cast<std::size_t>(iIndex)].Get();
    if (block == nullptr || !block->CompareTag(ConstValue::TAG_WATERING)) {
        return nullptr;
    }
    const int row = GetWaterRowIndex(block);
    if (row < 0 || row >= static_cast<int>(iHouse.waterList.size())) {
        return nullptr;
    }
    return iHouse.waterList[static_cast<std::size_t>(row)].get();
}

// iBlockCount is exclusive. With blocks of 4 and 6 children followed by a water block whose row
// has BrickNum 20, a count of 2 gives 10 and a count of 3 gives 30.
int HouseManager::CountBricks(const DogHouseController& iHouse, int iBlockCount) {
    int sum = 0;
    for (int i = 0; i < iBlockCount && i < iHouse.BuildBlockCount(); ++i) {
        const engine::GameObject* block = iHouse.Blocks[static_cast<std::size_t>(i)].Get();
        // A water block counts by its row and not by its children. A null block also takes the
        // second branch, where WaterRowOf returns null, so it adds nothing.
        if (block != nullptr && !block->CompareTag(ConstValue::TAG_WATERING)) {
            sum += static_cast<int>(block->GetTransform().ChildCount());
        } else if (const EntityData_SceneWaterInfoCfg* row = WaterRowOf(iHouse, i)) {
            sum += std::max(row->BrickNum, 0);
        }
    }
    return sum;
}

const EntityData_SceneWaterInfoCfg* HouseManager::WaterRow(int iIndex) const {
    DogHouseController* house = houseController();
    return house != nullptr ? WaterRowOf(*house, iIndex) : nullptr;
}

int HouseManager::WaterBrickNum(int iIndex) const {
    const EntityData_SceneWaterInfoCfg* row = WaterRow(iIndex);
    return row != nullptr ? std::max(row->BrickNum, 0) : 0;
}

// In an event scene the number is everything after the prefix, so "farmland12" gives 12; elsewhere
// it is the last character alone, so the same name gives 2. When no number can be read, the caller
// gets an empty result and opens no place.
std::optional<int> HouseManager::GetPlaceNumber(const std::string& iName,
                                                const std::string& iPrefix) const {
    std::string digits;
    if (BuildingManager::Instance().isEventScene) {
        const std::size_t at = iName.find(iPrefix);
        digits = at == std::string::npos ? std::string() : iName.substr(at + iPrefix.size());
    } else if (!iName.empty()) {
        digits = iName.substr(iName.size() - 1);
    }
    bool ok = false;
    const int value = ToInt(digits, &ok);
    if (!ok || !NumberUtil::IsDigits(digits)) {
        E("CheckUnlockFarmLand():block name {0} has no place number", iName);
        return std::nullopt;
    }
    return value;
}

// ---------------------------------------------------------------------------------------------
// Set-up and release

void HouseManager::InitManager(DogHouseController* iController) {
    // Only the handle is set here and the scene is not changed. InitCurrentHouseState has to
    // follow, and it finds the house and its record through this handle.
    _controller = engine::Handle<engine::Component>(iController);
    EventListenerManager::Instance().AddEventListener("OnStartHurryProduction", this,
                                                      [this] { HurryProduction(); });
}

// Brings the scene to the state of the record in two passes: whole blocks are compared with
// BuildIndex, then the children of the current block with StepIndex. Without a controller or a
// record nothing is changed.
void HouseManager::InitCurrentHouseState() {
    DogHouseController* house = houseController();
    HouseInfo* info = Info();
    if (house == nullptr || info == nullptr) {
        E("InitCurrentHouseState():no house loaded");
        return;
    }
    // The shown state is derived from the record, so a second call starts from scratch.
    _jobs.clear();
    buildObjectList.clear();
    // Saved jobs are settled before the scene is rebuilt. Their paid blocks lie below BuildIndex,
    // so the passes below show them as finished and no worker has to walk there again.
    SettleSavedJobs();

    const int b = info->BuildIndex();
    const int s = info->StepIndex();
    const int count = house->BuildBlockCount();
    CheckUnlockFarmLand(b);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* block = BlockAt(i);
        if (block == nullptr) {
            continue;
        }
        // This comes before the CheckUnlockFarmLand call further down, which hides the block of an
        // opened fishing spot. In the other order the block would be visible again.
        block->SetActive(true);
        const bool passed = i < b;
        const bool digging = block->CompareTag(ConstValue::TAG_POTHOLING);
        // A build block shows its bricks once it is passed, a digging block shows its lumps until
        // it is passed, and the inequality covers both. Passed and not digging gives shown; passed
        // and digging gives hidden. The children of an ornament block are hidden in either case.
        const bool shown = (passed != digging) && !IsOrnamentBlock(i);
        engine::Transform& t = block->GetTransform();
        for (std::size_t k = 0; k < t.ChildCount(); ++k) {
            t.GetChild(k)->GetGameObject().SetActive(shown);
        }
        // Opened places are set up again on each load, for the blocks up to and including the
        // current one. The index tests inside the call decide whether a place really opens.
        if (i <= b) {
            CheckUnlockFarmLand(i);
        }
        if (const EntityData_SceneWaterInfoCfg* row = WaterRow(i);
            row != nullptr && row->WaterInfo.size() >= 2) {
            // WaterInfo[0] is the height of the empty block and WaterInfo[1] that of the full one.
            // The block is set to one of the two without a tween; a current water block is raised
            // further below.
            glm::vec3 p = t.LocalPosition();
            p.y = shown ? row->WaterInfo[1] : row->WaterInfo[0];
            t.SetLocalPosition(p);
        }
    }
    if (b < count) {
        if (engine::GameObject* block = BlockAt(b)) {
            const bool digging = block->CompareTag(ConstValue::TAG_POTHOLING);
            const bool ornament = IsOrnamentBlock(b);
            engine::Transform& t = block->GetTransform();
            // k starts at 1 so that it compares directly with the number of finished children.
            // With s = 3 a build block shows children 1 to 3, and a digging block shows those from
            // the fourth on.
            for (std::size_t k = 1; k <= t.ChildCount(); ++k) {
                const bool shown = ((static_cast<int>(k) <= s) != digging) && !ornament;
                engine::GameObject& child = t.GetChild(k - 1)->GetGameObject();
                // CheckStandByPos reads this list to find points under bricks. Only visible
                // children of the current block enter it here; ShowWrickAnim adds the bricks that
                // are laid later.
                if (shown) {
                    buildObjectList.emplace_back(&child);
                }
                child.SetActive(shown);
            }
        }
        // Has to come after both passes: the tween starts from the height set in the first, and
        // RaiseWater shows the children that the second has hidden beyond step s.
        if (IsWaterBlock(b)) {
            UpdateWaterPercent(b, s);
        }
    }
    WorkersFactory::Instance().CreateAllSpecialWorkers(-1);
}

// Pays at once for the bricks that were reserved but not yet laid when the house was left.
// InitCurrentHouseState has already tested the house and the record, so both are used here without
// a null test.
void HouseManager::SettleSavedJobs() {
    HouseInfo* info = Info();
    DogHouseController* house = houseController();
    // The list is copied and emptied before anything is paid, so a second call does not pay the
    // same jobs again.
    std::vector<ReservedBuildJob> saved = info->ReservedBuildJobs();
    info->ReservedBuildJobs().clear();
    const int count = house->BuildBlockCount();
    for (const ReservedBuildJob& job : saved) {
        // Only the part of a job that lies inside the reserved, existing blocks is paid.
        const int end = std::min({job.CanBuildIndex, info->BuildIndex(), count});
        if (job.CurBuildIndex < 0 || job.CurStepIndex < 0 || job.CurBuildIndex >= end) {
            if (job.CurBuildIndex < job.CanBuildIndex) {
                E("InitCurrentHouseState():saved build job {0}..{1} lies outside the house",
                  job.CurBuildIndex, job.CanBuildIndex);
            }
            continue;
        }
        std::string total = "0";
        int bricks = 0;
        for (int i = job.CurBuildIndex; i < end; ++i) {
            // Only the first block of a job can start part-way. A job at block 4, step 2, with end
            // 6 pays block 4 from its third child on and the whole of block 5.
            const int first = i == job.CurBuildIndex ? job.CurStepIndex : 0;
            int n = 0;
            if (IsWaterBlock(i)) {
                // Water is filled in one action, so step 0 still owes the whole BrickNum and a
                // later step owes nothing. An ornament block leaves n at 0 and pays nothing, as in
                // Arrived.
                n = first == 0 ? WaterBrickNum(i) : 0;
            } else if (!IsOrnamentBlock(i)) {
                n = std::max(ChildCount(i) - first, 0);
            }
            if (n > 0) {
                total = NumberUtil::GalaxyAdd(
                    total, Multiply(EarningController::Instance().GetGoldPerBrick(i), n));
                bricks += n;
            }
        }
        I("InitCurrentHouseState():laid {0} bricks of the unfinished step {1}..{2}, {3} gold",
          bricks, job.CurBuildIndex, job.CanBuildIndex, total);
        engine::GameObject* block = BlockAt(job.CurBuildIndex);
        PayCoins(total, block != nullptr ? block->GetTransform().Position() : glm::vec3(0.0f));
    }
}

void HouseManager::Release() {
    EventListenerManager::Instance().RemoveEventListener(this);
    buildObjectList.clear();
    DriftingBox::ClearIfAny();
    FarmLand::Release();
    Fishery::Release();
    TourSpotController::Instance().Clear();
    if (engine::GameObject* super = superManGO.Get()) {
        engine::Destroy(super);
    }
    superManGO.Reset();
    // The jobs in flight stay in the house record; the next load settles them.
    _jobs.clear();
    // From here on, the callbacks that compare the generation return early, and Delay drops the
    // actions it still holds.
    ++_generation;
    // The delayed action that would clear this flag is dropped by the new generation. Without the
    // reset, the next house would play no brick sound.
    isPlayingSound = false;
    _controller.Reset();
}

// ---------------------------------------------------------------------------------------------
// Job records

void HouseManager::RegisterJob(const ReservedBuildJob& iJob) {
    // An empty range is not recorded. The ranges that WithHoldingBrickResources hands out follow
    // one another, so their end blocks differ and can serve as keys while several jobs are open.
    if (iJob.CurBuildIndex >= iJob.CanBuildIndex) {
        return;
    }
    _jobs[iJob.CanBuildIndex] = iJob;
    WriteJobs();
}

// Turns a position behind the last brick of a block into the start of the next block that has
// something to do, skipping empty blocks. With 5 bricks in block 4, (4, 5) becomes (5, 0); if the
// job ends at 5, the block now equals the end and the job counts as complete.
void HouseManager::Normalise(int& ioBlock, int& ioStep, int iCanBuildIndex) const {
    while (ioBlock < iCanBuildIndex) {
        const int positions = IsWaterBlock(ioBlock) ? 1 : ChildCount(ioBlock);
        if (ioStep < positions) {
            return;
        }
        ++ioBlock;
        ioStep = 0;
    }
}

// Takes the next position to do, not the one just finished, so callers pass the step plus 1. The
// record is written after each brick, which lets a load in the middle of a job pay only for the
// rest. An unknown key is ignored.
void HouseManager::AdvanceJob(int iCanBuildIndex, int iBlock, int iStep) {
    auto found = _jobs.find(iCanBuildIndex);
    if (found == _jobs.end()) {
        return;
    }
    Normalise(iBlock, iStep, iCanBuildIndex);
    if (iBlock >= iCanBuildIndex) {
        _jobs.erase(found);
    } else {
        found->second.CurBuildIndex = iBlock;
        found->second.CurStepIndex = iStep;
    }
    WriteJobs();
}

void HouseManager::DropJob(int iCanBuildIndex) {
    if (_jobs.erase(iCanBuildIndex) > 0) {
        WriteJobs();
    }
}

// Replaces the whole list in the record with the jobs in memory. With no house loaded there is no
// record, and the call does nothing.
void HouseManager::WriteJobs() {
    if (HouseInfo* info = Info()) {
        info->ReservedBuildJobs() = ReservedJobs();
    }
}

std::vector<ReservedBuildJob> HouseManager::ReservedJobs() const {
    std::vector<ReservedBuildJob> out;
    for (const auto& [can, job] : _jobs) {
        out.push_back(job);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Progress

int HouseManager::WithHoldingBrickResources(const std::string& brickNum, int count) {
    (void)count;
    bool ok = false;
    const int result = ToInt(brickNum, &ok);
    if (!ok) {
        E("WithHoldingBrickResources():brick count {0} is not a number", brickNum);
    }
    DogHouseController* house = houseController();
    HouseInfo* info = Info();
    if (house == nullptr || info == nullptr) {
        E("WithHoldingBrickResources():no house loaded");
        return result;
    }
    // Number of blocks that the paid step covers, added to BuildIndex below. It is read before
    // BuildIndex changes.
    const int span = HouseController::GetCurrentBuildingIndex();
    info->CurrentBrickWeight(info->CurrentBrickWeight() +
                             ToDouble(brickNum) * BrickResourceManager::GetCurrPerBrickWeight());
    // The row is looked up while BuildIndex still points at the block where the step starts. This
    // event belongs to the payment; HandleMoving sends "OnLoadOrnamentById" later, when the worker
    // has passed the block.
    const auto row = HouseController::GetCurrentBuildingResStepReqCfg(info->BuildIndex());
    if (row != nullptr && row->OrnamentID >= 1) {
        EventListenerManager::Instance().Trigger("OnGiveOrnamentById",
                                                 {EventArg(static_cast<int>(row->OrnamentID))});
    }
    const int blocks = house->BuildBlockCount();
    const int old = info->BuildIndex();
    // This case and the two below it reserve nothing: the indexes stay as they are, no job is
    // registered, and the parsed brick count is still returned.
    if (old >= blocks) {
        return result;
    }
    if (IsWaterBlock(old) && WaterRow(old) == nullptr) {
        return result;
    }
    if (span <= 0) {
        E("WithHoldingBrickResources():no build-step row for block {0}", old);
        return result;
    }
    // Kept before the reset, because the job must start behind the bricks already laid in its
    // first block. With 0 they would be laid and paid a second time.
    const int oldStep = info->StepIndex();
    info->StepIndex(0);
    // A row reaching past the last block reserves up to the end of the house.
    const int next = std::min(old + span, blocks);
    // The record now counts the whole range as built although no brick has been laid; the job
    // registered below holds what is missing. With BuildIndex 4, a span of 3 and 6 blocks,
    // BuildIndex becomes 6 and the job runs from 4 to 6.
    info->BuildIndex(next);
    // When next equals the block count, the type is Idle, because no block is left to work on.
    house->Stage(GetCurrentWorkerTypeByIndex(next));
    RegisterJob({old, oldStep, next});
    // The next step may grow other trees and stones.
    ResourceStationManager::Instance().UpdateResWeightList();
    return result;
}

// Starts a job at the given block and step that ends before canBuildIndex. The method does not
// wait for the work: worker, tween and delay callbacks carry it on and share the Job through a
// shared_ptr, which keeps it alive until the last of them is gone.
void HouseManager::HandlePlayerWorking(const std::string& brickNum, int buildIndex, int stepIndex,
                                       const std::string& tempNum, engine::GameObject* go,
                                       IWorker* player, int canBuildIndex, Callback callback) {
    (void)brickNum;
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    const auto houseRow =
        house != nullptr ? EntityData_HouseCfgMgr::Instance().GetDataByID(house->HouseId) : nullptr;
    // The newest house must also be the one this manager has loaded, since the block helpers read
    // the loaded one and would otherwise apply the indexes to another house. The callback runs on
    // this path too, so that the caller learns the job is over.
    if (house == nullptr || houseRow == nullptr || player == nullptr || buildIndex < 0 ||
        buildIndex >= house->BuildBlockCount() || house != houseController()) {
        E("HandlePlayerWorking():GetNewestHouse Failed!!");
        if (callback) {
            callback();
        }
        return;
    }
    auto job = std::make_shared<Job>();
    job->block = buildIndex;
    job->current = stepIndex;
    job->canBuildIndex = canBuildIndex;
    job->worker = engine::Handle<engine::Component>(player->AsComponent());
    job->go = engine::Handle<engine::GameObject>(go);
    job->endCall = std::move(callback);
    job->generation = _generation;
    (void)tempNum;
    if (IsWaterBlock(buildIndex)) {
        // The walk fills the water block and goes on with the rest of the step.
        HandleMoving(job, true);
        return;
    }

    engine::Transform* first = GetMoveTransformByIndex(stepIndex, buildIndex);
    job->eachCoin = EarningController::Instance().GetGoldPerBrick(buildIndex);
    GlideToMiddleBrick(buildIndex, player);
    if (GetCurrentWorkerTypeByIndex(buildIndex) == WorkStage::Build) {
        HandleMoving(job, true);
        return;
    }
    // Digging: the first lump is dug where the worker stands.
    engine::Handle<engine::Transform> firstHandle(first);
    // The first lump needs no walk, so this callback does the paying, hiding and recording that
    // Arrived does for later lumps, and then hands over to HandleMoving. The lump is held by
    // handle, because it can be gone by the time the dig ends.
    player->SetPothling(
        [this, job, firstHandle, stepIndex, buildIndex] {
            if (job->generation != _generation) {
                return;
            }
            if (engine::Transform* t = firstHandle.Get()) {
                PayCoins(job->eachCoin, t->Position());
                ShowWrickAnim(stepIndex, buildIndex, false, job->go.Get());
                AdvanceJob(job->canBuildIndex, buildIndex, stepIndex + 1);
            }
            job->current = stepIndex + 1;
            HandleMoving(job, true);
            if (IWorker* worker = WorkerOf(*job);
                worker != nullptr && worker->State() != WorkState::Handle) {
                worker->SetState(WorkState::Run, nullptr);
            }
        },
        1.5f, true);
}

// Null when the worker's component is gone or is not an IWorker. HandleMoving ends the job in that
// case.
IWorker* HouseManager::WorkerOf(const Job& job) const {
    return dynamic_cast<IWorker*>(job.worker.Get());
}

// Counts the stops of a walk and not the bricks: a water block is one stop even when its row has
// BrickNum 20. A block without children has none, so HandleMoving passes it at once.
int HouseManager::Positions(int iIndex) const {
    return IsWaterBlock(iIndex) ? 1 : ChildCount(iIndex);
}

// HandleMoving calls this only after it has found a living worker, which is why WorkerOf is used
// below without a test.
void HouseManager::FillWater(const JobPtr& job) {
    const int block = job->block;
    DogHouseController* house = houseController();
    const auto houseRow =
        house != nullptr ? EntityData_HouseCfgMgr::Instance().GetDataByID(house->HouseId) : nullptr;
    // The water block pays its own bricks: its water row's BrickNum.
    const int num = WaterBrickNum(block);
    if (WaterRow(block) == nullptr) {
        E("HandlePlayerWorking():water block {0} has no water row", block);
    }
    const int total = houseRow != nullptr ? houseRow->Total : 0;
    engine::GameObject* go = BlockAt(block);
    const glm::vec3 pos = go != nullptr ? go->GetTransform().Position() : glm::vec3(0.0f);
    WorkerOf(*job)->SetWatering(
        [this, job, block, num, total, pos] {
            if (job->generation != _generation) {
                return;
            }
            // The house is finished by the end of the walk, not by the water of one of its
            // blocks: the rest of the step is still to be laid.
            RaiseWater(block, total);
            // The water takes 1.5 seconds to rise in RaiseWater, so the gold appears just before
            // the surface stops. Delay drops the action when the house is released in between; the
            // job is then still in the record with this block unpaid.
            Delay(1.4f, [this, job, block, num, pos] {
                PayCoins(Multiply(EarningController::Instance().GetGoldPerBrick(block), num), pos);
                ResumeCameraAfterWork(nullptr);
                // Step 1 lies behind the only position of a water block. Normalise therefore moves
                // the saved job to the next block or removes it, and the same values in the job
                // below make HandleMoving leave the block.
                AdvanceJob(job->canBuildIndex, block, 1);
                // Past the water block: the walk goes on with the rest of the step, or ends it.
                job->block = block;
                job->current = 1;
                HandleMoving(job, true);
            });
        },
        true);
}

// Each finished brick comes back here, and this method chooses what follows: fill a water block,
// walk to the next brick, or end the job. It also ends the job when the worker or the target no
// longer exists.
void HouseManager::HandleMoving(const JobPtr& job, bool dontLookAt) {
    if (job->generation != _generation) {
        return;
    }
    // Move on past finished blocks; each brick is then priced at its own block. A water block
    // is one position: it is filled in one action.
    while (job->block < job->canBuildIndex && job->current >= Positions(job->block)) {
        const auto row = HouseController::GetCurrentBuildingResStepReqCfg(job->block);
        if (row != nullptr && row->OrnamentID > 0) {
            EventListenerManager::Instance().Trigger("OnLoadOrnamentById",
                                                     {EventArg(static_cast<int>(row->OrnamentID))});
        }
        // The last block of the range is left out, because FinishJob makes the call for it.
        // Otherwise it would be checked twice.
        if (job->block + 1 < job->canBuildIndex) {
            CheckUnlockFarmLand(job->block);
        }
        ++job->block;
        job->current = 0;
    }
    IWorker* worker = WorkerOf(*job);
    if (job->block < job->canBuildIndex && IsWaterBlock(job->block) && worker != nullptr) {
        FillWater(job);
        return;
    }
    // The range test has to come before the lookup. At the end of the job, the lookup would return
    // the first brick of the block behind the range, and the worker would go on to lay a brick
    // that this job has not reserved.
    engine::Transform* target = job->block < job->canBuildIndex
                                    ? GetMoveTransformByIndex(job->current, job->block)
                                    : nullptr;
    if (target == nullptr || worker == nullptr || worker->Self() == nullptr) {
        FinishJob(job);
        return;
    }
    job->eachCoin = EarningController::Instance().GetGoldPerBrick(job->block);
    WalkTo(job, target, dontLookAt);
}

// The worker and its object have been tested by HandleMoving in the same call, so they are used
// directly here. The method only starts the walk; Arrived does the work at the brick when the
// tween completes.
void HouseManager::WalkTo(const JobPtr& job, engine::Transform* target, bool dontLookAt) {
    IWorker* worker = WorkerOf(*job);
    engine::Transform& self = worker->Self()->GetTransform();
    const auto row = HouseController::GetCurrentBuildingResStepReqCfg(job->block);
    engine::Animator* animator = worker->AnimalController();
    // The speed rate set here stays for the later blocks of the job, until FinishJob sets it back
    // to 1.
    if ((row == nullptr || row->OrnamentID <= 0) && ChildCount(job->block) >= 2) {
        if (animator != nullptr) {
            animator->SetSpeed(worker->BaseMoveSpeed() / 2.25f);
        }
        worker->MoveSpeedRate(static_cast<float>(ConstValue::PLAYER_BUILD_SPEED_RATE));
        if (animator != nullptr) {
            animator->SetSpeed(static_cast<float>(ConstValue::PLAYER_BUILD_SPEED_RATE));
        }
    }
    const glm::vec3 targetPos = target->Position();
    const float distance = glm::length(Flat(self.Position()) - Flat(targetPos));
    float speed = worker->MoveSpeed();
    // The speed is a divisor below: zero would make the duration infinite or undefined, and a
    // negative value would make it negative.
    if (speed <= 0.0f) {
        E("HandleMoving():worker has no walking speed; walking at 1");
        speed = 1.0f;
    }
    if (!dontLookAt) {
        if (engine::Transform* body = worker->Body()) {
            engine::TweenManager::Instance().LookAt(
                body, glm::vec3(targetPos.x, body->Position().y, targetPos.z), 0.2f);
        }
    }
    // The worker keeps its own height unless the target has a collider. Then the end point lies
    // half a box height below the target: a box 2 units high at height 5 gives 4. A build brick
    // without a collider changes x and z instead, to a standing position from RoutesManager.
    glm::vec3 dest(targetPos.x, self.Position().y, targetPos.z);
    if (auto* collider = target->GetGameObject().GetComponent<engine::BoxCollider>()) {
        const engine::OrientedBox box = collider->WorldBox();
        dest.y = targetPos.y - (box.Max().y - box.Min().y) * 0.5f;
    } else if (GetCurrentWorkerTypeByIndex(job->block) == WorkStage::Build) {
        const glm::vec3 stand = RoutesManager::Instance().GetBuildStandPos(
            &target->GetGameObject(), self.Position(), 0.5f,
            GetPreBuildGo(job->current, job->block));
        dest.x = stand.x;
        dest.z = stand.z;
    }
    // A distance of 4 at speed 2 takes 4 / 2 / 0.8 = 2.5 seconds. Below half a unit the fixed 0.2
    // seconds apply, so a worker who is already at the brick does not get a tween of zero length.
    float duration = distance / speed / 0.8f;
    if (distance < 0.5f) {
        if (animator != nullptr) {
            animator->SetSpeed(1.0f);
        }
        duration = 0.2f;
    }
    // The brick can be gone before the walk ends. The completion callback resolves this handle and
    // the worker again, and goes to FinishJob if either is missing.
    engine::Handle<engine::Transform> targetHandle(target);
    engine::TweenManager::Instance()
        .Move(&self, dest, duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, job, targetHandle] {
            if (job->generation != _generation) {
                return;
            }
            IWorker* w = WorkerOf(*job);
            engine::Transform* t = targetHandle.Get();
            if (w == nullptr || t == nullptr) {
                FinishJob(job);
                return;
            }
            if (engine::Animator* a = w->AnimalController()) {
                a->SetSpeed(static_cast<float>(ConstValue::PLAYER_BUILD_SPEED_RATE));
            }
            Arrived(job, t);
        });
}

void HouseManager::Arrived(const JobPtr& job, engine::Transform* target) {
    IWorker* worker = WorkerOf(*job);
    // Copies, because the job moves on to the next brick while a delayed callback for this one may
    // still be waiting.
    const int block = job->block;
    const int current = job->current;
    engine::Handle<engine::Transform> targetHandle(target);
    if (GetCurrentWorkerTypeByIndex(block) == WorkStage::Build) {
        worker->SetGoodsForHandle(GetWorkerAnimalGoodsForHandle(block, current));
        worker->SetState(WorkState::DropBox, [this, job, block, current, targetHandle] {
            if (job->generation != _generation) {
                return;
            }
            // An ornament block shows no brick and pays nothing, but its position is still
            // recorded as done below, so the walk can go on.
            if (!IsOrnamentBlock(block)) {
                if (IWorker* w = WorkerOf(*job)) {
                    w->SetHandle(block, current);
                }
                PlayBrickSound();
                ShowWrickAnim(current, block, true, job->go.Get());
                if (engine::Transform* t = targetHandle.Get()) {
                    PayCoins(job->eachCoin, t->Position());
                }
            }
            AdvanceJob(job->canBuildIndex, block, current + 1);
            job->current = current + 1;
            HandleMoving(job, false);
        });
        return;
    }
    // Digging: the lump vanishes and pays a third of the way into the dig.
    worker->SetPothling(
        [this, job, current] {
            if (job->generation != _generation) {
                return;
            }
            if (IWorker* w = WorkerOf(*job)) {
                w->SetRun();
            }
            job->current = current + 1;
            HandleMoving(job, false);
        },
        1.5f, true);
    float clip = 0.0f;
    float speed = 1.5f;
    if (engine::Animator* animator = worker->AnimalController()) {
        clip = animator->GetClipLength(WorkStateName(WorkState::Pothling));
        // The lower limit keeps the division below finite when the animator stands at speed 0. A
        // clip of 3 seconds at speed 1.5 gives a delay of 3 / 1.5 * 0.5 = 1 second. Without an
        // animator the clip length stays 0, and so does the delay.
        speed = std::max(animator->Speed(), 0.01f);
    }
    // Copied, because HandleMoving writes the price of the next brick into the job, which may lie
    // in another block by the time the delay ends.
    const std::string coin = job->eachCoin;
    // Delay compares the generation itself, so this action needs no test of its own. The saved
    // position moves on in the same action that pays, which keeps an unpaid lump in the record.
    Delay(clip / speed * 0.5f, [this, job, block, current, targetHandle, coin] {
        if (engine::Transform* t = targetHandle.Get()) {
            ShowWrickAnim(current, block, false, job->go.Get());
            PayCoins(coin, t->Position());
            AdvanceJob(job->canBuildIndex, block, current + 1);
        }
    });
}

// Moves the camera only for a block of two or more children. It does nothing when the worker
// refuses camera focus, when focus is switched off, or when the main camera is missing or
// inactive.
void HouseManager::GlideToMiddleBrick(int iBuildIndex, IWorker* iWorker) {
    engine::GameObject* block = BlockAt(iBuildIndex);
    if (block == nullptr || block->GetTransform().ChildCount() <= 1 || iWorker == nullptr ||
        iWorker->interruptCameraFocus() || !ConstValue::ISCAMERA_FOCUS) {
        return;
    }
    // Integer division picks the middle child: index 2 for 5 children, and also index 2 for 4.
    engine::Transform* middle =
        block->GetTransform().GetChild(block->GetTransform().ChildCount() / 2);
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (middle == nullptr || camera == nullptr || !camera->GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    CameraUtil::LookAtTrans(camera, middle->Position() + glm::vec3(0.0f, -3.0f, 0.0f), 1.0f, 3.0f,
                            engine::Ease::Linear);
}

// A worker that refuses camera focus also prevents the return of the camera. Null skips that
// question, which FillWater uses after a water block.
void HouseManager::ResumeCameraAfterWork(IWorker* iWorker) {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera == nullptr || !camera->GetGameObject()->ActiveInHierarchy() ||
        (iWorker != nullptr && iWorker->interruptCameraFocus())) {
        return;
    }
    CameraUtil::ResumeCamera(camera, 1.0f, engine::Ease::Linear);
}

// Common end of a job, both for one that is complete and for one that lost its worker or target.
// The worker may be null here, so resetting its speed, tools and building flag depends on a test.
void HouseManager::FinishJob(const JobPtr& job) {
    ResumeCameraAfterWork(WorkerOf(*job));
    if (IWorker* worker = WorkerOf(*job)) {
        engine::Animator* animator = worker->AnimalController();
        if (animator != nullptr) {
            animator->SetSpeed(worker->BaseMoveSpeed());
        }
        worker->IsBuilding(false);
        worker->ShowEquipments(0);
        worker->MoveSpeedRate(1.0f);
        if (animator != nullptr) {
            animator->SetSpeed(1.0f);
        }
    }
    // A job whose blocks hold no bricks gets here without a single AdvanceJob, so its entry has to
    // be removed now. In the usual case the last brick has already removed it, and DropJob finds
    // nothing.
    if (job->block >= job->canBuildIndex) {
        DropJob(job->canBuildIndex);
    }
    // An unfinished job (its worker is gone) stays in the house record for the next load.
    CheckUnlockFarmLand(job->block - 1);
    if (job->endCall) {
        // The callback is moved out and cleared before it runs. If it leads back to this job, it
        // cannot run a second time.
        Callback call = std::move(job->endCall);
        job->endCall = nullptr;
        call();
    }
    CheckStateFinished();
    CheckBuildingFinished();
}

// Gold for bricks goes through this one call, whether a worker or the super builder did the work
// or a load settled it.
void HouseManager::PayCoins(const std::string& iAmount, const glm::vec3& iPos) const {
    UIHelp::PopAddCoin(iAmount, iPos);
}

// A price made of digits is multiplied as text and not as a machine number. Another price goes
// through double and is rounded down: "2.5" times 3 gives "7". A count of zero or less gives "0".
std::string HouseManager::Multiply(const std::string& iPrice, int iCount) {
    if (iCount <= 0) {
        return "0";
    }
    if (NumberUtil::IsDigits(iPrice)) {
        return NumberUtil::RemoveZero(NumberUtil::GalaxyMut(iPrice, std::to_string(iCount)));
    }
    const double value = std::floor(ToDouble(iPrice) * iCount);
    // The negated comparison also catches NaN, for which a plain test for zero or less would be
    // false.
    if (!(value > 0.0)) {
        return "0";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

void HouseManager::PlayBrickSound() {
    // One brick sound at a time, however fast the bricks come.
    if (isPlayingSound) {
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/brick");
    }
    isPlayingSound = true;
    Delay(kBrickSoundSeconds, [this] { isPlayingSound = false; });
}

// Runs the action later, unless the manager is gone or the house has been released by then. The
// test of alive has to come first: _generation is read through this, which must not be touched
// after the manager has been destroyed.
void HouseManager::Delay(float iSeconds, Callback iAction) {
    const int generation = _generation;
    std::weak_ptr<int> alive = _alive;
    WaitTimeManager::WaitTime(iSeconds, [this, alive, generation, action = std::move(iAction)] {
        if (!alive.expired() && generation == _generation && action) {
            action();
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Finishing checks

void HouseManager::CheckUnlockFarmLand(int iBuildIndex) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr || house->HouseInfo == nullptr) {
        E("CheckUnlockFarmLand():GetNewestHouse:Failed!!");
        return;
    }
    const int count = house->BuildBlockCount();
    const int b = house->HouseInfo->BuildIndex();
    // -1 stands for the record's BuildIndex, and an index past the end becomes the last block. An
    // empty house gives -1 after the limit and returns below.
    int i = iBuildIndex == -1 ? b : iBuildIndex;
    i = std::min(i, count - 1);
    if (i < 0 || house->Blocks[static_cast<std::size_t>(i)].Get() == nullptr) {
        return;
    }
    engine::GameObject* block = house->Blocks[static_cast<std::size_t>(i)].Get();
    const std::string& name = block->Name();
    const bool eventScene = BuildingManager::Instance().isEventScene;
    // Outside an event scene the place classes receive the zero position, and the fishery the
    // identity rotation. The transform of the block is used only in event scenes.
    const glm::vec3 pos = eventScene ? block->GetTransform().Position() : glm::vec3(0.0f);
    if (StartsWith(name, "farmland")) {
        const std::optional<int> n = GetPlaceNumber(name, "farmland");
        // The block must lie below BuildIndex, so the current block does not open its farmland
        // before its own step has been paid.
        if (n && i < b) {
            FarmLand::InitFarmLand(house->HouseId, *n, pos);
            PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
            if (house->HouseId == 1001 && !GuideManager::Instance().IsModuleStart("energyfull")) {
                player.IsEnergyFullConditionOk = true;
            }
            if (house->HouseId == 1003) {
                player.IsMoleUnlock = true;
            }
        }
    }
    if (StartsWith(name, "fishingspot")) {
        const std::optional<int> n = GetPlaceNumber(name, "fishingspot");
        if (n && i < b) {
            block->SetActive(false);
            Fishery::InitFishery(house->HouseId, *n, pos,
                                 eventScene ? block->GetTransform().LocalRotation()
                                            : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
    if (StartsWith(name, "checkin")) {
        const std::optional<int> n = GetPlaceNumber(name, "checkin");
        // The spot's number is compared with the count of check-in blocks below BuildIndex. With 3
        // such blocks the numbers 0, 1 and 2 are open.
        if (n && *n < GetUnlockStepsByType(WorkerType::Passenger, house->HouseId)) {
            engine::Transform* spots = house->GetTransform()->Find("wayPoints/TourSpot");
            if (spots != nullptr && *n < static_cast<int>(spots->ChildCount())) {
                TourSpotController::Instance().InitTourSpotByIndex(
                    house->HouseId, *n, spots->GetChild(static_cast<std::size_t>(*n)));
            }
            const std::size_t children = block->GetTransform().ChildCount();
            if (eventScene && children > 0) {
                TourSpotController::Instance().InitTourSpotByIndex(
                    house->HouseId, *n, block->GetTransform().GetChild(children - 1));
            }
        }
        TourSpotController::Instance().AssignedWorkers();
    }
    if (eventScene) {
        // The marker of a floor appears when the last block of that floor is checked. With a
        // BuildStepCount of 10, blocks 0 to 8 give -1 and show nothing, block 9 gives floor 0 and
        // block 19 gives floor 1.
        const int floor = (i + 1) / ConstValue::BuildStepCount - 1;
        if (floor >= 0 && floor < static_cast<int>(house->EventFloorList.size())) {
            if (engine::GameObject* f =
                    house->EventFloorList[static_cast<std::size_t>(floor)].Get()) {
                if (engine::Transform* marker = f->GetTransform().Find("Floor/Event_Number")) {
                    marker->GetGameObject().SetActive(true);
                }
            }
        }
    }
}

void HouseManager::CheckStateFinished() {
    DogHouseController* house = houseController();
    HouseInfo* info = Info();
    if (house == nullptr || info == nullptr) {
        return;
    }
    const int id = house->HouseId;
    // BuildIndex has been moved ahead since the step was paid, so this is the index behind the
    // reserved blocks and not the block where the worker stopped.
    const int b = info->BuildIndex();
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.Trigger("OnStepFinished");
    QelSdkEvent payload;
    payload.timeLength =
        std::to_string(GameDataManager::Instance().GetGameData().playerInfo.TotalTimeLength);
    payload.curStage = std::to_string(id) + "_" + std::to_string(b);
    QelSdk::logEvent("step_finish", payload);
    if (id == 1001 && b == 13) {
        bus.Trigger("OnGuidConditionEvent", {EventArg("firstpool")});
    } else if (id == 1001 && b == 4) {
        bus.Trigger("OnGuidConditionEvent", {EventArg("firstdoghouse")});
    }
    if (BuildingManager::Instance().isEventScene) {
        // An index divisible by BuildStepCount means that the last block of a floor has just been
        // passed.
        if (b % ConstValue::BuildStepCount == 0) {
            E("解锁一层");
            bus.Trigger("OnEventOneFloorFinished");
        }
        // The floor number is taken out of the index, so the last part of the event text counts
        // within the floor: with 10 steps per floor, floor 2 and index 23 it is 3.
        const int floor = house->GetEventCurrentFloor();
        QelSdkEvent event;
        event.type = BuildingManager::Instance().CurEventKey + "_" + std::to_string(floor) + "_" +
                     std::to_string(b - floor * ConstValue::BuildStepCount);
        QelSdk::logEvent("event_step_finish", event);
    }
    // The tip hands the claimed cards' reward boxes to the merge board as it opens; they are
    // handed over here as well, so that they reach the board when the tip cannot show.
    UIMgr::OpenPanel(UIBuildFinishTip::NAME, PanelLevel::Common);
    ArchivementMgr::SendArchiveReward();
}

// Reads BuildIndex, which reaches the block count when the last step is paid and not when its last
// brick is laid. It therefore belongs after the work; FillWater calls RaiseWater and not
// UpdateWaterPercent, so as not to finish the house in the middle of a walk.
void HouseManager::CheckBuildingFinished() {
    DogHouseController* house = houseController();
    HouseInfo* info = Info();
    if (house == nullptr || info == nullptr || info->BuildIndex() < house->BuildBlockCount()) {
        return;
    }
    I("建造结束了");
    house->OnFinishBuild();
    if (house->HouseId == 1001 && !GuideManager::Instance().IsCompleteModule("energyfull")) {
        GuideManager::Instance().CompleteModule("energyfull");
    }
}

void HouseManager::UpdateWaterPercent(int iBuildIndex, int iStepIndex) {
    RaiseWater(iBuildIndex, iStepIndex);
    CheckBuildingFinished();
}

void HouseManager::RaiseWater(int iBuildIndex, int iStepIndex) {
    HouseInfo* info = Info();
    // -1 takes the step from the record. Without a record the -1 remains, but then WaterRow finds
    // no row and the method returns below.
    const int s = iStepIndex == -1 && info != nullptr ? info->StepIndex() : iStepIndex;
    const EntityData_SceneWaterInfoCfg* row = WaterRow(iBuildIndex);
    engine::GameObject* block = BlockAt(iBuildIndex);
    if (row == nullptr || block == nullptr || row->WaterInfo.size() < 2) {
        return;
    }
    // Share of the way from the empty to the full level. With levels -2 and 0, BrickNum 20 and
    // step 5, the share is 0.25 and the height -1.5. More steps than bricks count as full, and so
    // does a BrickNum of zero or less, which also avoids a division by zero.
    const float fraction =
        row->BrickNum > 0
            ? std::min(static_cast<float>(s) / static_cast<float>(row->BrickNum), 1.0f)
            : 1.0f;
    const float level = row->WaterInfo[0] + (row->WaterInfo[1] - row->WaterInfo[0]) * fraction;
    engine::Transform& t = block->GetTransform();
    for (std::size_t k = 0; k < t.ChildCount(); ++k) {
        t.GetChild(k)->GetGameObject().SetActive(true);
    }
    engine::TweenManager::Instance().LocalMoveAxis(&t, engine::TweenManager::Axis::Y, level, 1.5f);
}

// ---------------------------------------------------------------------------------------------
// Queries

WorkStage HouseManager::GetCurrentWorkerTypeByIndex(int iBuildIndex) const {
    DogHouseController* house = houseController();
    if (house == nullptr || iBuildIndex < 0 || iBuildIndex >= house->BuildBlockCount()) {
        // The BuildIndex of a finished house ends up here, so callers get Idle and not the type of
        // the last block.
        return WorkStage::Idle;
    }
    engine::GameObject* block = BlockAt(iBuildIndex);
    if (block != nullptr && block->CompareTag(ConstValue::TAG_BUILDHOUSE)) {
        return WorkStage::Build;
    }
    if (block != nullptr && block->CompareTag(ConstValue::TAG_POTHOLING)) {
        return WorkStage::Pothling;
    }
    return WorkStage::Watering;
}

// Sums the blocks before iBuildIndex and leaves out the block itself.
int HouseManager::GetCurrentBuildCountByIndex(int iBuildIndex) const {
    DogHouseController* house = houseController();
    return house != nullptr ? CountBricks(*house, iBuildIndex) : 0;
}

// Finds the brick at a step of a block, where -1 as block means the current one. It is not a pure
// lookup: for a step the block does not have, it falls back to the start of the record's current
// block and writes 0 to StepIndex. Callers that must not change the record have to pass a step
// that exists.
engine::Transform* HouseManager::GetMoveTransformByIndex(int iStepIndex, int iBuildIndex) {
    DogHouseController* house = houseController();
    HouseInfo* info = Info();
    if (house == nullptr || info == nullptr) {
        return nullptr;
    }
    const int count = house->BuildBlockCount();
    const int b = iBuildIndex == -1 ? info->BuildIndex() : iBuildIndex;
    if (b >= count) {
        I("越界了！！！");
        return nullptr;
    }
    engine::GameObject* block = BlockAt(b);
    if (block != nullptr && iStepIndex >= 0 &&
        iStepIndex < static_cast<int>(block->GetTransform().ChildCount())) {
        return block->GetTransform().GetChild(static_cast<std::size_t>(iStepIndex));
    }
    if (info->BuildIndex() >= count) {
        I("数组越界 ！！！");
        return nullptr;
    }
    engine::GameObject* current = BlockAt(info->BuildIndex());
    if (current != nullptr) {
        info->StepIndex(0);
        // Water has no single brick to walk to, so the block itself is the target.
        if (IsWaterBlock(info->BuildIndex())) {
            return &current->GetTransform();
        }
        if (current->GetTransform().ChildCount() > 0) {
            return current->GetTransform().GetChild(0);
        }
    }
    I("获取的数组下表越界了。。。");
    return nullptr;
}

engine::Transform* HouseManager::GetGoodsForHandle(int iBlockIndex, int iStepIndex) {
    HouseInfo* info = Info();
    if (info == nullptr) {
        return nullptr;
    }
    return GetMoveTransformByIndex(iStepIndex == -1 ? info->StepIndex() : iStepIndex,
                                   iBlockIndex == -1 ? info->BuildIndex() : iBlockIndex);
}

// -1 in either argument stands for the record's value. Only a build block gives an object to
// carry; digging and watering give null.
engine::Transform* HouseManager::GetWorkerAnimalGoodsForHandle(int iBuildIndex, int iStepIndex) {
    HouseInfo* info = Info();
    if (info == nullptr) {
        return nullptr;
    }
    const int b = iBuildIndex == -1 ? info->BuildIndex() : iBuildIndex;
    const int s = iStepIndex == -1 ? info->StepIndex() : iStepIndex;
    switch (GetCurrentWorkerTypeByIndex(b)) {
        case WorkStage::Build:
            return GetMoveTransformByIndex(s, b);
        case WorkStage::Pothling:
            // The soil lump template is a built-in resource that does not exist yet.
            return nullptr;
        default:
            return nullptr;
    }
}

// The brick laid just before this one, which WalkTo passes on when it asks for a standing
// position. The first brick of a block has no predecessor, so the result is null.
engine::GameObject* HouseManager::GetPreBuildGo(int iCurrentIndex, int iBuildIndex) {
    if (iCurrentIndex == 0) {
        return nullptr;
    }
    engine::Transform* t = GetMoveTransformByIndex(std::max(iCurrentIndex - 1, 0), iBuildIndex);
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

// True when the point lies outside the ground rectangle of each brick in buildObjectList. Entries
// that are gone or have no HouseMesh do not block a point, and an empty list gives true.
bool HouseManager::CheckStandByPos(const glm::vec3& iPos) const {
    for (const auto& handle : buildObjectList) {
        engine::GameObject* go = handle.Get();
        if (go == nullptr) {
            continue;
        }
        const HouseMesh* mesh = go->GetComponent<HouseMesh>();
        if (mesh == nullptr) {
            continue;
        }
        const engine::Transform& t = go->GetTransform();
        const glm::vec3 scale = t.LossyScale();
        const glm::vec3 centre = t.TransformPoint(mesh->Offset);
        // Half the size after scaling: a size of 2 at scale 3 gives 3 to each side of the centre.
        // The absolute value keeps the extent positive for a mirrored brick, as a negative one
        // would contain no point.
        const glm::vec3 half = glm::abs(mesh->Size * scale) * 0.5f;
        // The height is not tested: a stand-by point is on the ground under or beside a brick.
        if (std::abs(iPos.x - centre.x) <= half.x && std::abs(iPos.z - centre.z) <= half.z) {
            return false;
        }
    }
    return true;
}

bool HouseManager::CheckSupportTaskSwitch() const {
    DogHouseController* house = houseController();
    HouseInfo* info = Info();
    if (house == nullptr || info == nullptr || info->BuildIndex() >= house->BuildBlockCount()) {
        return false;
    }
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    const auto worker = EntityData_ManCfgMgr::Instance().GetDataByID(player.MaxItemId());
    const std::string limit =
        worker != nullptr ? StringUtil::TrimQuotes(worker->StorageLimit) : std::string();
    // The kind of block to be built next decides both which stock is compared and which threshold
    // row is read, so the two choices must stay in step.
    const WorkStage stage = GetCurrentWorkerTypeByIndex(info->BuildIndex());
    const std::string stock = stage == WorkStage::Pothling   ? player.CurrentSoilResources()
                              : stage == WorkStage::Watering ? player.CurrentWaterResources()
                                                             : player.CurrentBrickResources();
    const char* key = stage == WorkStage::Pothling   ? "TaskSwitch_soil"
                      : stage == WorkStage::Watering ? "TaskSwitch_water"
                                                     : "TaskSwitch_brick";
    I("CanSwitchForSupportNormalWorker():库存:{0}/{1}", stock, limit);
    const auto row = EntityData_SystemCfgMgr::Instance().GetDataByType(key);
    const double cap = NumberUtil::IsDecimal(limit) ? NumberUtil::DecimalToDouble(limit) : 0.0;
    if (row == nullptr || !(cap > 0.0)) {
        return false;  // no threshold, or no limit to share (never a division by zero)
    }
    const double have =
        static_cast<float>(NumberUtil::IsDecimal(stock) ? NumberUtil::DecimalToDouble(stock) : 0.0);
    // Compares the filled share of the storage limit with the threshold: a stock of 80 with a
    // limit of 100 gives 0.8, which is enough for a threshold of 0.75.
    return have / cap >= static_cast<double>(row->Value);
}

// An event scene answers false even when BuildIndex has reached the last block.
bool HouseManager::isBuildCompleted() const {
    if (BuildingManager::Instance().isEventScene) {
        return false;
    }
    DogHouseController* house = houseController();
    HouseInfo* info = Info();
    return house != nullptr && info != nullptr && info->BuildIndex() >= house->BuildBlockCount();
}

void HouseManager::GetCurrentBuildingStep(int& intCurBuildIndex, int& intTotalBuildIndex) const {
    DogHouseController* house = houseController();
    HouseInfo* info = Info();
    intCurBuildIndex = info != nullptr ? info->BuildIndex() : 0;
    intTotalBuildIndex = house != nullptr ? house->BuildBlockCount() : 0;
}

// Two sources give the count. For the loaded house it is the number of matching blocks below
// BuildIndex, so it grows during the building. For another house it is the length of its
// configured list, and only when that house has a record and is completed.
int HouseManager::GetUnlockStepsByType(WorkerType iType, int iHouseId) const {
    std::string prefix = "checkin";
    if (iType == WorkerType::Fisher) {
        prefix = "fishingspot";
    } else if (iType == WorkerType::Farmer) {
        prefix = "farmland";
    }
    DogHouseController* house = houseController();
    if (house != nullptr && house->HouseId == iHouseId && house->HouseInfo != nullptr) {
        int n = 0;
        const int b = std::min(house->HouseInfo->BuildIndex(), house->BuildBlockCount());
        for (int i = 0; i < b; ++i) {
            engine::GameObject* block = BlockAt(i);
            if (block != nullptr && block->Name().find(prefix) != std::string::npos) {
                ++n;
            }
        }
        return n;
    }
    if (HouseController::GetHouseInfo(iHouseId, true) == nullptr ||
        GameDataManager::Instance().GetGameData().GetHouseBuildState(iHouseId) !=
            HouseBuildState::completed) {
        return 0;
    }
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(iHouseId);
    if (row == nullptr) {
        return 0;
    }
    const std::string& list = iType == WorkerType::Fisher   ? row->FisheryIDs
                              : iType == WorkerType::Farmer ? row->FarmLandIDs
                                                            : row->TourIDs;
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        entries.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    // The first entry decides whether the list counts at all: "3;4;5" gives 3, while "0", an empty
    // list and a first entry that is not a number give 0.
    bool ok = false;
    const int first = entries.empty() ? 0 : ToInt(entries.front(), &ok);
    return ok && first != 0 ? static_cast<int>(entries.size()) : 0;
}

// Hides a dug lump with a soil effect, or shows a laid brick. Null comes back when there is no
// such brick; otherwise the result is its transform, which callers use for the place of the coins.
engine::Transform* HouseManager::ShowWrickAnim(int iStepIndex, int iBuildIndex, bool isActive,
                                               engine::GameObject* wrickGO) {
    engine::Transform* t = GetMoveTransformByIndex(iStepIndex, iBuildIndex);
    if (t == nullptr) {
        return nullptr;
    }
    engine::GameObject& go = t->GetGameObject();
    if (!isActive) {
        go.SetActive(false);
        PlaySoilEffectAtPos(t->Position());
        return t;
    }
    // A brick that is already visible is left alone, so it is not entered twice in buildObjectList
    // and does not drop again.
    if (go.ActiveSelf()) {
        return t;
    }
    go.SetActive(true);
    buildObjectList.emplace_back(&go);
    // Read before the brick is lifted, since this is where it has to end. With a goods holder it
    // is put straight back; without one it falls 10 units in 0.4 seconds and then bounces twice,
    // by 0.1 and 0.07 units.
    const glm::vec3 rest = t->Position();
    t->SetPosition(rest + glm::vec3(0.0f, 10.0f, 0.0f));
    if (wrickGO != nullptr) {
        t->SetPosition(rest);
        PlaySmokeEffectAtPos(rest);
        return t;
    }
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    tweens.CreateSequence()
        .Append(tweens.Move(t, rest, 0.4f).SetEase(engine::Ease::Linear))
        .AppendCallback([this, rest] { PlaySmokeEffectAtPos(rest); })
        .Append(tweens.Move(t, rest + glm::vec3(0.0f, 0.1f, 0.0f), 0.09f))
        .Append(tweens.Move(t, rest, 0.08f))
        .Append(tweens.Move(t, rest + glm::vec3(0.0f, 0.07f, 0.0f), 0.05f))
        .Append(tweens.Move(t, rest, 0.07f));
    return t;
}

namespace {

// Shows an effect from the pools and gives it back 0.5 s later (when it still exists).
void ShowEffectBriefly(engine::GameObject* iEffect,
                       void (EffectManager::*iRecycle)(engine::GameObject*)) {
    engine::Handle<engine::GameObject> effect(iEffect);
    if (effect.Get() == nullptr) {
        return;
    }
    // The action does not use the house manager, so it needs no generation test and still returns
    // the effect to its pool after the house has been released.
    WaitTimeManager::WaitTime(0.5f, [effect, iRecycle] {
        if (engine::GameObject* go = effect.Get()) {
            (EffectManager::Instance().*iRecycle)(go);
        }
    });
}

}  // namespace

void HouseManager::PlaySmokeEffectAtPos(const glm::vec3& iPos) {
    ShowEffectBriefly(EffectManager::Instance().GetSmokeGameObject(iPos),
                      &EffectManager::RecycleSmoke);
}

void HouseManager::PlaySoilEffectAtPos(const glm::vec3& iPos) {
    ShowEffectBriefly(EffectManager::Instance().GetSoilGameObject(iPos),
                      &EffectManager::RecycleSoil);
}

// ---------------------------------------------------------------------------------------------
// The super builder

void HouseManager::HurryProduction() {
    // Creates the super builder and places it for the kind of block to be worked on.
    // SuperProduction gets the tag of the block at the end, after the position is set.
    DogHouseController* house = houseController();
    HouseInfo* info = Info();
    if (house == nullptr || info == nullptr) {
        E("HurryProduction():no house loaded");
        return;
    }
    if (info->BuildIndex() >= house->BuildBlockCount()) {
        I("建造已經結束了");
        return;
    }
    // One super builder at a time: an earlier one is destroyed before the new one is created. The
    // handle is replaced even when creation fails, so it does not keep pointing at the old one.
    if (engine::GameObject* old = superManGO.Get()) {
        engine::Destroy(old);
    }
    engine::GameObject* super = WorkersFactory::Instance().CreateSuperMan();
    superManGO = engine::Handle<engine::GameObject>(super);
    if (super == nullptr) {
        E("HurryProduction():the super builder could not be created");
        return;
    }
    engine::Transform& st = super->GetTransform();
    if (engine::Transform* pos = house->GetTransform()->Find("wayPoints/superManPos")) {
        st.SetPosition(pos->Position());
    }
    const int b = info->BuildIndex();
    engine::GameObject* block = BlockAt(b);
    const WorkStage stage = GetCurrentWorkerTypeByIndex(b);
    if (stage == WorkStage::Build && block != nullptr) {
        if (engine::Transform* look = st.Find("BuildHouse");
            look != nullptr && block->GetTransform().ChildCount() > 0) {
            const glm::vec3 p = block->GetTransform().GetChild(0)->Position();
            // The target gets the builder's own height, so that it turns without tilting towards a
            // lower or higher brick.
            look->LookAt(glm::vec3(p.x, st.Position().y, p.z));
        }
    } else if (stage == WorkStage::Watering) {
        const std::deque<glm::vec3> way =
            RoutesManager::Instance().GetPlayerSetOutConfigWay(nullptr, b);
        if (!way.empty()) {
            // Stands at the last point of the way and faces the block, while its camera is placed
            // by the first point. An empty way leaves the position from superManPos.
            st.SetPosition(glm::vec3(way.back().x, st.Position().y, way.back().z));
            if (block != nullptr) {
                const glm::vec3 bp = block->GetTransform().Position();
                st.LookAt(glm::vec3(bp.x, st.Position().y, bp.z));
            }
            if (engine::Transform* camera = st.Find("Camera")) {
                camera->SetLocalPosition(glm::vec3(way.front().x, 3.3f, way.front().z));
            }
        }
    } else {
        // Reached only for digging, since a finished house has returned above. The builder stands
        // slightly beside the lump at StepIndex; without such a lump it uses its present position
        // as the base.
        glm::vec3 p = st.Position();
        if (block != nullptr &&
            info->StepIndex() < static_cast<int>(block->GetTransform().ChildCount())) {
            p = block->GetTransform()
                    .GetChild(static_cast<std::size_t>(info->StepIndex()))
                    ->Position();
        }
        st.SetPosition(glm::vec3(p.x, st.Position().y, p.z) + glm::vec3(-1.0f, 0.0f, -0.5f));
        st.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (auto* production = super->GetComponent<SuperProduction>()) {
        // A missing block passes the watering tag, which agrees with the stage that
        // GetCurrentWorkerTypeByIndex gives for it.
        production->Init(block != nullptr ? block->Tag() : std::string(ConstValue::TAG_WATERING));
    }
}

// Lays a single brick, so the caller repeats it for each step. CurrBlocks is the block being built
// and NextBlocks the exclusive end of the range, which must equal the key of the registered job or
// AdvanceJob records nothing.
void HouseManager::StartSuperProduction(int CurrBlocks, int NextBlocks, int stepIndex,
                                        const std::string& coin) {
    if (GetCurrentWorkerTypeByIndex(CurrBlocks) != WorkStage::Build) {
        return;
    }
    engine::Transform* t = GetMoveTransformByIndex(stepIndex, CurrBlocks);
    if (!IsOrnamentBlock(CurrBlocks)) {
        ShowWrickAnim(stepIndex, CurrBlocks, true, nullptr);
    }
    if (t != nullptr) {
        // Right after the drop starts the brick stands 10 units above its rest position.
        PayCoins(coin, t->Position() + glm::vec3(0.0f, -10.0f, 0.0f));
    }
    if (HouseInfo* info = Info()) {
        info->CurrentBrickWeight(info->CurrentBrickWeight() +
                                 BrickResourceManager::GetCurrPerBrickWeight());
    }
    AdvanceJob(NextBlocks, CurrBlocks, stepIndex + 1);
}

engine::Routine HouseManager::StartSuperPothling(int curBlockIndex, int nextBlockIndex,
                                                 Callback endCall) {
    // Taken before the first wait. The house can be released while the routine is suspended, so
    // the value is compared after each wait and before a block is touched; an outdated run stops
    // without calling endCall.
    const int generation = _generation;
    for (int i = curBlockIndex; i < nextBlockIndex; ++i) {
        // Only soil lumps are dug: the bricks of a build block in the same step are laid.
        if (GetCurrentWorkerTypeByIndex(i) != WorkStage::Pothling) {
            continue;
        }
        const std::string coin = EarningController::Instance().GetGoldPerBrick(i);
        // Digging hides the lumps and does not remove them from the block, so the count stays
        // right for the whole loop.
        const int children = ChildCount(i);
        for (int j = 0; j < children; ++j) {
            if (HouseInfo* info = Info()) {
                info->CurrentBrickWeight(info->CurrentBrickWeight() +
                                         BrickResourceManager::GetCurrPerBrickWeight());
            }
            // One lump is dug per frame, so the digging of a large block is spread over as many
            // frames as it has lumps.
            co_await engine::EndOfFrame{};
            if (generation != _generation) {
                co_return;
            }
            if (engine::Transform* t = ShowWrickAnim(j, i, false, nullptr)) {
                PayCoins(coin, t->Position());
            }
            AdvanceJob(nextBlockIndex, i, j + 1);
        }
        // This way of digging does not go through FinishJob, so the last block of the range needs
        // its check here as well.
        CheckUnlockFarmLand(i);
    }
    if (endCall) {
        endCall();
    }
}

void HouseManager::StartSuperWatering(int buildIndex, int nextBlocks, Callback endCall) {
    // The water block pays its own bricks: its water row's BrickNum.
    const int s = GetCurrentBuildCountByIndex(buildIndex);
    const int num = WaterBrickNum(buildIndex);
    if (WaterRow(buildIndex) == nullptr) {
        E("StartSuperWatering():water block {0} has no water row", buildIndex);
    }
    engine::GameObject* block = BlockAt(buildIndex);
    const glm::vec3 pos = block != nullptr ? block->GetTransform().Position() : glm::vec3(0.0f);
    // The action holds payment, record and endCall together. If the house is released before the
    // 1.4 seconds are over, none of them happens, and the job stays in the record for the next
    // load.
    Delay(1.4f, [this, buildIndex, nextBlocks, num, pos, endCall] {
        const std::string coins =
            Multiply(EarningController::Instance().GetGoldPerBrick(buildIndex), num);
        PayCoins(coins, pos);
        AdvanceJob(nextBlocks, buildIndex, 1);
        if (endCall) {
            endCall();
        }
    });
    // The surface rises to the level of every brick up to and with this block; the super
    // builder finishes the house when its whole step is built.
    RaiseWater(buildIndex, s + num);
}

}  // namespace hx
