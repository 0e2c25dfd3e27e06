/*
 * Pays coins for a video and adjusts the balloon's saved wait by how the player answers. InitUI
 * loads the time bounds and draws the amount before it fills the text, and the same stored amount
 * is paid later. PaidOffer decides whether a press counts; the handlers here add the reward, the
 * change of DropBoxInterval and the closing. The purchase box reuses all of this and adds one
 * button, whose answer can arrive after the panel has gone.
 */
#include "economy/UIFloatBoxLayer.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ProductManager.h"
#include "platform/QelSdk.h"

namespace hx {

BonusBounds UIFloatBoxLayer::Defaults() {
    return {ConstValue::AIR_DEFAULT_MIN_TIME, ConstValue::AIR_DEFAULT_MAX_TIME,
            ConstValue::AIR_DEFAULT_REDUCE_TIME};
}

void UIFloatBoxLayer::InitUI(const UIDataPtr& iData) {
    // The purchase box's data derives from this type, so the cast works for both boxes. With other
    // data or none the close action stays empty.
    if (auto data = std::dynamic_pointer_cast<UIFloatBoxLayerData>(iData)) {
        closeCallback_ = data->closeCallback;
    }
    RefreshCfgValue();
    CalGold();
    engine::GameObject& root = *GetGameObject();
    if (auto* txt_gold = BindChild<engine::ui::Text>(root, "img_box/txt_gold")) {
        txt_gold->SetText(Format("+{0}", NumberUtil::UnitFormat(gold)));
    }
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_adGet"),
                       [this] { PressAdGet(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { PressClose(); });
}

void UIFloatBoxLayer::RefreshCfgValue() {
    const BonusBounds bounds =
        BonusInterval::RefreshCfgValue(ERemoteCfg::AirDrop, Defaults(), NAME);
    MinTime = bounds.MinTime;
    MaxTime = bounds.MaxTime;
    ReduceTime = bounds.ReduceTime;
}

void UIFloatBoxLayer::AddTime() {
    // The wait and the count of declines both live in the save, so a row of declines carries on
    // from one box to the next.
    GameData& data = GameDataManager::Instance().GetGameData();
    BonusInterval::AddTime(data.playerInfo.DropBoxInterval, data.airDropCloseCount, Bounds(),
                           ENoAdStrategy::AD_TYPE_AIRDROP);
}

void UIFloatBoxLayer::SubTime() {
    GameData& data = GameDataManager::Instance().GetGameData();
    BonusInterval::SubTime(data.playerInfo.DropBoxInterval, data.airDropCloseCount, Bounds(),
                           ENoAdStrategy::AD_TYPE_AIRDROP);
}

void UIFloatBoxLayer::CalGold() {
    // The draw is halved to give steps of 0.5: 6 gives a factor of 3, 7 gives 3.5.
    const int k = EarningController::Instance().Random(6, 9);
    const std::string coins =
        EarningController::Instance().GetAdRewardCoins(static_cast<float>(k) * 0.5f);
    const double rate =
        NoAdStrategyManager::Instance().getRewardRate(ENoAdStrategy::AD_TYPE_AIRDROP);
    gold = NumberUtil::MulFactorFloor(coins, rate);
}

void UIFloatBoxLayer::SendBonus() {
    UIHelp::AddCoin(gold, NAME, true);
}

void UIFloatBoxLayer::PressAdGet() {
    offer_.Video(
        kTag,
        [this] {
            SendBonus();
            CloseSelf();
        },
        [this](bool iOk) {
            // Set whatever the answer was, so closing the box after a failed video does not
            // lengthen the wait again. A failure first shortens the wait and then lengthens it.
            isWatched = true;
            SubTime();
            if (!iOk) {
                AddTime();
            }
        });
}

void UIFloatBoxLayer::PressClose() {
    if (!offer_.Decline()) {
        return;
    }
    // Must come before CloseSelf: closing leads to the balloon's SetDelta, which reads the
    // interval changed here.
    if (!isWatched) {
        AddTime();
    }
    CloseSelf();
}

void UIFloatBoxLayer::OnDestroy() {
    Panel::OnDestroy();
    PaidOffer::RunOnce(closeCallback_);
}

void UIPurchaseAirDropLayer::InitUI(const UIDataPtr& iData) {
    UIFloatBoxLayer::InitUI(iData);
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(*GetGameObject(), "img_box/btn_purchase"),
                       [this] { PressPurchase(); });
}

void UIPurchaseAirDropLayer::PressPurchase() {
    if (Waiting()) {
        return;
    }
    const ProductInfo* product = ProductManager::Instance().GetProductInfoById(kProductId);
    if (product == nullptr) {
        GameLog::Error(NAME, "PressPurchase():no product 2001");
        return;
    }
    const std::string price = product->product_price;
    // Expires with the panel, as alive_ is its member. The callback checks it before it touches
    // this.
    std::weak_ptr<int> alive = alive_;
    UIHelp::Purchase(
        product->product_id, price, product->product_name,
        [this, alive, price](const std::string&) {
            // The tip and the log use the captured price and not the panel, so they work even when
            // the panel has gone.
            UIHelp::ShowTip(PopTipsType::PaymentSuccess);
            QelSdkEvent payload;
            payload.type = price;
            QelSdk::logEvent("payment_success", payload);
            if (alive.expired()) {
                return;  // the store granted the product; the panel is gone already
            }
            // The plain box gets no close action. The balloon's own action still belongs to this
            // panel and runs when it goes, while the open box holds the new wait still.
            UIMgr::OpenPanel(UIFloatBoxLayer::NAME, std::make_shared<UIFloatBoxLayerData>(),
                             PanelLevel::Common);
            CloseSelf();
        },
        [](const std::string&) { UIHelp::ShowTip(PopTipsType::PaymentFailed); });
    // Logged for a press that found its product, whatever the payment's outcome.
    QelSdkEvent record;
    record.type = kProductId;
    QelSdk::logEvent("iap_shop_item_click", record);
    QelSdk::logEvent("no_ad_purchase_click");
}

}  // namespace hx
