// Creates and releases the workers of the loaded house. For now the player's builder and the
// super builder; the normal workers of the merge board and the special workers come with their
// own subsystem.
#pragma once

#include <memory>

#include "core/ClassExtension.h"
#include "data/save/WorkerType.h"
#include "engine/base/Object.h"
#include "workers/Player.h"

namespace engine {
class GameObject;
}

namespace hx {

class WorkersFactory : public ClassExtension {
  public:
    static WorkersFactory& Instance();
    static void ResetInstance();

    // While true the workers stand still.
    static inline bool isPause = false;

    static bool IsFarmer(WorkerType iType) { return iType == WorkerType::Farmer; }
    static bool IsFisher(WorkerType iType) { return iType == WorkerType::Fisher; }

    // The player's builder of the current house scene, none before it is created.
    engine::Handle<hx::Player> Player;

    // Prepares worker creation for an own-house set-up.
    void Init();
    // At house load: creates the player's builder and sets it on its task chain.
    void InitWorkManState();
    // Places the special workers assigned to the loaded house (-1 = all).
    void CreateAllSpecialWorkers(int iWorkIndex);
    // A new super builder ("SuperMan") in the loaded house, none without a house.
    engine::GameObject* CreateSuperMan();
    // True when the builder is busy: it has no task, or a task other than standing by.
    bool GetPlayerBuilding() const;
    // The builder reserves the current build step.
    void StartBuilding();
    // Releases every worker and clears the task managers.
    bool ReleaseAll();

  private:
    hx::Player* CreatePlayer();
    static std::unique_ptr<WorkersFactory> instance_;
};

}  // namespace hx
