#include "workers/Player.h"

#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Transform.h"
#include "tasks/PlayerTaskManger.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"

namespace hx {

std::shared_ptr<const engine::AnimatorController> Player::DefaultController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        std::string error;
        return engine::AnimatorController::Parse(R"({
          "clips": [
            {"name": "Idle", "length": 1.0, "loop": true},
            {"name": "Wait", "length": 1.0, "loop": true},
            {"name": "Sleep", "length": 1.0, "loop": true},
            {"name": "Run", "length": 0.8, "loop": true},
            {"name": "Handle", "length": 0.8, "loop": true},
            {"name": "DropBox", "length": 0.6},
            {"name": "Pothling", "length": 1.2},
            {"name": "Watering", "length": 2.0}
          ],
          "defaultState": "Idle",
          "states": [
            {"name": "Idle", "clip": "Idle"}, {"name": "Wait", "clip": "Wait"},
            {"name": "Sleep", "clip": "Sleep"}, {"name": "Run", "clip": "Run"},
            {"name": "Handle", "clip": "Handle"}, {"name": "DropBox", "clip": "DropBox"},
            {"name": "Pothling", "clip": "Pothling"}, {"name": "Watering", "clip": "Watering"}
          ],
          "transitions": []
        })",
                                                 &error);
    }();
    return controller;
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
    HouseManager::Instance().HandlePlayerWorking(bricks, iBlockIndex, iStepIndex, bricks, wrickGO(),
                                                 this, iCanBuildIndex, std::move(onCompleted));
}

void Player::InterrupteCurTask() {
    PlayerTaskManger::Instance().InterruptCurTask(this);
    PlayerTaskManger::Instance().Refresh();
}

void Player::InitByData(std::shared_ptr<EntityData_PlayerCfg> iRow, const glm::vec3& iBornPos) {
    Data = std::move(iRow);
    MoveSpeedRate(1.0f);
    LoadRate = 1.0f;
    if (engine::Transform* t = GetTransform()) {
        t->SetLocalScale(glm::vec3(1.0f));
        t->SetPosition(iBornPos);
    }
    SetRun();
}

}  // namespace hx
