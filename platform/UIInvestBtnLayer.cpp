#include "platform/UIInvestBtnLayer.h"

#include "core/PanelLevel.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "engine/ui/Button.h"
#include "platform/AdPointsController.h"
#include "platform/QelSdk.h"
#include "platform/UIInvestLayer.h"
#include "progression/GuideManager.h"

namespace hx {

void UIInvestBtnLayer::InitUI(const UIDataPtr&) {
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(*GetGameObject(), "btn_open"),
                       [this] { OnClickOpen(); });
}

void UIInvestBtnLayer::OnClickOpen() {
    if (GuideManager::Instance().ISAnyGuidePlaying()) {
        return;
    }
    UIMgr::OpenPanel(UIInvestLayer::NAME, PanelLevel::PopUI);
    AdPointsController::Instance().TriggerAdPoint(EAdPointType::BoxShopClick);
    QelSdk::logEvent("iap_shop_click");
}

}  // namespace hx
