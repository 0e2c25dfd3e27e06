// Every walking character as the rest of the game holds it: task managers, tasks, movement,
// workshops, the house and panels. Members by role; WorkerBase implements them all.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "data/save/BuildProgressRecords.h"
#include "data/save/WorkStage.h"
#include "data/save/WorkerType.h"
#include "tasks/WorkTaskType.h"
#include "workers/WorkState.h"

namespace engine {
class Animator;
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace hx {

class ITask;
class ResourceStationInfo;

class IWorker {
  public:
    using Callback = std::function<void()>;

    virtual ~IWorker() = default;

    // The component behind the worker, for weak handles (the worker may be destroyed mid-job).
    virtual engine::Component* AsComponent() = 0;

    // Identity and role.
    virtual int ID() const = 0;
    virtual WorkerType Type() const = 0;
    virtual int RelevantID() const = 0;
    virtual bool IsSelf() const = 0;
    virtual WorkerType GetPlayRole() const = 0;
    virtual bool IsPlayer() const = 0;
    virtual bool IsFarmer() const = 0;
    virtual bool IsFisher() const = 0;
    virtual bool IsNormalWorker() const = 0;
    virtual bool IsSpecialWorker() const = 0;

    // Scene.
    virtual engine::GameObject* Self() const = 0;
    virtual engine::Transform* Body() const = 0;
    virtual engine::Animator* AnimalController() const = 0;
    virtual engine::Transform* FootRootTrans() const = 0;
    virtual glm::vec3 BornPos() const = 0;
    virtual glm::vec3 ResetPosYByFoot(const glm::vec3& iPos) = 0;
    virtual void ShowBornEffect() = 0;

    // Speeds.
    virtual float BaseMoveSpeed() const = 0;
    virtual float MoveSpeedRate() const = 0;
    virtual void MoveSpeedRate(float iRate) = 0;
    // BaseMoveSpeed x MoveSpeedRate; keeps the walking animation in pace.
    virtual float MoveSpeed() = 0;
    virtual float BaseBuildSpeed() const = 0;
    virtual float BuildSpeedRate() const = 0;
    virtual float BaseDigSpeed() const = 0;
    virtual float DigSpeedRate() const = 0;
    virtual float BaseWateringSeed() const = 0;
    virtual float WateringSeedRate() const = 0;
    virtual float BaseLoadSpeed() const = 0;
    virtual float LoadRate() const = 0;
    virtual float LoadSpeed() const = 0;
    virtual float BaseUnLoadSpeed() const = 0;
    virtual float UnLoadRate() const = 0;
    virtual float UnLoadSpeed() const = 0;
    virtual float WorkWaitingTime() const = 0;
    virtual std::string Attack() const = 0;
    virtual std::string CarryNum2() const = 0;

    // Camera.
    virtual bool lockCamera() const = 0;
    virtual void lockCamera(bool iValue) = 0;
    virtual bool interruptCameraFocus() const = 0;
    virtual void interruptCameraFocus(bool iValue) = 0;
    virtual int currentWorkFloorIndex() const = 0;
    virtual void currentWorkFloorIndex(int iValue) = 0;

    // Work stage and build reservation.
    virtual WorkStage TaskType() const = 0;
    virtual void TaskType(WorkStage iValue) = 0;
    virtual PlayerBuildData& playerBuildData() = 0;
    // Bricks one trip covers, as decimal text.
    virtual std::string GetWrickNums() = 0;
    virtual void RaiseBuildingPercent() = 0;

    // Tasks and life.
    virtual std::shared_ptr<ITask> CurTask() const = 0;
    // Sets the current task (none included) and raises "OnBuildStateChange".
    virtual void CurTask(std::shared_ptr<ITask> iTask) = 0;
    virtual void InterrupteCurTask() = 0;
    virtual bool Working() const = 0;
    virtual void Working(bool iValue) = 0;
    virtual bool IsBuilding() const = 0;
    virtual void IsBuilding(bool iValue) = 0;
    virtual bool PrepareForRelease() const = 0;
    virtual void PrepareForRelease(bool iValue) = 0;
    virtual bool FirstMove() const = 0;
    virtual void StartToStandBy(WorkTaskType iType) = 0;
    virtual bool IsReleased() const = 0;
    virtual bool Release() = 0;

    // Resources.
    virtual std::string HoldResource() const = 0;
    virtual void HoldResource(const std::string& iValue) = 0;
    virtual std::string GetCarryResourceValue() = 0;
    // The work cycle's material: whether the current work uses material up, whether the worker
    // carries something, whether the stock covers a trip, whether the stock is full, and the
    // hand-in of what the worker brought.
    virtual bool IsCostingResource() const = 0;
    virtual bool HadHoldResource() const = 0;
    virtual bool CheckResourcesEnough() = 0;
    virtual void CostResources() = 0;
    virtual bool IsReserveFull() const = 0;
    virtual void HandleResources() = 0;
    virtual bool UpdateMoney() = 0;

    // Work handlers.
    virtual void HandleBuildTask(int iBlockIndex, int iStepIndex, int iBuildCount,
                                 int iCanBuildIndex, Callback onCompleted) = 0;
    virtual void HandleWorkTask(ResourceStationInfo* iStation, Callback onCompleted) = 0;
    virtual void ResumeWork() = 0;

    // Way movement: true while running or carrying.
    virtual bool Running() const = 0;

    // Animation and gear.
    virtual WorkState State() const = 0;
    virtual void SetState(WorkState iState, Callback onCompleted) = 0;
    virtual void SetIdle(Callback onCompleted) = 0;
    virtual void SetWait() = 0;
    virtual void SetSit(Callback onCompleted, float iSpeed) = 0;
    virtual void SetRun() = 0;
    virtual void SetSwim() = 0;
    virtual void SetHandleSwim() = 0;
    virtual void SetNormalHandle() = 0;
    virtual void SetFisherRun() = 0;
    virtual void StopState() = 0;
    virtual void SetHandle(int iBlockIndex, int iStepIndex) = 0;
    virtual void SetPothling(Callback onCompleted, float iSpeed, bool iPlaySound) = 0;
    virtual void SetWatering(Callback onCompleted, bool iPlaySound) = 0;
    virtual void SetCollect(Callback onCompleted, const std::string& iAudio) = 0;
    virtual void SetFishEnd(Callback onCompleted, float iSpeed) = 0;
    virtual void SetSowing(const glm::vec3& iSowPos, Callback onCompleted,
                           const std::string& iAudio) = 0;
    virtual void ShowBrickEffect() = 0;
    virtual void ChangeSholveHand(bool isShow) = 0;
    virtual void SetGoodsForHandle(engine::Transform* iGoods) = 0;
    virtual void ReleaseHandleGoods() = 0;
    virtual void ShowEquipments(int iStatus) = 0;
};

}  // namespace hx
