/*
 * Runs the player's builder on top of WorkerBase. Awake prepares the animator, the trail and the
 * skin; InitByData then places the builder, registers its events and starts it running. SetState
 * plays an animation by name and a timed routine reports its end through a list of handlers with
 * ids. Walks are tweens under one key, so a pause, a rest or the destruction of the builder can
 * stop them together. The rest flag decides whether events wake the builder or send it back to
 * work.
 */
#include "workers/Player.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/EventListenerManager.h"
#include "core/LoggingBehaviour.h"
#include "core/NumberUtil.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetPath.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "engine/tween/TweenManager.h"
#include "tasks/PlayerTaskManger.h"
#include "ui/UIWorkerWaiting.h"
#include "world/BuildingManager.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"
#include "world/HouseMesh.h"

namespace hx {

namespace {
// States that play on until another state starts.
bool Loops(const std::string& iName) {
    // The match is exact, and MakeController marks any state not listed here as played once.
    for (const char* name : {"Idle", "Wait", "Sleep", "Run", "Handle", "HandleSwim", "Swim", "Walk",
                             "PickBoxIdle", "LevelUpIdle", "ShowIdle", "Sit"}) {
        if (iName == name) {
            return true;
        }
    }
    return false;
}

// Strips quote marks from both ends and nothing else: a quoted 12 becomes 12, while spaces and
// inner quotes stay.
std::string Trimmed(const std::string& iText) {
    std::string s = iText;
    while (!s.empty() && s.front() == '"') {
        s.erase(s.begin());
    }
    while (!s.empty() && s.back() == '"') {
        s.pop_back();
    }
    return s;
}

// A template from the built-in resources, by a name the tables give (one plain name only).
std::optional<engine::Template> ResourceTemplate(engine::AssetLoader& iLoader,
                                                 const std::string& iFolder,
                                                 const std::string& iName) {
    // The name is checked before it is joined to the folder, so a rejected name never reaches the
    // loader.
    if (!engine::AssetPath::CheckName(iName).empty()) {
        return std::nullopt;
    }
    engine::AssetPtr asset = iLoader.LoadResource(iFolder.empty() ? iName : iFolder + "/" + iName);
    if (asset == nullptr) {
        return std::nullopt;
    }
    return engine::Template::Parse(asset->Bytes());
}

}  // namespace

Player::Player() = default;
Player::~Player() = default;

// Writes a controller document as JSON and has the engine parse it. Each clip becomes one state of
// the same name. There are no transitions, so a change of state has to come from a Play call.
std::shared_ptr<const engine::AnimatorController> Player::MakeController(
    const std::map<std::string, float>& iClips) {
    nlohmann::json clips = nlohmann::json::array();
    nlohmann::json states = nlohmann::json::array();
    for (const auto& [name, length] : iClips) {
        clips.push_back({{"name", name}, {"length", length}, {"loop", Loops(name)}});
        states.push_back({{"name", name}, {"clip", name}});
    }
    nlohmann::json doc = {
        {"clips", clips}, {"states", states}, {"transitions", nlohmann::json::array()}};
    // The default state is named only if its clip exists, so the document never points at a state
    // it lacks.
    if (iClips.count("Idle") != 0) {
        doc["defaultState"] = "Idle";
    }
    std::string error;
    return engine::AnimatorController::Parse(doc.dump(), &error);
}

// Gives the carry amount as decimal text, so a long number is not cut by an integer type. A null
// row, an empty value or any character other than a digit gives "0": a quoted 25 yields 25, but -5
// and 1e3 yield 0.
std::string Player::CarryValue(const EntityData_PlayerCfg* iRow) {
    if (iRow == nullptr) {
        return "0";
    }
    const std::string value = Trimmed(iRow->BaseBrickNum);
    const bool digits = !value.empty() && std::all_of(value.begin(), value.end(),
                                                      [](char c) { return c >= '0' && c <= '9'; });
    return digits ? value : std::string("0");
}

void Player::Awake() {
    WorkerBase::Awake();
    engine::Transform* body = Body();
    // A body that already has an animator keeps it; one is built from Clips only where it is
    // missing.
    if (body != nullptr && body->GetGameObject().GetComponent<engine::Animator>() == nullptr &&
        !Clips.empty()) {
        auto* animator =
            body->GetGameObject().AddComponent<engine::Animator>(MakeController(Clips));
        // ChangeAvatarById asks the animator for the head bone, so this mapping must stand before
        // InitPlayerSkin runs at the end of Awake.
        if (body->Find("head") != nullptr) {
            animator->humanBones["Head"] = "head";
        }
    }
    if (engine::GameObject* water = waterGO.Get()) {
        water->SetActive(false);
    }
    ShowEquipments(0);
    if (!_loader) {
        _loader = engine::AssetLoader::Allocate();
    }
    if (auto tpl = ResourceTemplate(*_loader, "", "Effect_SpeedUpTrail")) {
        if (engine::GameObject* trail = engine::Instantiate(*tpl, GetTransform())) {
            // The trail sits 0.3 below the root, or below the step trail where there is one: a
            // step trail at height 0.5 puts it at 0.2.
            glm::vec3 at(0.0f, -0.3f, 0.0f);
            if (engine::Transform* step = GetTransform()->Find("LL_Step_Trail")) {
                at += step->LocalPosition();
            }
            trail->GetTransform().SetLocalPosition(at);
            // It stays hidden until SetSpeedUp sets a rate other than 1.
            trail->SetActive(false);
            speedUpTrail = engine::Handle<engine::GameObject>(trail);
        }
    }
    // The builder starts running (the models' controllers play states by name).
    if (engine::Animator* animator = AnimalController();
        animator != nullptr && animator->HasState(0, WorkStateName(WorkState::Run))) {
        animator->Play(WorkStateName(WorkState::Run), -1, 0.0f);
    }
    // Comes last because dressing the builder uses the loader and the head bone set up above.
    InitPlayerSkin();
}

// Looks the row up by the current user level on each call, so a new level counts at once even
// while Data still holds an older row. Data is the fallback, and with neither the speed is 0,
// which callers must not divide by.
float Player::BaseMoveSpeed() const {
    const int level = GameDataManager::Instance().GetGameData().playerInfo.UserLevel();
    const auto row = EntityData_PlayerCfgMgr::Instance().GetDataByID(level);
    if (row != nullptr) {
        return row->BaseMoveSpeed;
    }
    return Data != nullptr ? Data->BaseMoveSpeed : 0.0f;
}

std::string Player::GetPerGold() {
    return Data != nullptr ? Data->BaseBrickNum : std::string();
}

std::string Player::GetWrickNums() {
    const auto row = HouseController::GetCurrentBuildingResStepReqCfg(-1);
    return row != nullptr ? std::to_string(row->ResRequired) : "0";
}

// The size of the trip comes from the current building step through GetWrickNums, not from
// iBuildCount.
void Player::HandleBuildTask(int iBlockIndex, int iStepIndex, int iBuildCount, int iCanBuildIndex,
                             Callback onCompleted) {
    (void)iBuildCount;
    const std::string bricks = GetWrickNums();
    HouseManager::Instance().HandlePlayerWorking(bricks, iBlockIndex, iStepIndex, bricks,
                                                 wrickGO.Get(), this, iCanBuildIndex,
                                                 std::move(onCompleted));
}

void Player::InterrupteCurTask() {
    // The interrupt goes first, so Refresh runs on a manager already told to drop this builder's
    // task.
    PlayerTaskManger::Instance().InterruptCurTask(this);
    PlayerTaskManger::Instance().Refresh();
}

void Player::SetState(WorkState iState, Callback onCompleted) {
    LoggingBehaviour::I(this, "SetState():State:{0} -> {1}", WorkStateName(State()),
                        WorkStateName(iState));
    engine::Animator* animator = AnimalController();
    if (animator == nullptr) {
        // Nothing to play: the state's work ends at once rather than never.
        PlayState(iState, std::move(onCompleted));
        return;
    }
    // A repeat of the state that is still in its first pass is ignored together with its
    // onCompleted, so a caller cannot rely on the callback then. From a normalized time of 1 on,
    // the state is played again from the start.
    if (iState == State() &&
        animator->GetCurrentAnimatorStateInfo(0).IsName(WorkStateName(iState)) &&
        animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f) {
        LoggingBehaviour::W(this, "SetState():CurrentState is running!!(CurState:{0})",
                            WorkStateName(iState));
        return;
    }
    // The state is recorded before playing because OnAnimationFinished reports State() to the
    // handlers.
    State(iState);
    animator->Play(WorkStateName(iState), -1, 0.0f);
    if (onCompleted) {
        OnAnimFinishedByState(iState, [iState, onCompleted](WorkState iEnded) {
            // OnAnimationFinished calls every handler in the list, whatever state it waits for, so
            // each one has to check that its own state ended.
            if (iEnded == iState) {
                onCompleted();
            }
        });
    }
}

int Player::AddStateCompeted(StateHandler iHandler) {
    // Ids count upwards and are not handed out again after a removal, so a routine holding an old
    // id does not hit a later handler.
    const int id = _nextHandlerId++;
    _onStateCompeted.emplace_back(id, std::move(iHandler));
    return id;
}

void Player::RemoveStateCompeted(int iHandlerId) {
    std::erase_if(_onStateCompeted, [iHandlerId](const auto& e) { return e.first == iHandlerId; });
}

void Player::OnAnimFinishedByState(WorkState iState, StateHandler iHandler) {
    const int id = AddStateCompeted(std::move(iHandler));
    engine::Animator* animator = AnimalController();
    float length = 0.0f;
    // The wait is the clip's length at the animator's speed: a clip of 2 seconds at speed 2 ends
    // after 1. Without an animator, or at speed 0, the wait is 0, which also avoids a division by
    // zero.
    if (animator != nullptr && animator->Speed() > 0.0f) {
        length = animator->GetClipLength(WorkStateName(iState)) / animator->Speed();
    }
    StartRoutine(StateFinished(length, iState, id));
}

// Waits, then runs the one handler with this id. A handler removed in the meantime is not found,
// and nothing runs.
engine::Routine Player::StateFinished(float iSeconds, WorkState iState, int iHandlerId) {
    co_await engine::Seconds{iSeconds};
    for (const auto& [id, handler] : _onStateCompeted) {
        if (id == iHandlerId) {
            // The handler is copied and removed before it runs, because it may call SetState and
            // add another to the same list. The erase also invalidates the loop's iterators, so
            // the loop must be left right after.
            StateHandler run = handler;
            RemoveStateCompeted(iHandlerId);
            if (run) {
                run(iState);
            }
            break;
        }
    }
}

void Player::OnAnimationFinished(const EventArgs& iArgs) {
    (void)iArgs;
    // Iterates over a copy, since a handler may add or remove entries while the loop runs.
    const auto handlers = _onStateCompeted;
    for (const auto& [id, handler] : handlers) {
        if (handler) {
            handler(State());
        }
    }
}

bool Player::InitByData(std::shared_ptr<EntityData_PlayerCfg> iRow, const glm::vec3& iBornPos,
                        bool iMoveLoop) {
    // The base gets the raw pointer while iRow still owns the row; ownership moves to Data below.
    // If the base refuses, Data, the position and the events stay as they were.
    if (!WorkerBase::InitByData(iRow.get(), iBornPos, iMoveLoop)) {
        return false;
    }
    Data = std::move(iRow);
    // A zero vector counts as not set, so an appear position exactly at the origin is replaced by
    // the born position.
    if (AppearPos() == glm::vec3(0.0f)) {
        AppearPos(iBornPos);
    }
    const PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    if (engine::Transform* t = GetTransform()) {
        t->SetLocalScale(glm::vec3(1.0f));
        t->SetPosition(AppearPos());
        if (player.IsAnimalRest()) {
            // The workers rest: the builder stands at its born position, its body hidden.
            t->SetPosition(BornPos());
            if (t->ChildCount() > 0) {
                t->GetChild(0)->GetGameObject().SetActive(false);
            }
        }
    }
    // Events are registered only once the row is accepted and the builder is in place, so their
    // handlers find it ready.
    RegisterEvents();
    SetRun();
    return true;
}

// Prepares the loader, the level row, the tween key and the rest flag, then hands over to the
// shorter overload, whose result it returns.
bool Player::InitByData(std::unique_ptr<engine::AssetLoader> iLoader, WorkStage iStage,
                        const glm::vec3& iBornPos, std::shared_ptr<EntityData_PlayerCfg> iRow,
                        const glm::vec3& iAppearPos) {
    IsAborigine = true;
    TaskType(iStage);
    if (iLoader) {
        // Awake may already have allocated a loader; that one is given back before the new one
        // takes its place. Without a new loader the present one stays.
        if (_loader) {
            engine::AssetLoader::Recycle(std::move(_loader));
        }
        _loader = std::move(iLoader);
    }
    UpgradePlayerLevel();
    if (GetGameObject() != nullptr) {
        // The instance id makes the key this builder's own, so killing it leaves the tweens of
        // other characters alone.
        tween_key = "workmanMove" + std::to_string(GetGameObject()->InstanceId());
    }
    _isRest = GameDataManager::Instance().GetGameData().playerInfo.IsAnimalRest();
    // Must be set before the call below, which reads it to place the builder.
    AppearPos(iAppearPos);
    return InitByData(std::move(iRow), iBornPos, false);
}

void Player::RegisterEvents() {
    EventListenerManager& bus = EventListenerManager::Instance();
    // Clearing first lets a second InitByData register again without doubled handlers. It has to
    // precede the base call, or it could take away what the base has just added.
    bus.RemoveEventListener(this);
    WorkerBase::RegisterEvents();
    bus.AddEventListener("OnAnimationFinished", this,
                         [this](const EventArgs& a) { OnAnimationFinished(a); });
    bus.AddEventListener("OnPauseWorker", this, [this] { OnPauseWorker(); });
    bus.AddEventListener("OnResumeWorker", this, [this] { ResumeWork(); });
    bus.AddEventListener("OnResumeRestWork", this,
                         [this](const EventArgs& a) { OnResumeRestWork(a); });
    bus.AddEventListener("OnChangeHumanAvatarById", this,
                         [this](const EventArgs& a) { ChangeAvatarById(a); });
}

// Makes sure the saved skin is in the owned list and puts it on. A recorded purchase of the skin
// product takes precedence: its skin is added as well and worn instead, while AvatarId stays as
// saved.
void Player::InitPlayerSkin() {
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    auto own = [&player](int iSkin) {
        if (std::find(player.OwnedAvatarList.begin(), player.OwnedAvatarList.end(), iSkin) ==
            player.OwnedAvatarList.end()) {
            player.OwnedAvatarList.push_back(iSkin);
        }
    };
    int skin = player.AvatarId;
    own(skin);
    if (std::find(player.PurchaseRecord.begin(), player.PurchaseRecord.end(), kSkinProduct) !=
        player.PurchaseRecord.end()) {
        own(kProductSkin);
        skin = kProductSkin;
    }
    ChangeAvatarById({EventArg(skin)});
}

// Changes the head part and then the body colour. The id comes as an int or as text; an empty list
// or another type falls back to the saved avatar, and text that is not a number reads as 0.
void Player::ChangeAvatarById(const EventArgs& iArgs) {
    int id = GameDataManager::Instance().GetGameData().playerInfo.AvatarId;
    if (!iArgs.empty()) {
        if (iArgs[0].Is<int>()) {
            id = iArgs[0].Get<int>();
        } else if (iArgs[0].Is<std::string>()) {
            id = std::atoi(iArgs[0].Get<std::string>().c_str());
        }
    }
    const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(id);
    // Checked before anything is changed, so a wrong id leaves the present look whole.
    if (row == nullptr || row->Skin != 1) {
        LoggingBehaviour::E(this, "ChangeAvatarByID, ID类型错误，不是皮肤类型: {0}", id);
        return;
    }
    if (!_loader) {
        _loader = engine::AssetLoader::Allocate();
    }
    // The table may spell out "null" for a skin without a head part; the old part is then removed
    // and the handle cleared.
    if (row->ModelName.empty() || row->ModelName == "null") {
        if (engine::GameObject* old = partsGO.Get()) {
            engine::DestroyImmediate(old);
        }
        partsGO = {};
    } else if (auto tpl = ResourceTemplate(*_loader, "Human_Parts", row->ModelName)) {
        engine::Animator* animator = AnimalController();
        engine::Transform* head = animator != nullptr
                                      ? animator->GetBoneTransform(engine::HumanBodyBones::Head)
                                      : nullptr;
        // A model without a mapped head bone carries the part on its body instead.
        if (head == nullptr) {
            head = Body();
        }
        if (head != nullptr) {
            // The old part goes only after the new template has parsed and a parent is found, so a
            // failed load keeps the old one on.
            if (engine::GameObject* old = partsGO.Get()) {
                engine::DestroyImmediate(old);
            }
            // Instantiate keeps the template's local position, rotation and scale.
            partsGO = engine::Handle<engine::GameObject>(engine::Instantiate(*tpl, head));
        }
    } else {
        // A missing part does not end the change; the colour below is still applied.
        LoggingBehaviour::W(this, "ChangeAvatarById():no head part {0}", row->ModelName);
    }
    engine::Transform* human = GetTransform()->Find("model/Human");
    auto* mesh = human != nullptr ? human->GetGameObject().GetComponent<HouseMesh>() : nullptr;
    if (mesh == nullptr || row->Texture.empty()) {
        return;
    }
    if (!engine::AssetPath::CheckName(row->Texture).empty()) {
        LoggingBehaviour::E(this, "ChangeAvatarById():bad material name {0}", row->Texture);
        return;
    }
    engine::AssetPtr material = _loader->LoadResource("Human_Mat/" + row->Texture);
    if (material == nullptr) {
        return;
    }
    // With exceptions turned off, broken JSON yields a value that is not an object. The lookup
    // then gives end(), so one test below covers bad text, a missing key and a wrong shape.
    const nlohmann::json doc = nlohmann::json::parse(material->Bytes(), nullptr, false);
    const auto colour = doc.is_object() ? doc.find("colour") : doc.end();
    if (colour == doc.end() || !colour->is_array() || colour->size() != 4) {
        LoggingBehaviour::E(this, "ChangeAvatarById():material {0} has no colour", row->Texture);
        return;
    }
    glm::vec4 c(1.0f);
    for (int i = 0; i < 4; ++i) {
        const auto& v = (*colour)[static_cast<std::size_t>(i)];
        // A channel that is not a number reads as 1: [0.5, "x", 0, 1] becomes (0.5, 1, 0, 1).
        c[i] = v.is_number() ? v.get<float>() : 1.0f;
    }
    mesh->Colour = c;
}

void Player::ShowLevelUp() {
    if (engine::Animator* animator = AnimalController()) {
        animator->Play(WorkStateName(WorkState::LevelUpIdle), -1, 0.0f);
    }
    State(WorkState::LevelUpIdle);
    if (engine::Transform* plane = GetTransform()->Find("Plane")) {
        plane->GetGameObject().SetActive(false);
    }
}

void Player::OnWaitingForLoadCompleted() {
    // Stock is checked when loading ends, not when it began, because it may have been used up
    // during the wait. If it falls short, nothing is taken and the builder stands by.
    if (CheckResourcesEnough()) {
        CostResources();
        return;
    }
    LoggingBehaviour::E(this, "OnWaitingForLoadCompleted():资源不足，进入待机");
    StartToStandBy(WorkTaskType::StandByForResource);
    _showTempIndex = 0;
}

void Player::OnWaitingForUnLoadCompleted() {
    // The base finishes its part first, so listeners to the event see the unloading done.
    WorkerBase::OnWaitingForUnLoadCompleted();
    EventListenerManager::Instance().Trigger("OnPlayerWaitingForUnLoadCompleted");
}

void Player::OnReturnCompleted() {
    WorkerBase::OnReturnCompleted();
    TurnSpeed = 10.0f;
    // Work that uses material up brings nothing back, so only other work hands in its yield here.
    if (!IsCostingResource()) {
        HandleResources();
    }
}

// The row's load and unload values serve directly as the waiting time, with iReverse choosing
// unload. On the first reach, or without a row, there is no wait.
float Player::GetWorkWaitingTime(bool iReverse) const {
    if (_firstReach || Data == nullptr) {
        return 0.0f;
    }
    return iReverse ? Data->BaseUnloadSpeed : Data->BaseLoadSpeed;
}

void Player::LateUpdate() {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    // The camera is turned towards the builder, not moved, and only while it is locked to the
    // builder, no focus interrupts it and no event scene is open.
    if (camera == nullptr || !lockCamera() || interruptCameraFocus() ||
        BuildingManager::Instance().isEventScene) {
        return;
    }
    camera->GetTransform()->LookAt(GetTransform()->Position());
}

// Hides the builder by scaling its root to 0 and leaves the object active, unlike
// SetWorkerVisible, which switches the body object off.
void Player::SetPlayerVisiable(bool visiable) {
    if (GetGameObject() == nullptr) {
        return;
    }
    _visible = visiable;
    const float scale = visiable ? 1.0f : 0.0f;
    GetTransform()->SetLocalScale(glm::vec3(scale));
    EventListenerManager::Instance().Trigger("OnworkBenchUI");
    // An earlier routine may still be waiting and could later apply the older visibility, so it is
    // stopped before a new one starts.
    if (_markerRoutine) {
        StopRoutine(*_markerRoutine);
    }
    _markerRoutine = StartRoutine(ScaleWaitingMarker(visiable));
}

// Waits in two steps, first for the waiting panel and then for this builder's bar in it, and
// scales the bar to match.
engine::Routine Player::ScaleWaitingMarker(bool iVisible) {
    engine::Until opened{[] { return UIWorkerWaiting::Find() != nullptr; }};
    co_await opened;
    UIWorkerWaiting* waiting = UIWorkerWaiting::Find();
    if (waiting == nullptr) {
        LoggingBehaviour::E(this, "No UIWorkerWaiting Panel ");
        co_return;
    }
    const std::int64_t id = GetGameObject()->InstanceId();
    engine::Until barMade{[id] {
        UIWorkerWaiting* w = UIWorkerWaiting::Find();
        // A panel that goes away also ends the wait; otherwise the routine would wait on for a bar
        // that cannot appear.
        return w == nullptr || w->PercentDic().count(id) != 0;
    }};
    co_await barMade;
    // The pointer from before the wait may be stale, so the panel is looked up again.
    waiting = UIWorkerWaiting::Find();
    auto entry = waiting != nullptr
                     ? waiting->PercentDic().find(id)
                     : std::map<std::int64_t, engine::Handle<engine::GameObject>>::const_iterator{};
    // The null test must come first: without a panel, entry is a default iterator that may not be
    // compared with end().
    if (waiting == nullptr || entry == waiting->PercentDic().end() ||
        entry->second.Get() == nullptr) {
        LoggingBehaviour::E(this, "No UIWorkerWaiting Go ");
        co_return;
    }
    entry->second.Get()->GetTransform().SetLocalScale(glm::vec3(iVisible ? 1.0f : 0.0f));
}

void Player::OnResumeRestWork(const EventArgs& iArgs) {
    (void)iArgs;
    engine::Transform* body = Body();
    if (body == nullptr) {
        return;
    }
    // The body is shown even when the builder was not resting, since InitByData may have hidden
    // it.
    body->GetGameObject().SetActive(true);
    if (!_isRest) {
        return;
    }
    // Cleared before waking, so a second event does not wake the builder twice.
    _isRest = false;
    WakeUp(_resetCallback);
}

void Player::OnPauseWorker() {
    engine::TweenManager::Instance().Kill(tween_key);
}

// Starts or ends a rest. To rest, the builder walks to the destination and on arrival hides its
// body and sleeps; ending it resumes work at once.
void Player::OnRest(bool iRest, const glm::vec3& iDestination) {
    _isRest = iRest;
    CurDestination(iDestination);
    EventListenerManager::Instance().Trigger("OnUpdateTentRestState");
    if (!iRest) {
        SetState(State(), nullptr);
        ResumeWork();
        return;
    }
    // The current walk uses the same tween key and would pull against the new one, so it is killed
    // first.
    OnPauseWorker();
    engine::Transform* self = GetTransform();
    const glm::vec3 here = self->Position();
    // The builder keeps its own height and walks level, whatever height the destination has.
    const glm::vec3 to(iDestination.x, here.y, iDestination.z);
    const float speed = BaseMoveSpeed();
    const float t =
        speed > 0.0f ? glm::length(glm::vec2(to.x - here.x, to.z - here.z)) / speed : 0.0f;
    // The tween can outlast the builder, so its callback holds a handle and checks it instead of
    // capturing this.
    engine::Handle<Player> me(this);
    engine::TweenManager::Instance().Move(self, to, t).SetId(tween_key).OnComplete([me] {
        if (Player* p = me.Get()) {
            p->SetWorkerVisible(false);
            p->SetState(WorkState::Sleep, nullptr);
        }
    });
}

void Player::SetSpeedUp(const EventArgs& iArgs) {
    if (iArgs.empty() || !(iArgs[0].Is<float>() || iArgs[0].Is<int>())) {
        return;
    }
    const float rate =
        iArgs[0].Is<float>() ? iArgs[0].Get<float>() : static_cast<float>(iArgs[0].Get<int>());
    // The negated comparison also rejects NaN. An unchanged rate is dropped so that work is not
    // resumed for nothing.
    if (!(rate > 0.0f) || !std::isfinite(rate) || rate == MoveSpeedRate()) {
        return;
    }
    MoveSpeedRate(rate);
    if (engine::GameObject* trail = speedUpTrail.Get()) {
        // A rate of exactly 1 is the normal pace and shows the step trail; any other rate, slower
        // ones included, shows the speed trail instead.
        trail->SetActive(rate != 1.0f);
    }
    if (engine::Transform* step = GetTransform()->Find("LL_Step_Trail")) {
        step->GetGameObject().SetActive(rate == 1.0f);
    }
    // A resting builder takes the new rate but is not sent back to work by it.
    if (!_isRest) {
        ResumeWork();
    }
}

bool Player::CheckHasSpirit(Callback iOnWake) {
    return SpendSpirit(_resetCallback, std::move(iOnWake));
}

int Player::GetSpriteCount() const {
    return GameDataManager::Instance().GetGameData().playerInfo.PlayerSpiritCount();
}

void Player::UpgradePlayerLevel() {
    const int level = GameDataManager::Instance().GetGameData().playerInfo.UserLevel();
    if (auto row = EntityData_PlayerCfgMgr::Instance().GetDataByID(level)) {
        Data = std::move(row);
        return;
    }
    // The row the builder has stays: it keeps walking, loading and carrying as before.
    LoggingBehaviour::E(this, "UpgradePlayerLevel():no builder row for level {0}", level);
}

// Only these three states name a work stage. Others, such as Run or Idle, leave the stage alone,
// so it survives the walk between two jobs.
void Player::SetTaskTypeByState(WorkState iState) {
    switch (iState) {
        case WorkState::Pothling:
            TaskType(WorkStage::Pothling);
            break;
        case WorkState::Watering:
            TaskType(WorkStage::Watering);
            break;
        case WorkState::Handle:
            TaskType(WorkStage::Build);
            break;
        default:
            break;
    }
}

void Player::SetRecycleCallback(Callback iCallback, int iBlock, int iStep) {
    _recycleCallback = std::move(iCallback);
    _blockIndex = iBlock;
    _stepIndex = iStep;
}

void Player::SetWorkerVisible(bool iVisible) {
    if (engine::Transform* body = Body()) {
        // Only the body is switched, so the root keeps its position and its place in the scene.
        body->GetGameObject().SetActive(iVisible);
    }
}

glm::vec3 Player::GetAppearPosForFollower() const {
    return GetTransform() != nullptr ? GetTransform()->Position() : glm::vec3(0.0f);
}

void Player::OnReached(WorkState iState, const glm::vec3& iDestination, bool iClear) {
    Reached(iState, iDestination, iClear, _onReachedCallback);
}

void Player::OnDestroy() {
    _onReachedCallback = nullptr;
    // Emptied so that a StateFinished routine still waiting would find no handler to run.
    _onStateCompeted.clear();
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
    // Stops walks that would go on moving a destroyed transform. The base's own clean-up comes
    // after the builder's.
    engine::TweenManager::Instance().Kill(tween_key);
    EventListenerManager::Instance().RemoveEventListener(this);
    WorkerBase::OnDestroy();
}

}  // namespace hx
