/*
 * Ties the two buttons of the speed-up offer to a PaidOffer, which decides whether a press counts.
 * A granted video and an accepted decline both end in Finish, which runs the caller's action
 * before the panel closes.
 */
#include "economy/UISpeedUpPanelLayer.h"

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "economy/BuffController.h"
#include "economy/UISpeedUpEffLayer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/QelSdk.h"
#include "world/BuildingManager.h"

namespace hx {

void UISpeedUpPanelLayer::InitUI(const UIDataPtr& iData) {
    if (auto data = std::dynamic_pointer_cast<UISpeedUpPanelLayerData>(iData)) {
        callback_ = data->callback;
    }
    engine::GameObject& root = *GetGameObject();
    btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    btn_adGet = BindChild<engine::ui::Button>(root, "img_box/btn_adGet");
    UIHelp::OnBtnClick(btn_close, [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_adGet, [this] { PressAdGet(); });
}

void UISpeedUpPanelLayer::PressAdGet() {
    // This test stands before the log call, so presses made while a video is pending or after the
    // grant are not counted as clicks.
    if (offer_.Waiting() || offer_.Done()) {
        return;
    }
    QelSdk::logEvent(BuildingManager::Instance().isEventScene ? "event_coins_x2_click"
                                                              : "coins_x2_click");
    offer_.Video("coinsx2", [this] {
        UIMgr::OpenPanel(UISpeedUpEffLayer::NAME, PanelLevel::Common);
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlaySound("Audio/speed_up");
        }
        // The boost is extended before AddSpeedUpTime is raised, so a listener that reads the
        // boost's end already finds the new one.
        BuffController::AddSpeedUp(kBoostSeconds);
        EventListenerManager::Instance().Trigger(ListenerType::AddSpeedUpTime);
        Finish();
    });
}

void UISpeedUpPanelLayer::PressClose() {
    if (offer_.Decline()) {
        Finish();
    }
}

void UISpeedUpPanelLayer::Finish() {
    PaidOffer::RunOnce(callback_);
    CloseSelf();
}

}  // namespace hx
