#include "ui/UIMenu.h"

#include <cmath>
#include <cstdlib>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/HouseInfo.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "merge/UIBuyBtnLayer.h"
#include "ui/UIWeakGuideClick.h"
#include "world/BuildingManager.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"

namespace hx {

void UIMenu::InitUI(const UIDataPtr&) {
    _houseName = BindChild<engine::ui::Text>(*GetGameObject(), "img_houseBar/txt_houseName");
    _progress = BindChild<engine::ui::Text>(*GetGameObject(), "img_houseBar/txt_progress");
}

namespace {

// Opens a HUD panel on Common once its class is part of the game; the panels of features not
// built yet are only noted, so that every boot does not log their missing templates.
void OpenWhenBuilt(const char* iName) {
    if (engine::ComponentRegistry::Instance().Find(iName) == nullptr) {
        GameLog::Info(UIMenu::NAME, Format("{0} is not built yet", iName));
        return;
    }
    UIMgr::OpenPanel(iName, PanelLevel::Common);
}

}  // namespace

void UIMenu::RegisterUIEvent() {
    PanelParticleExtension::Register(this);
    for (const char* name : kButtonPanels) {
        OpenWhenBuilt(name);
    }
    if (BuildingManager::Instance().isEventScene) {
        OpenWhenBuilt("UIEvent");
        if (engine::Transform* side = GetGameObject()->GetTransform().Find("layer_btn")) {
            side->GetGameObject().SetActive(false);
        }
    }
    OpenWhenBuilt("UISpeedUpLayer");
    StartRoutine(FirstHint());
}

engine::Routine UIMenu::FirstHint() {
    co_await engine::Until{[] { return UIMgr::GetPanel(UIBuyBtnLayer::NAME) != nullptr; }};
    auto first = std::make_shared<UIWeakGuideClickData>();
    first->bFirst = true;
    UIMgr::OpenPanel<UIWeakGuideClick>(PanelLevel::Common, first);
}

void UIMenu::LateUpdate() {
    auto* canvas = GetGameObject()->GetOrAddComponent<engine::ui::Canvas>();
    if (!canvas->OverrideSorting() || canvas->SortingOrder() != kSortingOrder) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(kSortingOrder);
    }
}

void UIMenu::Refresh() {
    const int houseId = HouseController::currentHouseId;
    auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(houseId);
    if (_houseName != nullptr) {
        // The row names a text key ("House_Name_1001"); the text is the player's language's.
        _houseName->SetText(row != nullptr && !row->Name.empty()
                                ? Localization::Instance().Get(row->Name)
                                : "House " + std::to_string(houseId));
    }
    if (_progress != nullptr) {
        // Blocks on both sides: the loaded house's blocks laid over its blocks.
        int built = 0;
        int total = 0;
        HouseManager::Instance().GetCurrentBuildingStep(built, total);
        _progress->SetText(std::to_string(built) + " / " + std::to_string(total));
    }
}

}  // namespace hx
