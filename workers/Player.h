// The player's builder: the worker who lays the bricks of a claimed build step. Its speeds come
// from the builder row of the player's level; its build work is handed to the house build loop.
#pragma once

#include <memory>
#include <string>

#include "data/config/EntityData_PlayerCfg.h"
#include "workers/WorkerBase.h"

namespace engine {
class AnimatorController;
}

namespace hx {

class Player : public WorkerBase {
  public:
    // The builder's animation states and clip lengths (seconds).
    static std::shared_ptr<const engine::AnimatorController> DefaultController();

    WorkerType Type() const override { return WorkerType::Player; }
    int ID() const { return Data != nullptr ? Data->ID : -1; }
    // Walking speed of the row of the player's current level.
    float BaseMoveSpeed() const override;
    float BaseLoadSpeed() const override { return Data != nullptr ? Data->BaseLoadSpeed : 0.0f; }
    // ResRequired of the current build-step row: the builder carries what the step needs.
    std::string GetWrickNums() override;
    void HandleBuildTask(int iBlockIndex, int iStepIndex, int iBuildCount, int iCanBuildIndex,
                         Callback onCompleted) override;
    // Interrupts the current task; the player task manager plans anew.
    void InterrupteCurTask();
    // Takes the row of the player's level and stands at the born position.
    void InitByData(std::shared_ptr<EntityData_PlayerCfg> iRow, const glm::vec3& iBornPos);

    std::shared_ptr<EntityData_PlayerCfg> Data;
};

}  // namespace hx
