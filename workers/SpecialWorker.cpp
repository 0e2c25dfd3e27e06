/*
 * Drives a special guest's character through three jobs: support work beside the builder or the
 * normal workers, the resting and waking of the player's own guests, and touring a house for
 * harvests. InitByData must succeed first, since it stores the row that the type, ID and prefab
 * name are read from and makes the tween key that later cancels movement. Activate then sets one
 * flag, and the carry amounts, costs and payment all branch on it. For a tourist, InitTourList
 * starts the movement and creates the icon, Update shows or hides that icon from the saved record,
 * and a tap on it leads to OnTourHarvest. Callbacks that can outlive the worker hold a Handle and
 * do nothing once it no longer resolves.
 */
#include "workers/SpecialWorker.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "core/LoggingBehaviour.h"
#include "core/NumberUtil.h"
#include "core/StringUtil.h"
#include "core/UIHelp.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/config/EntityData_SystemCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HarvestPointsInfo.h"
#include "data/save/HouseInfo.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "engine/tween/TweenManager.h"
#include "merge/MergeController.h"
#include "platform/QelSdk.h"
#include "spots/TourSpotController.h"
#include "workers/Player.h"
#include "workers/WorkersFactory.h"
#include "world/BrickResourceManager.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"
#include "world/PathClip.h"
#include "world/TouchBoard3D.h"
#include "world/WorldHouseController.h"

namespace hx {

void SpecialWorker::Awake() {
    WorkerBase::Awake();
    // The controller is built from Clips only when the model has no animator, or an animator
    // without a controller; a controller that came with the model is kept. This has to come before
    // the AnimalController test below, which decides whether the rest of the setup runs.
    if (engine::Transform* body = Body(); body != nullptr && !Clips.empty()) {
        engine::GameObject& model = body->GetGameObject();
        auto* animator = model.GetComponent<engine::Animator>();
        if (animator == nullptr) {
            model.AddComponent<engine::Animator>(Player::MakeController(Clips));
        } else if (animator->Controller() == nullptr) {
            animator->SetController(Player::MakeController(Clips));
        }
    }
    if (engine::GameObject* water = waterGO.Get()) {
        water->SetActive(false);
    }
    if (AnimalController() == nullptr) {
        return;  // the base has logged that the body carries no animation controller
    }
    ShowEquipments(0);
    if (!assetLoader) {
        assetLoader = engine::AssetLoader::Allocate();
    }
    engine::AssetPtr asset = assetLoader->LoadResource("Effect_SpeedUpTrail");
    // A missing asset and an unreadable template both end as an empty optional, so the worker
    // simply has no trail and speedUpTrail stays unset.
    std::optional<engine::Template> tpl =
        asset != nullptr ? engine::Template::Parse(asset->Bytes()) : std::nullopt;
    if (engine::GameObject* trail = tpl ? engine::Instantiate(*tpl, GetTransform()) : nullptr) {
        glm::vec3 at(0.0f, -0.3f, 0.0f);
        if (engine::Transform* step = GetTransform()->Find("LL_Step_Trail")) {
            // The offset is added to the step node's local position: a node at (0, 0.1, 0) puts
            // the trail at (0, -0.2, 0), and without the node it sits at (0, -0.3, 0).
            at += step->LocalPosition();
        }
        trail->GetTransform().SetLocalPosition(at);
        trail->SetActive(false);
        speedUpTrail = engine::Handle<engine::GameObject>(trail);
    }
}

void SpecialWorker::Update() {
    WorkerBase::Update();
    UpdateHarvestIcon();
}

// Shifts the position by the foot node's local height so that the foot, not the object's origin,
// lands on the requested point. With a foot at local y 0.3, a target y of 2.0 becomes 1.7; without
// a foot node the position is returned unchanged.
glm::vec3 SpecialWorker::ResetPosYByFoot(const glm::vec3& iPos) {
    if (engine::Transform* foot = FootRootTrans()) {
        return glm::vec3(iPos.x, iPos.y - foot->LocalPosition().y, iPos.z);
    }
    return iPos;
}

bool SpecialWorker::InitByData(engine::Transform* iLeader,
                               std::shared_ptr<EntityData_SpecialGuestInfoCfg> iRow,
                               const glm::vec3& iAppearPos, float iMoveSpeed, bool iIsSelf) {
    (void)iLeader;
    (void)iMoveSpeed;
    // Special workers never take the entry walk of dropped normal workers.
    IsAborigine = true;
    MoveSpeedRate(1.0f);
    // The instance ID makes the key unique to this worker. With the default key, a Kill for one
    // worker would also stop the movement of others using it.
    tween_key = "workmanMove" + std::to_string(GetGameObject()->InstanceId());
    _isRest = GameDataManager::Instance().GetGameData().playerInfo.IsAnimalRest();
    const glm::vec3 appear = ResetPosYByFoot(iAppearPos);
    IsSelf(iIsSelf);
    // The row is moved into cfg before the base initialises, so iRow is empty from here on and the
    // base is given the stored copy. ID, Type and the prefab name also read cfg and fall back to
    // -1, Unkown or an empty name while it is null.
    cfg = std::move(iRow);
    // When the base refuses, the function leaves before any event is registered, but cfg, the
    // tween key and the rest flag have already been changed.
    if (!WorkerBase::InitByData(cfg.get(), iAppearPos, false)) {
        return false;
    }
    GetTransform()->SetLocalScale(glm::vec3(1.0f));
    // Set after the base call, which was given the position without the foot correction, so that
    // the corrected one is what remains.
    GetTransform()->SetPosition(appear);
    // A resting worker stays at the plain appear position with only its body hidden. The worker
    // object itself remains active, and OnResumeRestWork shows the body again.
    if (_isRest) {
        GetTransform()->SetPosition(iAppearPos);
        if (engine::Transform* body = Body()) {
            body->GetGameObject().SetActive(false);
        }
    }
    if (iIsSelf) {
        // The stock and the house's stage first (the work cycle's base registrations).
        RegisterEvents();
        // The listeners capture a Handle instead of the raw pointer, so an event arriving after
        // the worker is destroyed finds null and does nothing.
        engine::Handle<SpecialWorker> self(this);
        EventListenerManager& bus = EventListenerManager::Instance();
        bus.AddEventListener("OnAnimationFinished", this,
                             EventListenerManager::CallbackPrm([self](const EventArgs&) {
                                 if (SpecialWorker* w = self.Get()) {
                                     w->OnAnimationFinished();
                                 }
                             }));
        bus.AddEventListener("OnPauseWorker", this, [self] {
            if (SpecialWorker* w = self.Get()) {
                engine::TweenManager::Instance().Kill(w->tween_key);
            }
        });
        bus.AddEventListener("OnResumeWorker", this, [self] {
            if (SpecialWorker* w = self.Get()) {
                w->ResumeWork();
            }
        });
        bus.AddEventListener("OnResumeRestWork", this,
                             EventListenerManager::CallbackPrm([self](const EventArgs&) {
                                 if (SpecialWorker* w = self.Get()) {
                                     w->OnResumeRestWork();
                                 }
                             }));
    }
    return true;
}

void SpecialWorker::SetState(WorkState iState, Callback onCompleted) {
    engine::Animator* animator = AnimalController();
    if (animator == nullptr) {
        return;
    }
    // A normalized time below 1 means the clip has not yet played through once. Asking for the
    // same state after that point starts it again, while a different state is accepted at any
    // time.
    if (iState == State() && animator->LayerCount() > 0 &&
        animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f) {
        LoggingBehaviour::W(this, "SetState():CurrentState is running!!(CurState:{0})",
                            WorkStateName(State()));
        return;
    }
    // The completion is kept out of PlayState and given only to AwaitStateEnd, so there is a
    // single place from which it can run.
    PlayState(iState, nullptr);
    AwaitStateEnd(iState, std::move(onCompleted));
}

void SpecialWorker::OnAnimationFinished() {
    CompleteStatePlaying();
}

void SpecialWorker::SetRun() {
    engine::Animator* animator = AnimalController();
    if (animator == nullptr) {
        return;
    }
    ShowEquipments(0);
    // The speed is the base pace times the rate: 2.0 at rate 1, or 3.0 at rate 1.5. It is set
    // before SetState, so a new rate takes effect even when Run is already playing and the state
    // request is turned down.
    animator->SetSpeed(BaseMoveSpeed() * speedRate);
    SetState(WorkState::Run, nullptr);
}

// Amounts are decimal strings, stripped of the quotes they may carry in the config and cut to
// their whole part. A missing row gives "0", which callers can still compare as a number.
std::string SpecialWorker::BaseAmount() const {
    if (_isSupportingForNormalWorker) {
        auto best = BrickResourceManager::GetMaxNormalWorkerCfg();
        return best != nullptr ? NumberUtil::DecimalFloor(StringUtil::TrimQuotes(best->CarryNum))
                               : std::string("0");
    }
    const int level = GameDataManager::Instance().GetGameData().playerInfo.UserLevel();
    auto row = EntityData_PlayerCfgMgr::Instance().GetDataByID(level);
    return row != nullptr ? NumberUtil::DecimalFloor(StringUtil::TrimQuotes(row->BaseBrickNum))
                          : std::string("0");
}

// The brick weight acts as a lower bound on the carry amount. With a weight of 35.7, cut to 35, a
// carry of 120 gives 120 and a carry of 20 gives 35. The comparison goes through CompareDecimal
// because as plain text "9" would rank above "10".
std::string SpecialWorker::GetWrickNums() {
    const std::string carry = BaseAmount();
    const std::string weight = NumberUtil::DecimalFloor(
        NumberUtil::ExactDecimal(BrickResourceManager::GetCurrPerBrickWeight()));
    return NumberUtil::CompareDecimal(carry, weight) >= 0 ? carry : weight;
}

std::string SpecialWorker::GetCarryResourceValue() {
    return BaseAmount();
}

float SpecialWorker::LoadSpeed() const {
    if (_isSupportingForNormalWorker) {
        Player* builder = WorkersFactory::Instance().Player.Get();
        return builder != nullptr ? builder->LoadSpeed() : 0.0f;
    }
    auto best = BrickResourceManager::GetMaxNormalWorkerCfg();
    return best != nullptr ? best->LoadingSpeed : 0.0f;
}

float SpecialWorker::UnLoadSpeed() const {
    if (_isSupportingForNormalWorker) {
        Player* builder = WorkersFactory::Instance().Player.Get();
        return builder != nullptr ? builder->UnLoadSpeed() : 0.0f;
    }
    auto best = BrickResourceManager::GetMaxNormalWorkerCfg();
    return best != nullptr ? best->UnloadSpeed : 0.0f;
}

// The stages that cost something depend on who is being helped: only the soil stage for the normal
// workers, only building and watering for the builder. The answer can therefore change when
// Activate runs, even within one stage.
bool SpecialWorker::IsCostingResource() const {
    if (_isSupportingForNormalWorker) {
        return TaskType() == WorkStage::Pothling;
    }
    return TaskType() == WorkStage::Build || TaskType() == WorkStage::Watering;
}

bool SpecialWorker::UpdateMoney() {
    // The base runs before the test, so whatever it does still happens when the answer is then
    // overridden with false.
    const bool base = WorkerBase::UpdateMoney();
    if (_isSupportingForNormalWorker && _showTempIndex == 0) {
        return false;
    }
    return base;
}

void SpecialWorker::HandleBuildTask(int iBlockIndex, int iStepIndex, int iBuildCount,
                                    int iCanBuildIndex, Callback onCompleted) {
    // The base gets no completion because the house manager receives it below; passing it to both
    // could run it twice.
    WorkerBase::HandleBuildTask(iBlockIndex, iStepIndex, iBuildCount, iCanBuildIndex, nullptr);
    HouseManager::Instance().HandlePlayerWorking(GetWrickNums(), iBlockIndex, iStepIndex,
                                                 std::to_string(iBuildCount), wrickGO.Get(), this,
                                                 iCanBuildIndex, std::move(onCompleted));
}

// Payment happens only when helping the builder outside the soil stage. The stock is checked
// before it is charged, so a short stock is left untouched and the worker goes to standby instead.
void SpecialWorker::OnWaitingForLoadCompleted() {
    if (_isSupportingForNormalWorker || TaskType() == WorkStage::Pothling) {
        return;
    }
    if (CheckResourcesEnough()) {
        CostResources();
        return;
    }
    LoggingBehaviour::E(this, "OnWaitingForLoadCompleted():资源不足，进入待机");
    StartToStandBy(WorkTaskType::StandByForResource);
    // Index 0 also makes UpdateMoney answer false for as long as the worker supports the normal
    // workers.
    _showTempIndex = 0;
}

// Resources are booked under the type of whoever is being helped. For normal workers the index
// comes from the highest current merge item, or is 0 when there is none; for the builder it is 0.
void SpecialWorker::HandleResources() {
    if (_isSupportingForNormalWorker) {
        const PlatformUnitInfo* top = MergeController::GetCurrentMaxItemLevelMergeInfo();
        BrickResourceManager::HandleWorkerResources(
            WorkerType::Normal, top != nullptr ? top->Index : 0, GetWrickNums());
        return;
    }
    BrickResourceManager::HandleWorkerResources(WorkerType::Player, 0, GetWrickNums());
}

// Clears the rest flag that OnResumeRestWork tests. If this runs first, that later call shows the
// body but neither starts the run nor raises the call home.
void SpecialWorker::ResumeWork() {
    _isRest = false;
    LoggingBehaviour::I(this, "OnReached():State:{0}({1}) Destination:{2}", WorkStateName(State()),
                        static_cast<int>(State()), "(0, 0, 0)");
}

void SpecialWorker::OnResumeRestWork() {
    engine::Transform* body = Body();
    if (body == nullptr) {
        return;
    }
    // The body is shown before the rest test, so a worker that is no longer resting but still
    // hidden becomes visible too.
    body->GetGameObject().SetActive(true);
    if (!_isRest) {
        return;
    }
    GetTransform()->SetLocalScale(glm::vec3(1.0f));
    // Cleared before the event is raised, so a second wake-up, or one raised by a listener, stops
    // at the test above and does not call the worker home again.
    _isRest = false;
    SetState(WorkState::Run, nullptr);
    EventListenerManager::Instance().Trigger("EventOnMovingHomeCall", {EventArg(GetGameObject())});
}

void SpecialWorker::InitTourList(int iWorkIndex) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "InitTourList():GetNewestHouse Failed!!");
        return;
    }
    // The index is stored before movement starts because both the icon check and the harvest look
    // up the tour point by it. It counts from 0.
    _tourIndex = iWorkIndex;
    isTourList = true;
    if (BuildingManager::Instance().isEventScene) {
        const glm::vec3 spot =
            TourSpotController::Instance().GetTourSpotByIndex(house->HouseId, iWorkIndex);
        engine::Transform* t = GetTransform();
        // The start is offset from the spot and the depth is fixed: a spot at (10, 3) places the
        // worker at (6, 1, -2.9). This is a world position, while TourWalk then moves along the
        // local x axis.
        t->SetPosition(glm::vec3(spot.x - 4.0f, spot.y - 2.0f, -2.9f));
        t->SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
        TourWalk();
    } else {
        const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(house->HouseId);
        if (row == nullptr || !PlayTourPath(row->IconName, iWorkIndex)) {
            return;  // the tourist stands still and gets no icon
        }
    }
    ShowBornEffect();
    CreateHarvestIcon();
}

// Clip names count from 1 while spot indexes count from 0, so icon name "Hut" with index 2 gives
// "Hut_Path3".
std::string SpecialWorker::TourPathClipName(const std::string& iIconName, int iWorkIndex) {
    return iIconName + "_Path" + std::to_string(iWorkIndex + 1);
}

// Fails in three separately logged steps: an invalid name, a missing asset and unreadable data.
// The name is checked before it reaches the loader, and nothing is played on the worker until all
// three have passed.
bool SpecialWorker::PlayTourPath(const std::string& iIconName, int iWorkIndex) {
    const std::string name = TourPathClipName(iIconName, iWorkIndex);
    if (!engine::AssetPath::CheckName(name).empty()) {
        LoggingBehaviour::E(this, "InitTourList():路径动画名无效!!(Clip:{0})", name);
        return false;
    }
    // The loader may still be missing here, because Awake returns before creating it when the body
    // has no animation controller.
    if (!assetLoader) {
        assetLoader = engine::AssetLoader::Allocate();
    }
    engine::AssetPtr asset = assetLoader->Load(kPathBundle, name);
    if (asset == nullptr) {
        LoggingBehaviour::E(this, "InitTourList():路径动画不存在!!(Clip:{0})", name);
        return false;
    }
    std::string error;
    auto controller = PathClip::Parse(asset->Bytes(), name, &error);
    if (controller == nullptr) {
        LoggingBehaviour::E(this, "InitTourList():路径动画无法读取!!(Clip:{0} {1})", name, error);
        return false;
    }
    // The clip moves the whole worker.
    PathClip::Play(*GetGameObject(), controller, name);
    return true;
}

void SpecialWorker::CreateHarvestIcon() {
    // An existing icon is kept, so calling this again does not stack a second board on the worker.
    if (harvestIcon.Get() != nullptr) {
        return;
    }
    // The board goes 1.5 units above the head bone, or above the worker's own position when there
    // is no controller or no head bone.
    glm::vec3 at = GetTransform()->Position();
    if (engine::Animator* animator = AnimalController()) {
        if (engine::Transform* head = animator->GetBoneTransform(engine::HumanBodyBones::Head)) {
            at = head->Position();
        }
    }
    at += glm::vec3(0.0f, 1.5f, 0.0f);
    engine::Handle<SpecialWorker> self(this);
    engine::GameObject* icon = TouchBoard3D::Load(
        GetTransform(),
        [self] {
            if (SpecialWorker* w = self.Get()) {
                w->OnTourHarvest();
            }
        },
        at, BuildingManager::Instance().isEventScene ? "EventCoin" : "Gold");
    if (icon == nullptr) {
        return;  // the template's load has logged why
    }
    icon->GetTransform().SetLocalScale(glm::vec3(0.9f));
    // Starts hidden; UpdateHarvestIcon turns it on in a later frame once the record says the point
    // can be harvested.
    icon->SetActive(false);
    harvestIcon = engine::Handle<engine::GameObject>(icon);
}

// Polls the saved record instead of waiting for an event, so the icon follows any change to the
// tour point. A missing record or point counts as not harvestable and hides the icon.
void SpecialWorker::UpdateHarvestIcon() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        // Once per loss of the house, not every frame.
        if (!_noHouseLogged) {
            LoggingBehaviour::E(this, "Update():GetNewestHouse Failed!!");
            _noHouseLogged = true;
        }
        return;
    }
    // Re-arms the message, so if the house is found and later lost again, that loss is logged once
    // as well.
    _noHouseLogged = false;
    engine::GameObject* icon = harvestIcon.Get();
    if (!isTourList || icon == nullptr) {
        return;
    }
    bool show = false;
    if (HouseInfo* record = HouseController::GetHouseInfo(house->HouseId, true)) {
        HarvestPointsInfo& info = record->GetHarvestPointsInfo();
        const HarvestPointUnit* point = info.FindPoint(HarvestType::Tour, _tourIndex);
        show = point != nullptr && info.CanPointHarvest(point);
    }
    // SetActive is called only on a change, since this runs every frame.
    if (icon->ActiveSelf() != show) {
        icon->SetActive(show);
    }
}

void SpecialWorker::OnTourHarvest() {
    // Logged for each tap, even one that yields nothing; the event scene's own entry further down
    // is sent only after a reward has been paid.
    UIHelp::LogEventByTypeHouseId("collect_touring_reward");
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    HouseInfo* record =
        house != nullptr ? HouseController::GetHouseInfo(house->HouseId, true) : nullptr;
    if (record == nullptr) {
        return;
    }
    std::string gold = "0";
    int material = -1;
    // Gold and material are filled in by the harvest. Their starting values, "0" and -1, both
    // count as no reward in the tests below, so a value left unfilled pays nothing.
    if (!record->GetHarvestPointsInfo().HarvestTour(_tourIndex, gold, material)) {
        return;
    }
    const bool paysGold = NumberUtil::CompareDecimal(gold, "0") > 0;
    if (!paysGold && material <= 0) {
        return;  // not ripe (a second tap of one ripe point lands here)
    }
    if (paysGold) {
        UIHelp::PopAddCoin(gold, GetTransform()->Position(), false, true);
    }
    if (material > 0) {
        UIHelp::AddMaterial(material);
    }
    if (BuildingManager::Instance().isEventScene) {
        QelSdkEvent payload;
        payload.type = BuildingManager::Instance().CurEventKey;
        QelSdk::logEvent("event_collect_touring_reward", payload);
    }
    EventListenerManager::Instance().Trigger("OnHarvestTour");
    if (engine::GameObject* icon = harvestIcon.Get()) {
        // Hidden at once instead of waiting for the next Update, which then sets it again from the
        // record.
        icon->SetActive(false);
    }
}

// Decides whom to support and keeps the answer until the next activation. The base runs first, and
// the stage is read after it to choose the switch row; any stage other than soil or watering uses
// the brick row. A missing row, or a switch not equal to 1, means helping the builder.
void SpecialWorker::Activate(bool iFirstMove) {
    WorkerBase::Activate(iFirstMove);
    const WorkStage stage = TaskType();
    const char* key = stage == WorkStage::Pothling   ? "TaskSwitch_soil"
                      : stage == WorkStage::Watering ? "TaskSwitch_water"
                                                     : "TaskSwitch_brick";
    const auto row = EntityData_SystemCfgMgr::Instance().GetDataByType(key);
    bool normal = false;
    if (row != nullptr && row->OffOn == 1.0f) {
        const bool stocked = HouseManager::Instance().CheckSupportTaskSwitch();
        Player* builder = WorkersFactory::Instance().Player.Get();
        const bool costing = builder != nullptr && builder->IsCostingResource();
        // True when exactly one of the two holds. Stocked with a builder who spends nothing gives
        // the normal workers, and so does unstocked with a builder who spends; both or neither
        // gives the builder. A missing builder counts as not spending.
        normal = stocked != costing;
    }
    _isSupportingForNormalWorker = normal;
    LoggingBehaviour::I(this, normal ? "Activate():支援一般工人" : "Activate():支援玩家");
}

void SpecialWorker::TourWalk() {
    // One pass at a time: each pass starts from where the worker stands, so a new pass never
    // jumps back to where the first one began.
    engine::Transform* t = GetTransform();
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    engine::Handle<SpecialWorker> self(this);
    // Builds the state-change steps of the sequence. They run seconds after this function has
    // returned, so each resolves the worker again through the Handle.
    auto state = [self](WorkState iState) {
        return [self, iState] {
            if (SpecialWorker* w = self.Get()) {
                w->SetState(iState, nullptr);
            }
        };
    };
    // One pass lasts 47.3 s: a 0.3 s turn, 10 s to x -3, a 1 s turn, 12 s of rest, a 1 s turn, 10
    // s to x 3, a 1 s turn and 12 s of rest. The end points are fixed, so the first leg covers
    // whatever distance the start position leaves, and later legs cover 6 units at 0.6 per second.
    // Walk and idle states alternate, which keeps SetState from refusing one as already running.
    tweens.CreateSequence()
        .AppendCallback(state(WorkState::Walk))
        .Append(tweens.Rotate(t, glm::vec3(0.0f, -90.0f, 0.0f), 0.3f))
        .Append(tweens.LocalMoveAxis(t, engine::TweenManager::Axis::X, -3.0f, 10.0f)
                    .SetEase(engine::Ease::Linear))
        .AppendCallback(state(WorkState::RelaxIdle2))
        .Append(tweens.Rotate(t, glm::vec3(0.0f, 180.0f, 0.0f), 1.0f))
        .AppendInterval(12.0f)
        .AppendCallback(state(WorkState::Walk))
        .Append(tweens.Rotate(t, glm::vec3(0.0f, 90.0f, 0.0f), 1.0f))
        .Append(tweens.LocalMoveAxis(t, engine::TweenManager::Axis::X, 3.0f, 10.0f)
                    .SetEase(engine::Ease::Linear))
        .Append(tweens.Rotate(t, glm::vec3(0.0f, 180.0f, 0.0f), 1.0f))
        .AppendCallback(state(WorkState::RelaxIdle1))
        .AppendInterval(12.0f)
        .AppendCallback([self] {
            if (SpecialWorker* w = self.Get()) {
                // The next pass is created only from this last step, so killing the sequence by
                // its key also ends the repetition.
                w->TourWalk();
            }
        })
        .SetId(tween_key)
        .SetTarget(GetGameObject());
}

void SpecialWorker::ShowBornEffect() {
    // Without a loader the effect is skipped; it is decoration, and the tour goes on without it.
    if (!assetLoader) {
        return;
    }
    engine::Handle<SpecialWorker> self(this);
    assetLoader->Add(
        "effect_build", "Effect_SuperMan_out", [self](bool ok, const engine::AssetPtr& asset) {
            SpecialWorker* w = self.Get();
            if (!ok || w == nullptr || asset == nullptr) {
                return;
            }
            std::optional<engine::Template> tpl = engine::Template::Parse(asset->Bytes());
            if (!tpl) {
                return;
            }
            // The parsed template is local to this load callback, while the delayed step needs it
            // 0.1 s later. Shared ownership keeps it alive until then.
            auto shared = std::make_shared<engine::Template>(std::move(*tpl));
            w->StartRoutine(w->Delay(0.1f, [self, shared] {
                SpecialWorker* live = self.Get();
                if (live == nullptr) {
                    return;
                }
                // Created in the scene without a parent, so the effect stays where it appeared
                // while the worker walks on.
                engine::GameObject* fx = engine::Instantiate(*shared, *live->GetScene(), nullptr);
                if (fx == nullptr) {
                    return;
                }
                fx->GetTransform().SetPosition(live->GetTransform()->Position());
                fx->GetTransform().SetLocalScale(glm::vec3(1.0f));
                engine::ParticleSystem* ps = fx->GetComponent<engine::ParticleSystem>();
                engine::Handle<engine::GameObject> done(fx);
                // The removal is timed by WaitTimeManager and holds only the effect's Handle, so
                // it does not need the worker to still exist. An effect without a particle system
                // gets a wait of 0.
                WaitTimeManager::WaitTime(ps != nullptr ? ps->Duration() : 0.0f, [done] {
                    if (engine::GameObject* go = done.Get()) {
                        engine::Destroy(go);
                    }
                });
            }));
        });
    assetLoader->LoadAsync();
}

void SpecialWorker::OnDestroy() {
    // The tour sequence holds a plain pointer to this worker's transform, so it must be stopped
    // before the object goes away. Pending state completions are dropped next, before the base
    // tears down.
    engine::TweenManager::Instance().Kill(tween_key);
    ForgetStateEnds();
    WorkerBase::OnDestroy();
}

}  // namespace hx
