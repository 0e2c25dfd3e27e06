// Brick resources of the loaded house: the material storage limit of the player's best worker,
// the weight of one brick and the build fraction of a house.
#pragma once

#include <memory>
#include <string>

#include "core/ClassExtension.h"
#include "data/config/EntityData_ManCfg.h"
#include "data/save/WorkerType.h"

namespace hx {

class DogHouseController;

class BrickResourceManager : public ClassExtension {
  public:
    // The StorageLimit of the worker row of the player's highest worker, quotes trimmed.
    static std::string GetLimitResources();
    static std::shared_ptr<EntityData_ManCfg> GetMaxNormalWorkerCfg();
    // The loaded house's Weight (quotes trimmed) over its Total; 0 without a house or row.
    static double GetCurrPerBrickWeight();
    // The build fraction of the loaded house.
    static float GetCurrentBuildPercent();
    // Built bricks (a reserved step counts as built) over all bricks of the loaded house; 1 once
    // the saved BuildIndex reaches the block count.
    static float GetCurrentBuildPercent(int iHouseId);
    // Bricks of the house's blocks below the index, counted as the build loop counts them
    // (HouseManager::CountBricks).
    static int GetCurrentBuildCountByIndex(const DogHouseController& iHouse, int iBlockCount);
    // A worker handed its load in at the workbench: while the loaded house is unfinished,
    // raises "OnWorkBenchAnimation" with the gold one delivery of the worker item iManId pays.
    static void HandleWorkerResources(WorkerType iType, int iManId,
                                      const std::string& iResourcesNum);
};

}  // namespace hx
