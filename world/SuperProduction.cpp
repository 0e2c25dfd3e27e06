/*
 * Runs a hurried production step: Init reserves the resources and starts a coroutine that works
 * through the blocks one after another, and End closes the step. While it runs, a global flag is
 * set and the panels other than the tip ones are hidden.
 */
#include "world/SuperProduction.h"

#include <memory>

#include "core/EventListenerManager.h"
#include "core/PanelMarkers.h"
#include "core/UIMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/HouseInfo.h"
#include "data/save/WorkStage.h"
#include "economy/EarningController.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"

namespace hx {

void SuperProduction::Init(const std::string& tagName) {
    HouseManager& manager = HouseManager::Instance();
    DogHouseController* house = manager.houseController();
    if (house == nullptr || house->HouseInfo == nullptr) {
        return;
    }
    ConstValue::BHURRY_PRODUCTION = true;
    UIMgr::HideAllBut<ITipUI>();
    const auto row = HouseController::GetCurrentBuildingResStepReqCfg(-1);
    // The build index is read before and after the reservation, and the difference is the work to
    // do. With 3 before and 6 after, blocks 3, 4 and 5 are built.
    const int first = house->HouseInfo->BuildIndex();
    manager.WithHoldingBrickResources(std::to_string(row != nullptr ? row->ResRequired : 0), 0);
    const int next = house->HouseInfo->BuildIndex();
    EventListenerManager::Instance().Trigger("OnworkBenchUI");
    _working = true;
    if (next <= first) {
        // Nothing was reserved (finished house or a water block without its row).
        End(next, false);
        return;
    }
    (void)tagName;  // the step is built block by block, whatever kind its first block is
    StartRoutine(BuildStep(first, next));
}

engine::Routine SuperProduction::BuildStep(int iFirst, int iNext) {
    HouseManager& manager = HouseManager::Instance();
    for (int block = iFirst; block < iNext; ++block) {
        // Fetched anew for each block, because the house can disappear while the coroutine is
        // suspended.
        DogHouseController* house = manager.houseController();
        if (house == nullptr) {
            co_return;  // the house went away; its saved job is settled on the next load
        }
        const WorkStage stage = manager.GetCurrentWorkerTypeByIndex(block);
        if (stage == WorkStage::Build) {
            const std::string coin = EarningController::Instance().GetGoldPerBrick(block);
            engine::GameObject* go = house->Blocks[static_cast<std::size_t>(block)].Get();
            // Each child of the block counts as one brick, and each is followed by a pause of
            // BrickInterval. A block whose object is gone has 0 bricks and passes without waiting.
            const int bricks =
                go != nullptr ? static_cast<int>(go->GetTransform().ChildCount()) : 0;
            for (int j = 0; j < bricks; ++j) {
                manager.StartSuperProduction(block, iNext, j, coin);
                co_await engine::Seconds{BrickInterval};
            }
        } else if (stage == WorkStage::Pothling) {
            co_await manager.StartSuperPothling(block, block + 1, nullptr);
        } else {
            // The flag is shared so that the watering callback can still write to it if the
            // coroutine has already been destroyed.
            auto filled = std::make_shared<bool>(false);
            manager.StartSuperWatering(block, iNext, [filled] { *filled = true; });
            engine::Until watered{[filled] { return *filled; }};
            co_await watered;
        }
        // The last block is left out because End makes this check for iNext - 1; each block is
        // thus checked once.
        if (block + 1 < iNext) {
            manager.CheckUnlockFarmLand(block);
        }
    }
    End(iNext, true);
}

void SuperProduction::End(int iNext, bool iStepFinished) {
    HouseManager& manager = HouseManager::Instance();
    _working = false;
    // Skipped when nothing was reserved, as no block was completed then; the check for a finished
    // building below runs in both cases.
    if (iStepFinished) {
        manager.CheckUnlockFarmLand(iNext - 1);
        manager.CheckStateFinished();
    }
    manager.CheckBuildingFinished();
    ConstValue::BHURRY_PRODUCTION = false;
    UIMgr::ShowAllBut<ITipUI>();
}

}  // namespace hx
