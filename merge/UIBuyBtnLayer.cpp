/*
 * Draws the quick-buy button and the energy bar from the player's record, and turns taps into
 * purchases or a guest card. InitUI must run before RegisterUIEvent, which hooks up the widgets
 * found there, subscribes to the event bus and does a first refresh. After that the display
 * follows events: gold, buff, item and price changes lead to RefreshCost, energy changes to
 * RefreshEnergy. Both read the current values afresh and keep no copy of gold or energy here. The
 * press methods act through the controllers and do not redraw the panel themselves.
 */
#include "merge/UIBuyBtnLayer.h"

#include <algorithm>
#include <memory>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/BuffController.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "merge/MergeController.h"
#include "merge/UIMergeLayer.h"
#include "merge/UIUnlockWorkManLayer.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "workers/UINewGuestLayer.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

// Returns a reference into the live save data, so a write through it changes the player's record
// directly.
PlayerDataInfo& Player() {
    return GameDataManager::Instance().GetGameData().playerInfo;
}

// Changes only the alpha and keeps the red, green and blue already set. A null graphic is skipped,
// so callers can pass widgets that were not found.
void SetAlpha(engine::ui::Graphic* iGraphic, float iAlpha) {
    if (iGraphic != nullptr) {
        glm::vec4 c = iGraphic->Colour();
        c.a = iAlpha;
        iGraphic->SetColour(c);
    }
}

}  // namespace

void UIBuyBtnLayer::InitUI(const UIDataPtr&) {
    UIMergeLayer::EnsureSprites();
    engine::GameObject& root = *GetGameObject();
    ani = root.GetTransform().Find("ani");
    btn_buy = BindChild<engine::ui::Button>(root, "ani/btn_buy");
    img_btnBG = BindChild<engine::ui::Image>(root, "ani/btn_buy/img_btnBG");
    txt_goldBuy = BindChild<engine::ui::Text>(root, "ani/btn_buy/txt_goldBuy");
    img_icon = BindChild<engine::ui::Image>(root, "ani/btn_buy/img_icon");
    img_guestProgress =
        BindChild<engine::ui::Image>(root, "ani/btn_buy/layer_guest/img_guestProgress");
    btn_acquireGuest = BindChild<engine::ui::Button>(root, "ani/btn_acquireGuest");
    if (img_icon != nullptr) {
        if (auto* rect = img_icon->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
            // Read once, before the first RefreshCost moves the icon. Each refresh then offsets
            // from this fixed point, so repeated refreshes do not add up and push the icon away.
            iconHome_ = rect->AnchoredPosition();
        }
    }
}

void UIBuyBtnLayer::RegisterUIEvent() {
    hasGuideBuy = false;
    UIHelp::OnBtnClick(
        btn_buy, [this] { PressBuy(); }, false);
    UIHelp::OnBtnClick(
        btn_acquireGuest, [this] { PressAcquireGuest(); }, false);
    PanelParticleExtension::Register(this);
    auto& bus = EventListenerManager::Instance();
    for (std::string_view name :
         {ListenerType::OnUpdateMaxItem, ListenerType::OnUpdateGoldBuyItemCount,
          std::string_view("OnGoldChange"), std::string_view("OnRefreshCollectionBuff")}) {
        // These events can change the offered token, its cost or the gold at hand, so all of them
        // redo the whole cost display.
        bus.AddEventListener(name, this, [this] { RefreshCost(); });
    }
    bus.AddEventListener(ListenerType::OnMergeEnergyChange, this, [this] { RefreshEnergy(); });
    bus.AddEventListener(ListenerType::OnBuyItem, this, [this] {
        buyCount += 1;
        // The first purchase leaves the flag false and the second sets it: buyCount 1 gives false,
        // 2 gives true. CheckGuideStepEnd reports this flag.
        hasGuideBuy = buyCount > 1;
    });
    bus.AddEventListener(ListenerType::OnBuyBtnShow, this, [this](const EventArgs& a) {
        // An event without arguments, or whose first argument is not a bool, leaves the panel as
        // it is.
        if (!a.empty() && a[0].Is<bool>()) {
            OnBuyBtnShow(a[0].Get<bool>());
        }
    });
    // The events only report later changes, so the opening state has to be drawn here once.
    RefreshCost();
    RefreshEnergy();
}

void UIBuyBtnLayer::LateUpdate() {
    // Above the merge board (which draws at 100).
    if (auto* canvas = GetGameObject()->GetComponent<engine::ui::Canvas>()) {
        // Checked every frame but written only when the values differ, so a sorting order changed
        // elsewhere is put back by the next late update.
        if (!canvas->OverrideSorting() || canvas->SortingOrder() != 101) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(101);
        }
    }
}

void UIBuyBtnLayer::OnBuyBtnShow(bool iShow) {
    if (ani != nullptr) {
        // Folding sets the horizontal scale to 0 and leaves the object active, so listeners and
        // refreshes go on working while it is hidden.
        ani->SetLocalScale(iShow ? glm::vec3(1.0f) : glm::vec3(0.0f, 1.0f, 0.0f));
    }
}

// Fades the whole "ani" subtree through one CanvasGroup, added on first use, so the separate
// alphas set by RefreshCost are not touched.
void UIBuyBtnLayer::FadeIn() {
    if (ani == nullptr) {
        return;
    }
    auto* group = ani->GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) {
        group = ani->GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    }
    group->SetAlpha(0.0f);
    engine::TweenManager::Instance().Float([group] { return group->Alpha(); },
                                           [group](float v) { group->SetAlpha(v); }, 1.0f, 1.0f,
                                           ani);
}

void UIBuyBtnLayer::RefreshCost() {
    const int id = MergeController::getNormalBuyItemID();
    // Without a config row the icon keeps its last picture and place, but the cost and the enabled
    // state below are still updated.
    if (auto row = EntityData_ManCfgMgr::Instance().GetDataByID(id); row && img_icon != nullptr) {
        img_icon->SetSprite(row->Icon);
        img_icon->SetNativeSize();
        // A row with fewer than two numbers gives no offset, and a scale of zero or less counts as
        // 1, so an unfilled row still shows a visible icon.
        const glm::vec2 at = row->PortraitLoc.size() >= 2
                                 ? glm::vec2(row->PortraitLoc[0], row->PortraitLoc[1])
                                 : glm::vec2(0.0f);
        const float scale = row->PortraitScale > 0.0f ? row->PortraitScale : 1.0f;
        if (auto* rect = img_icon->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition(iconHome_ + at);
        }
        img_icon->GetGameObject()->GetTransform().SetLocalScale(glm::vec3(scale));
    }
    const std::string cost = MergeController::GetGoldCost(id);
    if (txt_goldBuy != nullptr) {
        txt_goldBuy->SetText(NumberUtil::UnitFormat(cost));
    }
    // Gold and cost are compared as number strings, and the unshortened cost is used, not the
    // formatted label. Having exactly the cost is enough.
    const bool enough = NumberUtil::CompareTwoStringNum(Player().GetGold(), cost) >= 0;
    if (!enough) {
        // Logs only on the change from affordable to not affordable, not on each refresh while the
        // player stays short. The flag starts true, so a panel opened without enough gold logs
        // once too.
        if (enabledShown_) {
            QelSdk::logEvent("coin_not_enough");
        }
        enabledShown_ = false;
    } else {
        enabledShown_ = true;
    }
    if (btn_buy != nullptr) {
        btn_buy->SetInteractable(enough);
    }
    if (img_btnBG != nullptr) {
        img_btnBG->SetColour(enough ? glm::vec4(1.0f) : grayColor);
    }
    const float alpha = enough ? 1.0f : 0.5f;
    SetAlpha(txt_goldBuy, alpha);
    SetAlpha(img_guestProgress, alpha);
    SetAlpha(img_icon, alpha);
}

void UIBuyBtnLayer::RefreshEnergy() {
    const int max = MergeController::GetMaxEnergy();
    const int e = Player().MergeEnergy();
    // A maximum of zero or less never counts as full, which keeps the guest button hidden when
    // there is no usable bar.
    const bool full = max > 0 && e >= max;
    if (btn_acquireGuest != nullptr) {
        btn_acquireGuest->GetGameObject()->SetActive(full);
    }
    // Fires on every refresh for as long as the bar is full, the condition flag is set and the
    // guide module is not complete.
    if (!GuideManager::Instance().IsCompleteModule("energyfull") && full &&
        Player().IsEnergyFullConditionOk) {
        EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent,
                                                 {EventArg("energyfull")});
    }
    if (img_guestProgress != nullptr) {
        // The cast makes this a float division: 30 of 40 gives 0.75, where integers would give 0.
        // The clamp holds an overfull bar at 1.
        img_guestProgress->SetFillAmount(
            max > 0 ? std::clamp(static_cast<float>(e) / max, 0.0f, 1.0f) : 0.0f);
    }
}

void UIBuyBtnLayer::PressBuy() {
    const int id = MergeController::getNormalBuyItemID();
    QelSdkEvent payload;
    payload.type = std::to_string(id);
    // Logged before the purchase is attempted, so it counts taps and not successful buys.
    QelSdk::logEvent("quick_purchase_click", payload);
    MergeController::GoldBuyItem(id);
}

void UIBuyBtnLayer::PressAcquireGuest() {
    // The bar is checked again on every tap: a second tap, or a tap in the event scene where
    // emptying the bar is not stored, draws no further card.
    const int max = MergeController::GetMaxEnergy();
    if (max <= 0 || Player().MergeEnergy() < max || BuildingManager::Instance().isEventScene) {
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/reward");
    }
    // Drawn once and reused for the card, the panel and the log, so all three name the same guest.
    const int id = BuffController::GetRandomCardId();
    // The bar is spent before the card is sent and the guide event fires, so their handlers run
    // after the spending.
    Player().MergeEnergy(0);
    BuffController::SendCard(id);
    EventListenerManager::Instance().Trigger(ListenerType::OnGuideOpenNewGuestLayer);
    auto data = std::make_shared<UINewGuestLayerData>();
    data->id = id;
    UIMgr::OpenPanel(UINewGuestLayerData::NAME, data, PanelLevel::Toast);
    QelSdkEvent payload;
    payload.type = std::to_string(id);
    QelSdk::logEvent("get_islander", payload);
}

void UIBuyBtnLayer::OnShowUnlock() {
    GameLog::Info(NAME, "Unlock界面耗时: " + std::to_string(TimeUtil::GetTimeStamp(true)));
    auto data = std::make_shared<UIUnlockWorkManLayerData>();
    data->id = 1002;
    data->origin = 1001;
    UIMgr::OpenPanel(UIUnlockWorkManLayer::NAME, data, PanelLevel::Const);
}

void UIBuyBtnLayer::OnLoadAB() {
    GameLog::Info(NAME, "OnLoadAB(): the effects are built in; nothing to load");
}

// Reports the state RefreshCost last gave the button; it does not compare gold and cost again. A
// missing button counts as disabled.
bool UIBuyBtnLayer::BuyEnabled() const {
    return btn_buy != nullptr && btn_buy->Interactable();
}

bool UIBuyBtnLayer::GuestButtonShown() const {
    return btn_acquireGuest != nullptr && btn_acquireGuest->GetGameObject()->ActiveSelf();
}

float UIBuyBtnLayer::EnergyFill() const {
    return img_guestProgress != nullptr ? img_guestProgress->FillAmount() : 0.0f;
}

std::string UIBuyBtnLayer::CostText() const {
    return txt_goldBuy != nullptr ? txt_goldBuy->GetText() : std::string();
}

}  // namespace hx
