/*
 * Drives one worker: it walks by tweens, strikes or collects at resource stations, carries the
 * yield back, and rests and wakes on events. InitByData sets the speed, the tween key and the bus
 * listeners, and has to run before any walk. A finished walk raises OnReachedDestination, and the
 * handler added by LoadToolModel passes it on with the stored arrival callback. Station work
 * alternates between StartHandleWorking and ApplyHit through delayed routines until nothing is
 * left to break. Amounts are whole-number texts, with "0" for empty hands.
 */
#include "workers/WorkMan.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/EventListenerManager.h"
#include "core/LoggingBehaviour.h"
#include "core/NumberUtil.h"
#include "core/StringUtil.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "progression/GuideManager.h"
#include "tasks/NormalTaskManger.h"
#include "tasks/ResourceStationManager.h"
#include "workers/Player.h"
#include "world/BrickResourceManager.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

// A whole number text, "0" for anything else.
std::string WholeOrZero(const std::string& iText) {
    const std::string t = StringUtil::TrimQuotes(iText);
    // An empty text, or one with a sign, point or exponent, counts as no number: "120" stays
    // "120", while "1.5", "-3" and "1e6" all become "0". The getters that use this therefore hand
    // on digits only.
    if (t.empty() ||
        !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return "0";
    }
    return t;
}

bool Positive(const std::string& iNum) {
    return NumberUtil::CompareTwoStringNum(iNum, "0") > 0;
}

// Event arguments may arrive as float, int or numeric text. Everything else gives nullopt, so that
// the caller can choose between ignoring the event and using a default.
std::optional<float> NumberArg(const EventArg& iArg) {
    if (iArg.Is<float>()) {
        return iArg.Get<float>();
    }
    if (iArg.Is<int>()) {
        return static_cast<float>(iArg.Get<int>());
    }
    if (iArg.Is<std::string>() && NumberUtil::IsNumeric(iArg.Get<std::string>())) {
        return static_cast<float>(NumberUtil::ConvertToNumber(iArg.Get<std::string>()));
    }
    return std::nullopt;
}

// Keeps x and z but takes the height from the caller, so walks stay level and the body turns
// without tilting towards a higher or lower target.
glm::vec3 Flat(const glm::vec3& iPoint, float iHeight) {
    return glm::vec3(iPoint.x, iHeight, iPoint.z);
}

}  // namespace

WorkMan::WorkMan() {
    // Draws 0 to 9 evenly. The generator is static, so it is seeded once and shared by all
    // workers. HitValue reads the draw through this member, which can be replaced by another
    // source.
    CriticalDraw = [] {
        static std::mt19937 engine{std::random_device{}()};
        return std::uniform_int_distribution<int>(0, 9)(engine);
    };
    OnReachedDestination.push_back([](WorkState, const glm::vec3&, bool) {});
}

WorkMan::~WorkMan() = default;

void WorkMan::Awake() {
    WorkerBase::Awake();
    engine::Transform* body = Body();
    // An animator is added only where the model brings none and there are clips to build a
    // controller from. Without one, AnimalController may give null, which the methods below allow
    // for.
    if (body != nullptr && body->GetGameObject().GetComponent<engine::Animator>() == nullptr &&
        !Clips.empty()) {
        body->GetGameObject().AddComponent<engine::Animator>(Player::MakeController(Clips));
    }
    // The head anchor the waiting bubble follows.
    if (auto* animator =
            body != nullptr ? body->GetGameObject().GetComponent<engine::Animator>() : nullptr;
        animator != nullptr && animator->humanBones.count("Head") == 0 &&
        body->Find("head") != nullptr) {
        animator->humanBones["Head"] = "head";
    }
    if (engine::GameObject* water = waterGO.Get()) {
        water->SetActive(false);
    }
    ShowEquipments(0);
    if (engine::GameObject* cap = WokingCap.Get()) {
        cap->SetActive(BuildingManager::Instance().isEventScene);
    }
}

std::string WorkMan::Attack() const {
    return manCfg != nullptr ? WholeOrZero(manCfg->Attack) : "0";
}

std::string WorkMan::CarryNum2() const {
    return manCfg != nullptr ? WholeOrZero(manCfg->CarryNum2) : "0";
}

std::string WorkMan::GetCarryResourceValue() {
    return manCfg != nullptr ? WholeOrZero(manCfg->CarryNum) : "0";
}

// Until the guide module "gamestart" is complete the amount is a fixed 240, whatever the worker's
// row says; afterwards it is the row's CarryNum.
std::string WorkMan::GetWrickNums() {
    if (!GuideManager::Instance().IsCompleteModule("gamestart")) {
        return "240";
    }
    return GetCarryResourceValue();
}

int WorkMan::GetSpriteCount() const {
    const GameData* data = GameDataManager::Instance().FindGameData();
    return data != nullptr ? data->playerInfo.PlayerSpiritCount() : 0;
}

void WorkMan::SetRecycleCallback(Callback iCallback, int iBlockIndex, int iStepIndex) {
    _recycleCallback = std::move(iCallback);
    _blockIndex = iBlockIndex;
    _stepIndex = iStepIndex;
}

std::string WorkMan::GetPerGold() {
    return manCfg != nullptr ? WholeOrZero(manCfg->BrickPrice) : "0";
}

// Gives null when the loader, the parent, the asset or a readable template is lacking, so each
// caller has to check the result before using it.
engine::GameObject* WorkMan::LoadInstance(const char* iName, engine::Transform* iParent) {
    if (!assetLoader || iParent == nullptr) {
        return nullptr;
    }
    engine::AssetPtr asset = assetLoader->Load("workman_prefab", iName);
    if (asset == nullptr) {
        return nullptr;
    }
    std::optional<engine::Template> tpl = engine::Template::Parse(asset->Bytes());
    if (!tpl) {
        return nullptr;
    }
    return engine::Instantiate(*tpl, iParent->GetGameObject().GetScene(), iParent);
}

// Call this once per worker. It creates the loader that SetHandle needs for its goods, and it
// appends an arrival handler at the end, so a second call would make every arrival be handled
// twice.
void WorkMan::LoadToolModel() {
    if (!assetLoader) {
        assetLoader = engine::AssetLoader::Allocate();
    }
    if (engine::GameObject* trail = LoadInstance("Effect_ManSmoke", GetTransform())) {
        // The smoke sits 0.3 below the step trail when the model has one: a trail at height 0.5
        // puts the smoke at 0.2. Otherwise it sits 0.3 below the worker's origin.
        glm::vec3 at(0.0f, -0.3f, 0.0f);
        if (engine::Transform* step = GetTransform()->Find("LL_Step_Trail")) {
            at += step->LocalPosition();
        }
        trail->GetTransform().SetLocalPosition(at);
        trail->SetActive(false);
        speedUpTrail = engine::Handle<engine::GameObject>(trail);
    }
    engine::Transform* body = Body();
    if (body != nullptr && AnimalController() != nullptr) {
        // The tools sit in the left hand (the body itself when the model has no hand).
        engine::Transform* hand = body->Find("LeftHand");
        engine::GameObject* axe = LoadInstance(kAxe, hand != nullptr ? hand : body);
        engine::GameObject* pick = LoadInstance(kPickAxe, hand != nullptr ? hand : body);
        // The body's name picks the fit of the tools; rfind(prefix, 0) == 0 tests whether the name
        // starts with the prefix. "Small" bodies get their own axe rotation and, like "MiddleThin"
        // ones, keep the tool's own scale. "MiddleAnimal" bodies use 1.5 and all others 1.75.
        const std::string graph = body->GetGameObject().Name();
        for (engine::GameObject* tool : {axe, pick}) {
            if (tool == nullptr) {
                continue;
            }
            engine::Transform& t = tool->GetTransform();
            t.SetLocalPosition(glm::vec3(0.0f));
            glm::vec3 euler(90.0f, 0.0f, 0.0f);
            if (tool == axe && graph.rfind("Small", 0) == 0) {
                euler = glm::vec3(83.5f, -47.6f, -50.0f);
            }
            t.SetLocalRotation(glm::quat(glm::radians(euler)));
            if (graph.rfind("Small", 0) != 0 && graph.rfind("MiddleThin", 0) != 0) {
                t.SetLocalScale(glm::vec3(graph.rfind("MiddleAnimal", 0) == 0 ? 1.5f : 1.75f));
            }
            // Tools stay hidden until ShowTools brings out the one that fits the station.
            tool->SetActive(false);
        }
        _axe = engine::Handle<engine::GameObject>(axe);
        _pickAxe = engine::Handle<engine::GameObject>(pick);
    }
    // This handler is what leads from a finished walk to the callback given to MoveToAim, so it
    // has to be in place before a walk whose arrival matters.
    OnReachedDestination.push_back(
        [this](WorkState s, const glm::vec3& d, bool clear) { OnReached(s, d, clear); });
}

bool WorkMan::InitByData(int iMergeIndex, WorkStage iStage, bool iIsAborigine,
                         const glm::vec3& iBornPos, std::shared_ptr<EntityData_ManCfg> iRow,
                         const glm::vec3& iAppearPos) {
    MergeIndex = iMergeIndex;
    TaskType(iStage);
    IsAborigine = iIsAborigine;
    manCfg = std::move(iRow);
    // The unboosted speed has to be set before SetSpeedUp runs below, because that call multiplies
    // the current value.
    _speed = manCfg != nullptr ? manCfg->Speed : 0.0f;
    // The instance id makes the key unique, so killing tweens by it stops this worker's walk and
    // leaves the others walking.
    tween_key = "workmanMove" + std::to_string(GetGameObject()->InstanceId());
    _isRest = GameDataManager::Instance().GetGameData().playerInfo.IsAnimalRest();
    AppearPos(iAppearPos);
    // When the base refuses the data, the method ends before any listener is registered or any
    // sound is played.
    if (!WorkerBase::InitByData(manCfg.get(), iBornPos, true)) {
        return false;
    }
    GetTransform()->SetLocalScale(glm::vec3(1.0f));
    GetTransform()->SetPosition(AppearPos());
    // A newly arrived worker starts with a burst: rate 3 with a critical factor of 2 for 1.5
    // seconds, then rate 1, which restores the row's speed.
    if (!IsAborigine) {
        PlaySound("Audio/drag_on");
        SetSpeedUp({EventArg(3.0f), EventArg(2.0f)});
        StartRoutine(Delay(1.5f, [this] { SetSpeedUp({EventArg(1.0f)}); }));
    } else if (_isRest) {
        GetTransform()->SetPosition(BornPos());
        if (GetTransform()->ChildCount() > 0) {
            GetTransform()->GetChild(0)->GetGameObject().SetActive(false);
        }
    }
    EventListenerManager& bus = EventListenerManager::Instance();
    // The listeners hold a handle, not the bare pointer, and do nothing once it no longer
    // resolves. Registering with this as the owner lets OnDestroy remove them all in one call.
    engine::Handle<WorkMan> self(this);
    bus.AddEventListener("OnAnimationFinished", this,
                         EventListenerManager::CallbackPrm([self](const EventArgs& args) {
                             if (WorkMan* man = self.Get()) {
                                 man->OnAnimationFinished(args);
                             }
                         }));
    bus.AddEventListener("OnPauseWorker", this, [self] {
        if (WorkMan* man = self.Get()) {
            man->OnPauseWorker();
        }
    });
    bus.AddEventListener("OnResumeWorker", this, [self] {
        if (WorkMan* man = self.Get()) {
            man->ResumeWork();
        }
    });
    bus.AddEventListener("OnResumeRestWork", this,
                         EventListenerManager::CallbackPrm([self](const EventArgs& args) {
                             WorkMan* man = self.Get();
                             if (man == nullptr) {
                                 return;
                             }
                             // Without a slot index the call wakes every worker.
                             if (args.empty()) {
                                 // Passing the worker's own index makes the comparison in
                                 // OnResumeRestWork succeed for every listener.
                                 man->OnResumeRestWork(man->MergeIndex);
                             } else if (args[0].Is<int>()) {
                                 man->OnResumeRestWork(args[0].Get<int>());
                             }
                         }));
    return true;
}

void WorkMan::OnRegisterSpeedUpEvent() {
    engine::Handle<WorkMan> self(this);
    EventListenerManager::Instance().AddEventListener(
        "OnManSpeedUp", this, EventListenerManager::CallbackPrm([self](const EventArgs& args) {
            if (WorkMan* man = self.Get()) {
                man->SetSpeedUp(args);
            }
        }));
}

void WorkMan::SetState(WorkState iState, Callback onCompleted) {
    engine::Animator* animator = AnimalController();
    if (animator == nullptr) {
        PlayState(iState, std::move(onCompleted));
        return;
    }
    // A request for the state that is still playing its first pass is dropped, and its onCompleted
    // is not called. Callers that repeat a state, as the hit loop does, have to wait until the
    // clip has run through.
    if (iState == State() && animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f) {
        LoggingBehaviour::W(this, "SetState():CurrentState is running!!(CurState:{0})",
                            WorkStateName(iState));
        return;
    }
    // Starting to run lets go of the carried goods.
    if (iState == WorkState::Run) {
        ReleaseHandleGoods();
    }
    SetAnimSpeed(BaseMoveSpeed() * MoveSpeedRate() * _animaControlSpeedRate);
    // The callback is held back here because AwaitStateEnd takes it below; given to both, it could
    // run twice.
    PlayState(iState, nullptr);
    if (engine::Scene* scene = GetScene()) {
        lastChange = static_cast<int>(scene->GetTime().FrameCount());
    }
    AwaitStateEnd(iState, std::move(onCompleted));
}

void WorkMan::OnAnimationFinished(const EventArgs& iArgs) {
    // The event reaches every worker on the bus, and its first argument is compared with the Level
    // of this worker's row. Without a row or an int argument it is ignored.
    if (iArgs.empty() || !iArgs[0].Is<int>() || manCfg == nullptr ||
        iArgs[0].Get<int>() != manCfg->Level) {
        return;
    }
    CompleteStatePlaying();
}

void WorkMan::ShowTools(bool iAxe, bool iPickAxe) {
    if (engine::GameObject* a = _axe.Get()) {
        a->SetActive(iAxe);
    }
    if (engine::GameObject* p = _pickAxe.Get()) {
        p->SetActive(iPickAxe);
    }
}

void WorkMan::SetHandle(int iBlockIndex, int iStepIndex) {
    (void)iBlockIndex;
    (void)iStepIndex;
    SetState(WorkState::Handle, nullptr);
    // Gear from an earlier trip is cleared first, so only the water case below ends with equipment
    // shown.
    ShowEquipments(0);
    if (!assetLoader) {
        return;
    }
    const char* icon = nullptr;
    // What is carried follows from the station copied by the last HandleWorkTask call, not from
    // the two indices passed in.
    switch (_resourceStationInfo.resourceStationType) {
        case ResourceStationType::WOOD:
            icon = kTreeIcon;
            break;
        case ResourceStationType::STONE:
            icon = kStoneIcon;
            break;
        case ResourceStationType::WATER:
            ShowEquipments(GearWater);
            return;
        default:
            // Before any station was worked there is nothing to carry: no icon.
            return;
    }
    engine::AssetPtr asset = assetLoader->Load("workman_prefab", icon);
    std::optional<engine::Template> tpl;
    if (asset != nullptr) {
        tpl = engine::Template::Parse(asset->Bytes());
    }
    if (!tpl) {
        return;
    }
    engine::Transform* parent = GetTransform();
    engine::GameObject* goods = engine::Instantiate(*tpl, *GetScene(), parent);
    if (goods == nullptr) {
        return;
    }
    SetGoodsForHandle(&goods->GetTransform());
    engine::DestroyImmediate(goods);
}

float WorkMan::ClipTime(WorkState iState) {
    engine::Animator* animator = AnimalController();
    if (animator == nullptr) {
        return 1.0f;
    }
    const float speed = animator->Speed();
    // A faster animator shortens the real time: a 2 s clip at speed 2 takes 1 s. A stopped
    // animator gives 1 s, which avoids dividing by zero and keeps the delays built on it finite.
    return speed > 0.0f ? animator->GetClipLength(WorkStateName(iState)) / speed : 1.0f;
}

void WorkMan::HandleWorkTask(ResourceStationInfo* iStation, Callback onCompleted) {
    // Without a station the worker ends up with empty hands, and the callback still runs at once,
    // so the caller's sequence goes on.
    if (iStation == nullptr) {
        HoldResource("0");
        if (onCompleted) {
            onCompleted();
        }
        return;
    }
    // A copy is kept because SetHandle later needs the station's type to choose the goods.
    _resourceStationInfo = *iStation;
    WorkState state = WorkState::Collect;
    if (iStation->resourceStationType == ResourceStationType::STONE) {
        ShowTools(false, true);
        state = WorkState::Dig;
    } else if (iStation->resourceStationType == ResourceStationType::WOOD) {
        ShowTools(true, false);
        state = WorkState::Fell;
    }
    // This comes after the choice by type and overrides it: at a station that is ready for
    // collection, even wood and stone are picked up without a tool.
    if (iStation->workState == ResourceWorkState::COLLECT) {
        ShowTools(false, false);
        state = WorkState::Collect;
    }
    if (engine::Transform* body = Body()) {
        body->LookAt(Flat(iStation->pos, body->Position().y));
    }
    StartHandleWorking(state, *iStation, std::move(onCompleted));
}

std::string WorkMan::HitValue(const ResourceStationInfo& iStation) {
    if (iStation.workState == ResourceWorkState::COLLECT) {
        return CarryNum2();
    }
    const int draw = CriticalDraw ? CriticalDraw() : 0;
    // Draws 0 to 4 hit with factor 1 and draws 5 to 9 with criticalRate, so half of the hits are
    // boosted while that rate is above 1. The factor is rounded to a whole number before use: 2.4
    // counts as 2.
    const float multiplier = draw < 5 ? 1.0f : criticalRate;
    const std::string whole = std::to_string(static_cast<long long>(std::nearbyint(multiplier)));
    return NumberUtil::GalaxyMut(Attack(), whole);
}

void WorkMan::StartHandleWorking(WorkState iState, ResourceStationInfo iStation,
                                 Callback onCompleted) {
    // The value is fixed when the swing starts, so a speed-up that changes criticalRate in
    // mid-swing counts only from the next swing.
    const std::string value = HitValue(iStation);
    const float clip = ClipTime(iState);
    SetState(iState, nullptr);
    // The hit lands at 70% of the clip and the pause covers the other 30%: with a 1 s clip the
    // damage falls at 0.7 s and the next swing starts at 1.0 s. A shorter pause would ask SetState
    // for a state that is still playing, and the request would be dropped.
    const float pause = iStation.workState == ResourceWorkState::RECOVER ? 0.3f * clip : 0.0f;
    // Runs on this worker's own routines: a destroyed worker ends the loop.
    StartRoutine(Delay(0.7f * clip, [this, iState, iStation, value, onCompleted, pause] {
        ResourceStationInfo station = iStation;
        // From here to ApplyHit, residueResource carries the value of this hit, not what is left
        // in the station.
        station.residueResource = value;
        ApplyHit(iState, station, onCompleted, pause);
    }));
}

void WorkMan::ApplyHit(WorkState iState, const ResourceStationInfo& iStation, Callback onCompleted,
                       float iPause) {
    ResourceStationManager& manager = ResourceStationManager::Instance();
    const std::string value = iStation.residueResource;
    if (iStation.workState == ResourceWorkState::RECOVER) {
        const std::string left = manager.UpdateResourceInfo(iStation.instanceId, value,
                                                            ResourceWorkState::RECOVER, this);
        // Something is left to break, so the next swing is scheduled. Each round works its value
        // out afresh, and onCompleted is handed along without being called.
        if (Positive(left)) {
            StartRoutine(Delay(iPause, [this, iState, iStation, onCompleted] {
                StartHandleWorking(iState, iStation, onCompleted);
            }));
            return;
        }
        ShowTools(false, false);
        // Once the station is broken, the same trip goes straight on to collecting. The copy is
        // marked COLLECT and picked up when the Collect state ends, and only then is the caller
        // told.
        if (manager.CanCollectStation(iStation.instanceId, CarryNum2())) {
            ResourceStationInfo pile = iStation;
            pile.workState = ResourceWorkState::COLLECT;
            SetState(WorkState::Collect, [this, pile, onCompleted] {
                CollectOneStep(pile);
                if (onCompleted) {
                    onCompleted();
                }
            });
            return;
        }
        // Another worker may already have taken the yield; the trip then ends with empty hands but
        // is still reported as complete.
        HoldResource("0");
        if (onCompleted) {
            onCompleted();
        }
        return;
    }
    if (iStation.workState == ResourceWorkState::COLLECT) {
        CollectOneStep(iStation);
    } else {
        HoldResource("0");
    }
    if (onCompleted) {
        onCompleted();
    }
}

void WorkMan::CollectOneStep(const ResourceStationInfo& iStation) {
    ResourceStationManager& manager = ResourceStationManager::Instance();
    const std::string carry = CarryNum2();
    // Checked again although ApplyHit may have asked before, because the Collect state plays in
    // between and other workers can empty the station meanwhile.
    if (!manager.CanCollectStation(iStation.instanceId, carry)) {
        HoldResource("0");
        return;
    }
    // The amount to hold is read before UpdateResourceInfo changes the station, so it rests on the
    // stock as it was before this pick-up.
    HoldResource(manager.GetPreCostResource(iStation.instanceId, carry));
    manager.UpdateResourceInfo(iStation.instanceId, carry, ResourceWorkState::COLLECT, this);
}

void WorkMan::HandleResources() {
    ReleaseHandleGoods();
    EventListenerManager::Instance().Trigger("OnWorkManReturn");
    // With a full reserve nothing is handed over and the worker keeps its amount. Otherwise the
    // amount is set to "0" right after delivery, so that it cannot be delivered twice.
    if (!IsReserveFull()) {
        BrickResourceManager::HandleWorkerResources(WorkerType::Normal, ID(), HoldResource());
        HoldResource("0");
    }
}

void WorkMan::InterrupteCurTask() {
    WorkerBase::InterrupteCurTask();
    // Working is cleared before Refresh, so the task manager no longer meets this worker as busy.
    Working(false);
    if (!PrepareForRelease()) {
        NormalTaskManger::Instance().Refresh();
    }
}

void WorkMan::SetSpeedUp(const EventArgs& iArgs) {
    if (iArgs.empty()) {
        return;
    }
    const std::optional<float> rate = NumberArg(iArgs[0]);
    // Zero, negative, NaN and infinite rates are refused, because the rate is used as a divisor
    // below. Writing the test as !(rate > 0) also catches NaN.
    if (!rate || !(*rate > 0.0f) || !std::isfinite(*rate)) {
        LoggingBehaviour::W(this, "SetSpeedUp():no valid rate, ignored");
        return;
    }
    float multiplier = 1.0f;
    // A missing second argument leaves the factor at 1. One that is not a number, or not above
    // zero, ends up as 2 through the fallback below: {3} gives 1, {3, "x"} gives 2.
    if (iArgs.size() > 1) {
        multiplier = NumberArg(iArgs[1]).value_or(0.0f);
    }
    // A repeated event with the current rate stops here, so a speed is not multiplied twice: a
    // base speed of 2 at rate 3 stays at 6.
    if (*rate == _addSpeedRate) {
        return;
    }
    if (*rate != 1.0f) {
        MoveSpeedRate(*rate);
        _addSpeedRate = *rate;
        _speed = *rate * _speed;
        speedRate = speedRate / *rate;
        criticalRate = multiplier > 0.0f ? multiplier : 2.0f;
    } else {
        // Rate 1 restores the speed from the row and the stored initial rate instead of dividing
        // back, so no rounding error builds up over many boosts.
        MoveSpeedRate(1.0f);
        _addSpeedRate = 1.0f;
        _speed = manCfg != nullptr ? manCfg->Speed : 0.0f;
        speedRate = initialSpeedRate;
        criticalRate = 1.0f;
    }
    if (engine::GameObject* trail = speedUpTrail.Get()) {
        trail->SetActive(*rate != 1.0f);
        if (engine::Transform* step = GetTransform()->Find("LL_Step_Trail")) {
            step->GetGameObject().SetActive(*rate == 1.0f);
        }
        // A running tween keeps the duration it was started with, so the walk is started again to
        // take up the new speed. A resting worker is left out, as ResumeWork would end its rest.
        if (!_isRest) {
            ResumeWork();
        }
    }
}

bool WorkMan::CheckHasSpirit(Callback iOnWake) {
    return SpendSpirit(_resetCallback, std::move(iOnWake));
}

void WorkMan::OnRest(bool iRest, const glm::vec3& iDestination) {
    _isRest = iRest;
    _curDestination = iDestination;
    _hadDestination = true;
    EventListenerManager::Instance().Trigger("OnUpdateTentRestState");
    if (!iRest) {
        SetState(State(), nullptr);
        ResumeWork();
        return;
    }
    // The current walk has to be killed first; otherwise it and the walk to the resting place
    // would both move the worker.
    OnPauseWorker();
    const glm::vec3 here = GetTransform()->Position();
    const glm::vec3 to = Flat(iDestination, here.y);
    const float distance = glm::length(glm::vec2(to.x - here.x, to.z - here.z));
    const float t = _speed > 0.0f ? distance / _speed : 0.0f;
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    engine::Transform* self = GetTransform();
    // Shrinking to 0.6 fills the last 40% of the walk: 10 units at speed 2 take 5 s, so it starts
    // after 3 s and lasts 2 s. It therefore ends as the worker arrives.
    tweens
        .Vector3([self] { return self->LocalScale(); },
                 [self](glm::vec3 v) { self->SetLocalScale(v); }, glm::vec3(0.6f), 0.4f * t, self)
        .SetDelay(0.6f * t)
        .SetId("AnimalScale");
    if (engine::Transform* body = Body()) {
        tweens.LookAt(body, Flat(iDestination, body->Position().y), 0.3f);
    }
    engine::Handle<WorkMan> me(this);
    tweens.Move(self, to, t).SetId(tween_key).OnComplete([me] {
        if (WorkMan* man = me.Get()) {
            if (engine::Transform* body = man->Body()) {
                body->GetGameObject().SetActive(false);
            }
            man->SetState(WorkState::Sleep, nullptr);
        }
    });
    LoggingBehaviour::I(this, "OnRest():播放休息动作");
}

void WorkMan::OnResumeRestWork(int iMergeIndex) {
    engine::Transform* body = Body();
    if (body == nullptr) {
        return;
    }
    body->GetGameObject().SetActive(true);
    // Workers that are not resting leave here, so the event does not call WakeUp for one that is
    // already at work.
    if (!_isRest) {
        return;
    }
    GetTransform()->SetLocalScale(glm::vec3(1.0f));
    if (iMergeIndex != MergeIndex) {
        return;
    }
    _isRest = false;
    WakeUp(_resetCallback);
}

void WorkMan::OnPauseWorker() {
    engine::TweenManager::Instance().Kill(tween_key);
}

void WorkMan::ResumeWork() {
    _isRest = false;
    // An unfinished walk starts again from the present position with the present speed. The null
    // callback keeps the arrival callback stored earlier. With no walk open, the arrival handlers
    // run at once with the clear flag set.
    if (_hadDestination) {
        engine::TweenManager::Instance().Kill(tween_key);
        MoveToAim(_curDestination, nullptr);
        return;
    }
    RaiseReached(true);
}

void WorkMan::RaiseReached(bool iClear) {
    // Iterates over a copy, because a handler may add to the list or clear it, as OnDestroy does,
    // which would invalidate the loop.
    const std::vector<ReachedCallback> handlers = OnReachedDestination;
    for (const ReachedCallback& h : handlers) {
        if (h) {
            h(State(), _curDestination, iClear);
        }
    }
}

void WorkMan::MoveToAim(const glm::vec3& iDestination, Callback iOnReached) {
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    if (engine::Transform* body = Body()) {
        tweens.LookAt(body, Flat(iDestination, body->Position().y), 0.3f);
    }
    // Only a real callback replaces the stored one. Legs that pass null, from ResumeWork or the
    // queue below, thus still report to whoever ordered the walk.
    if (iOnReached) {
        _onReachedCallback = std::move(iOnReached);
    }
    engine::Transform* self = GetTransform();
    const glm::vec3 here = self->Position();
    const glm::vec3 to = Flat(iDestination, here.y);
    // Distance is measured on the ground only: from (0, 0) to (3, 4) is 5 units, which at speed 2
    // takes 2.5 s. A speed of zero gives a duration of 0 rather than a division by zero.
    const float distance = glm::length(glm::vec2(to.x - here.x, to.z - here.z));
    const float t = _speed > 0.0f ? distance / _speed : 0.0f;
    _curDestination = iDestination;
    _hadDestination = true;
    engine::Handle<WorkMan> me(this);
    tweens.Move(self, to, t).SetId(tween_key).OnComplete([me] {
        WorkMan* man = me.Get();
        if (man == nullptr) {
            return;
        }
        // Queued points are walked one after another, each as a new leg; arrival is raised only
        // when the queue is empty.
        if (!man->_way.empty()) {
            const glm::vec3 next = man->_way.front();
            man->_way.pop_front();
            man->MoveToAim(next, nullptr);
            return;
        }
        // Cleared before the handlers run, because a handler may order the next walk, which sets
        // it again.
        man->_hadDestination = false;
        man->RaiseReached(false);
    });
}

void WorkMan::StartMove(const std::vector<glm::vec3>& iWay) {
    engine::TweenManager::Instance().Kill(tween_key);
    if (iWay.empty()) {
        LoggingBehaviour::E(this, "StartMove():移动路线无效或没有路线节点信息！");
        return;
    }
    const glm::vec3 here = GetTransform()->Position();
    _way.push_back(here);
    for (const glm::vec3& p : iWay) {
        _way.push_back(Flat(p, here.y));
    }
}

void WorkMan::OnReached(WorkState iState, const glm::vec3& iDestination, bool iClear) {
    Reached(iState, iDestination, iClear, _onReachedCallback);
}

void WorkMan::SetWorkerVisible(bool iVisible) {
    if (engine::Transform* body = Body()) {
        body->GetGameObject().SetActive(iVisible);
    }
}

void WorkMan::OnDestroy() {
    // Pending state ends, arrival handlers, the walk tween and the bus listeners are all dropped
    // before the base is torn down, so none of them calls into a worker that is half gone.
    ForgetStateEnds();
    OnReachedDestination.clear();
    _onReachedCallback = nullptr;
    engine::TweenManager::Instance().Kill(tween_key);
    EventListenerManager::Instance().RemoveEventListener(this);
    WorkerBase::OnDestroy();
}

}  // namespace hx
