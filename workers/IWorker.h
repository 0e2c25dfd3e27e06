// What the house build loop and the task chain use of a worker (the builder, and later the
// normal and special workers).
#pragma once

#include <functional>
#include <string>

#include "data/save/BuildProgressRecords.h"
#include "data/save/WorkerType.h"
#include "workers/WorkState.h"

namespace engine {
class Animator;
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace hx {

class IWorker {
  public:
    using Callback = std::function<void()>;

    virtual ~IWorker() = default;

    // The component behind the worker, for weak handles (the worker may be destroyed mid-job).
    virtual engine::Component* AsComponent() = 0;
    virtual WorkerType Type() const = 0;
    // The worker's scene object (moved by the build loop) and its body (turned to face bricks).
    virtual engine::GameObject* Self() const = 0;
    virtual engine::Transform* Body() const = 0;
    virtual engine::Animator* AnimalController() const = 0;
    virtual float BaseMoveSpeed() const = 0;
    // BaseMoveSpeed x MoveSpeedRate.
    virtual float MoveSpeed() = 0;
    virtual float MoveSpeedRate() const = 0;
    virtual void MoveSpeedRate(float iRate) = 0;
    virtual bool IsBuilding() const = 0;
    virtual void IsBuilding(bool iValue) = 0;
    virtual bool interruptCameraFocus() const = 0;
    virtual void interruptCameraFocus(bool iValue) = 0;
    virtual WorkState State() const = 0;
    virtual PlayerBuildData& playerBuildData() = 0;
    // Bricks one trip covers, as decimal text.
    virtual std::string GetWrickNums() = 0;
    virtual void HandleBuildTask(int iBlockIndex, int iStepIndex, int iBuildCount,
                                 int iCanBuildIndex, Callback onCompleted) = 0;

    virtual void SetGoodsForHandle(engine::Transform* iGoods) = 0;
    virtual void SetHandle(int iBlockIndex, int iStepIndex) = 0;
    virtual void SetPothling(Callback onCompleted, float iSpeed, bool iPlaySound) = 0;
    virtual void SetRun() = 0;
    virtual void SetWait() = 0;
    virtual void SetState(WorkState iState, Callback onCompleted) = 0;
    virtual void SetWatering(Callback onCompleted, bool iPlaySound) = 0;
    virtual void ShowEquipments(int iFlags) = 0;
};

}  // namespace hx
