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
class AssetLoader;
class GameObject;
}  // namespace engine

namespace hx {

class WorkersFactory : public ClassExtension {
  public:
    static WorkersFactory& Instance();
    static void ResetInstance();

    // While true the workers stand still.
    static inline bool isPause = false;

    // Role tests: the builder is 17, a normal worker 0; special is none of 17, 0 and 9999.
    static bool IsPlayer(WorkerType iType) { return iType == WorkerType::Player; }
    static bool IsNormal(WorkerType iType) { return iType == WorkerType::Normal; }
    static bool IsFarmer(WorkerType iType) { return iType == WorkerType::Farmer; }
    static bool IsFisher(WorkerType iType) { return iType == WorkerType::Fisher; }
    static bool IsSpecial(WorkerType iType) {
        return iType != WorkerType::Player && iType != WorkerType::Normal &&
               iType != WorkerType::Unkown;
    }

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

    // The builder's template.
    static constexpr const char* kWorkmanBundle = "workman_prefab";
    static constexpr const char* kPlayerTemplate = "Player_01";

  private:
    hx::Player* CreatePlayer();
    std::unique_ptr<engine::AssetLoader> _assetLoader;
    static std::unique_ptr<WorkersFactory> instance_;
};

}  // namespace hx
