// The shared worker component: animation states with their completion times, carried gear,
// the speed model (MoveSpeed = BaseMoveSpeed x MoveSpeedRate) and the builder's job record.
// Kinds override the base values (Player).
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "workers/IWorker.h"

namespace hx {

class WorkerBase : public engine::Component, public IWorker {
  public:
    // Walking animation keeps pace with walking speed at this factor.
    static constexpr float _animaControlSpeedRate = 0.52f;

    engine::Component* AsComponent() override { return this; }
    WorkerType Type() const override { return WorkerType::Normal; }
    engine::GameObject* Self() const override { return GetGameObject(); }
    engine::Transform* Body() const override;
    engine::Animator* AnimalController() const override;
    float BaseMoveSpeed() const override { return 0.0f; }
    float MoveSpeed() override;
    float MoveSpeedRate() const override { return _moveSpeedRate; }
    void MoveSpeedRate(float iRate) override { _moveSpeedRate = iRate; }
    virtual float BaseLoadSpeed() const { return 0.0f; }
    float LoadSpeed() const { return BaseLoadSpeed() * LoadRate; }
    bool IsBuilding() const override { return _isBuilding; }
    void IsBuilding(bool iValue) override { _isBuilding = iValue; }
    bool interruptCameraFocus() const override { return _interruptCameraFocus; }
    void interruptCameraFocus(bool iValue) override { _interruptCameraFocus = iValue; }
    WorkState State() const override { return _state; }
    PlayerBuildData& playerBuildData() override { return _playerBuildData; }
    std::string GetWrickNums() override { return "0"; }
    void HandleBuildTask(int, int, int, int, Callback onCompleted) override {
        if (onCompleted) {
            onCompleted();
        }
    }

    void SetGoodsForHandle(engine::Transform* iGoods) override;
    void SetHandle(int iBlockIndex, int iStepIndex) override;
    void SetPothling(Callback onCompleted, float iSpeed, bool iPlaySound) override;
    void SetRun() override;
    void SetWait() override;
    void SetIdle();
    void SetState(WorkState iState, Callback onCompleted) override;
    void SetWatering(Callback onCompleted, bool iPlaySound) override;
    void ShowEquipments(int iFlags) override { _equipments = iFlags; }
    int Equipments() const { return _equipments; }
    // Name of the goods shown in the carried-goods holder (empty when none).
    const std::string& HeldGoods() const { return _heldGoods; }
    // The carried-goods holder (child "wrickGO"), none when the model has none.
    engine::GameObject* wrickGO() const;

    // Reserves the current build step of the loaded house for this worker and records the job
    // in playerBuildData.
    void RaiseBuildingPercent();

    bool lockCamera = false;
    float LoadRate = 1.0f;

  protected:
    // Runs the action once the state's clip has played at the animator's current speed.
    void AfterState(WorkState iState, Callback onCompleted);

  private:
    engine::Routine Delay(float iSeconds, Callback iAction);

    WorkState _state = WorkState::Idle;
    float _moveSpeedRate = 1.0f;
    bool _isBuilding = false;
    bool _interruptCameraFocus = false;
    int _equipments = 0;
    std::string _heldGoods;
    PlayerBuildData _playerBuildData;
};

}  // namespace hx
