// The HUD's offer column and its panels in the booted game, bought through the desktop store:
// which buttons show for level, houses and purchases; the novice packs one after the other;
// remove ads after a cancelled try; the collection offer's gems and pieces paid once in one
// popup however often buy is pressed; an offer's day on the settable clock; a saved offer that
// cannot be sold is dropped at start.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "PlatformBootFixture.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "data/save/GuestInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/SimulatedClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ProductManager.h"
#include "platform/UINoAdBtnLayer.h"
#include "platform/UINoAdLayer.h"
#include "platform/UINovicePackage.h"
#include "platform/UIOfferPurchaseLayer.h"
#include "ui/UIExploreRewardLayer.h"

namespace hx::testing {
namespace {

// Boots the whole game for each test and drives it through button presses and raised events. The
// helpers look panels and save data up anew on each call, so they stay right when a panel is
// closed or the game is booted again.
class OfferPanelsTest : public PlatformBootFixture {
  protected:
    void SetUp() override {
        PlatformBootFixture::SetUp();
        // Makes the draws repeatable. Tests that need a certain offer replace this source with one
        // that returns 0.
        UseSeededRandom(11);
    }
    // The column appears some frames after the boot, so the game is stepped until it is there. On
    // timeout the result is null, which callers check before they use it.
    UINoAdBtnLayer* Column() {
        StepUntil([] { return UIMgr::GetPanel<UINoAdBtnLayer>() != nullptr; }, 5.0);
        return UIMgr::GetPanel<UINoAdBtnLayer>();
    }
    // Panels open over several frames, so the game is stepped until one of type T exists. Null
    // means it did not open within the limit.
    template <class T>
    T* WaitFor() {
        StepUntil([] { return UIMgr::GetPanel<T>() != nullptr; }, 3.0);
        return UIMgr::GetPanel<T>();
    }
    // True as soon as no panel of type T exists, so also when none was ever open. Callers first
    // make sure the panel had opened.
    template <class T>
    bool WaitClosed() {
        return StepUntil([] { return UIMgr::GetPanel<T>() == nullptr; }, 5.0);
    }
    // Needs a booted game. The cast to a reference throws std::bad_cast if the app runs on another
    // kind of clock.
    engine::SimulatedClock& Clock() {
        return dynamic_cast<engine::SimulatedClock&>(app->GetClock());
    }
    // A reference into the game's own data: what a test writes here is what the panels read next.
    OtherDataInfo& Other() { return GameDataManager::Instance().GetGameData().otherInfo; }
    // Counts the entries instead of looking for one, so a purchase recorded twice gives 2 and
    // fails a check for 1.
    int Bought(const std::string& iProduct) {
        const auto& record = Player().PurchaseRecord;
        return static_cast<int>(std::count(record.begin(), record.end(), iProduct));
    }
    static void Raise(std::string_view iEvent) { EventListenerManager::Instance().Trigger(iEvent); }
};

TEST_F(OfferPanelsTest, TheColumnShowsTheOffersThatApply) {
    BootFromSave("level-11.json");
    StopTutorial();
    UINoAdBtnLayer* column = Column();
    ASSERT_NE(column, nullptr);
    struct Case {
        int level;
        int maxHouse;
        std::vector<std::string> bought;
        bool noMoreAds;
        bool noAd, novice, firstPack, secondPack;
    };
    // Neighbouring rows show what moves each button. Level 5 to 6 brings the remove-ads button,
    // house 1001 to 1002 the novice button, buying 3001 swaps the first image for the second, and
    // buying 3002 as well hides the button. In the first two rows the first image counts as shown
    // although its parent button is hidden, so the images are judged by their own state.
    const Case cases[] = {
        {5, 1001, {}, false, false, false, true, false},
        {6, 1001, {}, false, true, false, true, false},
        {6, 1002, {}, false, true, true, true, false},
        {9, 1002, {"3001"}, false, true, true, false, true},
        {9, 1003, {"3001", "3002"}, false, true, false, false, false},
        {9, 1003, {"2001"}, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        Player().UserLevel(c.level);
        Player().MaxHouseId(c.maxHouse);
        Player().PurchaseRecord = c.bought;
        Player().NoMoreAds = c.noMoreAds;
        // Raised only after all four values are set, so the column is judged on the complete state
        // of the case and not on a mix with the previous one.
        Raise(ListenerType::OnPlayerLevelUp);
        const std::string at = Format("level {0} house {1}", c.level, c.maxHouse);
        EXPECT_EQ(Shown(*column, "layer_btns/btn_noad"), c.noAd) << at;
        EXPECT_EQ(Shown(*column, "layer_btns/btn_novicepck"), c.novice) << at;
        EXPECT_EQ(Shown(*column, "layer_btns/btn_novicepck/btn_first_img"), c.firstPack) << at;
        EXPECT_EQ(Shown(*column, "layer_btns/btn_novicepck/btn_second_img"), c.secondPack) << at;
    }
    // Outside the event scene the event pack's button keeps its layout state, hidden here.
    EXPECT_FALSE(Shown(*column, "layer_btns/btn_eventpck"));
    // No offer has been made in this test, so there is nothing for this button to sell.
    EXPECT_FALSE(Shown(*column, "layer_btns/btn_collectionpck"));
}

TEST_F(OfferPanelsTest, TheNovicePacksSellTheFirstThenTheSecond) {
    BootFromSave("level-11.json");
    StopTutorial();
    // House 1002 is the lowest in the table above at which the novice button shows; the event
    // after it lets the column take the new house into account.
    Player().MaxHouseId(1002);
    Raise(ListenerType::OnFinishBuilding);
    UINoAdBtnLayer* column = Column();
    ASSERT_NE(column, nullptr);
    const struct {
        const char* product;
        const char* title;
        const char* off;
        const char* price;
        // Also tells the packs apart further down: 30 means the first pack's picture is expected,
        // any other amount the second's.
        int gems;
    } packs[] = {{"3001", "UITexts_B_32", "UITexts_B_30", "$0.99", 30},
                 {"3002", "UITexts_B_33", "UITexts_B_31", "$9.99", 100}};
    for (const auto& pack : packs) {
        ASSERT_TRUE(Shown(*column, "layer_btns/btn_novicepck")) << pack.product;
        Press(*column, "layer_btns/btn_novicepck");
        UINovicePackage* panel = WaitFor<UINovicePackage>();
        ASSERT_NE(panel, nullptr) << pack.product;
        EXPECT_EQ(Text(*panel, "img_box/txt_title"), Localization::Instance().Get(pack.title));
        EXPECT_EQ(Text(*panel, "img_box/img_off/txt_off"), Localization::Instance().Get(pack.off));
        EXPECT_EQ(Text(*panel, "img_box/btn_purchase/txt_price"), pack.price);
        EXPECT_EQ(Shown(*panel, "img_box/img_first_product"), pack.gems == 30);
        EXPECT_EQ(Shown(*panel, "img_box/img_second_product"), pack.gems != 30);
        // Read anew in each round, because the second pack's 100 gems come on top of the 30
        // already paid for the first.
        const int gems = Player().Gem();
        const ProductInfo* product = ProductManager::Instance().GetProductInfoById(pack.product);
        ASSERT_NE(product, nullptr);
        ASSERT_EQ(product->product_reward.guests.size(), 3u) << pack.product;
        for (const auto& [guest, count] : product->product_reward.guests) {
            ASSERT_NE(SpecialGuestInfo::GetDataById(guest), nullptr) << guest;
            // The guests must be locked before the purchase, or finding them unlocked afterwards
            // would prove nothing.
            EXPECT_TRUE(SpecialGuestInfo::GetDataById(guest)->Lock()) << guest;
        }
        Press(*panel, "img_box/btn_purchase");
        // The pack's panel closes by itself once the payment has gone through, so the closing
        // marks the moment from which the rewards can be checked.
        ASSERT_TRUE(WaitClosed<UINovicePackage>()) << pack.product;
        EXPECT_EQ(Player().Gem(), gems + pack.gems);
        EXPECT_EQ(Bought(pack.product), 1);
        // Each of the pack's three guest cards is paid: the guests are the player's now.
        for (const auto& [guest, count] : product->product_reward.guests) {
            EXPECT_FALSE(SpecialGuestInfo::GetDataById(guest)->Lock())
                << "guest " << guest << " of " << pack.product;
        }
        // The reward popup is put away before the next round presses the column's button again for
        // the second pack.
        UIMgr::ClosePanel(UIExploreRewardLayer::NAME);
        Step(2);
    }
    // Totals over both rounds: one click and one successful payment for each pack.
    EXPECT_EQ(Logged("novice_package_click"), 2);
    EXPECT_EQ(Logged("payment_success"), 2);
    EXPECT_FALSE(Shown(*column, "layer_btns/btn_novicepck"));
}

TEST_F(OfferPanelsTest, RemoveAdsAfterACancelledTry) {
    // The answers are used up in order, so the first payment is cancelled and the second succeeds.
    // The script is set before the boot.
    Script(R"({"answers": {"pay": ["cancel", "success"]}})");
    BootFromSave("level-11.json");
    StopTutorial();
    UINoAdBtnLayer* column = Column();
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(Shown(*column, "layer_btns/btn_noad"));
    Press(*column, "layer_btns/btn_noad");
    UINoAdLayer* panel = WaitFor<UINoAdLayer>();
    ASSERT_NE(panel, nullptr);
    const engine::Handle<UINoAdLayer> panelHeld(panel);
    EXPECT_EQ(Logged("no_ad_click"), 1);
    EXPECT_FALSE(Shown(*panel, "img_box/btn_restore"));
    EXPECT_EQ(Text(*panel, "img_box/btn_purchase/txt_price"), "$9.99");
    Press(*panel, "img_box/btn_purchase");
    // Sixty frames, two seconds at 30 frames a second, give the cancelled payment time to come
    // back before the state is checked.
    Step(60);
    EXPECT_FALSE(Player().NoMoreAds);
    EXPECT_EQ(UIMgr::GetPanel<UINoAdLayer>(), panelHeld.Get());
    Press(*panel, "img_box/btn_purchase");
    ASSERT_TRUE(WaitClosed<UINoAdLayer>());
    EXPECT_TRUE(Player().NoMoreAds);
    EXPECT_EQ(Bought("2001"), 1);
    // Both presses are logged as clicks, but only the second one as a payment.
    EXPECT_EQ(Logged("no_ad_purchase_click"), 2);
    EXPECT_EQ(Logged("payment_success"), 1);
    EXPECT_FALSE(Shown(*column, "layer_btns/btn_noad"));
}

TEST_F(OfferPanelsTest, TheGemOfferPaysItsGemsAndPiecesOnceInOnePopup) {
    BootFromSave("level-11.json");
    StopTutorial();
    UIHelp::SetRandom([](int) { return 0; });  // template 0, the first row of each chest
    UINoAdBtnLayer* column = Column();
    ASSERT_NE(column, nullptr);
    // This event makes the column roll for a new offer, which is created, saved and popped up
    // without any press.
    Raise(ListenerType::OnShowDailyGiftLayer);
    UIOfferPurchaseLayer* panel = WaitFor<UIOfferPurchaseLayer>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Other().ColletionPkg);
    // A copy, because the purchase below clears the saved record while the checks still need the
    // offer's collection.
    const CollectionPkg offer = *Other().ColletionPkg;
    EXPECT_EQ(offer.product_id, "5001");
    ASSERT_EQ(offer.rewardInfos.size(), 1u);
    EXPECT_EQ(Logged("collection_package_create"), 1);
    EXPECT_TRUE(Shown(*column, "layer_btns/btn_collectionpck"));
    // A second roll while the offer lives makes none.
    Raise(ListenerType::OnShowDailyGiftLayer);
    EXPECT_EQ(Logged("collection_package_create"), 1);
    EXPECT_EQ(Text(*panel, "img_box/btn_purchase/txt_price"), "$0.99");
    // The gem offer uses the first slot for its 30 gems and the second for its 10 pieces, which is
    // why only the second slot has its piece layer shown.
    EXPECT_EQ(Text(*panel, "img_box/img_collection1/txt_collection1"), "x30");
    EXPECT_EQ(Text(*panel, "img_box/img_collection2/txt_collection2"), "x10");
    EXPECT_FALSE(Shown(*panel, "img_box/layer_piece1"));
    EXPECT_TRUE(Shown(*panel, "img_box/layer_piece2"));
    const std::string left = Text(*panel, "img_box/txt_time");
    // A full day is 86400 seconds, or 24:00:00. The frames stepped while the panel opened may
    // already have used up one second, so both texts are right.
    EXPECT_TRUE(left == "Time left: 24:00:00" || left == "Time left: 23:59:59") << left;

    const int collection = offer.rewardInfos[0].entity_id;
    const int pieces = Player().Collections[collection].Num;
    const int gems = Player().Gem();
    // Taps while the payment runs start no second order.
    Press(*panel, "img_box/btn_purchase");
    Press(*panel, "img_box/btn_purchase");
    Press(*panel, "img_box/btn_purchase");
    ASSERT_TRUE(WaitClosed<UIOfferPurchaseLayer>());
    // One more second after the panel has closed, so that a second payout arriving late would
    // still show in the exact sums below.
    Step(30);
    EXPECT_EQ(Player().Gem(), gems + 30);
    EXPECT_EQ(Player().Collections[collection].Num, pieces + 10);
    EXPECT_EQ(Bought("5001"), 1);
    EXPECT_FALSE(Other().ColletionPkg);
    auto* popup = UIMgr::GetPanel<UIExploreRewardLayer>();
    ASSERT_NE(popup, nullptr);
    // The cast gives null if the popup was opened with another kind of data.
    const auto* shown = dynamic_cast<const UIExploreRewardLayerData*>(popup->Data().get());
    ASSERT_NE(shown, nullptr);
    // Gems and pieces come as two entries of a single popup, gems first.
    ASSERT_EQ(shown->Datas().size(), 2u);
    EXPECT_EQ(shown->Datas()[0].type, RewardType::Gem);
    EXPECT_EQ(shown->Datas()[0].num, "30");
    EXPECT_EQ(shown->Datas()[1].entity_id, collection);
    // The gems and pieces are already in the player's balance while this popup is still open, so
    // it must not be set to pay them again.
    EXPECT_FALSE(shown->autoSendReward);
    EXPECT_EQ(Logged("payment_success"), 1);
    EXPECT_FALSE(Shown(*column, "layer_btns/btn_collectionpck"));
}

// An order paid after its offer was replaced (an expired offer renewed while the payment
// waited) still pays an offer of the product bought; the other offer stays for sale.
TEST_F(OfferPanelsTest, APaidOrderWhoseOfferWasReplacedGetsAnOfferOfItsProduct) {
    BootFromSave("level-11.json");
    StopTutorial();
    // With 0 from every draw the saved offer is made from the first template, product 5001, which
    // differs from the product paid for below.
    UIHelp::SetRandom([](int) { return 0; });
    ASSERT_TRUE(UIOfferPurchaseLayer::CreateAndSaveOffer(TimeUtil::GetTimeStamp()));
    ASSERT_EQ(Other().ColletionPkg->product_id, "5001");
    const int gems = Player().Gem();
    const ProductInfo* legendary = ProductManager::Instance().GetProductInfoById("5002");
    ASSERT_NE(legendary, nullptr);
    // Called directly, as a payment that ends late would: the product paid is 5002 while the saved
    // offer is for 5001.
    UIOfferPurchaseLayer::GrantOffer(*legendary);
    Step(2);
    // The 180 gems belong to 5002; the saved offer would have paid 30.
    EXPECT_EQ(Player().Gem(), gems + 180);
    auto* popup = UIMgr::GetPanel<UIExploreRewardLayer>();
    ASSERT_NE(popup, nullptr);
    const auto* shown = dynamic_cast<const UIExploreRewardLayerData*>(popup->Data().get());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->Datas().size(), 2u);
    EXPECT_EQ(shown->Datas()[1].num, "10");
    // The grant must leave the saved 5001 offer alone, since the player has not bought it.
    ASSERT_TRUE(Other().ColletionPkg);
    EXPECT_EQ(Other().ColletionPkg->product_id, "5001");
}

TEST_F(OfferPanelsTest, AnOfferLivesADayAndAFailedPaymentKeepsIt) {
    Script(R"({"answers": {"pay": "cancel"}})");
    BootFromSave("level-11.json");
    StopTutorial();
    UINoAdBtnLayer* column = Column();
    ASSERT_NE(column, nullptr);
    const std::int64_t now = TimeUtil::GetTimeStamp();
    // The third template is the two-piece one, sold as 5003. Making the offer here instead of
    // letting the column roll one fixes which template is on sale.
    const auto made = UIOfferPurchaseLayer::CreateOffer(UIOfferPurchaseLayer::Templates()[2], now);
    ASSERT_TRUE(made);
    // The save gets a copy; made keeps the original values for the comparisons after the cancelled
    // payment and after the expiry.
    Other().ColletionPkg = *made;
    // The column pops a live offer up and shows its button.
    Raise(ListenerType::OnDailyGiftFinished);
    UIOfferPurchaseLayer* panel = WaitFor<UIOfferPurchaseLayer>();
    ASSERT_NE(panel, nullptr);
    const engine::Handle<UIOfferPurchaseLayer> panelHeld(panel);
    EXPECT_TRUE(Shown(*column, "layer_btns/btn_collectionpck"));
    // Two collections, each with its count; the price is the store's.
    EXPECT_TRUE(Shown(*panel, "img_box/layer_piece1"));
    EXPECT_EQ(Text(*panel, "img_box/img_collection1/txt_collection1"), "x20");
    EXPECT_EQ(Text(*panel, "img_box/img_collection2/txt_collection2"), "x30");
    EXPECT_EQ(Text(*panel, "img_box/btn_purchase/txt_price"), "$9.99");
    EXPECT_FALSE(Shown(*panel, "img_box/txt_original_price"));
    // The icon of a collection the player has no record of opens nothing.
    Player().Collections.erase(made->rewardInfos[0].entity_id);
    {
        // The capture lives only in this block, so the count covers this one press and its five
        // frames.
        engine::LogCapture log;
        Press(*panel, "img_box/img_collection1");
        Step(5);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "no collection record"), 1);
        EXPECT_EQ(UIMgr::GetPanel("UICollectionLayer"), nullptr);
    }
    Press(*panel, "img_box/btn_purchase");
    Step(60);
    EXPECT_EQ(UIMgr::GetPanel<UIOfferPurchaseLayer>(), panelHeld.Get());
    ASSERT_TRUE(Other().ColletionPkg);
    // An unchanged createTime shows that a failed payment does not start the offer's day again.
    EXPECT_EQ(Other().ColletionPkg->createTime, made->createTime);
    EXPECT_EQ(Bought("5003"), 0);
    Press(*panel, "img_box/btn_close");
    ASSERT_TRUE(WaitClosed<UIOfferPurchaseLayer>());

    // At 86400 seconds the offer still lives and pops up again; one second later the button
    // goes within 10 s.
    Clock().SetUnixTime(static_cast<double>(made->createTime + 86400));
    Raise(ListenerType::OnDailyGiftFinished);
    ASSERT_NE(WaitFor<UIOfferPurchaseLayer>(), nullptr);
    EXPECT_TRUE(Shown(*column, "layer_btns/btn_collectionpck"));
    // The popup is closed before the offer runs out, so that the panel opened at the end is a new
    // one.
    UIMgr::ClosePanel(UIOfferPurchaseLayer::NAME);
    Clock().SetUnixTime(static_cast<double>(made->createTime + 86401));
    // 10 * 30 + 3 = 303 frames: ten seconds at 30 frames a second and three frames to spare.
    Step(10 * 30 + 3);
    EXPECT_FALSE(Shown(*column, "layer_btns/btn_collectionpck"));
    // Expiry only hides the button; the old record stays saved until the panel replaces it.
    EXPECT_EQ(Other().ColletionPkg->createTime, made->createTime);
    // Opened now, the panel makes a new offer.
    UIMgr::OpenPanel(UIOfferPurchaseLayer::NAME, PanelLevel::Common);
    ASSERT_NE(WaitFor<UIOfferPurchaseLayer>(), nullptr);
    ASSERT_TRUE(Other().ColletionPkg);
    // The clock stands at least 86401 seconds after the first offer's creation, so a larger
    // createTime can only belong to a new offer.
    EXPECT_GT(Other().ColletionPkg->createTime, made->createTime + 86400);
}

TEST_F(OfferPanelsTest, ASavedOfferOfAnUnknownProductOrFromTheFutureIsDropped) {
    const struct {
        const char* product;
        long long createdAfterNow;
    } cases[] = {{"9001", -60}, {"5001", 86400 * 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        // The save is written afresh for each case, before the boot that reads it.
        WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/level-11.json");
        {
            // The store lives in its own block, so it is gone before the game boots on the same
            // data.
            engine::KeyValueStore store(dataDir / "data");
            // The value is JSON kept as a string, so it is parsed, given the offer and written
            // back as text; its other fields stay as they were.
            nlohmann::json other = nlohmann::json::parse(store.GetString("OtherDataInfo"));
            other["ColletionPkg"] = {{"product_id", c.product},
                                     {"gem", 30},
                                     {"createTime", TimeUtil::GetTimeStamp() + c.createdAfterNow},
                                     {"chestType", {6}},
                                     {"rewardCounts", {10}},
                                     {"rewardInfos", nlohmann::json::array()}};
            store.SetString("OtherDataInfo", other.dump());
            ASSERT_TRUE(store.Flush());
        }
        // Must exist before the boot, since the record is dropped and logged while the game
        // starts.
        engine::LogCapture log;
        Boot();
        ASSERT_NE(Column(), nullptr);
        EXPECT_FALSE(Other().ColletionPkg);
        // Exactly one message: the first look at the record removes it, so later looks find
        // nothing to drop.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "SavedOffer():dropped"), 1);
        // A few more frames, in which a wrongly kept offer would have the chance to pop up.
        Step(10);
        EXPECT_EQ(UIMgr::GetPanel<UIOfferPurchaseLayer>(), nullptr);
        EXPECT_FALSE(Shown(*Column(), "layer_btns/btn_collectionpck"));
        // Ends this run so that the next case can boot the game again within the same test.
        EndRun();
    }
}

}  // namespace
}  // namespace hx::testing
