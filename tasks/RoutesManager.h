// Walking ways of the loaded house for the builder: from the house's route data (one way per
// block, ending at the work point beside it) and its workbench. Path finding around obstacles
// comes with the route planner.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "data/save/WorkStage.h"

namespace engine {
class GameObject;
}

namespace hx {

class IWorker;

class RoutesManager {
  public:
    // The stand point beside the target brick for a worker at iCurrent: outside the brick's
    // footprint by the waist radius, on the worker's side; the target's own position when it
    // has no mesh.
    static glm::vec3 GetBuildStandPos(engine::GameObject* iTarget, const glm::vec3& iCurrent,
                                      float iWaistRadius, engine::GameObject* iLastBuilt);
    // The builder's way to a block (its last point is the work point at the block): the route
    // of the block, else of the nearest block before it; empty without route data.
    static std::vector<glm::vec3> GetPlayerSetOutConfigWay(IWorker* iWorker, int iBlockIndex);
    static std::vector<glm::vec3> GetPlayerTransportWay(IWorker* iWorker, int iBlockIndex,
                                                        int iStepIndex);
    // Back from the block to the workbench.
    static std::vector<glm::vec3> GetPlayReturnWay(IWorker* iWorker, int iBlockIndex);
    // To the builder's place at the workbench.
    static std::vector<glm::vec3> GetPlayerTakePositionWay(IWorker* iWorker, WorkStage iStage);
    static std::vector<glm::vec3> GetPlayerEnterWorkShopWay(IWorker* iWorker, WorkStage iStage,
                                                            int iPosIndex);
    // The builder's place at the workbench of the loaded house.
    static glm::vec3 WorkbenchStandPos();
};

}  // namespace hx
