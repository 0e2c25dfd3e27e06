/*
 * Runs the management button: a click opens the management layer and logs the event, and the
 * pictures tell whether an achievement can be paid for now. Awake finds the pictures and waits for
 * OnLoadingFinish, after which InitializeView connects the click and the refresh events. Start
 * does the same at once if a house already exists. OnRefreshBtnUI works the state out afresh each
 * time, so the order of events does not matter to it.
 */
#include "world/ManagementBtn.h"

#include <memory>
#include <utility>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "platform/QelSdk.h"
#include "progression/ArchivementMgr.h"
#include "progression/RedPointController.h"
#include "ui/UIManagementLayerData.h"
#include "workers/WorkersFactory.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

void ManagementBtn::Awake() {
    // The pairs hold pointers to the member handles, so the assignment reaches the members. A
    // handle that is already set is kept, and one whose child is not found stays empty, which the
    // refresh allows for.
    for (auto [handle, name] :
         {std::pair{&img_redPoint, "img_redPoint"}, std::pair{&notGetImg, "notGetImg"},
          std::pair{&canGetImg, "canGetImg"}}) {
        if (handle->Get() == nullptr) {
            if (engine::Transform* t = GetGameObject()->GetTransform().Find(name)) {
                *handle = t->GetGameObject().GetComponent<engine::ui::Image>();
            }
        }
    }
    EventListenerManager::Instance().AddEventListener("OnLoadingFinish", this,
                                                      [this] { InitializeView(); });
}

void ManagementBtn::Start() {
    if (!_viewReady && WorldHouseController::Instance().GetNewestHouse() != nullptr) {
        InitializeView();
    }
}

// The listeners were registered under this and their lambdas capture it, so they must go before
// the object does.
void ManagementBtn::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

void ManagementBtn::InitializeView() {
    UIHelp::OnBtnClick(GetGameObject()->GetComponent<engine::ui::Button>(), [this] { OnClick(); });
    // This method can run twice, from Start and again on OnLoadingFinish; the flag keeps each
    // listener from being added a second time.
    if (!_viewReady) {
        _viewReady = true;
        EventListenerManager& bus = EventListenerManager::Instance();
        for (const char* name : {"OnStepFinished", "OnBuildStateChange"}) {
            bus.AddEventListener(name, this, [this] { OnBuildIndexChange(); });
        }
        for (const char* name : {"OnArchiveAward", "OnGoldChange"}) {
            bus.AddEventListener(name, this, [this] { OnRefreshBtnUI(); });
        }
    }
    OnRefreshBtnUI();
}

void ManagementBtn::OnClick() {
    UIManagementLayerData::OpenFromHud();
    QelSdk::logEvent("management_click");
}

void ManagementBtn::OnRefreshBtnUI() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    // Without a house the pictures stay as they were.
    if (house == nullptr) {
        GameLog::Error("ManagementBtn", "OnRefreshBtnUI():GetNewestHouse Failed!!");
        return;
    }
    bool can = RedPointController::UpdateRedPointManagement(house->HouseId) &&
               !WorkersFactory::Instance().GetPlayerBuilding();
    // The cost is looked up only when the red point is due and the player is not building. No
    // matching row means false, and gold exactly equal to the cost is enough.
    if (can) {
        const auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(
            ArchivementMgr::GetFirstCanArchiveID(house->HouseId));
        GameData& data = GameDataManager::Instance().GetGameData();
        can = row != nullptr &&
              NumberUtil::CmpBigInt(data.playerInfo.GetGold(), data.GetFinalBuildCost(*row)) >= 0;
    }
    for (const auto* img : {&img_redPoint, &canGetImg}) {
        if (engine::ui::Image* i = img->Get()) {
            i->GetGameObject()->SetActive(can);
        }
    }
    // Opposite of canGetImg, so one of the two shows at a time.
    if (engine::ui::Image* i = notGetImg.Get()) {
        i->GetGameObject()->SetActive(!can);
    }
}

}  // namespace hx
