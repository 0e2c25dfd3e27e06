// Creates and releases the workers of the loaded house: the player's builder, a normal worker
// for every worker token on the island (dropped from the merge board, "OnUseItem", or re-created
// when the house loads), the walking workers of special guests and the super builder. Every
// live worker is kept in one registry in insertion order (a new entry takes the place of the
// last removed one); the lookups walk it in that order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "core/ClassExtension.h"
#include "core/EventArg.h"
#include "core/WaitTimeManager.h"
#include "data/save/WorkerType.h"
#include "engine/base/Object.h"
#include "engine/template/Template.h"
#include "tasks/InsertionOrderMap.h"
#include "workers/Player.h"
#include "workers/SpecialWorker.h"
#include "workers/WorkMan.h"

namespace engine {
class AssetLoader;
class GameObject;
class Scene;
class Transform;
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

    // Prepares worker creation for an own-house set-up: the loader and the bus events.
    void Init();
    // At house load: the normal workers of the used board slots (slot i after i x 0.5 s), then at
    // once the player's builder on its task chain.
    void InitWorkManState();
    // Bus "OnUseItem": [0] slot, [1] placed, [2] screen point of the drop.
    void OnUseItem(const EventArgs& iArgs);
    // Places, creates and assigns the normal worker of a board slot.
    void CreateWorkManById(int iMergeIndex, int iId, bool iIsAborigine, const glm::vec2& iScreenPos,
                           bool isInit);
    WorkMan* CreateNormalWorker(int iId, WorkStage iStage, int iMergeIndex, bool iIsAborigine,
                                const glm::vec3& iBornPos, const glm::vec3& iAppearPos);
    // The first registered worker of the role that is not Working (and not in iSkip).
    IWorker* GetNextIdlesWorkerByType(WorkerType iType,
                                      const std::unordered_set<std::int64_t>& iSkip = {}) const;
    WorkMan* GetNormalWorkerByMergeIndex(int iMergeIndex) const;
    // Marks the slot's worker for release, interrupts it, and releases it once the normal task
    // manager has removed its tasks. Always false (the release finishes later).
    bool ReleaseNormalWorkerByMergeIndex(int iMergeIndex);
    bool ReleaseWorker(std::int64_t iInstanceId);
    bool ReleaseAllNormalWorkers();
    // The live workers in registry order.
    std::vector<IWorker*> Workers() const;
    std::size_t WorkerCount() const { return _workers.size(); }
    std::size_t PendingCreationCount() const { return _pendingCreations.size(); }
    // Re-creates the walking supporters of the guests whose work house is the loaded house, one
    // every 0.4 s in table order; farmers and fishers (made by their farm and fishery) are not
    // made here but still take their turn. Tourists are skipped.
    void CreateAllSpecialWorkers(int iWorkIndex);
    // The guest's live worker, else a new one at the born position; none for an unknown guest,
    // or for a locked one of the player's own (iIsSelf). iWorkIndex is not used.
    SpecialWorker* CreateSpecialWorkerById(int iGuestId, const glm::vec3& iBornPos, int iWorkIndex,
                                           bool iIsSelf);
    // Loads, initialises and registers one special worker; none (logged) on any failure.
    SpecialWorker* CreateSpecialWorker(engine::Transform* iLeader, int iGuestId,
                                       const glm::vec3& iAppearPos, float iMoveSpeed, bool iIsSelf);
    // The first registered special worker of the guest.
    bool IsSpecialWorkerExist(int iGuestId, SpecialWorker*& oWorker) const;
    // The first registered farmer (fisher) of the guest, any for -1.
    IWorker* GetFarmerById(int iGuestId) const;
    IWorker* GetFisherById(int iGuestId) const;
    // True when a registered worker of any kind has the id (a guest id or a worker row id).
    bool IsWorkerAlive(int iId) const;
    // Releases and unregisters the guest's special worker, when one lives.
    void ReleaseSpecialWorkersById(int iGuestId);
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
    static constexpr const char* kSuperManTemplate = "SuperMan";

  private:
    hx::Player* CreatePlayer();
    IWorker* FirstOfTypeById(WorkerType iType, int iId) const;
    // The template of the bundle's asset; none when it is missing or unreadable.
    std::optional<engine::Template> LoadTemplate(const char* iBundle, const std::string& iName);
    // The house scene's root (none without a house) and its scene, for new workers.
    static engine::Scene* WorkerScene(engine::Transform*& oParent);
    void Register(IWorker* iWorker);
    // The board slot goes back to the board (the house is built).
    static void SendTokenBack(int iMergeIndex);
    std::unique_ptr<engine::AssetLoader> _assetLoader;
    InsertionOrderMap<std::int64_t, engine::Handle<engine::Component>> _workers;
    std::vector<WaitTimeManager::WaitHandle> _pendingCreations;
    bool _listening = false;
    static std::unique_ptr<WorkersFactory> instance_;
};

}  // namespace hx
