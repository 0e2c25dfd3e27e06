// The player's builder: the worker who lays the bricks of a claimed build step. Its speeds come
// from the builder row of the player's level; its build work is handed to the house build loop.
// Its template ("Player_01" in "workman_prefab") names the model, the gear and the clip length
// of every state the builder enters.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/config/EntityData_PlayerCfg.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "workers/WorkerBase.h"

namespace engine {
class AnimatorController;
}

namespace hx {

class Player : public WorkerBase {
  public:
    // Clip length (seconds) of each state, by state name; the model's animation controller is
    // made from them when the model has none.
    std::map<std::string, float> Clips;

    template <class V>
    void Reflect(V& v) {
        WorkerBase::Reflect(v);
        HX_FIELD(Clips);
    }

    // An animation controller with one looping or one-shot state per clip.
    static std::shared_ptr<const engine::AnimatorController> MakeController(
        const std::map<std::string, float>& iClips);

    WorkerType Type() const override { return WorkerType::Player; }
    int ID() const override { return Data != nullptr ? Data->ID : -1; }
    // Walking speed of the row of the player's current level.
    float BaseMoveSpeed() const override;
    float BaseLoadSpeed() const override { return Data != nullptr ? Data->BaseLoadSpeed : 0.0f; }
    // ResRequired of the current build-step row: the builder carries what the step needs.
    std::string GetWrickNums() override;
    void HandleBuildTask(int iBlockIndex, int iStepIndex, int iBuildCount, int iCanBuildIndex,
                         Callback onCompleted) override;
    // Interrupts the current task; the player task manager plans anew.
    void InterrupteCurTask() override;
    void SetState(WorkState iState, Callback onCompleted) override;
    // Takes the row of the player's level and stands at the born position.
    bool InitByData(std::shared_ptr<EntityData_PlayerCfg> iRow, const glm::vec3& iBornPos,
                    bool iMoveLoop = false);

    // Shows (local scale 1) or hides (scale 0) the player character, raises "OnworkBenchUI"
    // and restarts the routine that scales the player's marker on the worker-waiting panel the
    // same way (that panel is not built yet: the routine logs "No UIWorkerWaiting Panel ").
    void SetPlayerVisiable(bool visiable);
    bool Visible() const { return _visible; }

    std::shared_ptr<EntityData_PlayerCfg> Data;

  protected:
    void Awake() override;

  private:
    engine::Routine ScaleWaitingMarker(bool iVisible);

    bool _visible = true;
    std::optional<engine::RoutineId> _markerRoutine;
};

}  // namespace hx
