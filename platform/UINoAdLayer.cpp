/*
 * Sells the removal of ads as a single product. Opening the panel wires its two buttons and writes
 * the price; a press on the purchase button hands the product to BuyOffer, whose callback closes
 * the panel the same way the close button does.
 */
#include "platform/UINoAdLayer.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/OfferPurchase.h"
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
    const ProductInfo* product = ProductManager::Instance().GetProductInfoById(kProductId);
    // Without the product the panel still opens, and the label keeps the text it was built with.
    if (auto* price = BindChild<engine::ui::Text>(root, "img_box/btn_purchase/txt_price");
        price != nullptr && product != nullptr) {
        price->SetText(Format("${0}", product->product_price));
    }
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
    // The purchase can outlast the panel, so the callback holds a Handle instead of this; Get
    // gives null once the panel is gone.
    const engine::Handle<UINoAdLayer> self(this);
    BuyOffer(*product, [self] {
        if (UINoAdLayer* panel = self.Get()) {
            panel->OnClickClose();
        }
    });
    QelSdk::logEvent("no_ad_purchase_click");
}

}  // namespace hx
