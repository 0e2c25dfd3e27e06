#include "workers/Player.h"

#include <nlohmann/json.hpp>

#include "core/EventListenerManager.h"
#include "core/LoggingBehaviour.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Transform.h"
#include "tasks/PlayerTaskManger.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"

namespace hx {

namespace {
// States that play on until another state starts.
bool Loops(const std::string& iName) {
    for (const char* name : {"Idle", "Wait", "Sleep", "Run", "Handle", "HandleSwim", "Swim", "Walk",
                             "PickBoxIdle", "LevelUpIdle", "ShowIdle", "Sit"}) {
        if (iName == name) {
            return true;
        }
    }
    return false;
}
}  // namespace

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
    if (iClips.count("Idle") != 0) {
        doc["defaultState"] = "Idle";
    }
    std::string error;
    return engine::AnimatorController::Parse(doc.dump(), &error);
}

void Player::Awake() {
    WorkerBase::Awake();
    engine::Transform* body = Body();
    if (body != nullptr && body->GetGameObject().GetComponent<engine::Animator>() == nullptr &&
        !Clips.empty()) {
        body->GetGameObject().AddComponent<engine::Animator>(MakeController(Clips));
    }
}

float Player::BaseMoveSpeed() const {
    const int level = GameDataManager::Instance().GetGameData().playerInfo.UserLevel();
    const auto row = EntityData_PlayerCfgMgr::Instance().GetDataByID(level);
    if (row != nullptr) {
        return row->BaseMoveSpeed;
    }
    return Data != nullptr ? Data->BaseMoveSpeed : 0.0f;
}

std::string Player::GetWrickNums() {
    const auto row = HouseController::GetCurrentBuildingResStepReqCfg(-1);
    return row != nullptr ? std::to_string(row->ResRequired) : "0";
}

void Player::HandleBuildTask(int iBlockIndex, int iStepIndex, int iBuildCount, int iCanBuildIndex,
                             Callback onCompleted) {
    (void)iBuildCount;
    const std::string bricks = GetWrickNums();
    HouseManager::Instance().HandlePlayerWorking(bricks, iBlockIndex, iStepIndex, bricks,
                                                 wrickGO.Get(), this, iCanBuildIndex,
                                                 std::move(onCompleted));
}

void Player::InterrupteCurTask() {
    PlayerTaskManger::Instance().InterruptCurTask(this);
    PlayerTaskManger::Instance().Refresh();
}

void Player::SetState(WorkState iState, Callback onCompleted) {
    PlayState(iState, std::move(onCompleted));
}

bool Player::InitByData(std::shared_ptr<EntityData_PlayerCfg> iRow, const glm::vec3& iBornPos,
                        bool iMoveLoop) {
    if (!WorkerBase::InitByData(iRow.get(), iBornPos, iMoveLoop)) {
        return false;
    }
    Data = std::move(iRow);
    if (engine::Transform* t = GetTransform()) {
        t->SetLocalScale(glm::vec3(1.0f));
        t->SetPosition(BornPos());
    }
    SetRun();
    return true;
}

void Player::SetPlayerVisiable(bool visiable) {
    if (GetGameObject() == nullptr) {
        return;
    }
    _visible = visiable;
    const float scale = visiable ? 1.0f : 0.0f;
    GetTransform()->SetLocalScale(glm::vec3(scale));
    EventListenerManager::Instance().Trigger("OnworkBenchUI");
    if (_markerRoutine) {
        StopRoutine(*_markerRoutine);
    }
    _markerRoutine = StartRoutine(ScaleWaitingMarker(visiable));
}

engine::Routine Player::ScaleWaitingMarker(bool iVisible) {
    co_await engine::NextFrame{};
    Panel* waiting = UIMgr::GetPanel("UIWorkerWaiting");
    if (waiting == nullptr) {
        LoggingBehaviour::I(this, "No UIWorkerWaiting Panel ");
        co_return;
    }
    if (engine::Transform* marker = waiting->GetTransform()->Find("Player")) {
        const float scale = iVisible ? 1.0f : 0.0f;
        marker->SetLocalScale(glm::vec3(scale));
    }
}

}  // namespace hx
