#include "platform/UINoAdLayer.h"

#include "core/GameLog.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/ProductManager.h"
#include "platform/QelSdk.h"

namespace hx {

void UINoAdLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    _anim = root.GetComponent<engine::Animator>();
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { OnClickClose(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_purchase"),
                       [this] { OnClickPurchase(); });
    SetShown(BindChildObject(root, "img_box/btn_restore"), false);
}

void UINoAdLayer::OnClickClose() {
    CloseAfterClip(_anim, kCloseClip);
}

void UINoAdLayer::OnClickPurchase() {
    const ProductInfo* product = ProductManager::Instance().GetProductInfoById(kProductId);
    if (product == nullptr) {
        GameLog::Error(NAME, "OnClickPurchase():no product 2001");
        return;
    }
    const std::string price = product->product_price;
    const engine::Handle<UINoAdLayer> self(this);
    UIHelp::Purchase(
        product->product_id, product->product_price, product->product_name,
        [self, price](const std::string&) {
            UIHelp::ShowTip(PopTipsType::PaymentSuccess);
            QelSdkEvent paid;
            paid.type = price;
            QelSdk::logEvent("payment_success", paid);
            if (UINoAdLayer* panel = self.Get()) {
                panel->OnClickClose();
            }
        },
        [](const std::string&) { UIHelp::ShowTip(PopTipsType::PaymentFailed); });
    QelSdkEvent click;
    click.type = kProductId;
    QelSdk::logEvent("iap_shop_item_click", click);
    QelSdk::logEvent("no_ad_purchase_click");
}

}  // namespace hx
