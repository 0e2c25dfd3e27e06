#include "tasks/RoutesManager.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/DogHouseController.h"
#include "world/HouseMesh.h"
#include "world/WorldHouseController.h"

namespace hx {

glm::vec3 RoutesManager::GetBuildStandPos(engine::GameObject* iTarget, const glm::vec3& iCurrent,
                                          float iWaistRadius, engine::GameObject* iLastBuilt) {
    (void)iLastBuilt;
    if (iTarget == nullptr) {
        return iCurrent;
    }
    const engine::Transform& t = iTarget->GetTransform();
    const HouseMesh* mesh = iTarget->GetComponent<HouseMesh>();
    if (mesh == nullptr) {
        return t.Position();
    }
    const glm::vec3 centre = t.TransformPoint(mesh->Offset);
    const glm::vec3 half = glm::abs(mesh->Size * t.LossyScale()) * 0.5f;
    glm::vec3 dir = iCurrent - centre;
    dir.y = 0.0f;
    if (glm::length(dir) < 1e-4f) {
        dir = glm::vec3(0.0f, 0.0f, -1.0f);
    }
    dir = glm::normalize(dir);
    const float reach = std::max(half.x, half.z) + iWaistRadius;
    return glm::vec3(centre.x, iCurrent.y, centre.z) + dir * reach;
}

std::vector<glm::vec3> RoutesManager::GetPlayerSetOutConfigWay(IWorker* iWorker, int iBlockIndex) {
    (void)iWorker;
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        return {};
    }
    const RouteData* best = nullptr;
    for (const RouteData& way : house->Routes.Ways) {
        if (way.BlockIndex <= iBlockIndex &&
            (best == nullptr || way.BlockIndex > best->BlockIndex)) {
            best = &way;
        }
    }
    return best != nullptr ? best->Points : std::vector<glm::vec3>{};
}

std::vector<glm::vec3> RoutesManager::GetPlayerTransportWay(IWorker* iWorker, int iBlockIndex,
                                                            int iStepIndex) {
    (void)iStepIndex;
    return GetPlayerSetOutConfigWay(iWorker, iBlockIndex);
}

std::vector<glm::vec3> RoutesManager::GetPlayReturnWay(IWorker* iWorker, int iBlockIndex) {
    std::vector<glm::vec3> way = GetPlayerSetOutConfigWay(iWorker, iBlockIndex);
    std::reverse(way.begin(), way.end());
    return way;
}

glm::vec3 RoutesManager::WorkbenchStandPos() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        return glm::vec3(0.0f);
    }
    if (Workbench* bench = house->WorkShop.Get()) {
        if (engine::Transform* born = bench->BornPos.Get()) {
            return born->Position();
        }
        return bench->GetTransform()->Position();
    }
    return house->Routes.BornPos;
}

std::vector<glm::vec3> RoutesManager::GetPlayerTakePositionWay(IWorker* iWorker, WorkStage iStage) {
    (void)iWorker;
    (void)iStage;
    return {WorkbenchStandPos()};
}

std::vector<glm::vec3> RoutesManager::GetPlayerEnterWorkShopWay(IWorker* iWorker, WorkStage iStage,
                                                                int iPosIndex) {
    (void)iPosIndex;
    return GetPlayerTakePositionWay(iWorker, iStage);
}

}  // namespace hx
