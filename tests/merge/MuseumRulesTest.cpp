// The museum's rules on small collection tables: the list order, the derived values, the piece
// gain, the level step and its buff, the clamping of saved records the table cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/save/CollectionItem.h"
#include "data/save/GameData.h"
#include "economy/EarningController.h"
#include "engine/base/Log.h"
#include "merge/CollectionData.h"
#include "merge/MuseumController.h"
#include "merge/UICollectionItem.h"
#include "tests/merge/MergeFixture.h"

namespace hx::test {
namespace {

// A collection row with the given costs, and one more buff value than costs (0.1 per level).
EntityData_CollectionCfg Row(int iId, int iRarity, std::vector<int32_t> iCosts, int iBuff = 1) {
    EntityData_CollectionCfg r;
    r.ID = iId;
    r.Type = 2;
    r.Rarity = iRarity;
    r.Name = "Collection_Name_" + std::to_string(iId);
    r.IconName = "collection_1001";
    r.ModelName = "Collection_1001";
    r.BuffType = iBuff;
    // The loop runs one step past the costs because the buff is indexed by level and level 0 has
    // an entry too. Costs {10, 20} give buffs 0.0, 0.1 and 0.2, so the top level, 2, still finds
    // its value.
    for (std::size_t i = 0; i <= iCosts.size(); ++i) {
        r.BuffValue.push_back(0.1f * static_cast<float>(i));
    }
    // Moved only now, since the loop above still needs its size.
    r.LevelList = std::move(iCosts);
    return r;
}

// A worker-token discount of one half from level 1.
EntityData_CollectionCfg TokenDiscount() {
    EntityData_CollectionCfg r = Row(300, 2, {10, 20, 30}, 12);
    // Replaces the values Row() made, keeping the rule of one entry more than costs: four values
    // for three costs. Type 12 is the one the activation test reads back as manCostReduce.
    r.BuffValue = {0.0f, 0.5f, 0.6f, 0.7f};
    return r;
}

CollectionItem Record(int iId, int iNum, int iLevel = 0) {
    CollectionItem item;
    item.ID = iId;
    item.Num = iNum;
    item.Level = iLevel;
    // The record's quality is 1 whatever the row's rarity. The order test still expects 30000 for
    // the rarity of row 205, so the row decides there and not this field.
    item.Quality = 1;
    return item;
}

class MuseumRulesTest : public MergeFixture {
  protected:
    void SetUp() override {
        // The base has already loaded its tables, but without collections. The set is given again
        // here with the three collection rows and loaded anew.
        MergeFixture::SetUp();
        EntityData_PlayerCfg level1 = Level(1, 1, 10);
        level1.exp = "100";
        Tables()
            .Set<EntityData_HouseCfgMgr>({HouseRow(1001)})
            .Set<EntityData_IslandCfgMgr>({Island(1001, 1)})
            .Set<EntityData_ManCfgMgr>(Chain())
            .Set<EntityData_PlayerCfgMgr>({level1})
            .Set<EntityData_CollectionCfgMgr>(
                {Row(205, 3, {10, 20}), Row(999, 1, {10, 20}), TokenDiscount()})
            .Load();
        // This has to follow Load(), as it works on the collection rows. From here on the tests
        // rely on a record for each of the three ids.
        Data().RefreshCollectionsBuff();
    }
    // at() throws for an id without a record, so a mistyped id ends the test instead of quietly
    // adding an empty record.
    CollectionItem& Item(int iId) { return Data().playerInfo.Collections.at(iId); }
    std::shared_ptr<CollectionData> Wrap(int iId) {
        // The wrapper gets the address of the player's own record, not a copy. A level step made
        // through it can therefore be read back with Item().
        return CollectionData::Create(EntityData_CollectionCfgMgr::Instance().GetDataByID(iId),
                                      &Item(iId));
    }
};

TEST_F(MuseumRulesTest, ReadyCollectionsOrderFirstThenQualityThenId) {
    struct Case {
        int id;
        int num;
        int level;
        double order;
    };
    // The value is 100000 if ready to activate, plus 10000 times the rarity, plus the id. Row 205
    // has rarity 3 and a first cost of 10, so 12 pieces give 100000 + 30000 + 205 = 130205, while
    // 9 pieces lose the first part. Row 999 has enough pieces for its next level, but at level 1
    // it gets no such bonus.
    for (const Case& c : std::vector<Case>{{205, 12, 0, 130205.0},
                                           {205, 9, 0, 30205.0},
                                           {999, 0, 0, 10999.0},
                                           {999, 30, 1, 10999.0}}) {  // level up is not activation
        Item(c.id) = Record(c.id, c.num, c.level);
        EXPECT_DOUBLE_EQ(Wrap(c.id)->OrderValue, c.order) << c.id << " " << c.num;
    }
    // Without a row: 109999 when ready, else 9999; without a record everything is ready.
    CollectionItem active = Record(1, 0, 1);
    // The same sum with the defaults of a missing row, quality 1 and id -1: 10000 - 1 = 9999. The
    // record's own id, 1, plays no part, and its level 1 rules out the bonus for readiness.
    EXPECT_DOUBLE_EQ(CollectionData::Create(nullptr, &active)->OrderValue, 9999.0);
    EXPECT_DOUBLE_EQ(CollectionData::Create(nullptr, nullptr)->OrderValue, 109999.0);
}

TEST_F(MuseumRulesTest, DerivedValuesFollowTheLevel) {
    struct Case {
        int num;
        int level;
        int pieceMax;
        float buff;
        bool activatable, upgradable, top;
    };
    // The level picks the next cost from {10, 20}: 10 at level 0 and 20 at level 1. Level 2 is
    // past the end and keeps the last cost, so 99 pieces there still allow no upgrade. A negative
    // level is read as 0. Activatable belongs to level 0 and Upgradable to the levels between 0
    // and the top.
    for (const Case& c : std::vector<Case>{{9, 0, 10, 0.0f, false, false, false},
                                           {10, 0, 10, 0.0f, true, false, false},
                                           {19, 1, 20, 0.1f, false, false, false},
                                           {20, 1, 20, 0.1f, false, true, false},
                                           {99, 2, 20, 0.2f, false, false, true},
                                           {5, -3, 10, 0.0f, false, false, false}}) {
        Item(205) = Record(205, c.num, c.level);
        auto data = Wrap(205);
        EXPECT_EQ(data->PieceMaxNum(), c.pieceMax) << c.level;
        EXPECT_FLOAT_EQ(data->BuffValue(), c.buff) << c.level;
        EXPECT_EQ(data->Activatable(), c.activatable) << c.level;
        EXPECT_EQ(data->Upgradable(), c.upgradable) << c.level;
        EXPECT_EQ(data->IsMaxLevel(), c.top) << c.level;
        EXPECT_EQ(data->MaxLevel(), 2);
    }
    // With neither row nor record, each of these getters has to fall back to a fixed value rather
    // than follow a null pointer.
    auto bare = CollectionData::Create(nullptr, nullptr);
    EXPECT_EQ(bare->Id(), -1);
    EXPECT_EQ(bare->Type(), 3);
    EXPECT_EQ(bare->Quality(), 1);
    EXPECT_TRUE(bare->Locked());
    EXPECT_EQ(bare->PieceMaxNum(), 0);
    EXPECT_EQ(bare->BuffType(), 0);
}

TEST_F(MuseumRulesTest, ActivationKeepsTheSurplusAndTheBuffActsAtOnce) {
    // The price kept in the shop entry, "2000", is the base here and not the "1000" of the worker
    // row.
    Data().shopInfo()->unitInfoList = {ShopUnitInfo{0, 1001, 0, "2000"}};
    EXPECT_EQ(MergeController::GetGoldCost(1001), "2000");
    auto& refreshed = Listen(ListenerType::OnRefreshCollectionBuff);
    // 12 pieces against an activation cost of 10 leave 2. The listener is already in place, so the
    // single refresh expected below covers the gain and the step together.
    UIHelp::AchiveACollection(300, "12");
    ASSERT_TRUE(MuseumController::LevelStep(*Wrap(300)));
    EXPECT_EQ(Item(300).Level, 1);
    EXPECT_EQ(Item(300).Num, 2);
    EXPECT_EQ(refreshed.size(), 1u);
    // The test asks for no refresh after the step, so LevelStep() has to renew the buff totals
    // itself. With the discount of 0.5 the price goes from 2000 to 1000.
    EXPECT_FLOAT_EQ(
        EarningController::Instance().GetCollectionBuff(CollectionBuffType::manCostReduce), 0.5f);
    EXPECT_EQ(MergeController::GetGoldCost(1001), "1000");
    EXPECT_EQ(Logged("collection_levelup"), 1);
}

TEST_F(MuseumRulesTest, TheLevelStepRefusesWithoutPiecesRecordOrRoom) {
    engine::LogCapture log;
    Item(205) = Record(205, 9, 0);  // one piece short of the activation
    EXPECT_FALSE(MuseumController::LevelStep(*Wrap(205)));
    // 500 pieces would pay either cost, so only the missing next level can be the reason for the
    // refusal.
    Item(999) = Record(999, 500, 2);  // at the top level
    EXPECT_FALSE(MuseumController::LevelStep(*Wrap(999)));
    // This wrapper has a row but no record, so there is nothing to take pieces from or to store a
    // level in.
    auto orphan =
        CollectionData::Create(EntityData_CollectionCfgMgr::Instance().GetDataByID(205), nullptr);
    EXPECT_FALSE(MuseumController::LevelStep(*orphan));
    EXPECT_EQ(Item(205).Level, 0);
    EXPECT_EQ(Item(205).Num, 9);
    EXPECT_EQ(Item(999).Num, 500);
    // One error for each of the three refusals. Together with the unchanged counts and the missing
    // event it shows that a refused step has no side effect.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LevelStep()"), 3);
    EXPECT_EQ(Logged("collection_levelup"), 0);
}

TEST_F(MuseumRulesTest, AGainUnlocksAndBadCountsAreRefused) {
    ASSERT_TRUE(Item(205).Locked);
    UIHelp::AchiveACollection(205, "3");
    EXPECT_FALSE(Item(205).Locked);
    EXPECT_TRUE(Item(205).IsNew);
    EXPECT_EQ(Item(205).Num, 3);
    EXPECT_TRUE(MuseumController::HasNewCollection());
    engine::LogCapture log;
    // A count is taken whole or not at all: "3a" does not pass as 3, and forty nines fit no
    // integer type. The 3 pieces gained before must survive all four attempts.
    for (const std::string& bad : std::vector<std::string>{"3a", "", "-2", std::string(40, '9')}) {
        UIHelp::AchiveACollection(205, bad);
        EXPECT_EQ(Item(205).Num, 3) << bad;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not a count"), 4);
    // Counts saturate at the largest piece count instead of wrapping.
    UIHelp::AchiveACollection(205, "2147483647");
    // The record already held 3 pieces, so a plain int sum would have overflowed.
    EXPECT_EQ(Item(205).Num, 2147483647);
}

TEST_F(MuseumRulesTest, SavedRecordsTheTableCannotHoldAreClamped) {
    // Three values are out of range here: -4 pieces, level 7 where the table ends at 2, and level
    // -1. Each is corrected by itself and logged once, which makes the three errors expected
    // below. The single piece of 999 is valid and is not reported.
    Item(205) = Record(205, -4, 7);
    Item(999) = Record(999, 1, -1);
    engine::LogCapture log;
    Data().RefreshCollectionsBuff();
    EXPECT_EQ(Item(205).Num, 0);
    EXPECT_EQ(Item(205).Level, 2);
    EXPECT_EQ(Item(999).Level, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "RefreshCollectionsBuff()"), 3);
    // The top level's buff counts: 0.2 of 205 plus 0 of 999, both of type 1.
    EXPECT_FLOAT_EQ(EarningController::Instance().GetCollectionBuff(CollectionBuffType::manGold),
                    0.2f);
}

TEST_F(MuseumRulesTest, ARowShowsCountsNeverARatioOfNothing) {
    struct Case {
        std::vector<int32_t> costs;
        int num;
        int level;
        std::string text;
        float fill;
    };
    auto* row = Scene().CreateObject("row")->AddComponent<UICollectionItem>();
    // The fill is pieces over cost, cut off at 1: 4/10 = 0.4, while 25/20 stays at 1.0. A cost of
    // 0 would mean a division by zero, so the row shows the bare count and a full bar. At the top
    // level the text no longer counts, but the fill still uses the last cost: 7/20 = 0.35.
    for (const Case& c : std::vector<Case>{{{10, 20}, 4, 0, "4/10", 0.4f},
                                           {{10, 20}, 25, 1, "25/20", 1.0f},
                                           {{0}, 3, 0, "3", 1.0f},  // no requirement: the count
                                           {{10, 20}, 7, 2, "UITexts_B_119", 0.35f}}) {
        // The wrapper points at this local record, so the row has to be read within the same pass
        // of the loop.
        CollectionItem item = Record(1, c.num, c.level);
        EntityData_CollectionCfg cfg = Row(1, 1, c.costs);
        row->InitData(
            CollectionData::Create(std::make_shared<EntityData_CollectionCfg>(cfg), &item),
            RecycleViewItemTag::MuseumItemArt);
        EXPECT_EQ(row->ProgressText(), c.text) << c.num;
        EXPECT_FLOAT_EQ(row->ProgressFill(), c.fill) << c.num;
    }
}

TEST_F(MuseumRulesTest, TheDrawNeedsAnOpenMuseum) {
    engine::LogCapture log;
    // IsOpened is static, so the test sets both values itself and does not depend on what ran
    // before. It leaves the museum open.
    MuseumController::IsOpened = false;
    EXPECT_FALSE(MuseumController::GenerateCollection(true).has_value());
    MuseumController::IsOpened = true;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "博物馆尚未开启"), 1);
    // No collection chest rows: nothing drawn, nothing added.
    EXPECT_FALSE(MuseumController::GenerateCollection(true).has_value());
    EXPECT_EQ(Item(205).Num, 0);
}

}  // namespace
}  // namespace hx::test
