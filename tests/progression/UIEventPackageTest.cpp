// The event pack offer in the booted game, bought through the desktop store: the price from the
// product table, the running event's income pack recorded (also when the payment lands after
// the panel closed), and a cancelled payment that records nothing and keeps the panel open; the
// HUD's offer column sells it in the event scene; a running event without its purchase record
// is offered and gets one when paid, so a payment is always stored.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "data/save/EventDataInfo.h"
#include "data/save/EventPurchaseInfo.h"
#include "economy/EarningController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ProductManager.h"
#include "platform/UINoAdBtnLayer.h"
#include "platform/UIPurchaseLoadLayer.h"
#include "progression/UIEventPackage.h"
#include "tests/platform/PlatformBootFixture.h"
#include "world/BuildingManager.h"

namespace hx::testing {
namespace {

constexpr const char* kKey = "7_100";
constexpr int kRelated = 7;

class UIEventPackageTest : public PlatformBootFixture {
  protected:
    void TearDown() override {
        BuildingManager::Instance().isEventScene = false;
        BuildingManager::Instance().CurEventKey.clear();
        UIHelp::Reset();
        EventListenerManager::Instance().RemoveEventListener(this);
        PlatformBootFixture::TearDown();
    }
    // A running event with its purchase record, as the event's arrival creates it (or without
    // one, as an older save may hold it).
    void RunEvent(bool iWithRecord = true) {
        EventDataInfo record;
        record.Key = kKey;
        record.RelatedId = kRelated;
        record.NoticeBeginTime = 0;
        record.BeginTime = 0;
        record.EndTime = std::numeric_limits<int>::max();
        record.RewardDeadLine = std::numeric_limits<int>::max();
        Player().EventDatas[kKey] = record;
        if (iWithRecord) {
            Player().EventPurchaseInfos[kRelated] = EventPurchaseInfo{};
        } else {
            Player().EventPurchaseInfos.erase(kRelated);
        }
        BuildingManager::Instance().CurEventKey = kKey;
        EventListenerManager::Instance().AddEventListener(ListenerType::OnEventPurchaseSuccess,
                                                          this, [this] { ++successes; });
    }
    UIEventPackage* Open() {
        UIMgr::OpenPanel(UIEventPackage::NAME, PanelLevel::Common);
        for (int i = 0; i < 90 && UIMgr::GetPanel<UIEventPackage>() == nullptr; ++i) {
            Frame();
        }
        return UIMgr::GetPanel<UIEventPackage>();
    }
    static void Press(UIEventPackage& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetTransform()->Find(iPath);
        ASSERT_NE(t, nullptr) << iPath;
        t->GetGameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    bool Bought() {
        const EventPurchaseInfo* pack = Player().GetCurEventPurchaseInfo();
        return pack != nullptr && pack->IncomeBuff;
    }
    int successes = 0;
};

TEST_F(UIEventPackageTest, BuyingThePackRecordsTheEventsIncomeBoostAndCloses) {
    Boot();
    RunEvent();
    UIEventPackage* panel = Open();
    ASSERT_NE(panel, nullptr);
    const auto* price = panel->GetTransform()->Find("img_box/btn_purchase/txt_price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetGameObject().GetComponent<engine::ui::Text>()->GetText(),
              "$" + ProductManager::Instance().GetProductInfoById("4001")->product_price);
    EXPECT_FALSE(Bought());
    Press(*panel, "img_box/btn_purchase");
    EXPECT_EQ(Logged("iap_event_item_click"), 1);
    for (int i = 0; i < 120 && UIMgr::GetPanel<UIEventPackage>() != nullptr; ++i) {
        Frame();
    }
    EXPECT_EQ(UIMgr::GetPanel<UIEventPackage>(), nullptr);
    EXPECT_TRUE(Bought());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Logged("payment_success"), 1);
    // In the event scene the pack now counts in the income.
    BuildingManager::Instance().isEventScene = true;
    EXPECT_DOUBLE_EQ(EarningController::Instance().GetEventPurchaseBuff(), 1.0);
}

TEST_F(UIEventPackageTest, APaymentLandingAfterThePanelClosedStillCounts) {
    Script(R"({"answers": {"pay": {"result": "success", "delay": 2}}})");
    Boot();
    RunEvent();
    UIEventPackage* panel = Open();
    ASSERT_NE(panel, nullptr);
    Press(*panel, "img_box/btn_purchase");
    Frames(3);
    UIMgr::ClosePanel(UIEventPackage::NAME);
    for (int i = 0; i < 150 && !Bought(); ++i) {
        Frame();
    }
    EXPECT_TRUE(Bought());
    EXPECT_EQ(successes, 1);
}

TEST_F(UIEventPackageTest, ACancelledPaymentRecordsNothingAndThePanelStays) {
    Script(R"({"answers": {"pay": "cancel"}})");
    Boot();
    RunEvent();
    UIEventPackage* panel = Open();
    ASSERT_NE(panel, nullptr);
    Press(*panel, "img_box/btn_purchase");
    Frames(60);
    EXPECT_FALSE(Bought());
    EXPECT_EQ(successes, 0);
    EXPECT_NE(UIMgr::GetPanel<UIEventPackage>(), nullptr);
    EXPECT_EQ(Logged("payment_success"), 0);
}

TEST_F(UIEventPackageTest, InTheEventSceneTheOfferColumnSellsThePackUntilBought) {
    Boot();
    RunEvent();
    BuildingManager::Instance().isEventScene = true;
    for (int i = 0; i < 150 && UIMgr::GetPanel<UINoAdBtnLayer>() == nullptr; ++i) {
        Frame();
    }
    UINoAdBtnLayer* column = UIMgr::GetPanel<UINoAdBtnLayer>();
    ASSERT_NE(column, nullptr);
    const auto shown = [column] {
        engine::Transform* t = column->GetTransform()->Find("layer_btns/btn_eventpck");
        return t != nullptr && t->GetGameObject().ActiveSelf();
    };
    EventListenerManager::Instance().Trigger(ListenerType::OnPlayerLevelUp);
    ASSERT_TRUE(shown());
    engine::Transform* button = column->GetTransform()->Find("layer_btns/btn_eventpck");
    button->GetGameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    for (int i = 0; i < 90 && UIMgr::GetPanel<UIEventPackage>() == nullptr; ++i) {
        Frame();
    }
    UIEventPackage* panel = UIMgr::GetPanel<UIEventPackage>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Logged("event_iap_incomex2_click"), 1);
    Press(*panel, "img_box/btn_purchase");
    for (int i = 0; i < 120 && !Bought(); ++i) {
        Frame();
    }
    ASSERT_TRUE(Bought());
    EXPECT_FALSE(shown());
    // The income counts the pack at once.
    EXPECT_DOUBLE_EQ(EarningController::Instance().GetEventPurchaseBuff(), 1.0);
}

TEST_F(UIEventPackageTest, AMissingPurchaseRecordIsMadeSoThePaymentIsStored) {
    Boot();
    RunEvent(false);
    EXPECT_TRUE(UIEventPackage::Offered());
    EXPECT_EQ(Player().EventPurchaseInfos.count(kRelated), 0u);  // the question makes nothing
    UIEventPackage* panel = Open();
    ASSERT_NE(panel, nullptr);
    Player().EventPurchaseInfos.erase(kRelated);  // gone again while the payment runs
    Press(*panel, "img_box/btn_purchase");
    for (int i = 0; i < 120 && !Bought(); ++i) {
        Frame();
    }
    EXPECT_TRUE(Bought());
    EXPECT_FALSE(UIEventPackage::Offered());
    EXPECT_EQ(successes, 1);
}

TEST_F(UIEventPackageTest, ThePackIsOfferedPerRelatedIdAndNotWithoutARunningEvent) {
    Boot();
    EXPECT_FALSE(UIEventPackage::Offered());  // no event entered yet
    EXPECT_EQ(UIEventPackage::CurrentPurchaseRecord(), nullptr);
    RunEvent();
    Player().EventPurchaseInfos[kRelated].IncomeBuff = true;
    struct Case {
        const char* key;
        int related;
        bool offered;
    };
    // An event with the same related id shares the bought record; another one starts unbought.
    const Case cases[] = {{"7_200", kRelated, false}, {"8_300", 8, true}};
    for (const Case& c : cases) {
        EventDataInfo record = Player().EventDatas[kKey];
        record.Key = c.key;
        record.RelatedId = c.related;
        Player().EventDatas[c.key] = record;
        BuildingManager::Instance().CurEventKey = c.key;
        EXPECT_EQ(UIEventPackage::Offered(), c.offered) << c.key;
    }
    EXPECT_EQ(Player().EventPurchaseInfos.size(), 1u);
    // Buying the pack outside a running event is refused before any payment starts.
    BuildingManager::Instance().CurEventKey = "9_999";
    UIEventPackage* panel = Open();
    ASSERT_NE(panel, nullptr);
    Press(*panel, "img_box/btn_purchase");
    EXPECT_EQ(Logged("iap_event_item_click"), 0);
}

}  // namespace
}  // namespace hx::testing
