// The product table and its grants in a booted game: what each kind of product grants and
// records, the bus events of the novice and no-ads products, restores, grants that selling
// features register, and unknown products.
#include "platform/ProductManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PlatformBootFixture.h"
#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/GuestInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "engine/base/Log.h"

namespace hx::testing {
namespace {

// Boots the whole game for every test and counts the two bus events that grants raise, so a test
// can check that a product raises its own event and not the other.
class ProductManagerTest : public PlatformBootFixture {
  protected:
    void SetUp() override {
        PlatformBootFixture::SetUp();
        Boot();
        // Opens the game's log fully, so the lines that tests search for are not filtered out by
        // level.
        GameLog::SetLevel(GameLogLevel::Max);
        auto& bus = EventListenerManager::Instance();
        // The fixture pointer is the owner key under which both handlers are registered; TearDown
        // removes them together with it.
        bus.AddEventListener(ListenerType::OnRemoveAdSuccess, this, [this] { ++noAds; });
        bus.AddEventListener(ListenerType::OnNovicePurchaseSuccess, this, [this] { ++novice; });
    }
    void TearDown() override {
        // The handlers capture this fixture, so they leave the bus before the game is torn down
        // and the counters go away.
        EventListenerManager::Instance().RemoveEventListener(this);
        PlatformBootFixture::TearDown();
    }
    // Looks a product up and fails the test when the id is unknown. It uses EXPECT because an
    // ASSERT cannot return from a function with a result; the empty static product then lets the
    // caller go on without a null dereference.
    const ProductInfo& Product(const std::string& iId) {
        const ProductInfo* product = ProductManager::Instance().GetProductInfoById(iId);
        EXPECT_NE(product, nullptr) << iId;
        static const ProductInfo none;
        return product != nullptr ? *product : none;
    }
    int noAds = 0;
    int novice = 0;
};

TEST_F(ProductManagerTest, TheTableHoldsTheFourteenProducts) {
    // A sample of nine rows; the size check below covers the number of products, not the content
    // of the other five. Prices and gems are compared as text, and a product without gems has an
    // empty string, not "0".
    const struct {
        const char* id;
        const char* price;
        ProductType type;
        const char* gems;
    } rows[] = {
        {"1001", "0.99", ProductType::Gems_Store, "30"},
        {"1003", "11.99", ProductType::Gems_Store, "420"},
        {"1006", "99.99", ProductType::Gems_Store, "5700"},
        {"2001", "9.99", ProductType::NO_AD, ""},
        {"2002", "4.99", ProductType::Skin_Package, "150"},
        {"3001", "0.99", ProductType::Novice_Package, "30"},
        {"3002", "9.99", ProductType::Novice_Package, "100"},
        {"4001", "2.99", ProductType::UnderGround_Event_Package, ""},
        {"5003", "9.99", ProductType::Collection_Package, ""},
    };
    EXPECT_EQ(ProductManager::Instance().productDic.size(), 14u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const ProductInfo& product = Product(row.id);
        EXPECT_EQ(product.product_price, row.price);
        EXPECT_EQ(product.product_type, row.type);
        EXPECT_EQ(product.product_reward.gems, row.gems);
        EXPECT_EQ(product.product_count, "1");
    }
    EXPECT_EQ(Product("3001").product_off, "80%");
    EXPECT_EQ(Product("2002").product_reward.skins, std::vector<int>{1001});
}

TEST_F(ProductManagerTest, TheNoAdsProductSetsTheFlagAndIsRecorded) {
    // Taken before the grant, since a new player's gems need not be zero; the product must leave
    // them unchanged.
    const int gems = Player().Gem();
    ProductManager::Instance().SendProductReward(Product("2001"));
    EXPECT_TRUE(Player().NoMoreAds);
    EXPECT_EQ(noAds, 1);
    EXPECT_EQ(novice, 0);
    EXPECT_EQ(Player().Gem(), gems);
    EXPECT_EQ(Player().PurchaseRecord, std::vector<std::string>{"2001"});
    EXPECT_TRUE(ProductManager::Instance().isProductPurchased("2001"));
}

TEST_F(ProductManagerTest, TheNovicePacksGrantTheirGemsAndEachOfTheirThreeGuestCards) {
    const struct {
        const char* id;
        int gems;
    } packs[] = {{"3001", 30}, {"3002", 100}};
    for (const auto& pack : packs) {
        SCOPED_TRACE(pack.id);
        const ProductInfo& product = Product(pack.id);
        ASSERT_EQ(product.product_reward.guests.size(), 3u);
        // Every card is a shipped guest: a locked one is unlocked, an owned one gains its
        // shards.
        std::map<int, int> shards;
        // Notes the shards before the first purchase and makes sure that every card can really
        // grant something: the guest exists in the save data, has a config row and is still
        // locked.
        for (const auto& [guestId, count] : product.product_reward.guests) {
            EXPECT_EQ(count, "1") << guestId;
            const GuestInfo* guest = SpecialGuestInfo::GetDataById(guestId);
            ASSERT_NE(guest, nullptr) << "card of guest " << guestId << " grants nothing";
            ASSERT_NE(EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(guestId), nullptr)
                << guestId;
            // The first purchase must unlock, not convert to shards, or the sums below would not
            // hold. As the guests of 3001 are already unlocked when 3002 is tried, this also
            // requires that the two packs share no guest.
            ASSERT_TRUE(guest->Lock()) << "a new player owns guest " << guestId;
            shards[guestId] = guest->Shard();
        }
        const int gems = Player().Gem();
        // The counter runs on across both packs and the repeat purchases, so each check compares
        // with its value just before.
        const int before = novice;
        ProductManager::Instance().SendProductReward(product);
        EXPECT_EQ(Player().Gem(), gems + pack.gems);
        EXPECT_EQ(novice, before + 1);
        for (const auto& [guestId, count] : product.product_reward.guests) {
            const GuestInfo* guest = SpecialGuestInfo::GetDataById(guestId);
            // A card unlocks its guest at level 1, so the guest is usable right after the
            // purchase.
            EXPECT_FALSE(guest->Lock()) << guestId;
            EXPECT_EQ(guest->ExpLevel(), 1) << guestId;
        }
        // Bought again: each card of an owned guest turns into its shards.
        ProductManager::Instance().SendProductReward(product);
        for (const auto& [guestId, count] : product.product_reward.guests) {
            // The row cannot be null here: the first loop asserted it for the same ids.
            const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(guestId);
            // The first purchase adds no shards and the second adds one conversion. Starting from
            // s with ToShards t, the result is s + t; s + 2t would mean that the unlocking card
            // had been converted as well.
            EXPECT_EQ(SpecialGuestInfo::GetDataById(guestId)->Shard(),
                      shards[guestId] + row->ToShards)
                << guestId;
        }
    }
    EXPECT_TRUE(ProductManager::Instance().isProductPurchased("3001"));
    EXPECT_TRUE(ProductManager::Instance().isProductPurchased("3002"));
    // Bought twice: listed twice.
    EXPECT_EQ(Player().PurchaseRecord, (std::vector<std::string>{"3001", "3001", "3002", "3002"}));
}

TEST_F(ProductManagerTest, APaidResultGrantsItsSkuAndLogsThePayment) {
    // Clears what the boot logged, so the two events counted below come from this payment alone.
    QelSdk::Reset();
    const int gems = Player().Gem();
    // The result is filled in by hand and its order was never opened: this overload grants by sku
    // and does not look for a pending order.
    QelPayResultInfo paid;
    paid.order_id = "ORDHX1";
    paid.sku = "1002";
    EXPECT_TRUE(ProductManager::Instance().SendProductReward(paid));
    EXPECT_EQ(Player().Gem(), gems + 180);
    const auto& events = QelSdk::LoggedEvents();
    // The order of the two events matters as well, as they are read by index; the count is
    // asserted first so that the indexes exist.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "ap_shop_item_pay_success");
    EXPECT_EQ(events[0].second.type, "1002");
    EXPECT_EQ(events[1].first, "purchase");
    EXPECT_EQ(events[1].second.price, "4.99");
    // An unknown product: the lookup's line, nothing granted or recorded.
    paid.sku = "9999";
    engine::LogCapture log;
    EXPECT_FALSE(ProductManager::Instance().SendProductReward(paid));
    EXPECT_TRUE(log.Contains("获取不到商品Id : 9999"));
    EXPECT_EQ(Player().PurchaseRecord, std::vector<std::string>{"1002"});
}

TEST_F(ProductManagerTest, ARestoreReappliesOnlyWhatAProductKeeps) {
    const int gems = Player().Gem();
    ProductManager& products = ProductManager::Instance();
    // A full grant of these two would add 30 and 150 gems, so 180 would show up below.
    products.RestoreProduct("1001");
    products.RestoreProduct("2002");
    EXPECT_EQ(Player().Gem(), gems);  // neither the gem pack nor the outfit's gems
    products.RestoreProduct("2001");
    products.RestoreProduct("2001");
    EXPECT_TRUE(Player().NoMoreAds);
    // The event is raised on every restore, but the record gains the id once, unlike a purchase,
    // which is listed each time it is bought.
    EXPECT_EQ(noAds, 2);
    EXPECT_EQ(Player().PurchaseRecord, (std::vector<std::string>{"1001", "2002", "2001"}));
}

TEST_F(ProductManagerTest, SellingFeaturesRegisterTheGrantOfTheirPacks) {
    std::vector<std::string> granted;
    // The grant holds a reference to the local vector, so it must not run after this test;
    // resetting the instance below drops it.
    ProductManager::Instance().RegisterProductGrant(
        "5002", [&](const ProductInfo& product) { granted.push_back(product.product_id); });
    ProductManager::Instance().SendProductReward(Product("5002"));
    EXPECT_EQ(granted, std::vector<std::string>{"5002"});
    EXPECT_TRUE(ProductManager::Instance().isProductPurchased("5002"));
    // A pack whose feature registered nothing (every pack's feature registers at start, so a
    // fresh table here) is still recorded, and said.
    ProductManager::ResetInstance();
    engine::LogCapture log;
    // Looked up again after the reset, because a product reference taken earlier belongs to the
    // table of the old instance.
    ProductManager::Instance().SendProductReward(Product("5003"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no grant is registered for 5003"), 1);
    EXPECT_TRUE(ProductManager::Instance().isProductPurchased("5003"));
}

}  // namespace
}  // namespace hx::testing
