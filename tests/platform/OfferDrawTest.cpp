// The collection offer's draw and its saved record on small tables: the two-piece offer always
// holds two different collections and gives up (no offer) when the second chest has no other
// one; the saved record of an unknown product or from the future is dropped; an offer lives
// 86400 seconds.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/UIHelp.h"
#include "data/config/EntityData_ChestCfgMgr.h"
#include "data/config/EntityData_ItemCfgMgr.h"
#include "platform/UIInvestLayer.h"
#include "platform/UIOfferPurchaseLayer.h"
#include "tests/data/save/SaveTestSupport.h"

namespace hx::test {
namespace {

// Every call gets this fixed time, so no result depends on the real clock. The value and the
// offsets used below fit a 32-bit int, which matters because createTime is filled through a cast
// to int.
constexpr std::int64_t kNow = 1800000000;

// The default weight of 10 makes a row drawable. A case passes 0 to get a row that is present but
// can never be drawn.
EntityData_ChestCfg ChestRow(int id, int item, ChestType chest, int weight = 10) {
    EntityData_ChestCfg r;
    r.ID = id;
    r.RwdID = item;
    r.RwdType = static_cast<int>(RewardType::Collection);
    r.Num = 1;
    r.Weights = weight;
    r.ChestType = static_cast<int>(chest);
    return r;
}

// subType carries the collection, so the item id and the collection id differ: a draw of item 701
// stands for collection 1001.
EntityData_ItemCfg PieceItem(int id, int collection) {
    EntityData_ItemCfg r;
    r.ID = id;
    r.Type = static_cast<int>(RewardType::Collection);
    r.subType = collection;
    return r;
}

// Items 701-703 are pieces of the collections 1001-1003.
void LoadTables(std::vector<EntityData_ChestCfg> iChests) {
    Tables t = StandardTables();
    t.Set<EntityData_ItemCfgMgr>(
        {PieceItem(701, 1001), PieceItem(702, 1002), PieceItem(703, 1003)});
    // The rows come in by value and are moved on, so the const case tables of the callers stay
    // whole.
    t.Set<EntityData_ChestCfgMgr>(std::move(iChests));
    t.Load();
}

class OfferDrawTest : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // uniform_int_distribution includes both ends, hence n - 1: for n = 3 it yields 0, 1 or 2.
        // The lambda uses rng through this, so it must not be called once the fixture is gone.
        UIHelp::SetRandom(
            [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); });
    }
    void TearDown() override {
        UIHelp::Reset();
        SaveFixture::TearDown();
    }
    // Returns a copy, so a test can set createTime on it without changing the shared template
    // list.
    static CollectionPkg Template(int iIndex) {
        return UIOfferPurchaseLayer::Templates()[static_cast<std::size_t>(iIndex)];
    }
    // The fixed seed makes each test draw the same sequence on every run, as gtest builds a new
    // fixture for each test.
    std::mt19937 rng{20270101};
};

TEST_F(OfferDrawTest, TemplatesDrawTheirPiecesWithTheirCounts) {
    LoadTables({ChestRow(1, 701, ChestType::collectionEpic),
                ChestRow(2, 702, ChestType::collectionEpic),
                ChestRow(3, 701, ChestType::collectionLegendary),
                ChestRow(4, 703, ChestType::collectionLegendary)});
    // Forty rounds, because a single draw could differ by luck. Both chests hold item 701, so with
    // equal weights about one in four unguarded pairs would repeat the collection.
    for (int round = 0; round < 40; ++round) {
        const auto gems = UIOfferPurchaseLayer::CreateOffer(Template(0), kNow);
        ASSERT_TRUE(gems);
        EXPECT_EQ(gems->product_id, "5001");
        EXPECT_EQ(gems->gem, 30);
        EXPECT_EQ(gems->createTime, kNow);
        ASSERT_EQ(gems->rewardInfos.size(), 1u);
        EXPECT_EQ(gems->rewardInfos[0].type, RewardType::Collection);
        EXPECT_EQ(gems->rewardInfos[0].num, "10");
        EXPECT_EQ(gems->rewardInfos[0].otherInfo, std::optional<std::string>("1"));

        const auto pieces = UIOfferPurchaseLayer::CreateOffer(Template(2), kNow);
        ASSERT_TRUE(pieces);
        ASSERT_EQ(pieces->rewardInfos.size(), 2u);
        EXPECT_NE(pieces->rewardInfos[0].entity_id, pieces->rewardInfos[1].entity_id);
        EXPECT_EQ(pieces->rewardInfos[0].num, "20");
        EXPECT_EQ(pieces->rewardInfos[1].num, "30");
    }
}

TEST_F(OfferDrawTest, NoPieceToDrawMeansNoOffer) {
    struct Case {
        const char* what;
        std::vector<EntityData_ChestCfg> chests;
        // Picks the template and with it the chests drawn from: 0 the epic one, 1 the legendary
        // one, 2 both in that order.
        int templateIndex;
    };
    const Case cases[] = {
        // The only legendary piece is the epic one: the second draw has nothing else.
        {"second chest holds only the first piece",
         {ChestRow(1, 701, ChestType::collectionEpic),
          ChestRow(2, 701, ChestType::collectionLegendary)},
         2},
        {"no rows of the chest type", {ChestRow(1, 701, ChestType::collectionEpic)}, 1},
        {"rows without weight", {ChestRow(1, 701, ChestType::collectionLegendary, 0)}, 1},
        {"row of a missing item", {ChestRow(1, 799, ChestType::collectionEpic)}, 0},
    };
    for (const Case& c : cases) {
        LoadTables(c.chests);
        EXPECT_FALSE(UIOfferPurchaseLayer::CreateOffer(Template(c.templateIndex), kNow)) << c.what;
    }
}

TEST_F(OfferDrawTest, SavedOffersOfUnknownProductsOrFromTheFutureAreDropped) {
    struct Case {
        const char* product;
        std::int64_t created;
        bool kept;
    };
    // The edges are one second apart from failing or passing: a creation time equal to now is
    // kept, one second ahead is dropped. An empty product id counts as unknown.
    const Case cases[] = {
        {"5001", kNow, true}, {"5003", kNow - 86400, true}, {"4001", kNow, false},
        {"", kNow, false},    {"5002", kNow + 1, false},
    };
    for (const Case& c : cases) {
        CollectionPkg offer;
        offer.product_id = c.product;
        offer.createTime = static_cast<int>(c.created);
        Data().otherInfo.ColletionPkg = offer;
        EXPECT_EQ(UIOfferPurchaseLayer::SavedOffer(kNow) != nullptr, c.kept) << c.product;
        // Checked after the call above, since SavedOffer itself clears the record it rejects;
        // returning null alone would not be enough.
        EXPECT_EQ(Data().otherInfo.ColletionPkg.has_value(), c.kept) << c.product;
    }
}

TEST_F(OfferDrawTest, AnOfferIsLiveForADay) {
    const struct {
        std::int64_t age;
        // The limit is inclusive: at an age of 86400 the offer is still live, at 86401 it is not.
        bool live;
    } cases[] = {{0, true}, {86400, true}, {86401, false}, {200000, false}};
    for (const auto& c : cases) {
        CollectionPkg offer = Template(0);
        offer.createTime = static_cast<int>(kNow - c.age);
        Data().otherInfo.ColletionPkg = offer;
        EXPECT_EQ(UIOfferPurchaseLayer::LiveOffer(kNow) != nullptr, c.live) << c.age;
        // An expired offer stays saved until a new one replaces it.
        EXPECT_TRUE(Data().otherInfo.ColletionPkg.has_value());
    }
}

}  // namespace
}  // namespace hx::test
