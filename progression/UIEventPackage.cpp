/*
 * Sells the running event's pack and keeps the payment's effect apart from the panel's reaction to
 * it. The grant is a static function registered with ProductManager, which sets IncomeBuff and
 * raises the success event without needing an open panel. The panel itself copies the product,
 * checks Offered() on a press and starts the purchase. Its two callbacks handle tips, logging,
 * sound and the flying effect, and do not touch the purchase record.
 */
#include "progression/UIEventPackage.h"

#include <memory>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/save/EventDataInfo.h"
#include "data/save/EventPurchaseInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ProductManager.h"
#include "platform/QelSdk.h"
#include "world/PanelParticleExtension.h"

namespace hx {

namespace {

constexpr const char* kClass = "UIEventPackage";

}  // namespace

void UIEventPackage::RegisterProductGrant() {
    // The lambda captures nothing, so the grant does not depend on a panel's lifetime. It has to
    // be registered before an order for this product is delivered.
    ProductManager::Instance().RegisterProductGrant(kProductId,
                                                    [](const ProductInfo&) { GrantIncomeBuff(); });
}

// Can change the save: a running event without a record gets one here. Code that just wants to
// look should use Offered().
EventPurchaseInfo* UIEventPackage::CurrentPurchaseRecord() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return nullptr;
    }
    PlayerDataInfo& player = data->playerInfo;
    if (EventPurchaseInfo* pack = player.GetCurEventPurchaseInfo()) {
        return pack;
    }
    const EventDataInfo* event = player.GetCurEventData();
    if (event == nullptr) {
        return nullptr;
    }
    GameLog::Warning(kClass, Format("CurrentPurchaseRecord():no purchase record for related id "
                                    "{0}, made one",
                                    event->RelatedId));
    // Indexing with the related id inserts the record, and the pointer leads into the player's
    // data, so a write through it lands in the save data itself.
    return &player.EventPurchaseInfos[event->RelatedId];
}

bool UIEventPackage::Offered() {
    // Only reads: a running event without its record (made on the event's arrival) is unbought.
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr || data->playerInfo.GetCurEventData() == nullptr) {
        return false;
    }
    const EventPurchaseInfo* pack = data->playerInfo.GetCurEventPurchaseInfo();
    // A missing record and one without IncomeBuff both mean the pack is still for sale.
    return pack == nullptr || !pack->IncomeBuff;
}

void UIEventPackage::GrantIncomeBuff() {
    // A paid order is stored even where the record is missing.
    EventPurchaseInfo* pack = CurrentPurchaseRecord();
    if (pack != nullptr) {
        pack->IncomeBuff = true;
    } else {
        GameLog::Warning(kClass, "GrantIncomeBuff():no purchase record of a running event");
    }
    // Raised even when no record was found, so listeners should read the record and not take the
    // event as proof that the buff is stored.
    EventListenerManager::Instance().Trigger(ListenerType::OnEventPurchaseSuccess);
}

void UIEventPackage::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { CloseSelf(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_purchase"),
                       [this] { Purchase(); });
    UpdateUI();
}

void UIEventPackage::UpdateUI() {
    const ProductInfo* product = ProductManager::Instance().GetProductInfoById(kProductId);
    if (product == nullptr) {
        // An empty productInfo is what makes Purchase() refuse; the price label keeps the text it
        // had.
        productInfo.reset();
        return;
    }
    productInfo = *product;
    if (auto* price =
            BindChild<engine::ui::Text>(*GetGameObject(), "img_box/btn_purchase/txt_price")) {
        // The price is put behind a dollar sign as it comes: "4.99" shows as "$4.99".
        price->SetText(Format("${0}", product->product_price));
    }
}

void UIEventPackage::Purchase() {
    if (!productInfo) {
        GameLog::Error(kClass, "Purchase():no product 4001");
        return;
    }
    // Asked again at the press, because the event may have ended or the pack been bought while the
    // panel was open.
    if (!Offered()) {
        GameLog::Error(kClass, "Purchase():no running event without its pack");
        return;
    }
    // The payment may finish after the panel is destroyed. The handle then gives null and the
    // callbacks do nothing, where a captured this would dangle.
    const engine::Handle<UIEventPackage> self(this);
    UIHelp::Purchase(
        productInfo->product_id, productInfo->product_price, productInfo->product_name,
        [self](const std::string&) {
            if (UIEventPackage* panel = self.Get()) {
                panel->OnPurchaseSuccess();
            }
        },
        [self](const std::string&) {
            if (UIEventPackage* panel = self.Get()) {
                panel->OnPurchaseFailed();
            }
        });
    QelSdkEvent click;
    // The click is logged with the product id, while the success log in OnPurchaseSuccess()
    // carries the price in the same field.
    click.type = productInfo->product_id;
    QelSdk::logEvent("iap_event_item_click", click);
}

void UIEventPackage::OnPurchaseSuccess() {
    UIHelp::ShowTip(PopTipsType::PaymentSuccess, std::nullopt, -30.0f);
    QelSdkEvent paid;
    paid.type = productInfo ? productInfo->product_price : std::string();
    QelSdk::logEvent("payment_success", paid);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/reward");
    }
    // The flight's data is shared, so it lives on in the event's argument after this function
    // returns.
    auto flight = std::make_shared<PanelParticleEffData>();
    flight->EffectKey = "Effect_SpecialistFly";
    flight->TargetPanelName = "UIShopBtnLayer";
    flight->EffectType = PanelParticleEffType::Move;
    flight->EffectParam = {GetTransform()->Position(), std::string("btn_invest"), 4.0f};
    flight->StartCall = [](engine::GameObject*) {};
    // Destroys the effect object at the end of its flight. It captures nothing of the panel, which
    // has closed by then.
    flight->CallBack = [](engine::GameObject* iEffect) {
        if (iEffect != nullptr) {
            iEffect->GetScene().DestroyImmediate(iEffect);
        }
    };
    EventListenerManager::Instance().Trigger(ListenerType::OnTrigPanelParticleEffect,
                                             {EventArg(flight)});
    // Closing comes last, since the flight's start position is read from the panel's own
    // transform.
    CloseSelf();
}

void UIEventPackage::OnPurchaseFailed() {
    // The panel stays open after a failure, so the player can press buy again.
    UIHelp::ShowTip(PopTipsType::PaymentFailed, std::nullopt, -30.0f);
}

}  // namespace hx
