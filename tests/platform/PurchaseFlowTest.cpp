// Purchases, ads and shares of the booted game through the desktop SDK host: bought through
// the shared purchase call, granted once, recorded and consumed; a cancel grants nothing; a
// game stopped after the payment and before its save grants that order once at the next start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "PlatformBootFixture.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/NativeSupport.h"
#include "core/UIHelp.h"
#include "platform/DesktopSdkHost.h"
#include "platform/OrderLedger.h"
#include "platform/ProductManager.h"
#include "platform/UIPurchaseLoadLayer.h"

namespace hx::testing {
namespace {

class PurchaseFlowTest : public PlatformBootFixture {
  protected:
    void TearDown() override {
        UIHelp::Reset();
        PlatformBootFixture::TearDown();
    }
    // Buys through the shared purchase call and runs frames until the wait panel closed.
    void Buy(const std::string& iProduct) {
        UIHelp::Purchase(
            iProduct, "11.99", "Gems", [this](const std::string& m) { paid.push_back(m); },
            [this](const std::string& m) { failed.push_back(m); });
        bool opened = false;
        for (int i = 0; i < 60; ++i) {
            Frame();
            opened = opened || UIMgr::GetPanel<UIPurchaseLoadLayer>() != nullptr;
            if (opened && UIMgr::GetPanel<UIPurchaseLoadLayer>() == nullptr) {
                break;
            }
        }
        EXPECT_TRUE(opened);
        EXPECT_EQ(UIMgr::GetPanel<UIPurchaseLoadLayer>(), nullptr);
    }
    std::vector<OrderLedger::Order> Orders() {
        OrderLedger ledger;
        std::string error;
        EXPECT_TRUE(ledger.Open(dataDir / "data" / DesktopSdkHost::kLedgerFile, &error)) << error;
        std::vector<OrderLedger::Order> out;
        for (const std::string& id : Player().GrantedOrderIds) {
            if (auto order = ledger.Find(id)) {
                out.push_back(*order);
            }
        }
        return out;
    }
    std::vector<std::string> paid;
    std::vector<std::string> failed;
};

TEST_F(PurchaseFlowTest, ABoughtProductIsGrantedOnceRecordedAndConsumed) {
    Boot();
    const int gems = Player().Gem();
    Buy("1003");
    EXPECT_EQ(Player().Gem(), gems + 420);
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(Player().PurchaseRecord, std::vector<std::string>{"1003"});
    const auto orders = Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].productId, "1003");
    EXPECT_EQ(orders[0].state, OrderLedger::State::Consumed);
    // The grant survives a restart and nothing is handed over again.
    EndRun();
    Boot();
    Frames(10);
    EXPECT_EQ(Player().Gem(), gems + 420);
    EXPECT_EQ(Player().PurchaseRecord, std::vector<std::string>{"1003"});
}

TEST_F(PurchaseFlowTest, PressesWhileAPurchaseWaitsStartNoSecondOrder) {
    Script(R"({"answers": {"pay": {"result": "success", "delay": 0.5}}})");
    Boot();
    const int gems = Player().Gem();
    for (int i = 0; i < 3; ++i) {
        UIHelp::Purchase(
            "1003", "11.99", "Gems x420", [this](const std::string& m) { paid.push_back(m); },
            nullptr);
        Frames(3);
    }
    Frames(30);
    EXPECT_EQ(Player().Gem(), gems + 420);
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(Player().GrantedOrderIds.size(), 1u);
    EXPECT_EQ(UIMgr::GetPanel<UIPurchaseLoadLayer>(), nullptr);
    // Once answered, the next press buys again.
    Buy("1001");
    EXPECT_EQ(Player().Gem(), gems + 450);
    EXPECT_EQ(Player().PurchaseRecord, (std::vector<std::string>{"1003", "1001"}));
}

TEST_F(PurchaseFlowTest, AOneOffProductWithAnOpenOrderIsNotOrderedAgainButGemsAre) {
    // The store answers after 40 s: the wait panel gives up first and the order stays open.
    Script(R"({"answers": {"pay": {"result": "success", "delay": 40}}})");
    Boot();
    const int gems = Player().Gem();
    UIHelp::Purchase(
        "2001", "9.99", "NoMoreAds", [this](const std::string& m) { paid.push_back(m); },
        [this](const std::string& m) { failed.push_back(m); });
    Frames(31 * 30);
    ASSERT_EQ(UIMgr::GetPanel<UIPurchaseLoadLayer>(), nullptr);
    ASSERT_EQ(Player().PendingOrders.size(), 1u);
    const std::string first = Player().PendingOrders.begin()->first;
    // A second order of the same one-off product is refused and reported as failed; the open
    // order is kept.
    Buy("2001");
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_EQ(Player().PendingOrders, (std::map<std::string, std::string>{{first, "2001"}}));
    // A gem pack still goes out while that order is open.
    UIHelp::Purchase(
        "1003", "11.99", "Gems x420", [this](const std::string& m) { paid.push_back(m); },
        [this](const std::string& m) { failed.push_back(m); });
    Frames(5);
    EXPECT_EQ(Player().PendingOrders.size(), 2u);
    // Both payments land: each is granted once.
    Frames(45 * 30);
    EXPECT_TRUE(Player().NoMoreAds);
    EXPECT_EQ(Player().Gem(), gems + 420);
    EXPECT_TRUE(Player().PendingOrders.empty());
    EXPECT_EQ(Player().GrantedOrderIds.size(), 2u);
    EXPECT_EQ(failed.size(), 1u);
}

TEST_F(PurchaseFlowTest, ACancelledPurchaseGrantsNothingAndTheSellerHearsOfIt) {
    Script(R"({"answers": {"pay": "cancel"}})");
    Boot();
    const int gems = Player().Gem();
    Buy("1003");
    EXPECT_EQ(Player().Gem(), gems);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_TRUE(Player().PurchaseRecord.empty());
    EXPECT_TRUE(Player().PendingOrders.empty());
    EXPECT_EQ(Logged("purchase_fail"), 1);
}

TEST_F(PurchaseFlowTest, AGameStoppedAfterThePaymentBeforeItsSaveGrantsThatOrderOnceNextStart) {
    // The store takes a long while to answer: the game stops with the order sent and paid,
    // before the payment reached it.
    Script(R"({"answers": {"pay": {"result": "success", "delay": 1000}}})");
    Boot();
    const int gems = Player().Gem();
    UIHelp::Purchase("1003", "11.99", "Gems x420", nullptr, nullptr);
    Frames(5);
    ASSERT_EQ(Player().PendingOrders.size(), 1u);
    const std::string id = Player().PendingOrders.begin()->first;
    EndRun();
    // The next start: the store hands the paid order over, late, after it answered the start's
    // check of the open orders (which keeps it: the store holds it); it is granted once and
    // consumed.
    Script(R"({"answers": {"init": {"result": "success", "delay": 3}}})");
    Boot();
    EXPECT_TRUE(StepUntil([&] { return Player().Gem() == gems + 420; }, 10.0));
    Frames(10);
    EXPECT_EQ(Player().Gem(), gems + 420);
    EXPECT_EQ(Player().GrantedOrderIds, std::vector<std::string>{id});
    EXPECT_TRUE(Player().PendingOrders.empty());
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0].state, OrderLedger::State::Consumed);
    EndRun();
    Boot();
    Frames(10);
    EXPECT_EQ(Player().Gem(), gems + 420);
}

// The store dropped the order (cancelled or failed) and the game died before the answer came:
// the next start asks the store, drops what it does not know, and the one-off product can be
// bought again. Each of the one-off products, on its shipped row.
TEST_F(PurchaseFlowTest, AnOrderTheStoreDroppedBeforeAKillDoesNotBlockItsProductNextStart) {
    for (const char* answer : {"cancel", "fail"}) {
        SCOPED_TRACE(answer);
        Script(std::string(R"({"answers": {"pay": {"result": ")") + answer +
               R"(", "delay": 1000}}})");
        Boot();
        for (const char* product : {"2001", "3001", "3002", "4001", "5001", "5002", "5003"}) {
            ASSERT_TRUE(ProductManager::Instance().IsOneOff(product)) << product;
            UIHelp::Purchase(product, "0.99", product, nullptr, nullptr);
            Frames(3);
            QelSdk::AbandonPayWait();
            UIMgr::ClosePanel(UIPurchaseLoadLayer::NAME);
            Frames(2);
        }
        ASSERT_EQ(Player().PendingOrders.size(), 7u);
        EndRun();  // killed: the store's answers never arrive

        Script(R"({"answers": {"pay": "success"}})");
        Boot();
        EXPECT_TRUE(StepUntil([this] { return Player().PendingOrders.empty(); }, 5.0))
            << Player().PendingOrders.size() << " orders still open";
        Buy("2001");
        EXPECT_EQ(paid.size(), 1u);
        EXPECT_TRUE(failed.empty());
        EXPECT_TRUE(Player().NoMoreAds);
        EXPECT_TRUE(Player().PendingOrders.empty());
        paid.clear();
        EndRun();
        std::filesystem::remove_all(dataDir);
    }
}

TEST_F(PurchaseFlowTest, AGrantSavedButNotConsumedIsNotGrantedAgain) {
    Script(R"({"answers": {"pay": "success"}})");
    Boot();
    const int gems = Player().Gem();
    Buy("1001");
    ASSERT_EQ(Player().Gem(), gems + 30);
    const std::string id = Player().GrantedOrderIds.at(0);
    EndRun();
    {
        // The consume never reached the store (the game stopped right after its save).
        sqlite3* db = nullptr;
        const std::string path = (dataDir / "data" / DesktopSdkHost::kLedgerFile).string();
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "UPDATE orders SET state = 'paid'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    Boot();
    Frames(10);
    EXPECT_EQ(Player().Gem(), gems + 30);
    EXPECT_EQ(Orders().at(0).state, OrderLedger::State::Consumed);
}

TEST_F(PurchaseFlowTest, RewardedVideosPayOnlyForAWatchedAd) {
    Script(R"({"answers": {"rewardAd": ["skip", "success"]}})");
    Boot();
    std::vector<bool> answers;
    int shown = 0;
    EventListenerManager::Instance().AddEventListener(ListenerType::OnWatchVideo, this,
                                                      [&] { ++shown; });
    for (int i = 0; i < 2; ++i) {
        UIHelp::WatchVideoAD("coinsx2", [&](bool ok) { answers.push_back(ok); });
        Frames(10);
    }
    EventListenerManager::Instance().RemoveEventListener(this);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Logged("watch_video_success"), 1);
}

TEST_F(PurchaseFlowTest, AShareCountsAsDoneOnlyWhenTheHostConfirmsIt) {
    Script(R"({"answers": {"share": ["cancel", "success"]}})");
    Boot();
    int finishedShares = 0;
    EventListenerManager::Instance().AddEventListener(ListenerType::OnShareFinish, this,
                                                      [&] { ++finishedShares; });
    NativeSupport::shareWithSys("look");
    EXPECT_EQ(finishedShares, 0);  // never at once
    Frames(10);
    EXPECT_EQ(finishedShares, 0);  // cancelled
    NativeSupport::shareWithSys("look");
    Frames(10);
    EventListenerManager::Instance().RemoveEventListener(this);
    EXPECT_EQ(finishedShares, 1);
}

}  // namespace
}  // namespace hx::testing
