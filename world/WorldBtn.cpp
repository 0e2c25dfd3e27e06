/*
 * Binds a click on the button to opening the world map panel. The red point mirrors a counter in
 * the save data: showing it reads the counter, and hiding it sets the counter to zero. Awake must
 * fill the handles first, because InitializeView, run from Start, uses both.
 */
#include "world/WorldBtn.h"

#include <memory>

#include "core/EventListenerManager.h"
#include "core/LoadingController.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/QelSdk.h"
#include "ui/UIWorldLayerData.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"

namespace hx {

namespace {

void OpenWorldMap(int iHouseId) {
    auto data = std::make_shared<UIWorldLayerData>();
    data->TargetModel = iHouseId;
    UIMgr::OpenPanel("UIWorldLayer", data, PanelLevel::PopUI);
}

}  // namespace

void WorldBtn::Awake() {
    if (btn_world.Get() == nullptr) {
        btn_world = GetGameObject()->GetComponent<engine::ui::Button>();
    }
    if (point.Get() == nullptr) {
        if (engine::Transform* t = GetGameObject()->GetTransform().Find("point")) {
            point = &t->GetGameObject();
        }
    }
}

void WorldBtn::InitializeView() {
    UIHelp::OnBtnClick(btn_world.Get(), [this] { OnClick(); });
    ShowPoint();
}

void WorldBtn::ShowPoint() {
    if (engine::GameObject* p = point.Get()) {
        p->SetActive(GameDataManager::Instance().GetGameData().otherInfo.UnlockExploreClick > 0);
    }
}

void WorldBtn::HidePoint() {
    GameDataManager::Instance().GetGameData().otherInfo.UnlockExploreClick = 0;
    if (engine::GameObject* p = point.Get()) {
        p->SetActive(false);
    }
}

void WorldBtn::OnClick() {
    // Read once, so the event logged at the end matches the branch taken even if the load changes
    // the scene flag.
    const bool eventScene = BuildingManager::Instance().isEventScene;
    if (eventScene) {
        // The callback reads the house id when it runs, not at the click, and captures nothing of
        // the button, which may be gone by then.
        LoadingController::Instance().LoadingHouse(
            true, [] { OpenWorldMap(HouseController::currentHouseId); });
    } else {
        HidePoint();
        // Without a house controller the map falls back to the static current house id.
        DogHouseController* house = BuildingManager::Instance().houseController();
        OpenWorldMap(house != nullptr ? house->HouseId : HouseController::currentHouseId);
    }
    QelSdk::logEvent(eventScene ? "event_world_map_click" : "world_click");
}

void WorldBtn::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace hx
