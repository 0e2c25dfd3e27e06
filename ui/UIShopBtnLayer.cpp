/*
 * Drives two HUD buttons and the marks on them from the saved player data. InitUI binds the
 * widgets and sets both marks once, after which bus events call the two refresh methods again.
 * OnRefreshRedpoint also starts or cancels the notBuild countdown, and Update runs it down and
 * shows the pointing hand when it ends. The countdown and the red point therefore depend on the
 * same affordability test.
 */
#include "ui/UIShopBtnLayer.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "platform/QelSdk.h"
#include "progression/ArchivementMgr.h"
#include "progression/GuideManager.h"
#include "progression/RedPointController.h"
#include "ui/UIManagementLayerData.h"
#include "ui/UIWeakGuideClick.h"
#include "workers/UISpecialWorkersGainPerSecond.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

constexpr const char* kShopPanel = "UIShopLayer";

// A missing child is logged and returned as null, so the users of these objects check for null
// before touching them.
engine::GameObject* ChildObject(engine::GameObject& iPanel, const char* iPath) {
    engine::Transform* t = iPanel.GetTransform().Find(iPath);
    if (t == nullptr) {
        GameLog::Error(iPanel.Name(), std::string("layout has no ") + iPath);
    }
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

}  // namespace

GameData* UIShopBtnLayer::Data() {
    // A failed lookup leaves gameData null, so the next call tries again.
    if (gameData == nullptr) {
        gameData = GameDataManager::Instance().FindGameData();
    }
    return gameData;
}

void UIShopBtnLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& self = *GetGameObject();
    btn_shop = BindChild<engine::ui::Button>(self, "btn_shop");
    img_free = ChildObject(self, "btn_shop/img_free");
    btn_invest = BindChild<engine::ui::Button>(self, "btn_invest");
    img_redPoint = ChildObject(self, "btn_invest/img_redPoint");
    if (btn_shop != nullptr) {
        // The shop button pays the idle gold of every owned guest.
        gain_ = btn_shop->GetGameObject()->GetOrAddComponent<UISpecialWorkersGainPerSecond>();
        gain_->bAddAll = true;
    }
    // The events report changes only, so both marks need a first state here.
    OnRefresBtnUI();
    OnRefreshRedpoint();
    UIHelp::OnBtnClick(btn_shop, [this] { OnClickShop(); });
    UIHelp::OnBtnClick(btn_invest, [this] { OnClickInvest(); });
}

void UIShopBtnLayer::RegisterUIEvent() {
    PanelParticleExtension::Register(this);
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener(ListenerType::OnShopAD, this, [this] { OnRefresBtnUI(); });
    bus.AddEventListener(ListenerType::OnChangeCoinEnabledState, this, [this](const EventArgs& a) {
        // The payload is checked before it is read; an event without a leading bool is ignored.
        if (!a.empty() && a[0].Is<bool>()) {
            OnTriggerCoinNumber(a[0].Get<bool>());
        }
    });
    // Each of these events can change whether the next step is claimable or affordable, so they
    // all lead to the same full re-evaluation.
    for (std::string_view name : {ListenerType::OnRefreshOrnamentUI,
                                  ListenerType::OnBuildStateChange, ListenerType::OnArchiveAward,
                                  ListenerType::OnGoldChange, ListenerType::OnLoadingFinish}) {
        bus.AddEventListener(
            name, this,
            EventListenerManager::CallbackPrm([this](const EventArgs&) { OnRefreshRedpoint(); }));
    }
}

void UIShopBtnLayer::OnClickShop() {
    UIManager* ui = UIManager::Instance();
    // A shop that is already open is shown again rather than opened a second time, and the
    // first-click event cannot fire on that path.
    if (ui != nullptr && ui->IsOpen(kShopPanel)) {
        UIMgr::ShowPanel(kShopPanel);
    } else {
        UIMgr::OpenPanel(kShopPanel, PanelLevel::AnimationOnPage);
        GameData* data = Data();
        if (data != nullptr && data->otherInfo.FirstClickItemShopBtn) {
            // The flag is cleared before the event goes out, so a listener that leads back here
            // finds it already spent and the event is not sent twice.
            data->otherInfo.FirstClickItemShopBtn = false;
            EventListenerManager::Instance().Trigger("OnClickItemShop");
        }
    }
    QelSdk::logEvent(BuildingManager::Instance().isEventScene ? "event_collection_click"
                                                              : "worker_shop_click");
}

void UIShopBtnLayer::OnClickInvest() {
    // Until the "gamestart" guide module is complete, a click neither opens the panel nor logs
    // anything.
    if (!GuideManager::Instance().IsCompleteModule("gamestart")) {
        return;
    }
    UIManagementLayerData::OpenFromHud();
    if (BuildingManager::Instance().isEventScene) {
        QelSdk::logEvent("event_management_click");
    }
    QelSdk::logEvent("management_click");
}

void UIShopBtnLayer::OnTriggerCoinNumber(bool iOn) {
    if (gain_ != nullptr) {
        gain_->SetEnabled(iOn);
    }
}

// The free mark needs both a shop record and an ad key other than -1; without player data it is
// hidden.
void UIShopBtnLayer::OnRefresBtnUI() {
    GameData* data = Data();
    const ShopInfo* shop = data != nullptr ? data->shopInfo() : nullptr;
    if (img_free != nullptr) {
        img_free->SetActive(shop != nullptr && shop->ADKey() != -1);
    }
}

void UIShopBtnLayer::OnRefreshRedpoint() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    GameData* data = Data();
    // With no house or no player data nothing can be judged, so the red point and the countdown
    // keep their present state.
    if (house == nullptr || data == nullptr) {
        return;
    }
    const int houseId = house->HouseId;
    if (RedPointController::UpdateRedPointManagement(houseId) &&
        !WorkersFactory::Instance().GetPlayerBuilding()) {
        auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(
            ArchivementMgr::GetFirstCanArchiveID(houseId));
        // Gold and cost are compared as number strings, and equality is enough: 500 gold for a
        // cost of 500 shows the red point.
        if (row != nullptr && NumberUtil::CompareTwoStringNum(data->playerInfo.GetGold(),
                                                              data->GetFinalBuildCost(*row)) >= 0) {
            const int buildIndex = house->HouseInfo != nullptr ? house->HouseInfo->BuildIndex() : 0;
            // The countdown starts only from exactly 0, a value that Update and the reset below
            // both assign outright. Refreshes during the wait, such as one on each gold change,
            // therefore do not prolong it. Once the hint has been shown the value is 0 again, so
            // the next refresh that finds the step still affordable starts a new wait.
            if (notBuild == 0.0f && GuideManager::Instance().IsCompleteModule("gamestart") &&
                data->playerInfo.MaxHouseId() == ConstValue::MIN_HOUSE_ID && buildIndex <= 4) {
                notBuild = ConstValue::KEEP_UNBUILD_TIME;
            }
            if (img_redPoint != nullptr) {
                img_redPoint->SetActive(true);
            }
            return;
        }
    }
    // Reached when any condition above fails: nothing to claim, the player building, no config row
    // or too little gold. The wait is cancelled and a hand already on screen is hidden along with
    // the red point.
    notBuild = 0.0f;
    if (auto* hand = UIMgr::GetPanel<UIWeakGuideClick>()) {
        hand->HideWeakGuide();
    }
    if (img_redPoint != nullptr) {
        img_redPoint->SetActive(false);
    }
}

void UIShopBtnLayer::Update() {
    if (notBuild < 0.0f) {
        notBuild = 0.0f;
    }
    // With no wait pending the method ends here, so the hint below is requested once per countdown
    // and not on every frame.
    if (notBuild <= 0.0f) {
        return;
    }
    notBuild -= GetScene()->GetTime().DeltaTime();
    // With 0.01 seconds left and a frame of 0.016, the value falls to -0.006, is set back to 0 and
    // the hand appears in that same frame.
    if (notBuild <= 0.0f) {
        notBuild = 0.0f;
        // The step stayed affordable and unclaimed: point at the management button until a
        // refresh finds it unaffordable or another feature hides the hand.
        auto* hand = UIMgr::GetPanel<UIWeakGuideClick>();
        if (hand != nullptr && btn_invest != nullptr) {
            hand->ShowWeakGuideAtPosRepeat(btn_invest->GetTransform(), 0.0f, 0.0f);
        }
    }
}

bool UIShopBtnLayer::RedPointShown() const {
    return img_redPoint != nullptr && img_redPoint->ActiveSelf();
}

bool UIShopBtnLayer::FreeShown() const {
    return img_free != nullptr && img_free->ActiveSelf();
}

}  // namespace hx
