/*
 * Draws one worker's row in the shop list and passes its purchases on to MergeController.
 * updateItem stores the worker id, then UpdateUI rebuilds the row from the config, the player's
 * progress and the merge rules, and ends by choosing a button through ShowButton. That choice is
 * kept in _state, which the press handlers check before they buy. Each purchase finishes in
 * Bought, which redraws the row and announces it; a gold change redraws it too.
 */
#include "workers/ShopItem.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/assets/AssetPath.h"
#include "engine/scene/GameObject.h"
#include "merge/MergeController.h"
#include "merge/UIMergeLayer.h"
#include "platform/QelSdk.h"

namespace hx {

namespace {

constexpr const char* kClass = "ShopItem";

// A missing child or component gives an empty handle, which the helpers below skip, so a layout
// lacking a widget still draws the rest.
template <class T>
engine::Handle<T> Child(engine::GameObject& iRoot, const char* iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    return engine::Handle<T>(t != nullptr ? t->GetGameObject().GetComponent<T>() : nullptr);
}

// A null colour leaves the text's present colour as it is.
void SetText(const engine::Handle<engine::ui::Text>& iText, const std::string& iValue,
             const glm::vec4* iColour = nullptr) {
    if (engine::ui::Text* t = iText.Get()) {
        t->SetText(iValue);
        if (iColour != nullptr) {
            t->SetColour(*iColour);
        }
    }
}

template <class T>
void Show(const engine::Handle<T>& iWidget, bool iShown) {
    if (T* w = iWidget.Get()) {
        w->GetGameObject()->SetActive(iShown);
    }
}

}  // namespace

void ShopItem::Awake() {
    Bind();
}

// Reached from Awake and from each UpdateUI, because a row may be filled before it awakes. The
// flag lets only the first call through; a second pass would register the click handlers and the
// gold listener again.
void ShopItem::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    engine::GameObject& root = *GetGameObject();
    img_icon = Child<engine::ui::Image>(root, "img_icon");
    txt_name = Child<engine::ui::Text>(root, "txt_name");
    txt_gold = Child<engine::ui::Text>(root, "btn_goldBuy/txt_gold");
    txt_gem = Child<engine::ui::Text>(root, "btn_gemBuy/txt_gem");
    txt_unLockLevel = Child<engine::ui::Text>(root, "btn_lock/txt_unLockLevel");
    txt_speed = Child<engine::ui::Text>(root, "txt_speed");
    txt_earnings = Child<engine::ui::Text>(root, "txt_earnings");
    btn_goldBuy = Child<engine::ui::Button>(root, "btn_goldBuy");
    img_gold = Child<engine::ui::Image>(root, "btn_goldBuy/img_gold");
    btn_adBuy = Child<engine::ui::Button>(root, "btn_adBuy");
    btn_gemBuy = Child<engine::ui::Button>(root, "btn_gemBuy");
    btn_lock = Child<engine::ui::Button>(root, "btn_lock");
    img_speed = Child<engine::ui::Image>(root, "img_speed");
    img_earning = Child<engine::ui::Image>(root, "img_earning");
    // No click sound: the merge board plays its own.
    UIHelp::OnBtnClick(
        btn_goldBuy.Get(), [this] { PressGoldBuy(); }, false);
    UIHelp::OnBtnClick(
        btn_gemBuy.Get(), [this] { PressGemBuy(); }, false);
    UIHelp::OnBtnClick(
        btn_adBuy.Get(), [this] { PressAdBuy(); }, false);
    EventListenerManager::Instance().AddEventListener("OnGoldChange", this, [this] { UpdateUI(); });
}

// The gold listener captures this, so it has to go before the row does; otherwise a later gold
// change would call into a destroyed object.
void ShopItem::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
    ListViewItem::OnDestroy();
}

void ShopItem::updateItem(int iDisplayIndex, int iEntityKey) {
    itemID = iDisplayIndex;
    id = iEntityKey;
    UpdateUI();
}

// Shows at most one of the four buttons and records which, so that the press handlers agree with
// what is on screen.
void ShopItem::ShowButton(EBtnState iState) {
    _state = iState;
    Show(btn_lock, iState == EBtnState::ELock);
    Show(btn_goldBuy, iState == EBtnState::EGold);
    Show(btn_adBuy, iState == EBtnState::EAd);
    Show(btn_gemBuy, iState == EBtnState::EGem);
}

void ShopItem::UpdateUI() {
    Bind();
    const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(id);
    // Without a config row the state becomes ELock, and none of the press handlers will buy.
    if (row == nullptr) {
        ShowButton(EBtnState::ELock);
        return;
    }
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    // An empty result from the path check means the name is accepted. A refused name clears the
    // sprite, so the picture of a previously shown worker does not stay.
    if (engine::ui::Image* icon = img_icon.Get()) {
        // The icon names a sprite inside the asset root only.
        if (engine::AssetPath::CheckRelativePath(row->Icon).empty()) {
            UIMergeLayer::EnsureSprites();  // the worker pictures are the board's
            icon->SetSprite(row->Icon);
        } else {
            GameLog::Error(kClass, "UpdateUI():bad icon name " + row->Icon);
            icon->SetSprite(std::string());
        }
    }
    const bool reached = player.MaxItemId() >= row->ID || row->Level == 1;
    if (!reached) {
        if (engine::ui::Image* icon = img_icon.Get()) {
            icon->SetColour(glm::vec4(0.25f, 0.25f, 0.25f, 1.0f));
        }
        SetText(txt_name, "???");
        SetText(txt_speed, "???", &colorG);
        SetText(txt_earnings, "???", &colorG);
        SetText(txt_unLockLevel, "No.?");
        Show(img_speed, false);
        Show(img_earning, false);
        ShowButton(EBtnState::ELock);
        return;
    }
    // Undoes the dark tint this same widget may carry from an earlier draw as an unreached worker.
    if (engine::ui::Image* icon = img_icon.Get()) {
        icon->SetColour(glm::vec4(1.0f));
    }
    SetText(txt_name, Localization::Instance().Get(row->NickName, {}));
    SetText(txt_speed, std::to_string(UIHelp::GetWorkManSpeedInfo(row->ID)), &coloB);
    SetText(txt_earnings,
            NumberUtil::UnitFormat(EarningController::Instance().CalculateGoldPerSecById(row->ID)) +
                "/s",
            &colorY);
    Show(img_speed, true);
    Show(img_earning, true);
    // Gold is asked before gems, so a worker open to both shows gold. In either case an available
    // ad takes the place of the price button.
    if (MergeController::CanGoldBuyItem(row->ID)) {
        if (MergeController::CanADBuyItem(row->ID)) {
            ShowButton(EBtnState::EAd);
            return;
        }
        const std::string price = MergeController::GetGoldCost(row->ID);
        if (!MergeController::HasGoldPrice(row->ID) || !NumberUtil::IsDigits(price)) {
            // A price that is not a number cannot be paid: the row shows locked.
            GameLog::Error(kClass, "UpdateUI():worker " + std::to_string(row->ID) +
                                       " has no gold price (" + price + ")");
            SetText(txt_unLockLevel, "No.?");
            ShowButton(EBtnState::ELock);
            return;
        }
        ShowButton(EBtnState::EGold);
        SetText(txt_gold, NumberUtil::UnitFormat(price));
        // Prices and gold are compared as big-number strings, after the digit check above. Gold
        // equal to the price is enough. Being short disables the button and fades it to half, the
        // coin only to 0.8.
        const bool affordable = NumberUtil::CmpBigInt(player.GetGold(), price) >= 0;
        if (engine::ui::Button* button = btn_goldBuy.Get()) {
            button->SetInteractable(affordable);
            if (auto* image = button->GetGameObject()->GetComponent<engine::ui::Image>()) {
                glm::vec4 c = image->Colour();
                c.a = affordable ? 1.0f : 0.5f;
                image->SetColour(c);
            }
        }
        if (engine::ui::Image* coin = img_gold.Get()) {
            glm::vec4 c = coin->Colour();
            c.a = affordable ? 1.0f : 0.8f;
            coin->SetColour(c);
        }
        return;
    }
    if (MergeController::CanGemBuyItem(row->ID)) {
        if (MergeController::CanADBuyItem(row->ID)) {
            ShowButton(EBtnState::EAd);
            return;
        }
        ShowButton(EBtnState::EGem);
        SetText(txt_gem, NumberUtil::UnitFormat(std::to_string(row->GemPrice)));
        return;
    }
    // Reached, but for sale neither for gold nor for gems: the lock stays, now with a number
    // worked out from the worker's level and the kind of shop.
    SetText(txt_unLockLevel,
            "No." + std::to_string(UnlockNumber(row->Level, MergeController::IsGoldShop())));
    ShowButton(EBtnState::ELock);
}

// The row is redrawn before "OnShopPurchase" goes out, so its listeners find it already up to
// date.
void ShopItem::Bought(const char* iEvent) {
    UpdateUI();
    QelSdkEvent payload;
    payload.type = std::to_string(id);
    QelSdk::logEvent(iEvent, payload);
    EventListenerManager::Instance().Trigger("OnShopPurchase");
}

void ShopItem::PressGoldBuy() {
    // Both checks are needed: the interactable flag is set only when the gold button is drawn, so
    // it can be left over from an earlier draw while another button shows.
    if (_state != EBtnState::EGold || !GoldEnabled()) {
        return;
    }
    MergeController::GoldBuyItem(id);
    Bought("worker_shop_coin_purchase_click");
}

void ShopItem::PressGemBuy() {
    if (_state != EBtnState::EGem) {
        return;
    }
    MergeController::GemBuyItem("shop", id);
    Bought("worker_shop_gem_purchase_click");
}

void ShopItem::PressAdBuy() {
    if (_state != EBtnState::EAd) {
        return;
    }
    MergeController::ADBuyItem("shop", id);
    Bought("worker_shop_video_purchase_click");
}

std::string ShopItem::Text(const char* iChild) const {
    engine::Transform* t = GetGameObject()->GetTransform().Find(iChild);
    auto* text = t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string();
}

bool ShopItem::GoldEnabled() const {
    const engine::ui::Button* b = btn_goldBuy.Get();
    return b != nullptr && b->IsInteractable();
}

// Gives 0 when the button or its image is missing.
float ShopItem::GoldAlpha() const {
    const engine::ui::Button* b = btn_goldBuy.Get();
    const auto* image =
        b != nullptr ? b->GetGameObject()->GetComponent<engine::ui::Image>() : nullptr;
    return image != nullptr ? image->Colour().a : 0.0f;
}

}  // namespace hx
