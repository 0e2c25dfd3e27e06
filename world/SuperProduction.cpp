#include "world/SuperProduction.h"

#include "core/EventListenerManager.h"
#include "core/PanelMarkers.h"
#include "core/UIMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/HouseInfo.h"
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
    if (tagName == ConstValue::TAG_BUILDHOUSE) {
        StartRoutine(BuildBricks(first, next));
    } else if (tagName == ConstValue::TAG_POTHOLING) {
        engine::Handle<SuperProduction> self(this);
        StartRoutine(manager.StartSuperPothling(first, next, [self, next] {
            if (SuperProduction* p = self.Get()) {
                p->End(next, true);
            }
        }));
    } else {
        engine::Handle<SuperProduction> self(this);
        // The watering raises the step's end itself.
        manager.StartSuperWatering(first, next, [self, next] {
            if (SuperProduction* p = self.Get()) {
                p->End(next, false);
            }
        });
    }
}

engine::Routine SuperProduction::BuildBricks(int iFirst, int iNext) {
    HouseManager& manager = HouseManager::Instance();
    for (int block = iFirst; block < iNext; ++block) {
        const std::string coin = EarningController::Instance().GetGoldPerBrick(block);
        DogHouseController* house = manager.houseController();
        engine::GameObject* go = house != nullptr && block < house->BuildBlockCount()
                                     ? house->Blocks[static_cast<std::size_t>(block)].Get()
                                     : nullptr;
        const int bricks = go != nullptr ? static_cast<int>(go->GetTransform().ChildCount()) : 0;
        for (int j = 0; j < bricks; ++j) {
            manager.StartSuperProduction(block, iNext, j, coin);
            co_await engine::Seconds{BrickInterval};
        }
        if (block + 1 < iNext) {
            manager.CheckUnlockFarmLand(block);
        }
    }
    End(iNext, true);
}

void SuperProduction::End(int iNext, bool iStepFinished) {
    HouseManager& manager = HouseManager::Instance();
    _working = false;
    if (iStepFinished) {
        manager.CheckUnlockFarmLand(iNext - 1);
        manager.CheckStateFinished();
    }
    manager.CheckBuildingFinished();
    ConstValue::BHURRY_PRODUCTION = false;
    UIMgr::ShowAllBut<ITipUI>();
}

}  // namespace hx
