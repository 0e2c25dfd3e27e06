/*
 * Turns saved board slots, bus events and guest data into live scene workers, and takes them down
 * again. The creation paths load a template, instantiate it under the newest house, initialise the
 * worker component and register it by instance id; the super builder alone is handed back
 * unregistered. The registry holds handles, so each lookup tests whether the object behind an
 * entry still lives. House load spreads creation over timed waits, whose callbacks look the house
 * and saved data up again when they fire. Init must run before normal workers can be made, and
 * ReleaseAll cancels the waits, empties the registry and gives the loader up.
 */
#include "workers/WorkersFactory.h"

#include "core/EventListenerManager.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/BuffController.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "merge/MergeController.h"
#include "tasks/ITask.h"
#include "tasks/NormalTaskManger.h"
#include "tasks/PlayerTaskManger.h"
#include "tasks/SuperProduction.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"
#include "world/HouseMesh.h"
#include "world/WorldHouseController.h"

namespace hx {

std::unique_ptr<WorkersFactory> WorkersFactory::instance_;

// Builds the factory on first use. After ResetInstance the next call yields a fresh one with no
// loader, no listeners and an empty registry, so Init has to run again before normal workers can
// be created.
WorkersFactory& WorkersFactory::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<WorkersFactory>();
    }
    return *instance_;
}

void WorkersFactory::ResetInstance() {
    if (instance_) {
        // The bus keys the listeners by this pointer, the same one Init registered with, so they
        // must go while the object still exists; otherwise the bus would keep entries for a
        // destroyed owner.
        EventListenerManager::Instance().RemoveEventListener(instance_.get());
    }
    instance_.reset();
    // The flag is static and would outlive the instance, so it is cleared by hand.
    isPause = false;
}

// Can be called repeatedly. The loader and the listeners are tested separately because ReleaseAll
// gives up the loader but keeps listening: a later Init then allocates a loader without adding the
// handlers a second time.
void WorkersFactory::Init() {
    if (!_assetLoader) {
        _assetLoader = engine::AssetLoader::Allocate();
    }
    if (_listening) {
        return;
    }
    _listening = true;
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener("OnUseItem", this,
                         EventListenerManager::CallbackPrm(
                             [](const EventArgs& a) { WorkersFactory::Instance().OnUseItem(a); }));
    // Passes the event on under another name, for listeners that redraw the assigned effect; the
    // factory's own state is not touched.
    bus.AddEventListener("OnGetNewSpecialGuest", this, [] {
        EventListenerManager::Instance().Trigger("OnRefreshShowAssignedEffect");
    });
}

void WorkersFactory::SendTokenBack(int iMergeIndex) {
    MergeController::UseItem(iMergeIndex, false, glm::vec2(0.0f));
}

// Has two independent halves: tokens on the board become delayed worker creations, or go back when
// the house is already built, and then the builder is made whether or not board data was found.
// Without a house neither half runs.
void WorkersFactory::InitWorkManState() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        return;
    }
    WarPlatformInfo* board = GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
    if (board == nullptr) {
        E("WorkersFactory::InitWorkManState():没有合成区信息!!");
    } else {
        const bool built = HouseManager::Instance().isBuildCompleted();
        for (std::size_t i = 0; i < board->unitInfoList.size(); ++i) {
            const PlatformUnitInfo& slot = board->unitInfoList[i];
            // A slot counts only when it holds an item (id 1 or more) and is marked Used; others
            // are passed over but still advance i.
            if (slot.ItemId < 1 || slot.State != PlatformUnitState::Used) {
                continue;
            }
            const int index = static_cast<int>(i);
            if (built) {
                SendTokenBack(index);
                continue;
            }
            // The delay follows the slot number, not the number of workers: with slots 0 and 4
            // used, the waits are 0 s and 2 s. The handle is kept so that ReleaseAll can cancel a
            // creation that is still waiting.
            _pendingCreations.push_back(
                WaitTimeManager::WaitTime(static_cast<float>(i) * 0.5f, [index] {
                    WorkersFactory& factory = WorkersFactory::Instance();
                    WarPlatformInfo* now =
                        GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
                    // The board may have changed during the wait, so it is fetched and its size
                    // tested again, and the item id is the one in the slot now. Only the index is
                    // captured, never a reference into the list.
                    if (now == nullptr || index >= static_cast<int>(now->unitInfoList.size())) {
                        return;
                    }
                    const int id = now->unitInfoList[static_cast<std::size_t>(index)].ItemId;
                    factory.CreateWorkManById(index, id, true, glm::vec2(0.0f), true);
                }));
        }
    }
    // The task chain is assigned only when a builder exists; CreatePlayer logs most of its own
    // failures.
    if (CreatePlayer() != nullptr) {
        PlayerTaskManger::Instance().Assignment();
    }
}

// Handles both directions of a token: placed makes a worker, not placed releases the slot's
// worker. Argument types are checked before any Get, and the release branch needs neither board
// data nor a slot range check, since it only searches the registry.
void WorkersFactory::OnUseItem(const EventArgs& iArgs) {
    if (iArgs.size() < 2 || !iArgs[0].Is<int>() || !iArgs[1].Is<bool>()) {
        E("WorkersFactory::OnUseItem():bad arguments ({0})", iArgs.size());
        return;
    }
    const int slot = iArgs[0].Get<int>();
    I("MergeIndex = " + std::to_string(slot));
    if (!iArgs[1].Get<bool>()) {
        ReleaseNormalWorkerByMergeIndex(slot);
        return;
    }
    WarPlatformInfo* board = GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
    if (board == nullptr) {
        E("WorkersFactory::OnUseItem():没有合成区信息!!");
        return;
    }
    // The slot comes from the event, so it is checked against the board before indexing: with 20
    // slots, 0 to 19 pass, while -1 and 20 are logged and dropped.
    if (slot < 0 || slot >= static_cast<int>(board->unitInfoList.size())) {
        E("WorkersFactory::OnUseItem():no board slot {0} ({1} slots)", slot,
          board->unitInfoList.size());
        return;
    }
    const int id = board->unitInfoList[static_cast<std::size_t>(slot)].ItemId;
    if (HouseManager::Instance().isBuildCompleted()) {
        SendTokenBack(slot);
        return;
    }
    glm::vec2 screen(0.0f);
    // The drop point is optional; without it the worker is placed from screen point (0, 0).
    if (iArgs.size() > 2 && iArgs[2].Is<glm::vec2>()) {
        screen = iArgs[2].Get<glm::vec2>();
    }
    CreateWorkManById(slot, id, false, screen, false);
}

// Shared by house load (isInit true) and a token drop (isInit false). The two differ in where the
// worker is born and in its starting speed; both end by letting the normal task manager hand out
// work.
void WorkersFactory::CreateWorkManById(int iMergeIndex, int iId, bool iIsAborigine,
                                       const glm::vec2& iScreenPos, bool isInit) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        return;
    }
    // Tested again here because a delayed creation may fire after the house was completed, later
    // than the check made when it was scheduled.
    if (HouseManager::Instance().isBuildCompleted()) {
        SendTokenBack(iMergeIndex);
        return;
    }
    const glm::vec3 born = house->GetBornPos(WorkerType::Normal, -1);
    glm::vec3 bornPos = born;
    if (!isInit) {
        bornPos = house->GetAppearPos(iScreenPos, born, false);
        // A dropped worker takes x and z from the drop point but keeps the height of the house's
        // born point: a drop at (3, 7, 2) with a born height of 1 gives (3, 1, 2).
        bornPos.y = born.y;
    }
    const glm::vec3 appear = house->GetAppearPos(iScreenPos, bornPos, iIsAborigine);
    WorkMan* man =
        CreateNormalWorker(iId, house->Stage(), iMergeIndex, iIsAborigine, bornPos, appear);
    // Sent before the null test, so listeners refresh even when creation failed.
    EventListenerManager::Instance().Trigger("OnRefreshResourceNum");
    if (man == nullptr) {
        return;
    }
    if (isInit) {
        man->OnRegisterSpeedUpEvent();
    } else {
        // A dropped worker starts at speed rate 4 for 1.5 s. It joins the speed-up event only when
        // that ends, and its rate is then set to match whether a speed-up is running at that
        // moment.
        man->MoveSpeedRate(4.0f);
        engine::Handle<WorkMan> handle(man);
        // The worker may be released within the 1.5 s, so the callback holds a handle and does
        // nothing once the object is gone.
        WaitTimeManager::WaitTime(1.5f, [handle] {
            if (WorkMan* w = handle.Get()) {
                w->OnRegisterSpeedUpEvent();
                w->MoveSpeedRate(
                    BuffController::GetCurrentIsSpeedUp() ? ConstValue::WORK_SPEEDUP_RATE : 1.0f);
            }
        });
    }
    // Runs last, when the new worker is already registered and can be found by the registry
    // lookups.
    NormalTaskManger::Instance().Assignment();
}

// Builds one worker step by step and returns null at the first failure. Up to the instantiation
// there is nothing to undo; after it, the object is destroyed or released before leaving.
// Registration comes after InitByData succeeds, so a half-initialised worker never enters the
// registry.
WorkMan* WorkersFactory::CreateNormalWorker(int iId, WorkStage iStage, int iMergeIndex,
                                            bool iIsAborigine, const glm::vec3& iBornPos,
                                            const glm::vec3& iAppearPos) {
    // Unlike the special worker, builder and super builder paths, this one does not allocate a
    // loader itself: it depends on Init having run since the last ReleaseAll.
    if (!_assetLoader) {
        E("[WorkersFactory] CreateWorkMan():the resource loader is null or invalid!!");
        return nullptr;
    }
    const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(iId);
    if (row == nullptr) {
        E("[WorkersFactory] CreateWorkMan():Failed!!(ID:{0})", iId);
        return nullptr;
    }
    const std::string model = row->Model;
    // The model name is used as an asset name inside the bundle, so an empty name, one with a
    // slash or one with two dots in a row is refused before loading.
    if (model.empty() || model.find('/') != std::string::npos ||
        model.find("..") != std::string::npos) {
        E("[WorkersFactory] CreateWorkMan():The model name is null or invalid!!(ID:{0})", iId);
        return nullptr;
    }
    std::optional<engine::Template> tpl = LoadTemplate(kWorkmanBundle, model);
    if (!tpl) {
        E("[WorkersFactory] CreateWorkMan():The model load failed!!(ID:{0})", iId);
        return nullptr;
    }
    engine::Transform* parent = nullptr;
    engine::Scene* scene = WorkerScene(parent);
    if (scene == nullptr) {
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*tpl, *scene, parent);
    if (go == nullptr) {
        E("[WorkersFactory] CreateWorkMan():LoadSync Failed!!(ID:{0} Model:{1})", iId, model);
        return nullptr;
    }
    auto* man = go->GetComponent<WorkMan>();
    if (man == nullptr) {
        E("[WorkersFactory] CreateWorkMan():There is no component named WorkMan in this "
          "prefab!!(ID:{0} Model:{1})",
          iId, model);
        // An instance without its component does not stay in the scene.
        engine::DestroyImmediate(go);
        return nullptr;
    }
    // The slot number in the name tells workers of the same model apart: a model "A" in slot 3
    // becomes "A_3".
    go->SetName(model + "_" + std::to_string(iMergeIndex));
    man->LoadToolModel();
    if (!man->InitByData(iMergeIndex, iStage, iIsAborigine, iBornPos, row, iAppearPos)) {
        man->Release();
        return nullptr;
    }
    Register(man);
    go->GetTransform().SetLocalScale(glm::vec3(1.0f));
    // The held object is scaled to half for normal workers, where CreateSpecialWorker leaves it at
    // full size.
    if (engine::GameObject* holder = man->wrickGO.Get()) {
        holder->GetTransform().SetLocalScale(glm::vec3(0.5f));
    }
    // Gives the new worker the brick and build position of the house under construction; when no
    // house is being built the worker keeps what it has.
    if (HouseInfo* info = HouseController::GetBuildingHouseInfo()) {
        man->HoldBrickIndex(info->StepIndex());
        man->HoldBuildIndex(info->BuildIndex());
    }
    return man;
}

// The key is the instance id of the worker's own object, which ReleaseWorker and the skip sets
// must use too. The value is a handle, so registering does not keep the worker alive.
void WorkersFactory::Register(IWorker* iWorker) {
    if (iWorker == nullptr || iWorker->Self() == nullptr) {
        return;
    }
    _workers.Set(iWorker->Self()->InstanceId(),
                 engine::Handle<engine::Component>(iWorker->AsComponent()));
}

// Returns a separate list, so a caller can release workers while going through it without
// disturbing the registry. Entries whose object is gone are left out, so the list can be shorter
// than WorkerCount.
std::vector<IWorker*> WorkersFactory::Workers() const {
    std::vector<IWorker*> out;
    for (const auto& [id, handle] : _workers) {
        if (auto* w = dynamic_cast<IWorker*>(handle.Get())) {
            out.push_back(w);
        }
    }
    return out;
}

IWorker* WorkersFactory::GetNextIdlesWorkerByType(
    WorkerType iType, const std::unordered_set<std::int64_t>& iSkip) const {
    for (const auto& [id, handle] : _workers) {
        auto* w = dynamic_cast<IWorker*>(handle.Get());
        // A worker marked for release is passed over as well as a released one, so no new work
        // goes to somebody about to leave. The ids in iSkip are registry keys, not guest or row
        // ids.
        if (w == nullptr || w->PrepareForRelease() || w->IsReleased() ||
            w->GetPlayRole() != iType || w->Working() || iSkip.count(id) != 0) {
            continue;
        }
        return w;
    }
    return nullptr;
}

WorkMan* WorkersFactory::GetNormalWorkerByMergeIndex(int iMergeIndex) const {
    for (const auto& [id, handle] : _workers) {
        auto* man = dynamic_cast<WorkMan*>(handle.Get());
        if (man != nullptr && man->MergeIndex == iMergeIndex) {
            return man;
        }
    }
    return nullptr;
}

bool WorkersFactory::ReleaseNormalWorkerByMergeIndex(int iMergeIndex) {
    WorkMan* man = GetNormalWorkerByMergeIndex(iMergeIndex);
    // A worker already marked is left alone, so a second event for the same slot does not start a
    // second removal.
    if (man == nullptr || man->PrepareForRelease()) {
        return false;
    }
    // The mark is set before the interrupt and the task removal, so the idle search stops offering
    // this worker as soon as its task is broken off.
    man->PrepareForRelease(true);
    if (std::shared_ptr<ITask> task = man->CurTask()) {
        task->Interrupt();
    }
    // The id is read now because the worker may be gone when the callback runs. The callback then
    // skips the release but still removes the registry entry.
    const std::int64_t id = man->Self()->InstanceId();
    engine::Handle<WorkMan> handle(man);
    NormalTaskManger::Instance().RemoveTaskByWorker(man, [handle, id] {
        if (WorkMan* w = handle.Get()) {
            w->Release();
        }
        WorkersFactory::Instance()._workers.Remove(id);
    });
    return false;
}

// The entry is removed only after Release has agreed. An unknown id, a dead handle or a refused
// release returns false and leaves the registry as it was.
bool WorkersFactory::ReleaseWorker(std::int64_t iInstanceId) {
    engine::Handle<engine::Component>* handle = _workers.Find(iInstanceId);
    if (handle == nullptr) {
        return false;
    }
    auto* w = dynamic_cast<IWorker*>(handle->Get());
    if (w == nullptr || !w->Release()) {
        return false;
    }
    _workers.Remove(iInstanceId);
    I("Current workers queue = " + std::to_string(_workers.size()));
    return true;
}

bool WorkersFactory::ReleaseAllNormalWorkers() {
    // Collected first because ReleaseWorker removes entries from the registry, which must not
    // happen while it is being walked.
    std::vector<std::pair<std::int64_t, IWorker*>> normal;
    for (const auto& [id, handle] : _workers) {
        auto* w = dynamic_cast<IWorker*>(handle.Get());
        if (w != nullptr && w->IsNormalWorker()) {
            normal.emplace_back(id, w);
        }
    }
    // Stops at the first refusal: workers before it are already released, those after it stay.
    // With no normal workers at all the result is also false.
    for (const auto& [id, w] : normal) {
        if (!ReleaseWorker(id)) {
            E("WorkersFactory::ReleaseAllNormalWorkers():Release Failed!!(ID:{0})", w->ID());
            return false;
        }
    }
    return !normal.empty();
}

void WorkersFactory::CreateAllSpecialWorkers(int iWorkIndex) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        return;
    }
    const int houseId = house->HouseId;
    int n = 0;
    for (const auto& [id, row] : EntityData_SpecialGuestInfoCfgMgr::Instance().Dict()) {
        GuestInfo* guest = SpecialGuestInfo::GetDataById(id);
        if (guest == nullptr || guest->WorkHouseId() != houseId ||
            guest->WorkType() == WorkerType::Passenger) {
            continue;
        }
        // Only the id is captured; guest and house are looked up again when the wait ends, since
        // either may have changed by then.
        const int guestId = id;
        // n counts matching guests, not table rows: three matches wait 0 s, 0.4 s and 0.8 s,
        // however many other guests lie between them.
        _pendingCreations.push_back(
            WaitTimeManager::WaitTime(static_cast<float>(n) * 0.4f, [guestId, iWorkIndex] {
                GuestInfo* info = SpecialGuestInfo::GetDataById(guestId);
                DogHouseController* h = WorldHouseController::Instance().GetNewestHouse();
                // Farms and fisheries make their own workers.
                if (info == nullptr || h == nullptr || info->WorkType() == WorkerType::Farmer ||
                    info->WorkType() == WorkerType::Fisher) {
                    return;
                }
                SpecialWorker* worker = WorkersFactory::Instance().CreateSpecialWorkerById(
                    guestId, h->GetBornPos(info->WorkType(), iWorkIndex), iWorkIndex, true);
                if (worker == nullptr) {
                    return;
                }
                // A guest with a saved work place is moved from the place given by iWorkIndex to
                // the general born point. The saved index is read here, before SaveWorkIndex(-1)
                // below is called.
                if (info->WorkIndex() != -1) {
                    worker->GetTransform()->SetPosition(h->GetBornPos(worker->Type(), -1));
                }
                worker->SaveWorkIndex(-1);
            }));
        ++n;
    }
}

SpecialWorker* WorkersFactory::CreateSpecialWorkerById(int iGuestId, const glm::vec3& iBornPos,
                                                       int iWorkIndex, bool iIsSelf) {
    (void)iWorkIndex;
    GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuestId);
    if (guest == nullptr) {
        return nullptr;
    }
    // The lock is tested before the search for a live worker, so a locked guest of the player's
    // own gives null in either case.
    if (iIsSelf && guest->Lock()) {
        E("CreateSpecialWorkerById():渔夫尚未解锁!!(id:{0})", iGuestId);
        return nullptr;
    }
    SpecialWorker* live = nullptr;
    if (IsSpecialWorkerExist(iGuestId, live)) {
        return live;
    }
    // The new worker walks at the builder's speed, or at 5 when there is no builder; a worker that
    // already lives was returned above with its speed unchanged.
    hx::Player* player = Player.Get();
    const float speed = player != nullptr ? player->MoveSpeed() : 5.0f;
    return CreateSpecialWorker(nullptr, iGuestId, iBornPos, speed, iIsSelf);
}

// Follows the same steps as CreateNormalWorker, but allocates the loader when it is missing and
// passes iLeader on to the worker, null when it walks alone.
SpecialWorker* WorkersFactory::CreateSpecialWorker(engine::Transform* iLeader, int iGuestId,
                                                   const glm::vec3& iAppearPos, float iMoveSpeed,
                                                   bool iIsSelf) {
    if (!_assetLoader) {
        _assetLoader = engine::AssetLoader::Allocate();
    }
    const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    if (row == nullptr) {
        E("[WorkersFactory] CreateSpecialWorker():Failed!!(ID:{0})", iGuestId);
        return nullptr;
    }
    const std::string model = row->PrefabName;
    if (model.empty()) {
        E("[WorkersFactory] CreateSpecialWorker():The model name is null or invalid!!(ID:{0})",
          iGuestId);
        return nullptr;
    }
    std::optional<engine::Template> tpl = LoadTemplate(SpecialWorker::kBundle, model);
    engine::Transform* parent = nullptr;
    engine::Scene* scene = WorkerScene(parent);
    // A missing template, a missing scene and a failed instantiation all end as a null object, so
    // one test below covers the three.
    engine::GameObject* go =
        tpl && scene != nullptr ? engine::Instantiate(*tpl, *scene, parent) : nullptr;
    if (go == nullptr) {
        E("[WorkersFactory] CreateSpecialWorker():LoadSync Failed!!(ID:{0} Model:{1})", iGuestId,
          model);
        return nullptr;
    }
    auto* worker = go->GetComponent<SpecialWorker>();
    if (worker == nullptr) {
        E("[WorkersFactory] CreateSpecialWorker():There is no component named SpecialWorker in "
          "this prefab!!(ID:{0} Model:{1})",
          iGuestId, model);
        // An instance without its component does not stay in the scene.
        engine::DestroyImmediate(go);
        return nullptr;
    }
    if (!worker->InitByData(iLeader, row, iAppearPos, iMoveSpeed, iIsSelf)) {
        worker->Release();
        return nullptr;
    }
    Register(worker);
    go->GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (engine::GameObject* holder = worker->wrickGO.Get()) {
        holder->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    if (HouseInfo* info = HouseController::GetBuildingHouseInfo()) {
        worker->HoldBrickIndex(info->StepIndex());
        worker->HoldBuildIndex(info->BuildIndex());
    }
    return worker;
}

bool WorkersFactory::IsSpecialWorkerExist(int iGuestId, SpecialWorker*& oWorker) const {
    // Cleared first, so the caller never keeps an old pointer when the answer is false.
    oWorker = nullptr;
    for (const auto& [id, handle] : _workers) {
        auto* w = dynamic_cast<SpecialWorker*>(handle.Get());
        if (w != nullptr && IsSpecial(w->Type()) && w->ID() == iGuestId) {
            oWorker = w;
            return true;
        }
    }
    return false;
}

// Compares Type, where the idle search compares GetPlayRole. Workers that are working or marked
// for release are found too.
IWorker* WorkersFactory::FirstOfTypeById(WorkerType iType, int iId) const {
    for (const auto& [id, handle] : _workers) {
        auto* w = dynamic_cast<IWorker*>(handle.Get());
        if (w != nullptr && w->Type() == iType && (iId == -1 || w->ID() == iId)) {
            return w;
        }
    }
    return nullptr;
}

IWorker* WorkersFactory::GetFarmerById(int iGuestId) const {
    return FirstOfTypeById(WorkerType::Farmer, iGuestId);
}

IWorker* WorkersFactory::GetFisherById(int iGuestId) const {
    return FirstOfTypeById(WorkerType::Fisher, iGuestId);
}

bool WorkersFactory::IsWorkerAlive(int iId) const {
    for (const auto& [id, handle] : _workers) {
        auto* w = dynamic_cast<IWorker*>(handle.Get());
        if (w != nullptr && w->ID() == iId) {
            return true;
        }
    }
    return false;
}

void WorkersFactory::ReleaseSpecialWorkersById(int iGuestId) {
    SpecialWorker* worker = nullptr;
    if (IsSpecialWorkerExist(iGuestId, worker)) {
        // ReleaseWorker finds the entry only if this id is the key the worker was registered
        // under.
        ReleaseWorker(worker->GetGameObject()->InstanceId());
    }
}

std::optional<engine::Template> WorkersFactory::LoadTemplate(const char* iBundle,
                                                             const std::string& iName) {
    // A missing loader is treated like a missing asset: both give no template, and the callers do
    // the logging.
    engine::AssetPtr asset = _assetLoader ? _assetLoader->Load(iBundle, iName) : nullptr;
    if (asset == nullptr) {
        return std::nullopt;
    }
    return engine::Template::Parse(asset->Bytes());
}

// Without a house the worker goes into the current scene with no parent. The result can be null,
// so callers test it before instantiating.
engine::Scene* WorkersFactory::WorkerScene(engine::Transform*& oParent) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    oParent = house != nullptr ? house->GetTransform() : nullptr;
    return house != nullptr ? house->GetScene() : engine::Scene::Current();
}

// Replaces the builder rather than adding one. The old object is destroyed before the new one is
// loaded, so any failure after that leaves the house without a builder.
hx::Player* WorkersFactory::CreatePlayer() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        E("InitWorkManState():GetNewestHouse Failed!!");
        return nullptr;
    }
    if (hx::Player* old = Player.Get()) {
        engine::DestroyImmediate(old->GetGameObject());
    }
    const int level = GameDataManager::Instance().GetGameData().playerInfo.UserLevel();
    auto row = EntityData_PlayerCfgMgr::Instance().GetDataByID(level);
    // A missing level row is logged but does not stop creation here; the null row goes to
    // InitByData, whose result decides.
    if (row == nullptr) {
        E("InitWorkManState():no builder row for level {0}", level);
    }
    if (!_assetLoader) {
        _assetLoader = engine::AssetLoader::Allocate();
    }
    engine::AssetPtr asset = _assetLoader->Load(kWorkmanBundle, kPlayerTemplate);
    std::optional<engine::Template> tpl;
    std::string error;
    if (asset != nullptr) {
        tpl = engine::Template::Parse(asset->Bytes(), &error);
    }
    // The log shows the parse error when there is one, and "missing" when the asset was not found.
    if (!tpl) {
        E("InitWorkManState():the builder template {0}/{1} could not be loaded ({2})",
          kWorkmanBundle, kPlayerTemplate, error.empty() ? "missing" : error);
        return nullptr;
    }
    // The builder belongs to the house scene and goes with it.
    engine::GameObject* go = engine::Instantiate(*tpl, *house->GetScene(), house->GetTransform());
    auto* player = go != nullptr ? go->GetComponent<hx::Player>() : nullptr;
    if (player == nullptr) {
        E("InitWorkManState():the builder template {0} has no Player component", kPlayerTemplate);
        if (go != nullptr) {
            engine::DestroyImmediate(go);
        }
        return nullptr;
    }
    go->SetName("Player");
    // The route's born point of the builder (no work place), as its born and appear position.
    const glm::vec3 born = house->GetBornPos(WorkerType::Player, -1);
    // The builder gets a newly allocated loader of its own, separate from the one ReleaseAll
    // recycles.
    if (!player->InitByData(engine::AssetLoader::Allocate(), house->Stage(), born, row, born)) {
        player->Release();
        return nullptr;
    }
    Register(player);
    if (HouseInfo* info = HouseController::GetBuildingHouseInfo()) {
        player->HoldBrickIndex(info->StepIndex());
        player->HoldBuildIndex(info->BuildIndex());
    }
    Player = engine::Handle<hx::Player>(player);
    return player;
}

// The result is neither registered nor kept here, so ReleaseAll does not release it through the
// registry; it hangs under the house's transform.
engine::GameObject* WorkersFactory::CreateSuperMan() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        E("CreateSuperMan():GetNewestHouse Failed!!");
        return nullptr;
    }
    if (!_assetLoader) {
        _assetLoader = engine::AssetLoader::Allocate();
    }
    engine::AssetPtr asset = _assetLoader->Load(kWorkmanBundle, kSuperManTemplate);
    std::optional<engine::Template> tpl;
    if (asset != nullptr) {
        tpl = engine::Template::Parse(asset->Bytes());
    }
    engine::GameObject* go =
        tpl ? engine::Instantiate(*tpl, *house->GetScene(), house->GetTransform()) : nullptr;
    // An object without the SuperProduction component is refused as well, and destroyed so that it
    // does not remain in the scene.
    if (go == nullptr || go->GetComponent<SuperProduction>() == nullptr) {
        E("CreateSuperMan():the template {0}/{1} could not be loaded", kWorkmanBundle,
          kSuperManTemplate);
        if (go != nullptr) {
            engine::DestroyImmediate(go);
        }
        return nullptr;
    }
    go->SetName(kSuperManTemplate);
    return go;
}

bool WorkersFactory::GetPlayerBuilding() const {
    hx::Player* player = Player.Get();
    // Without a builder nobody is building, so the answer is false, whereas a builder without a
    // task counts as busy.
    if (player == nullptr) {
        return false;
    }
    const std::shared_ptr<ITask> task = player->CurTask();
    return task == nullptr || task->Type() != WorkTaskType::StandByForResource;
}

void WorkersFactory::StartBuilding() {
    if (hx::Player* player = Player.Get()) {
        player->RaiseBuildingPercent();
    }
}

bool WorkersFactory::ReleaseAll() {
    // Cancelled before anything is released; a wait still running could otherwise add a worker to
    // the emptied registry.
    for (WaitTimeManager::WaitHandle h : _pendingCreations) {
        WaitTimeManager::CancelWait(h);
    }
    _pendingCreations.clear();
    for (IWorker* w : Workers()) {
        // The builder is left for the end, after its task chain has been cleared, and is destroyed
        // through its game object instead of Release.
        if (w->IsPlayer()) {
            continue;
        }
        w->PrepareForRelease(true);
        w->Release();
    }
    // Drops all entries at once, the builder's included, which is why the builder is reached
    // through the Player handle below.
    _workers.Clear();
    NormalTaskManger::Instance().RemoveAllTasks();
    // "OnUseItem" stays heard: a token dropped on the finished house must go back to the board
    // rather than stay used with no worker.
    if (_assetLoader) {
        engine::AssetLoader::Recycle(std::move(_assetLoader));
    }
    PlayerTaskManger::Instance().Clear();
    if (hx::Player* player = Player.Get()) {
        player->PrepareForRelease(true);
        engine::Destroy(player->GetGameObject());
    }
    Player.Reset();
    return true;
}

}  // namespace hx
