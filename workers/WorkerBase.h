// The shared worker component: identity and role, the speed model (every speed is a base value
// times a factor; walking animation keeps pace at 0.52 per unit of move speed), the current
// task, the animation states with their carried gear, and creation and release. The kinds
// (Player, and later the normal and special workers) hold their configuration row and override
// the base values and SetState.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventArg.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tasks/ITask.h"
#include "workers/IWorker.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class TaskLinker;

// Called when a worker reaches the end of a way: its type, its work stage, its id and whether it
// walked the way backwards.
using OnWorkerReached = std::function<void(WorkerType, WorkStage, int, bool)>;

class WorkerBase : public engine::Component, public IWorker {
  public:
    WorkerBase();
    ~WorkerBase() override;

    static constexpr float _animaControlSpeedRate = 0.52f;
    static constexpr float initialSpeedRate = 0.52f;
    static constexpr float speedRate = 0.52f;

    // Gear bits of ShowEquipments, in the order they are applied.
    enum Gear : int {
        GearBrick = 1,
        GearShovel = 2,
        GearBottle = 4,
        GearWater = 8,
        GearWood = 16,
        GearStone = 32,
        GearFisherRun = 64,
        GearFisherFishing = 128,
        GearFisherFishEnd = 256,
    };

    // Template references (any may be missing).
    engine::Handle<engine::GameObject> woodGO, stoneGO, wrickGO, shovelGO, bottleGO, waterGO;
    engine::Handle<engine::GameObject> FisherRunGo, FisherFishingGo, FisherFishEndGo;
    engine::Handle<engine::GameObject> FootRootGo;
    engine::Handle<engine::GameObject> BodyGo;

    bool IsMovingHome = false;
    float TurnSpeed = 10.0f;
    bool FirstMoveFlag = false;
    bool IsAborigine = false;
    bool WaitingForResource = false;
    std::deque<glm::vec3> _way;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(woodGO);
        HX_FIELD(stoneGO);
        HX_FIELD(wrickGO);
        HX_FIELD(shovelGO);
        HX_FIELD(bottleGO);
        HX_FIELD(waterGO);
        HX_FIELD(FisherRunGo);
        HX_FIELD(FisherFishingGo);
        HX_FIELD(FisherFishEndGo);
        HX_FIELD(FootRootGo);
        v.Field("Body", BodyGo);
    }

    engine::Component* AsComponent() override { return this; }

    // Identity and role.
    int ID() const override { return 0; }
    WorkerType Type() const override { return WorkerType::Normal; }
    int RelevantID() const override { return 0; }
    bool IsSelf() const override { return _isSelf; }
    void IsSelf(bool iValue) { _isSelf = iValue; }
    WorkerType GetPlayRole() const override { return Type(); }
    bool IsPlayer() const override;
    bool IsFarmer() const override;
    bool IsFisher() const override;
    bool IsNormalWorker() const override;
    bool IsSpecialWorker() const override;

    // Scene.
    engine::GameObject* Self() const override { return GetGameObject(); }
    engine::Transform* Body() const override;
    engine::Animator* AnimalController() const override;
    engine::Transform* FootRootTrans() const override { return _footRootTrans.Get(); }
    glm::vec3 BornPos() const override { return _bornPos; }
    glm::vec3 ResetPosYByFoot(const glm::vec3& iPos) override { return iPos; }
    void ShowBornEffect() override {}
    glm::vec3 AppearPos() const { return _appearPos; }

    // Speeds.
    float BaseMoveSpeed() const override { return 0.0f; }
    float MoveSpeedRate() const override { return _moveSpeedRate; }
    void MoveSpeedRate(float iRate) override { _moveSpeedRate = iRate; }
    float MoveSpeed() override;
    float BaseBuildSpeed() const override { return _baseBuildSpeed; }
    float BuildSpeedRate() const override { return _buildSpeedRate; }
    float BaseDigSpeed() const override { return _baseDigSpeed; }
    float DigSpeedRate() const override { return _digSpeedRate; }
    float BaseWateringSeed() const override { return _baseWateringSeed; }
    float WateringSeedRate() const override { return _wateringSeedRate; }
    float BaseLoadSpeed() const override { return 0.0f; }
    float LoadRate() const override { return _loadRate; }
    float LoadSpeed() const override { return BaseLoadSpeed() * LoadRate(); }
    float BaseUnLoadSpeed() const override { return 0.0f; }
    float UnLoadRate() const override { return _unLoadRate; }
    float UnLoadSpeed() const override { return BaseUnLoadSpeed() * UnLoadRate(); }
    float WorkWaitingTime() const override { return 0.0f; }
    std::string Attack() const override { return {}; }
    std::string CarryNum2() const override { return {}; }
    float BuildSpeed() const { return BaseBuildSpeed() * BuildSpeedRate(); }
    float DigSpeed() const { return BaseDigSpeed() * DigSpeedRate(); }
    float WateringSeed() const { return BaseWateringSeed() * WateringSeedRate(); }

    // Camera.
    bool lockCamera() const override { return _lockCamera; }
    void lockCamera(bool iValue) override { _lockCamera = iValue; }
    bool interruptCameraFocus() const override { return _interruptCameraFocus; }
    void interruptCameraFocus(bool iValue) override { _interruptCameraFocus = iValue; }
    int currentWorkFloorIndex() const override { return _currentWorkFloorIndex; }
    void currentWorkFloorIndex(int iValue) override { _currentWorkFloorIndex = iValue; }

    // Work stage and build reservation.
    WorkStage TaskType() const override { return _taskType; }
    void TaskType(WorkStage iValue) override { _taskType = iValue; }
    int HoldBrickIndex() const { return _holdBrickIndex; }
    void HoldBrickIndex(int iValue) { _holdBrickIndex = iValue; }
    int HoldBuildIndex() const { return _holdBuildIndex; }
    // Also sets TaskType to the work kind of that block.
    void HoldBuildIndex(int iValue);
    PlayerBuildData& playerBuildData() override { return _playerBuildData; }
    std::string GetWrickNums() override { return "0"; }
    // Reserves the current build step of the loaded house for this worker and records the job
    // in playerBuildData.
    void RaiseBuildingPercent() override;

    // Work place of a special guest, kept in its saved guest record: -1 for other workers and
    // without a record; saving does nothing for them.
    int WorkIndex();
    void SaveWorkIndex(int iIndex);

    // Tasks and life.
    std::shared_ptr<ITask> CurTask() const override { return _curTask; }
    void CurTask(std::shared_ptr<ITask> iTask) override;
    void InterrupteCurTask() override;
    bool Working() const override { return _working; }
    void Working(bool iValue) override { _working = iValue; }
    bool IsBuilding() const override { return _isBuilding; }
    void IsBuilding(bool iValue) override { _isBuilding = iValue; }
    bool PrepareForRelease() const override { return _prepareForRelease; }
    void PrepareForRelease(bool iValue) override { _prepareForRelease = iValue; }
    bool FirstMove() const override { return FirstMoveFlag; }
    void StartToStandBy(WorkTaskType iType) override { (void)iType; }
    bool IsReleased() const override { return _isReleased; }
    bool Release() override;
    hx::TaskLinker* TaskLinker() const { return _taskLinker.get(); }
    // Releases the chain's tasks when there is one, then activates again.
    void ReActivate();
    // Takes the house's current stage (an error without a loaded house) and the first-move flag.
    virtual void Activate(bool iFirstMove);

    // The worker-side end of a task of its own chain (TaskLinker): logs it, runs the hook of
    // the task's kind, then moves the chain on to its next task. The task managers end their
    // tasks themselves and do not call it.
    void OnTaskCompleted(int iTaskId, WorkTaskType iType);
    // The hooks: after taking position the reserve is checked; after a return the reserve of
    // the work (material when it uses material up, room otherwise).
    virtual void OnResetInitPosCompleted();
    virtual void OnWaitingForLoadCompleted() {}
    virtual void OnSetOutCompleted() {}
    virtual void OnWaitingForUnLoadCompleted() {}
    virtual void OnReturnCompleted();
    // False (an error line, then the stand-by for material) when the work uses material up
    // and the stock does not cover a trip; normal workers always pass.
    virtual bool CheckReserveResource();
    // True (an error line, then the stand-by for room) when the work brings material and the
    // stock of the stage is full.
    virtual bool CheckReserveFull();

    // Bus reactions to the house (the builder's and special workers' base registrations):
    // "OnRefreshResourceNum" checks the stock, "OnWorldWorkStageChanged" takes the new stage.
    virtual void RegisterEvents();
    void NeedCheckResources();
    void ResetTaskTypeByStage(const EventArgs& iArgs);

    // The base's own way movement (the running game walks with Movements; these are kept for
    // the kinds): StartMove takes the way's points at the worker's height and the reach
    // callback; OnMoveReached checks the stock at a way end, stands by without material and
    // starts the wait of a way end; OnWorkWaitingEnd ends it.
    void StartMove(const std::vector<engine::GameObject*>& iWay, OnWorkerReached iOnReach);
    void OnMoveReached(bool iLoop, int iLoopCount, bool iReverseMove, const glm::vec3& iStartPos,
                       const glm::vec3& iEndPos, bool iNeedWaiting);
    void OnWorkWaitingEnd(bool iLoop, bool iReverseMove);
    // Seconds of the wait at a way end; 0 in the base.
    virtual float GetWorkWaitingTime(bool iReverse) const {
        (void)iReverse;
        return 0.0f;
    }
    bool FirstReach() const { return _firstReach; }
    bool BackToStart() const { return _backToStart; }
    bool IsEnoughResource() const { return _isEnoughResource; }

    // Resources.
    std::string HoldResource() const override { return _holdResource; }
    void HoldResource(const std::string& iValue) override { _holdResource = iValue; }
    std::string GetCarryResourceValue() override { return {}; }
    bool IsCostingResource() const override;
    bool HadHoldResource() const override;
    bool CheckResourcesEnough() override;
    void CostResources() override;
    bool IsReserveFull() const override;
    // GetWrickNums as a whole number (0 when it is not one that fits).
    int GetCanBuildingCount();
    // Books the bricks against the house (its build index moves on by the current step range);
    // the count as a whole number.
    int WithHoldingResources(int iBrickNum);
    void HandleResources() override;
    bool UpdateMoney() override { return !IsNormalWorker(); }
    virtual std::string GetPerGold() { return {}; }
    virtual std::string GetAssetNameForLoad() { return {}; }

    // Work handlers: nothing in the base.
    void HandleBuildTask(int, int, int, int, Callback) override {}
    void HandleWorkTask(ResourceStationInfo*, Callback) override {}
    void ResumeWork() override {}

    bool Running() const override {
        return _state == WorkState::Run || _state == WorkState::Handle;
    }

    // Animation and gear.
    WorkState State() const override { return _state; }
    // Plays the state; the base does nothing (the kinds play it).
    void SetState(WorkState iState, Callback onCompleted) override;
    void SetIdle(Callback onCompleted) override;
    void SetWait() override;
    void SetSit(Callback onCompleted, float iSpeed) override;
    void SetRun() override;
    void SetSwim() override;
    void SetHandleSwim() override;
    void SetNormalHandle() override;
    void SetFisherRun() override;
    void StopState() override;
    void SetHandle(int iBlockIndex, int iStepIndex) override;
    void SetPothling(Callback onCompleted, float iSpeed, bool iPlaySound) override;
    void SetWatering(Callback onCompleted, bool iPlaySound) override;
    void SetCollect(Callback onCompleted, const std::string& iAudio) override;
    void SetFishEnd(Callback onCompleted, float iSpeed) override;
    void SetSowing(const glm::vec3& iSowPos, Callback onCompleted,
                   const std::string& iAudio) override;
    void ShowBrickEffect() override;
    void ChangeSholveHand(bool isShow) override;
    void SetGoodsForHandle(engine::Transform* iGoods) override;
    void ReleaseHandleGoods() override;
    void ShowEquipments(int iStatus) override;
    // The goods instance in the brick holder (none when nothing is held).
    engine::GameObject* HandleGoods() const { return _handleGoods.Get(); }

    // The row taken, speed factors at 1 and the born position; false (logged) without a row.
    bool InitByData(const void* iData, const glm::vec3& iBornPos, bool iMoveLoop);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void State(WorkState iState) { _state = iState; }
    void BaseBuildSpeed(float v) { _baseBuildSpeed = v; }
    void BuildSpeedRate(float v) { _buildSpeedRate = v; }
    void BaseDigSpeed(float v) { _baseDigSpeed = v; }
    void DigSpeedRate(float v) { _digSpeedRate = v; }
    void BaseWateringSeed(float v) { _baseWateringSeed = v; }
    void WateringSeedRate(float v) { _wateringSeedRate = v; }
    void LoadRate(float v) { _loadRate = v; }
    void UnLoadRate(float v) { _unLoadRate = v; }
    void AppearPos(const glm::vec3& p) { _appearPos = p; }
    void TaskLinker(std::unique_ptr<hx::TaskLinker> iLinker);

    // Plays a state on the animation controller and calls onCompleted once its clip has played
    // at the current speed (at once without a controller); what the kinds' SetState use.
    void PlayState(WorkState iState, Callback onCompleted);
    // Sets the playback speed when there is a controller; false without one.
    bool SetAnimSpeed(float iSpeed);
    // A one-shot sound by clip name.
    static void PlaySound(const std::string& iName);
    engine::Routine Delay(float iSeconds, Callback iAction);
    // Keeps onCompleted for the state just played: it runs once, on the state's animation event
    // (CompleteStatePlaying) or once the state's clip has played at the animator's speed, which
    // covers a model whose clips raise no event.
    void AwaitStateEnd(WorkState iState, Callback onCompleted);
    // Runs every kept completion of the state now playing, each once.
    void CompleteStatePlaying();
    std::size_t WaitingStateEnds() const { return _stateEnds.size(); }
    void ForgetStateEnds() { _stateEnds.clear(); }
    // The spirit check of a work step: false (and iOnWake kept in ioResetCallback to run at the
    // wake-up) while the workers rest or have no spirit left, else one spirit is spent.
    static bool SpendSpirit(Callback& ioResetCallback, Callback iOnWake);
    // The end of a wake-up: running again, then the kept callback once, or else the walk home
    // ("EventOnMovingHomeCall" with the worker).
    void WakeUp(Callback& ioResetCallback);
    // A tween walk's end: logs it and runs the reached callback (cleared when asked).
    void Reached(WorkState iState, const glm::vec3& iDestination, bool iClear,
                 Callback& ioOnReached);

    std::unique_ptr<engine::AssetLoader> assetLoader;
    const void* _data = nullptr;
    // The way movement of the base (StartMove ... OnWorkWaitingEnd).
    OnWorkerReached _onReached;
    bool _firstReach = true;
    bool _isEnoughResource = false;
    bool _backToStart = false;
    int _showTempIndex = 0;

  private:
    struct StateEnd {
        int id = 0;
        WorkState state = WorkState::Idle;
        Callback action;
    };
    // Runs and forgets the completion, when it still waits.
    void RunStateEnd(int iId);

    std::vector<StateEnd> _stateEnds;
    int _nextStateEndId = 0;
    mutable engine::Handle<engine::Transform> _bodyTrans;
    mutable engine::Handle<engine::Animator> _animatorController;
    mutable bool _reportedNoAnimator = false;
    engine::Handle<engine::Transform> _footRootTrans;
    engine::Handle<engine::GameObject> _handleGoods;
    std::shared_ptr<ITask> _curTask;
    std::unique_ptr<hx::TaskLinker> _taskLinker;
    WorkState _state = WorkState::Idle;
    WorkStage _taskType = WorkStage::Idle;
    PlayerBuildData _playerBuildData;
    std::string _holdResource = "0";
    glm::vec3 _bornPos{0.0f};
    glm::vec3 _appearPos{0.0f};
    float _moveSpeedRate = 0.0f;
    float _baseBuildSpeed = 0.0f, _buildSpeedRate = 0.0f;
    float _baseDigSpeed = 0.0f, _digSpeedRate = 0.0f;
    float _baseWateringSeed = 0.0f, _wateringSeedRate = 0.0f;
    float _loadRate = 0.0f, _unLoadRate = 0.0f;
    int _holdBrickIndex = 0;
    int _holdBuildIndex = 0;
    int _currentWorkFloorIndex = 0;
    bool _isSelf = true;
    bool _lockCamera = false;
    bool _interruptCameraFocus = false;
    bool _working = false;
    bool _isBuilding = false;
    bool _prepareForRelease = false;
    bool _isReleased = false;
};

}  // namespace hx
