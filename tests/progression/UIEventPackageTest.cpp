// The event pack offer in the booted game, bought through the desktop store: the price from the
// product table, the running event's income pack recorded (also when the payment lands after
// the panel closed), and a cancelled payment that records nothing and keeps the panel open.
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
    // A running event with its purchase record, as the event's arrival creates it.
    void RunEvent() {
        EventDataInfo record;
        record.Key = kKey;
        record.RelatedId = kRelated;
        record.NoticeBeginTime = 0;
        record.BeginTime = 0;
        record.EndTime = std::numeric_limits<int>::max();
        record.RewardDeadLine = std::numeric_limits<int>::max();
        Player().EventDatas[kKey] = record;
        Player().EventPurchaseInfos[kRelated] = EventPurchaseInfo{};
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

}  // namespace
}  // namespace hx::testing
