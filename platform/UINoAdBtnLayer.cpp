/*
 * Keeps a column of offer buttons in step with the save, the purchase state and the current scene.
 * InitUI finds the buttons, subscribes to the events that can change an offer and draws the first
 * state. After that the purchase, level and building events lead to UpdateView, while the two
 * daily gift events drive the collection offer. That offer is kept in the save by
 * UIOfferPurchaseLayer, so this class asks it whether one is live and shows the button to match,
 * with Update polling for expiry.
 */
#include "platform/UINoAdBtnLayer.h"

#include <string_view>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/PanelLevel.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "platform/QelSdk.h"
#include "platform/UINoAdLayer.h"
#include "platform/UINovicePackage.h"
#include "platform/UIOfferPurchaseLayer.h"
#include "progression/UIEventPackage.h"
#include "world/BuildingManager.h"

namespace hx {

bool UINoAdBtnLayer::InEventScene() {
    return BuildingManager::Instance().isEventScene;
}

void UINoAdBtnLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    btn_collectionpck = BindChildObject(root, "layer_btns/btn_collectionpck");
    btn_eventpck = BindChildObject(root, "layer_btns/btn_eventpck");
    btn_novicepck = BindChildObject(root, "layer_btns/btn_novicepck");
    btn_first_img = BindChildObject(root, "layer_btns/btn_novicepck/btn_first_img");
    btn_second_img = BindChildObject(root, "layer_btns/btn_novicepck/btn_second_img");
    btn_noad = BindChildObject(root, "layer_btns/btn_noad");
    EventListenerManager& bus = EventListenerManager::Instance();
    for (std::string_view type :
         {ListenerType::OnRemoveAdSuccess, ListenerType::OnPlayerLevelUp,
          ListenerType::OnFinishBuilding, ListenerType::OnNovicePurchaseSuccess,
          ListenerType::OnEventPurchaseSuccess}) {
        bus.AddEventListener(type, this, [this] { UpdateView(); });
    }
    bus.AddEventListener(ListenerType::OnShowDailyGiftLayer, this, [this] { ShowCoolectionPck(); });
    bus.AddEventListener(ListenerType::OnDailyGiftFinished, this,
                         [this] { UpdateCollectionPck(); });
    // Both calls write through the button pointers bound above, so they have to follow the
    // binding; the second can open the offer panel right away.
    UpdateView();
    UpdateCollectionPck();
    const auto bind = [&root](const char* iPath, UIHelp::Action iAction) {
        UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, iPath), std::move(iAction));
    };
    bind("layer_btns/btn_noad", [this] { OnClickNoAd(); });
    bind("layer_btns/btn_eventpck", [this] { OnClickEventPck(); });
    bind("layer_btns/btn_novicepck", [this] { OnClickNovicePck(); });
    bind("layer_btns/btn_collectionpck", [this] { OnClickCollectionPck(); });
}

void UINoAdBtnLayer::UpdateView() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return;
    }
    PlayerDataInfo& player = data->playerInfo;
    const char* onSale = UINovicePackage::PackOnSale();
    // Compares the text, not the pointer. The null test comes first because a string_view must not
    // be built from null.
    const auto selling = [onSale](std::string_view iPack) {
        return onSale != nullptr && iPack == onSale;
    };
    SetShown(btn_novicepck,
             player.MaxHouseId() > ConstValue::MIN_UNLOCK_NOVICE_PKG && onSale != nullptr);
    SetShown(btn_first_img, selling(UINovicePackage::kFirstPack));
    SetShown(btn_second_img, selling(UINovicePackage::kSecondPack));
    SetShown(btn_noad, player.UserLevel() >= ConstValue::MIN_UNLOCK_NO_AD && !player.NoMoreAds);
    // Outside the event scene this button is left in whatever state it has.
    if (InEventScene()) {
        SetShown(btn_eventpck, UIEventPackage::Offered());
    }
}

// Also runs on OnDailyGiftFinished. GrantOffer raises that event after taking the paid offer out
// of the save, so the button goes away instead of the panel opening again.
void UINoAdBtnLayer::UpdateCollectionPck() {
    if (!InEventScene() && UIOfferPurchaseLayer::LiveOffer(TimeUtil::GetTimeStamp()) != nullptr) {
        UIMgr::OpenPanel(UIOfferPurchaseLayer::NAME, PanelLevel::PopUI);
        SetShown(btn_collectionpck, true);
        return;
    }
    SetShown(btn_collectionpck, false);
}

void UINoAdBtnLayer::ShowCoolectionPck() {
    if (InEventScene()) {
        SetShown(btn_collectionpck, false);
        return;
    }
    const std::int64_t now = TimeUtil::GetTimeStamp();
    // A running offer is kept, so a repeated roll neither replaces it nor pops it up again.
    if (UIOfferPurchaseLayer::LiveOffer(now) != nullptr) {
        return;
    }
    // The offer is made here, so the panel shows it and no button is left without an offer.
    if (!UIOfferPurchaseLayer::CreateAndSaveOffer(now)) {
        SetShown(btn_collectionpck, false);
        return;
    }
    UIMgr::OpenPanel(UIOfferPurchaseLayer::NAME, PanelLevel::Common);
    SetShown(btn_collectionpck, true);
}

void UINoAdBtnLayer::Update() {
    if (btn_collectionpck == nullptr || !btn_collectionpck->ActiveSelf()) {
        return;
    }
    // Time adds up only while the button is shown, and hiding it elsewhere keeps the sum: with 7
    // seconds gathered, the next check comes about 3 seconds after the button returns. An expired
    // offer can keep its button for a little over 10 seconds.
    update += GetScene()->GetTime().DeltaTime();
    if (update > kExpiryCheck) {
        if (UIOfferPurchaseLayer::LiveOffer(TimeUtil::GetTimeStamp()) == nullptr) {
            SetShown(btn_collectionpck, false);
        }
        update = 0.0f;
    }
}

void UINoAdBtnLayer::OnClickNoAd() {
    UIMgr::OpenPanel(UINoAdLayer::NAME, PanelLevel::Const);
    QelSdk::logEvent("no_ad_click");
}

void UINoAdBtnLayer::OnClickEventPck() {
    UIMgr::OpenPanel(UIEventPackage::NAME, PanelLevel::Common);
    QelSdk::logEvent("event_iap_incomex2_click");
}

void UINoAdBtnLayer::OnClickNovicePck() {
    QelSdk::logEvent("novice_package_click");
    UIMgr::OpenPanel(UINovicePackage::NAME, PanelLevel::Common);
}

// A press between expiry and the next check still works: the panel finds no live offer and makes a
// new one while it opens.
void UINoAdBtnLayer::OnClickCollectionPck() {
    QelSdk::logEvent("collection_package_click");
    UIMgr::OpenPanel(UIOfferPurchaseLayer::NAME, PanelLevel::Common);
}

}  // namespace hx
