/*
 * Gives workers their shared behaviour: finding the body and its animator, running and
 * interrupting tasks, showing gear, playing timed animation states and spending spirit. The Set...
 * helpers mostly choose the gear, set the animator speed and then call the virtual SetState, in
 * that order, because a state's duration is its clip length divided by the speed at that moment. A
 * subclass's SetState can use PlayState or AwaitStateEnd to run the completion callback once the
 * clip is over. Callbacks are taken out of their slot or list before they run where they may store
 * a successor. Release ends the tasks first and then destroys the scene object, after which the
 * animator is no longer handed out.
 */
#include "workers/WorkerBase.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/LoggingBehaviour.h"
#include "data/save/HouseInfo.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "tasks/TaskLinker.h"
#include "workers/WorkersFactory.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"
#include "world/HouseMesh.h"
#include "world/WorldHouseController.h"

namespace hx {

// Constructor and destructor are defined here, where the included headers complete the types that
// the owning pointers (task linker, asset loader) have to destroy.
WorkerBase::WorkerBase() = default;
WorkerBase::~WorkerBase() = default;

// This and the four tests below pass the virtual Type() to WorkersFactory, so the grouping of
// worker types is decided there and a subclass only has to report its type.
bool WorkerBase::IsPlayer() const {
    return WorkersFactory::IsPlayer(Type());
}
bool WorkerBase::IsFarmer() const {
    return WorkersFactory::IsFarmer(Type());
}
bool WorkerBase::IsFisher() const {
    return WorkersFactory::IsFisher(Type());
}
bool WorkerBase::IsNormalWorker() const {
    return WorkersFactory::IsNormal(Type());
}
bool WorkerBase::IsSpecialWorker() const {
    return WorkersFactory::IsSpecial(Type());
}

// A body that is already set is kept; otherwise the child called "model" is used. Without either,
// Awake logs and returns early, so the foot transform stays unset as well. An asset loader created
// before this call is kept too.
void WorkerBase::Awake() {
    if (!assetLoader) {
        assetLoader = std::make_unique<engine::AssetLoader>();
    }
    if (BodyGo.Get() == nullptr) {
        if (engine::Transform* model = GetTransform()->Find("model")) {
            BodyGo = engine::Handle<engine::GameObject>(&model->GetGameObject());
        }
    }
    if (BodyGo.Get() == nullptr) {
        LoggingBehaviour::E(this, "Awake():no child node named \"model\" was found");
        return;
    }
    if (engine::GameObject* foot = FootRootGo.Get()) {
        _footRootTrans = engine::Handle<engine::Transform>(&foot->GetTransform());
    }
}

void WorkerBase::Update() {
    if (_taskLinker) {
        _taskLinker->Update();
    }
}

// Covers a worker whose object is destroyed without going through Release; otherwise the event
// manager would go on holding a listener that is gone.
void WorkerBase::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

engine::Transform* WorkerBase::Body() const {
    engine::GameObject* body = BodyGo.Get();
    return body != nullptr ? &body->GetTransform() : nullptr;
}

// Returns null after Release or without a body, so callers must test the result. The animator is
// cached through a handle and looked up again when that handle no longer resolves. The
// missing-component error is logged once per worker, since this runs on nearly every state and
// speed change.
engine::Animator* WorkerBase::AnimalController() const {
    if (_isReleased || BodyGo.Get() == nullptr) {
        return nullptr;
    }
    if (engine::Animator* cached = _animatorController.Get()) {
        return cached;
    }
    engine::Animator* found = BodyGo.Get()->GetComponent<engine::Animator>();
    if (found == nullptr) {
        if (!_reportedNoAnimator) {
            _reportedNoAnimator = true;
            LoggingBehaviour::E(this, "AnimalController():the body has no animation controller");
        }
        return nullptr;
    }
    _animatorController = engine::Handle<engine::Animator>(found);
    return found;
}

// Reading the speed also updates the animator, so that the steps keep pace with the walk. With a
// base speed of 2, a rate of 1.5 and an animation factor of 0.5, it returns 3 and sets the
// animator to 1.5. The factor affects the animation only, not the returned speed.
float WorkerBase::MoveSpeed() {
    const float speed = BaseMoveSpeed() * MoveSpeedRate();
    if (engine::Animator* animator = AnimalController()) {
        const float pace = BaseMoveSpeed() * MoveSpeedRate() * _animaControlSpeedRate;
        if (animator->Speed() != pace) {
            animator->SetSpeed(pace);
        }
    }
    return speed;
}

// The task type follows from the build index, so the two are set together; writing the field
// directly would leave the type of the previous index.
void WorkerBase::HoldBuildIndex(int iValue) {
    _holdBuildIndex = iValue;
    TaskType(HouseManager::Instance().GetCurrentWorkerTypeByIndex(iValue));
}

// The event is raised after the new task is stored, so listeners already see it. It is raised for
// a null task as well, which is how they learn that the worker has become free.
void WorkerBase::CurTask(std::shared_ptr<ITask> iTask) {
    _curTask = std::move(iTask);
    EventListenerManager::Instance().Trigger("OnBuildStateChange");
}

void WorkerBase::InterrupteCurTask() {
    // The local shared pointer keeps the task alive while Interrupt runs, even if that call
    // replaces or clears _curTask. Whatever Interrupt leaves there is overwritten by the null
    // below.
    if (const std::shared_ptr<ITask> task = _curTask) {
        task->Interrupt();
    }
    CurTask(nullptr);
}

void WorkerBase::TaskLinker(std::unique_ptr<hx::TaskLinker> iLinker) {
    _taskLinker = std::move(iLinker);
}

// The linker's tasks are dropped before Activate runs, so tasks that activation queues are not
// thrown away with the old ones. The false tells Activate that this is not the first move.
void WorkerBase::ReActivate() {
    if (_taskLinker) {
        _taskLinker->ReleaseAllTasks();
    }
    Activate(false);
}

// Repeated calls are harmless and return true. If there is no scene object it returns false
// without marking the worker released, although its tasks have been ended by then, so a later call
// can try again.
bool WorkerBase::Release() {
    if (_isReleased) {
        return true;
    }
    if (_taskLinker) {
        _taskLinker->ReleaseAllTasks();
    }
    // Tasks are interrupted while the animator is still available; once _isReleased is set,
    // AnimalController returns null and an interrupt could no longer change the animation.
    InterrupteCurTask();
    engine::GameObject* go = GetGameObject();
    if (go == nullptr) {
        return false;
    }
    EventListenerManager::Instance().RemoveEventListener(this);
    _isReleased = true;
    engine::Destroy(go);
    return true;
}

bool WorkerBase::InitByData(const void* iData, const glm::vec3& iBornPos, bool iMoveLoop) {
    (void)iMoveLoop;
    if (iData == nullptr) {
        LoggingBehaviour::E(this,
                            "InitData():There is no data exist in excel file(EntityData_Man)!!");
        return false;
    }
    // Clearing the flag makes the animator reachable again for a worker that is initialised anew.
    // Only the pointer to the row is kept, so the row has to outlive its use here. The rates go
    // back to 1 so that no earlier boost carries over.
    _isReleased = false;
    _data = iData;
    _bornPos = ResetPosYByFoot(iBornPos);
    MoveSpeedRate(1.0f);
    BuildSpeedRate(1.0f);
    DigSpeedRate(1.0f);
    WateringSeedRate(1.0f);
    LoadRate(1.0f);
    UnLoadRate(1.0f);
    return true;
}

// Takes one point of spirit and returns true, or refuses and parks iOnWake in the caller's slot,
// replacing what was there. With a count of 1 the call succeeds and leaves 0, and the next one is
// refused. The rest flag refuses even when points remain. On success iOnWake is dropped without
// being called.
bool WorkerBase::SpendSpirit(Callback& ioResetCallback, Callback iOnWake) {
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    if (player.IsAnimalRest() || player.PlayerSpiritCount() <= 0) {
        ioResetCallback = std::move(iOnWake);
        return false;
    }
    player.PlayerSpiritCount(player.PlayerSpiritCount() - 1);
    return true;
}

void WorkerBase::WakeUp(Callback& ioResetCallback) {
    SetState(WorkState::Run, nullptr);
    if (ioResetCallback) {
        // The slot is emptied before the call because the resumed work may ask for spirit again
        // and park a new callback there; clearing it afterwards would lose that one.
        Callback callback = std::move(ioResetCallback);
        ioResetCallback = nullptr;
        callback();
    } else {
        // No work was parked, so the event carries the worker's object for a listener to send it
        // home.
        EventListenerManager::Instance().Trigger("EventOnMovingHomeCall",
                                                 {EventArg(GetGameObject())});
    }
}

void WorkerBase::Reached(WorkState iState, const glm::vec3& iDestination, bool iClear,
                         Callback& ioOnReached) {
    LoggingBehaviour::I(this, "OnReached():State:{0}({1}) Destination:{2}", WorkStateName(iState),
                        iClear,
                        std::to_string(iDestination.x) + "," + std::to_string(iDestination.y) +
                            "," + std::to_string(iDestination.z));
    if (ioOnReached) {
        // The callback is copied, not moved, because without iClear it stays in the slot for the
        // next arrival. The copy also keeps the function alive if it replaces the slot while
        // running, and clearing first preserves a successor that it sets.
        Callback callback = ioOnReached;
        if (iClear) {
            ioOnReached = nullptr;
        }
        callback();
    }
}

// The parameters are taken by value because the coroutine outlives the call; references would
// dangle once it suspends.
engine::Routine WorkerBase::Delay(float iSeconds, Callback iAction) {
    co_await engine::Seconds{iSeconds};
    if (iAction) {
        iAction();
    }
}

// Registers a completion that ends in one of two ways, by the timer started here or by
// CompleteStatePlaying, whichever comes first. Each entry has its own id, so two waits for the
// same state stay separate and the later trigger finds nothing left to run.
void WorkerBase::AwaitStateEnd(WorkState iState, Callback onCompleted) {
    if (!onCompleted) {
        return;
    }
    const int id = ++_nextStateEndId;
    _stateEnds.push_back(StateEnd{id, iState, std::move(onCompleted)});
    engine::Animator* animator = AnimalController();
    // The wait is fixed at registration: a clip of 2 seconds at speed 1.25 gives 1.6 seconds, and
    // later speed changes do not move it. A missing animator or a speed of 0 gives a wait of 0
    // instead of a division by zero.
    const float speed = animator != nullptr ? animator->Speed() : 0.0f;
    const float length =
        speed > 0.0f ? animator->GetClipLength(WorkStateName(iState)) / speed : 0.0f;
    engine::Handle<WorkerBase> self(this);
    StartRoutine(Delay(length, [self, id] {
        if (WorkerBase* w = self.Get()) {
            w->RunStateEnd(id);
        }
    }));
}

void WorkerBase::CompleteStatePlaying() {
    // The ids are gathered first because a callback may add or remove entries, which would
    // invalidate an iteration over _stateEnds. Entries added by those callbacks are not in the
    // list and so wait for their own end.
    std::vector<int> due;
    for (const StateEnd& e : _stateEnds) {
        if (e.state == State()) {
            due.push_back(e.id);
        }
    }
    for (int id : due) {
        RunStateEnd(id);
    }
}

void WorkerBase::RunStateEnd(int iId) {
    auto found = std::find_if(_stateEnds.begin(), _stateEnds.end(),
                              [iId](const StateEnd& e) { return e.id == iId; });
    if (found == _stateEnds.end()) {
        return;
    }
    // The action is moved out and its entry erased before it runs. It may call AwaitStateEnd,
    // which can reallocate the vector and leave the iterator dangling, and the erased id makes a
    // second run impossible.
    Callback action = std::move(found->action);
    _stateEnds.erase(found);
    if (action) {
        action();
    }
}

// The false result leaves the choice to the caller: the moving states (run, swim, handle) give up
// without changing state, while the timed ones mostly log and go on to SetState so that the
// completion is still passed along.
bool WorkerBase::SetAnimSpeed(float iSpeed) {
    engine::Animator* animator = AnimalController();
    if (animator == nullptr) {
        return false;
    }
    animator->SetSpeed(iSpeed);
    return true;
}

void WorkerBase::PlaySound(const std::string& iName) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(iName);
    }
}

void WorkerBase::PlayState(WorkState iState, Callback onCompleted) {
    engine::Animator* animator = AnimalController();
    if (animator == nullptr) {
        // Nothing to play: the state's work ends at once rather than never.
        _state = iState;
        if (onCompleted) {
            onCompleted();
        }
        return;
    }
    _state = iState;
    animator->Play(WorkStateName(iState), -1, 0.0f);
    if (!onCompleted) {
        return;
    }
    // Read after Play, using the speed that the caller set beforehand. This completion is purely
    // timed: it is not entered in _stateEnds, so CompleteStatePlaying cannot bring it forward.
    const float speed = animator->Speed();
    const float length =
        speed > 0.0f ? animator->GetClipLength(WorkStateName(iState)) / speed : 0.0f;
    StartRoutine(Delay(length, std::move(onCompleted)));
}

// The base version ignores the state and drops the callback. The Set... helpers take effect
// through a subclass's override, which must also see to it that onCompleted is run.
void WorkerBase::SetState(WorkState iState, Callback onCompleted) {
    (void)iState;
    (void)onCompleted;
}

void WorkerBase::SetIdle(Callback onCompleted) {
    SetState(WorkState::Idle, std::move(onCompleted));
}

void WorkerBase::SetWait() {
    if (!SetAnimSpeed(1.0f)) {
        LoggingBehaviour::E(this, "SetWait():no animation controller");
    }
    SetState(WorkState::Wait, nullptr);
}

void WorkerBase::SetSit(Callback onCompleted, float iSpeed) {
    ShowEquipments(0);
    if (IsFisher()) {
        ShowEquipments(GearFisherFishing);
    }
    if (!SetAnimSpeed(iSpeed)) {
        LoggingBehaviour::E(this, "SetSit():no animation controller");
    }
    SetState(WorkState::Sit, std::move(onCompleted));
}

void WorkerBase::SetRun() {
    // Uses the base speed without the move rate; the next MoveSpeed() call brings the rate into
    // the animation.
    if (!SetAnimSpeed(BaseMoveSpeed() * _animaControlSpeedRate)) {
        return;
    }
    SetState(WorkState::Run, nullptr);
}

void WorkerBase::SetSwim() {
    if (!SetAnimSpeed(BaseMoveSpeed() * _animaControlSpeedRate)) {
        return;
    }
    SetState(WorkState::Swim, nullptr);
}

void WorkerBase::SetHandleSwim() {
    if (!SetAnimSpeed(BaseMoveSpeed() * _animaControlSpeedRate)) {
        return;
    }
    SetState(WorkState::HandleSwim, nullptr);
}

void WorkerBase::SetNormalHandle() {
    if (!SetAnimSpeed(BaseMoveSpeed() * _animaControlSpeedRate)) {
        return;
    }
    SetState(WorkState::Handle, nullptr);
}

void WorkerBase::SetFisherRun() {
    if (!IsFisher()) {
        return;
    }
    ShowEquipments(GearFisherRun);
    if (!SetAnimSpeed(BaseMoveSpeed() * _animaControlSpeedRate)) {
        return;
    }
    SetState(WorkState::FisherRun, nullptr);
}

void WorkerBase::StopState() {
    (void)AnimalController();
}

// For workers other than normal ones, -1 means "the one being held" and is replaced by the stored
// index; a normal worker's indices are passed on unchanged. If the house manager has goods for
// that place, they are shown in the worker's hands, otherwise the bottle is. Both ways end in the
// Handle state.
void WorkerBase::SetHandle(int iBlockIndex, int iStepIndex) {
    if (!IsNormalWorker()) {
        if (iStepIndex == -1) {
            iStepIndex = HoldBrickIndex();
        }
        if (iBlockIndex == -1) {
            iBlockIndex = HoldBuildIndex();
        }
    }
    engine::Transform* goods =
        HouseManager::Instance().GetWorkerAnimalGoodsForHandle(iBlockIndex, iStepIndex);
    if (goods != nullptr) {
        SetGoodsForHandle(goods);
        return;
    }
    ShowEquipments(GearBottle);
    SetState(WorkState::Handle, nullptr);
}

void WorkerBase::SetPothling(Callback onCompleted, float iSpeed, bool iPlaySound) {
    ShowEquipments(GearShovel);
    if (iPlaySound) {
        PlaySound("Audio/dig");
    }
    if (!SetAnimSpeed(iSpeed)) {
        // Without a controller the dig cannot be timed: it ends at once so that no task waits
        // for a callback that would never come.
        LoggingBehaviour::E(this, "SetPothling()!!!!");
        if (onCompleted) {
            onCompleted();
        }
        return;
    }
    SetState(WorkState::Pothling, std::move(onCompleted));
}

void WorkerBase::SetWatering(Callback onCompleted, bool iPlaySound) {
    ShowEquipments(GearBottle);
    // ShowEquipments sets the water object from its own bit, so it is switched on after that call;
    // the other way round, the gear call would decide its visibility.
    if (engine::GameObject* water = waterGO.Get()) {
        water->SetActive(true);
    }
    if (iPlaySound) {
        PlaySound("Audio/water");
    }
    if (!SetAnimSpeed(1.0f)) {
        LoggingBehaviour::E(this, "SetWatering():no animation controller");
    }
    SetState(WorkState::Watering, std::move(onCompleted));
}

void WorkerBase::SetCollect(Callback onCompleted, const std::string& iAudio) {
    ShowEquipments(0);
    if (!iAudio.empty()) {
        PlaySound(iAudio);
    }
    if (!SetAnimSpeed(1.0f)) {
        LoggingBehaviour::E(this, "SetCollect():no animation controller");
    }
    SetState(WorkState::Collect, std::move(onCompleted));
}

void WorkerBase::SetFishEnd(Callback onCompleted, float iSpeed) {
    if (!IsFisher()) {
        return;
    }
    ShowEquipments(GearFisherFishEnd);
    PlaySound("Audio/fishing");
    if (!SetAnimSpeed(iSpeed)) {
        LoggingBehaviour::E(this, "SetFishEnd():no animation controller");
    }
    SetState(WorkState::FishEnd, std::move(onCompleted));
}

void WorkerBase::SetSowing(const glm::vec3& iSowPos, Callback onCompleted,
                           const std::string& iAudio) {
    ShowEquipments(0);
    if (!iAudio.empty()) {
        PlaySound(iAudio);
    }
    if (!SetAnimSpeed(1.0f)) {
        LoggingBehaviour::E(this, "SetSowing():no animation controller");
    }
    engine::Handle<engine::GameObject> effect;
    // The effect is decoration: if it cannot be loaded, the error is logged and sowing goes on.
    // The instance is parented to the worker but then placed at iSowPos, and the holder, hidden by
    // ShowEquipments(0), is shown again only when the effect exists.
    engine::AssetPtr asset =
        assetLoader ? assetLoader->Load("effect_sowing_prefab", "Effect_Sowing") : nullptr;
    std::optional<engine::Template> tpl;
    if (asset != nullptr) {
        tpl = engine::Template::Parse(asset->Bytes());
    }
    if (tpl) {
        if (engine::GameObject* go = engine::Instantiate(*tpl, *GetScene(), GetTransform())) {
            go->GetTransform().SetPosition(iSowPos);
            effect = engine::Handle<engine::GameObject>(go);
            if (engine::GameObject* holder = wrickGO.Get()) {
                holder->SetActive(true);
            }
        }
    } else {
        LoggingBehaviour::E(this, "SetSowing():Effect_Sowing could not be loaded");
    }
    // The effect lives until the Collect state completes. It is captured as a handle rather than a
    // pointer, so if it has been destroyed with the worker in the meantime, the cleanup is
    // skipped.
    SetState(WorkState::Collect, [onCompleted = std::move(onCompleted), effect] {
        if (onCompleted) {
            onCompleted();
        }
        if (engine::GameObject* go = effect.Get()) {
            engine::Destroy(go);
        }
    });
}

void WorkerBase::ShowBrickEffect() {
    engine::Animator* animator = AnimalController();
    if (animator == nullptr) {
        return;
    }
    const float speed = animator->Speed();
    const float length = speed > 0.0f ? animator->GetClipLength("PickBox") / speed : 0.0f;
    engine::GameObject* holder = wrickGO.Get();
    // The light is looked up beside the holder, under the same parent, so it can be shown whether
    // or not the holder itself is active.
    engine::Transform* parent = holder != nullptr ? holder->GetTransform().Parent() : nullptr;
    engine::Transform* light = parent != nullptr ? parent->Find("Effect_BrickLight") : nullptr;
    if (light == nullptr) {
        return;
    }
    engine::Handle<engine::GameObject> effect(&light->GetGameObject());
    // Both waits start now and not one after the other. With a one-second clip at speed 1, the
    // light goes on at 0.8 seconds and off at 1.2.
    StartRoutine(Delay(length * 0.8f, [effect] {
        if (engine::GameObject* go = effect.Get()) {
            go->SetActive(true);
        }
    }));
    StartRoutine(Delay(1.2f, [effect] {
        if (engine::GameObject* go = effect.Get()) {
            go->SetActive(false);
        }
    }));
}

void WorkerBase::ChangeSholveHand(bool isShow) {
    engine::GameObject* shovel = shovelGO.Get();
    engine::Transform* body = Body();
    if (shovel == nullptr || body == nullptr) {
        return;
    }
    engine::Transform* hand = body->Find(isShow ? "RightHand" : "LeftHand");
    if (hand == nullptr) {
        return;
    }
    // Reparenting with false keeps the local values instead of the world pose; position and
    // rotation are then set outright, so repeated hand changes do not build up an offset.
    shovel->GetTransform().SetParent(hand, false);
    shovel->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    shovel->GetTransform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f))));
}

namespace {

// A carried copy of a goods object: its name, its look and its own scale, under the holder.
engine::GameObject* CopyGoods(const engine::Transform& iGoods, engine::Transform& iHolder) {
    const engine::GameObject& source = iGoods.GetGameObject();
    engine::GameObject* copy =
        iHolder.GetGameObject().GetScene().CreateObject(source.Name(), &iHolder);
    copy->SetTag(source.Tag());
    copy->GetTransform().SetLocalScale(iGoods.LocalScale());
    if (const HouseMesh* mesh = source.GetComponent<HouseMesh>()) {
        auto* look = copy->AddComponent<HouseMesh>();
        look->Mesh = mesh->Mesh;
        look->Offset = mesh->Offset;
        look->Size = mesh->Size;
        look->Colour = mesh->Colour;
        look->CastShadows = mesh->CastShadows;
        look->ReceiveShadows = mesh->ReceiveShadows;
    }
    return copy;
}

}  // namespace

void WorkerBase::SetGoodsForHandle(engine::Transform* iGoods) {
    ShowEquipments(0);
    engine::GameObject* holder = wrickGO.Get();
    if (holder != nullptr && iGoods != nullptr) {
        holder->SetActive(true);
        // The previous load is destroyed at once, so it is no longer counted among the holder's
        // children when the first child is looked up below.
        if (engine::GameObject* old = _handleGoods.Get()) {
            engine::DestroyImmediate(old);
        }
        _handleGoods.Reset();
        engine::GameObject* instance = CopyGoods(*iGoods, holder->GetTransform());
        if (instance != nullptr) {
            instance->SetActive(true);
            _handleGoods = engine::Handle<engine::GameObject>(instance);
            engine::Transform& t = instance->GetTransform();
            if (auto* anim = instance->GetComponent<engine::Animator>();
                anim != nullptr && anim->Controller() != nullptr &&
                !anim->Controller()->Clips().empty()) {
                anim->Play(anim->Controller()->Clips().front().name, 0, 1.0f);
            }
            // The holder's first child serves as the pose model for the load. If the holder was
            // empty, the copy is itself the first child, and the comparison with &t keeps its own
            // pose.
            engine::Transform* first = holder->GetTransform().ChildCount() > 0
                                           ? holder->GetTransform().GetChild(0)
                                           : nullptr;
            if (first != nullptr && first != &t) {
                t.SetLocalRotation(first->LocalRotation());
            }
            if (holder->Name().find("zhulou") != std::string::npos) {
                t.SetLocalScale(glm::vec3(0.25f));
            }
            // Runs after the holder's rule so that it wins: soil in a "zhulou" holder ends at
            // scale 0.2, not 0.25, and its 90 degree turn replaces the rotation taken from the
            // first child. The name searches are case-sensitive.
            if (instance->Name().find("soil") != std::string::npos) {
                t.SetLocalScale(glm::vec3(0.2f));
                t.SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, 90.0f))));
            }
            if (first != nullptr && first != &t) {
                t.SetLocalPosition(first->LocalPosition());
            }
        }
    }
    SetState(WorkState::Handle, nullptr);
}

void WorkerBase::ReleaseHandleGoods() {
    engine::GameObject* goods = _handleGoods.Get();
    if (goods == nullptr) {
        return;
    }
    engine::DestroyImmediate(goods);
    _handleGoods.Reset();
    if (engine::GameObject* holder = wrickGO.Get()) {
        engine::Transform& t = holder->GetTransform();
        std::vector<engine::GameObject*> doomed;
        // Starts at 1 to spare the first child, which SetGoodsForHandle uses as the pose model.
        // The children are collected before being destroyed, since removing one during the loop
        // would shift the indices and skip its neighbour.
        for (std::size_t i = 1; i < t.ChildCount(); ++i) {
            engine::GameObject& child = t.GetChild(i)->GetGameObject();
            if (child.Name().find("ZhuLou") == std::string::npos) {
                doomed.push_back(&child);
            }
        }
        for (engine::GameObject* child : doomed) {
            engine::DestroyImmediate(child);
        }
    }
}

// iStatus is a bit mask that describes the whole set of gear: listed objects whose bit is absent
// are hidden, so 0 clears the hands and several bits can be combined. Unset objects are skipped.
void WorkerBase::ShowEquipments(int iStatus) {
    const std::pair<int, engine::GameObject*> gear[] = {
        {GearBrick, wrickGO.Get()},
        {GearShovel, shovelGO.Get()},
        {GearBottle, bottleGO.Get()},
        {GearWater, waterGO.Get()},
        {GearWood, woodGO.Get()},
        {GearStone, stoneGO.Get()},
        {GearFisherRun, FisherRunGo.Get()},
        {GearFisherFishing, FisherFishingGo.Get()},
        {GearFisherFishEnd, FisherFishEndGo.Get()},
    };
    for (const auto& [bit, go] : gear) {
        if (go == nullptr) {
            continue;
        }
        const bool show = (iStatus & bit) != 0;
        go->SetActive(show);
        if (show && bit == GearFisherFishEnd) {
            if (auto* clip = go->GetComponent<engine::Animator>();
                clip != nullptr && clip->Controller() != nullptr &&
                !clip->Controller()->Clips().empty()) {
                // The catch animation belongs to the gear object's own animator and is started
                // from the beginning each time, after the object has been made active.
                clip->Play(clip->Controller()->Clips().front().name, -1, 0.0f);
            }
        }
    }
}

void WorkerBase::RaiseBuildingPercent() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr || house->HouseInfo == nullptr) {
        LoggingBehaviour::E(this, "RaiseBuildingPercent():GetNewestHouse Failed!!");
        return;
    }
    // Both indices must be read before the reservation, which may advance them. If BuildIndex goes
    // from 4 to 6, the job runs from CurBuildIndex 4 to CanBuildIndex 6; if it stays at 4, both
    // are 4.
    const int oldBuild = house->HouseInfo->BuildIndex();
    const int oldStep = house->HouseInfo->StepIndex();
    HouseManager::Instance().WithHoldingBrickResources(GetWrickNums(), 0);
    // The job covers what was reserved: nothing when the reservation could not advance, so
    // unreserved bricks are never laid (and paid) ahead of their own claim.
    _playerBuildData.CurBuildIndex = oldBuild;
    _playerBuildData.CurStepIndex = oldStep;
    _playerBuildData.CanBuildIndex = house->HouseInfo->BuildIndex();
}

}  // namespace hx
