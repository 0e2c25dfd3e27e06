#include "workers/WorkerBase.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/LoggingBehaviour.h"
#include "data/save/HouseInfo.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"
#include "world/WorldHouseController.h"

namespace hx {

engine::Transform* WorkerBase::Body() const {
    engine::Transform* self = GetTransform();
    if (self == nullptr) {
        return nullptr;
    }
    engine::Transform* body = self->Find("Body");
    return body != nullptr ? body : self;
}

engine::Animator* WorkerBase::AnimalController() const {
    return GetComponent<engine::Animator>();
}

engine::GameObject* WorkerBase::wrickGO() const {
    engine::Transform* self = GetTransform();
    engine::Transform* holder = self != nullptr ? self->Find("wrickGO") : nullptr;
    return holder != nullptr ? &holder->GetGameObject() : nullptr;
}

float WorkerBase::MoveSpeed() {
    const float speed = BaseMoveSpeed() * _moveSpeedRate;
    if (engine::Animator* animator = AnimalController()) {
        const float pace = speed * _animaControlSpeedRate;
        if (animator->Speed() != pace) {
            animator->SetSpeed(pace);
        }
    }
    return speed;
}

engine::Routine WorkerBase::Delay(float iSeconds, Callback iAction) {
    co_await engine::Seconds{iSeconds};
    if (iAction) {
        iAction();
    }
}

void WorkerBase::AfterState(WorkState iState, Callback onCompleted) {
    if (!onCompleted) {
        return;
    }
    engine::Animator* animator = AnimalController();
    float length = 0.0f;
    if (animator != nullptr) {
        length =
            animator->GetClipLength(WorkStateName(iState)) / std::max(animator->Speed(), 0.01f);
    }
    StartRoutine(Delay(length, std::move(onCompleted)));
}

void WorkerBase::SetState(WorkState iState, Callback onCompleted) {
    engine::Animator* animator = AnimalController();
    if (animator == nullptr) {
        return;
    }
    _state = iState;
    animator->Play(WorkStateName(iState));
    AfterState(iState, std::move(onCompleted));
}

void WorkerBase::SetGoodsForHandle(engine::Transform* iGoods) {
    _heldGoods = iGoods != nullptr ? iGoods->GetGameObject().Name() : std::string();
}

void WorkerBase::SetHandle(int iBlockIndex, int iStepIndex) {
    engine::Transform* goods = HouseManager::Instance().GetGoodsForHandle(iBlockIndex, iStepIndex);
    if (goods != nullptr) {
        SetGoodsForHandle(goods);
    } else {
        ShowEquipments(4);
    }
    SetState(WorkState::Handle, nullptr);
}

void WorkerBase::SetPothling(Callback onCompleted, float iSpeed, bool iPlaySound) {
    engine::Animator* animator = AnimalController();
    if (animator == nullptr) {
        LoggingBehaviour::E(this, "SetPothling()!!!!");
        return;
    }
    ShowEquipments(2);
    if (iPlaySound) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlaySound("Audio/dig");
        }
    }
    animator->SetSpeed(iSpeed);
    SetState(WorkState::Pothling, std::move(onCompleted));
}

void WorkerBase::SetWatering(Callback onCompleted, bool iPlaySound) {
    ShowEquipments(4);
    if (iPlaySound) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlaySound("Audio/water");
        }
    }
    if (engine::Animator* animator = AnimalController()) {
        animator->SetSpeed(1.0f);
    }
    SetState(WorkState::Watering, std::move(onCompleted));
}

void WorkerBase::SetRun() {
    engine::Animator* animator = AnimalController();
    if (animator == nullptr) {
        return;
    }
    animator->SetSpeed(BaseMoveSpeed() * _animaControlSpeedRate);
    SetState(WorkState::Run, nullptr);
}

void WorkerBase::SetWait() {
    if (engine::Animator* animator = AnimalController()) {
        animator->SetSpeed(1.0f);
    }
    SetState(WorkState::Wait, nullptr);
}

void WorkerBase::SetIdle() {
    SetState(WorkState::Idle, nullptr);
}

void WorkerBase::RaiseBuildingPercent() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr || house->HouseInfo == nullptr) {
        LoggingBehaviour::E(this, "RaiseBuildingPercent():GetNewestHouse Failed!!");
        return;
    }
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
