/*
 * Offers the super builder for a video, for gems or, on the video button of an offer opened from
 * the tutorial, for nothing. PaidOffer decides which press leads to a grant; a grant raises
 * OnStartHurryProduction and closes the panel. The caller's action is run on closing and again
 * asked for in OnDestroy, so the caller learns of the end whichever way the panel goes.
 */
#include "economy/UISuperBuilderLayer.h"

#include <string>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

void UISuperBuilderLayer::InitUI(const UIDataPtr& iData) {
    // Without data of this type the offer opens as a paid one with no close action.
    if (auto data = std::dynamic_pointer_cast<UISuperBuilderLayerData>(iData)) {
        isGuideOpen_ = data->IsGuideOpen;
        callback_ = data->callback;
    }
    engine::GameObject& root = *GetGameObject();
    auto* btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    auto* btn_adGet = BindChild<engine::ui::Button>(root, "img_box/btn_adGet");
    auto* btn_gemGet = BindChild<engine::ui::Button>(root, "img_box/btn_gemGet");
    if (auto* img_ad = BindChild<engine::ui::Image>(root, "img_box/btn_adGet/img_ad")) {
        img_ad->GetGameObject()->SetActive(!isGuideOpen_);
    }
    if (auto* txt_gem = BindChild<engine::ui::Text>(root, "img_box/btn_gemGet/txt_gem")) {
        txt_gem->SetText(std::to_string(kGemPrice));
    }
    UIHelp::OnBtnClick(btn_close, [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_adGet, [this] { PressAdGet(); });
    UIHelp::OnBtnClick(btn_gemGet, [this] { PressGemGet(); });
}

void UISuperBuilderLayer::Grant() {
    EventListenerManager::Instance().Trigger(ListenerType::OnStartHurryProduction);
    Close();
}

void UISuperBuilderLayer::PressAdGet() {
    if (isGuideOpen_) {
        // Grant is not used here because it closes the panel itself, and GuideFreeUseGem has to go
        // out before the close.
        offer_.Free([this] {
            EventListenerManager::Instance().Trigger(ListenerType::OnStartHurryProduction);
            EventListenerManager::Instance().Trigger("GuideFreeUseGem");
            Close();
        });
        return;
    }
    offer_.Video(kTag, [this] { Grant(); });
}

void UISuperBuilderLayer::PressGemGet() {
    offer_.Gems(kTag, kGemPrice, [this] { Grant(); });
}

void UISuperBuilderLayer::PressClose() {
    if (offer_.Decline()) {
        Close();
    }
}

// Reached from Close and again from OnDestroy; RunOnce takes the member itself, so the action does
// not run a second time.
void UISuperBuilderLayer::RunCallback() {
    PaidOffer::RunOnce(callback_);
}

void UISuperBuilderLayer::Close() {
    RunCallback();
    CloseSelf();
}

void UISuperBuilderLayer::OnDestroy() {
    Panel::OnDestroy();
    // A panel that goes without its buttons (a scene change) still restarts the button's wait.
    RunCallback();
}

}  // namespace hx
