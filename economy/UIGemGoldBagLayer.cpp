/*
 * Shows one bag and pays it once, by a free claim or a video. InitUI takes the bag's type and
 * fixes the amounts, then RefreshView picks the layer, the texts and the rate for that type. Both
 * claims end in SendBonus, which multiplies the fixed amount by 1 for the free button or by rate
 * for the video. PaidOffer decides whether a press or an answer counts, and the panel closes after
 * a payment or an accepted decline.
 */
#include "economy/UIGemGoldBagLayer.h"

#include "core/Format.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/BuffController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "merge/MergeController.h"

namespace hx {

namespace {

void SetText(engine::GameObject& iRoot, const std::string& iPath, const std::string& iText) {
    if (auto* text = BindChild<engine::ui::Text>(iRoot, iPath)) {
        text->SetText(iText);
    }
}

void SetShown(engine::GameObject& iRoot, const std::string& iPath, bool iShown) {
    // A missing node is logged and skipped, so a changed layout costs one element and not the
    // whole panel.
    if (engine::Transform* t = iRoot.GetTransform().Find(iPath)) {
        t->GetGameObject().SetActive(iShown);
    } else {
        GameLog::Error(iRoot.Name(), "layout has no " + iPath);
    }
}

}  // namespace

void UIGemGoldBagLayer::InitUI(const UIDataPtr& iData) {
    // Without matching data the type stays None: no layer is shown and SendBonus pays nothing.
    if (auto data = std::dynamic_pointer_cast<UIGemGoldBagLayerData>(iData)) {
        type = data->type;
    }
    const std::string price = MergeController::GetShortcutGoldCost();
    // The highest worker reached decides: from NORMAL_BUG_ID + 8 on, a price of "1500" gives a bag
    // of "3000". Amounts of coins are strings, hence GalaxyMut and the "2".
    const bool twice = GameDataManager::Instance().GetGameData().playerInfo.MaxItemId() >=
                       ConstValue::NORMAL_BUG_ID + 8;
    gold = twice ? NumberUtil::GalaxyMut(price, "2") : price;
    gem = ConstValue::GEM_BAG_ADD_VALUE * 3;
    speedTime = ConstValue::SPEEDUP_BAG_ADD_TIME;
    engine::GameObject& root = *GetGameObject();
    // RefreshView turns on the layer of the current type and never turns the others off, so all
    // three must be hidden before it runs.
    for (const char* layer : {"img_box/layer_gold", "img_box/layer_gem", "img_box/layer_speed"}) {
        SetShown(root, layer, false);
    }
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { PressClose(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_freeGet"),
                       [this] { PressFreeGet(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_adGet"),
                       [this] { PressAdGet(); });
    RefreshView();
}

void UIGemGoldBagLayer::RefreshView() {
    engine::GameObject& root = *GetGameObject();
    Localization& texts = Localization::Instance();
    switch (type) {
        case BagType::Gold:
            // A coin bag is claimed with the free button, which pays gold once. The rate of 10 set
            // below belongs to the video button hidden here.
            SetShown(root, "img_box/btn_adGet", false);
            SetShown(root, "img_box/btn_freeGet", true);
            SetShown(root, "img_box/layer_gold", true);
            SetText(root, "img_box/txt_title", texts.Get("COINS BAG"));
            SetText(root, "img_box/layer_gold/txt_goldInfo",
                    Format("+ {0}", NumberUtil::UnitFormat(gold)));
            SetText(root, "img_box/btn_adGet/txt_adinfo", texts.Get("CLAIM") + " x10");
            rate = 10;
            break;
        case BagType::Gem:
            // A gem bag has no free claim. Its rate is 1, so the video pays exactly the number
            // shown.
            SetShown(root, "img_box/btn_adGet", true);
            SetShown(root, "img_box/btn_freeGet", false);
            SetShown(root, "img_box/layer_gem", true);
            SetText(root, "img_box/txt_title", texts.Get("GEMS BAG"));
            SetText(root, "img_box/layer_gem/txt_gemInfo",
                    Format("+ {0}", NumberUtil::UnitFormat(std::to_string(gem))));
            SetText(root, "img_box/btn_adGet/txt_adinfo", texts.Get("CLAIM"));
            rate = 1;
            break;
        case BagType::SpeedUp:
            SetShown(root, "img_box/layer_speed", true);
            SetText(root, "img_box/txt_title", "SPEED BAG");
            SetText(root, "img_box/layer_speed/txt_speedInfo",
                    Format("Speed x 2 for {0} second", speedTime));
            SetText(root, "img_box/btn_adGet/txt_adinfo", "CLAIM x3");
            // With a speedTime of 60 the free claim gives 60 s and the video 180 s. This case
            // leaves both buttons as the layout has them.
            rate = 3;
            break;
        case BagType::None:
            break;
    }
}

void UIGemGoldBagLayer::SendBonus(int iRate) {
    switch (type) {
        case BagType::Gold:
            // The rate becomes a string as well, because the coins are multiplied as strings.
            UIHelp::AddCoin(NumberUtil::GalaxyMut(gold, std::to_string(iRate)), NAME, true);
            break;
        case BagType::SpeedUp:
            BuffController::AddSpeedUp(iRate * speedTime);
            break;
        case BagType::Gem:
            UIHelp::AddGem(iRate * gem, NAME);
            // Uses the same product as the line above, so the tip names what was paid.
            UIHelp::ShowTip(PopTipsType::AddGems, std::to_string(iRate * gem));
            break;
        case BagType::None:
            break;
    }
}

void UIGemGoldBagLayer::PressFreeGet() {
    // Free gets the payment as a callback, and its result tells whether to close; a refused press
    // leaves the panel open.
    if (offer_.Free([this] { SendBonus(1); })) {
        CloseSelf();
    }
}

void UIGemGoldBagLayer::PressAdGet() {
    offer_.Video(kTag, [this] {
        // Reads the rate that RefreshView set for this type, and pays before the panel closes.
        SendBonus(rate);
        CloseSelf();
    });
}

void UIGemGoldBagLayer::PressClose() {
    if (offer_.Decline()) {
        CloseSelf();
    }
}

}  // namespace hx
