/*
 * Sells two one-time packs in sequence through one panel. PackOnSale derives the current pack from
 * the purchase records, Fill dresses the panel for it and keeps its product in productInfo, and
 * OnClickPurchase buys exactly that product. Fill therefore has to run before a purchase can
 * start.
 */
#include "platform/UINovicePackage.h"

#include "core/AudioManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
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

// Nothing is cached: the purchase records are asked on each call. The result can be null, so
// callers test it before comparing or looking it up.
const char* UINovicePackage::PackOnSale() {
    ProductManager& products = ProductManager::Instance();
    if (!products.isProductPurchased(kFirstPack)) {
        return kFirstPack;
    }
    if (!products.isProductPurchased(kSecondPack)) {
        return kSecondPack;
    }
    return nullptr;
}

void UINovicePackage::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    _anim = root.GetComponent<engine::Animator>();
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { OnClickClose(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_purchase"),
                       [this] { OnClickPurchase(); });
    Fill();
}

void UINovicePackage::Fill() {
    engine::GameObject& root = *GetGameObject();
    const char* pack = PackOnSale();
    const ProductInfo* product =
        pack != nullptr ? ProductManager::Instance().GetProductInfoById(pack) : nullptr;
    // Reached when both packs are bought or the product table lacks the pack. The empty
    // productInfo then makes OnClickPurchase stop with an error.
    if (product == nullptr) {
        productInfo.reset();
        return;
    }
    // A copy, so the pack bought is the one on display even if PackOnSale has moved on since.
    productInfo = *product;
    const bool first = product->product_id == kFirstPack;
    SetShown(BindChildObject(root, "img_box/img_first_product"), first);
    SetShown(BindChildObject(root, "img_box/img_second_product"), !first);
    Localization& texts = Localization::Instance();
    if (auto* off = BindChild<engine::ui::Text>(root, "img_box/img_off/txt_off")) {
        off->SetText(texts.Get(first ? "UITexts_B_30" : "UITexts_B_31"));
    }
    if (auto* title = BindChild<engine::ui::Text>(root, "img_box/txt_title")) {
        title->SetText(texts.Get(first ? "UITexts_B_32" : "UITexts_B_33"));
    }
    if (auto* price = BindChild<engine::ui::Text>(root, "img_box/btn_purchase/txt_price")) {
        price->SetText(Format("${0}", product->product_price));
    }
}

void UINovicePackage::OnClickClose() {
    CloseAfterClip(_anim, kCloseClip);
}

void UINovicePackage::OnClickPurchase() {
    if (!productInfo) {
        GameLog::Error(NAME, "OnClickPurchase():no pack on sale");
        return;
    }
    const engine::Handle<UINovicePackage> self(this);
    BuyOffer(*productInfo, [self] {
        // The sound comes before the panel test, so it also plays when the panel was closed during
        // the purchase.
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlaySound("Audio/reward");
        }
        if (UINovicePackage* panel = self.Get()) {
            panel->OnClickClose();
        }
    });
}

}  // namespace hx
