// Build achievements: the paid and the free claim, what a claim owes and multiplies, the boxes
// handed to the merge board, the last claimed card, bad rows, the claimed set rebuilt from build
// progress and the event scene's own record.
#include <gtest/gtest.h>

#include <limits>

#include "data/save/WarPlatformInfo.h"
#include "engine/base/Log.h"
#include "progression/ArchivementMgr.h"
#include "tests/world/build/BuildFixture.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"

namespace hx::test {
namespace {

EntityData_achievementCfg Card(int id, int condition, const std::string& need,
                               std::vector<int32_t> items, std::vector<int32_t> counts) {
    EntityData_achievementCfg r = Achievement(id, 1001, condition, 0.25f, need);
    r.RwdID = std::move(items);
    r.RwdNum = std::move(counts);
    return r;
}

class ArchivementMgrTest : public BuildFixture {
  protected:
    void SetUp() override {
        BuildFixture::SetUp();
        ArchivementMgr::ResetInstance();
        // Card 103 is a bad row: two box items, one count.
        LoadTables({StepRow(1001, kHouse, 0, 1, "3"), StepRow(1002, kHouse, 2, 3, "4"),
                    StepRow(1003, kHouse, 4, 5, "5")},
                   {}, 100, "",
                   {Card(101, 0, "800", {2}, {5}), Card(102, 2, "960", {2, 3}, {4, 1}),
                    Card(103, 4, "1000", {7, 8}, {4})});
        MakeHouse({BuildBlock("a", 1), BuildBlock("b", 1), BuildBlock("c", 1), BuildBlock("d", 1),
                   BuildBlock("e", 1), BuildBlock("f", 1)},
                  0);
        Data().playerInfo.SetGold("0");
        BuildingManager::Instance().isEventScene = false;
    }
    void TearDown() override {
        BuildingManager::Instance().isEventScene = false;
        ArchivementMgr::ResetInstance();
        BuildFixture::TearDown();
    }
    std::string Cost(int id) {
        return Data().GetFinalBuildCost(*EntityData_achievementCfgMgr::Instance().GetDataByID(id));
    }
    std::map<int, int> Owed() { return Data().playerInfo.AchieveRewards(); }
};

TEST_F(ArchivementMgrTest, APaidClaimPaysMultipliesOwesAndHappensOnce) {
    StartBuilder();
    Data().playerInfo.SetGold("5000");
    EventLog events({"OnArchiveAward"});
    int calls = 0;
    bool ok = false;
    auto record = [&](bool iOk) {
        ++calls;
        ok = iOk;
    };
    ArchivementMgr::ArchiveAward(Cost(101), 101, record);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Gold(), "4200");
    EXPECT_TRUE(ArchivementMgr::IsArchived(101));
    EXPECT_FLOAT_EQ(Data().playerInfo.GetGoldBuffAchieve(), 1.25f);
    EXPECT_EQ(Owed(), (std::map<int, int>{{2, 5}}));
    EXPECT_EQ(ArchivementMgr::GetPreviousAchiveId(), 101);
    EXPECT_DOUBLE_EQ(ArchivementMgr::CalculateTotalBuffByHouseId(kHouse), 1.25);
    // Repeated presses of the claimed card: no payment, no event, nothing owed; each hears no.
    for (int i = 0; i < 3; ++i) {
        ArchivementMgr::ArchiveAward(Cost(101), 101, record);
    }
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(ok);
    EXPECT_EQ(events.Count("OnArchiveAward"), 1);
    EXPECT_EQ(Gold(), "4200");
    EXPECT_FLOAT_EQ(Data().playerInfo.GetGoldBuffAchieve(), 1.25f);
    EXPECT_EQ(Owed(), (std::map<int, int>{{2, 5}}));
}

TEST_F(ArchivementMgrTest, OwedBoxesOfOneItemAddUpAndAreAllHandedOut) {
    ArchivementMgr::AchieveById(101);
    ArchivementMgr::AchieveById(102);
    EXPECT_EQ(Owed(), (std::map<int, int>{{2, 9}, {3, 1}}));
    EXPECT_EQ(ArchivementMgr::GetPreviousAchiveId(), 102);
    WarPlatformInfo& board = *Data().GetMergeItemsInfo();
    board.unitInfoList.assign(4, PlatformUnitInfo{});
    board.tempItemList.clear();
    ArchivementMgr::SendArchiveReward();
    std::map<int, int> given;
    for (const PlatformUnitInfo& slot : board.unitInfoList) {
        if (slot.State == PlatformUnitState::InBox) {
            ++given[slot.ItemId];
        }
    }
    for (const auto& [item, type] : board.tempItemList) {
        EXPECT_EQ(type, BOXType::Normal);
        ++given[item];
    }
    EXPECT_EQ(given, (std::map<int, int>{{2, 9}, {3, 1}}));
    EXPECT_TRUE(Owed().empty());
}

TEST_F(ArchivementMgrTest, AFailedPaymentRecordsNothingAndCallsBackFalse) {
    StartBuilder();
    // Too little gold, and a cost that is no number (a bad Need), which can never be paid.
    struct Case {
        const char* gold;
        const char* cost;
    };
    for (const Case& c : {Case{"799", "800"}, Case{"5000", "8o0"}, Case{"5000", ""}}) {
        Data().playerInfo.SetGold(c.gold);
        int calls = 0;
        bool ok = true;
        ArchivementMgr::ArchiveAward(c.cost, 101, [&](bool iOk) {
            ++calls;
            ok = iOk;
        });
        EXPECT_EQ(calls, 1) << c.cost;
        EXPECT_FALSE(ok) << c.cost;
        EXPECT_EQ(Gold(), c.gold) << c.cost;
        EXPECT_FALSE(ArchivementMgr::IsArchived(101)) << c.cost;
        EXPECT_FALSE(WorkersFactory::Instance().GetPlayerBuilding()) << c.cost;
        EXPECT_FLOAT_EQ(Data().playerInfo.GetGoldBuffAchieve(), 1.0f) << c.cost;
        EXPECT_TRUE(Owed().empty()) << c.cost;
    }
}

TEST_F(ArchivementMgrTest, TheFreeClaimTakesNoGoldAndNeverRepeatsAClaimedCard) {
    EventLog events({"OnArchiveAward"});
    ArchivementMgr::AchieveNewest();
    EXPECT_TRUE(ArchivementMgr::IsArchived(101));
    EXPECT_EQ(Gold(), "0");
    EXPECT_FLOAT_EQ(Data().playerInfo.GetGoldBuffAchieve(), 1.25f);
    EXPECT_EQ(Owed(), (std::map<int, int>{{2, 5}}));
    // The card is being built: a second start of the super builder owes nothing twice.
    ArchivementMgr::AchieveNewest();
    EXPECT_EQ(events.Count("OnArchiveAward"), 1);
    EXPECT_FLOAT_EQ(Data().playerInfo.GetGoldBuffAchieve(), 1.25f);
    EXPECT_EQ(Owed(), (std::map<int, int>{{2, 5}}));
    EXPECT_FALSE(ArchivementMgr::IsArchived(102));
}

TEST_F(ArchivementMgrTest, BadRowsOweOnlyWhatIsPaired) {
    engine::LogCapture log;
    EventLog events({"OnArchiveAward"});
    // Two box items, one count: the pair is owed, the unpaired item is left out with one line.
    ArchivementMgr::AchieveById(103);
    EXPECT_EQ(Owed(), (std::map<int, int>{{7, 4}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "achievement 103 has 2 RwdID and 1 RwdNum"), 1);
    // An id without a row is marked and announced but owes nothing.
    ArchivementMgr::AchieveById(999);
    EXPECT_TRUE(ArchivementMgr::IsArchived(999));
    EXPECT_FALSE(ArchivementMgr::IsConditionMatch(999));
    EXPECT_EQ(events.Count("OnArchiveAward"), 2);
    EXPECT_EQ(Owed(), (std::map<int, int>{{7, 4}}));
}

TEST_F(ArchivementMgrTest, TheLastClaimedCardIsDerivedFromBuildProgressInANewRun) {
    struct Case {
        int buildIndex;
        std::vector<int> claimed;
        int previous;
    };
    const Case cases[] = {
        {0, {}, 101},               // nothing built: the house's first card
        {2, {101}, 101},            // the first card's step built, the next one open
        {2, {101, 102}, 102},       // the next card paid and being built
        {6, {101, 102, 103}, 103},  // all built: the last card
    };
    for (const Case& c : cases) {
        ArchivementMgr::ResetInstance();
        Info().BuildIndex(c.buildIndex);
        Data().playerInfo.AchieveDic()->clear();
        for (int id : c.claimed) {
            (*Data().playerInfo.AchieveDic())[id] = 1;
        }
        EXPECT_EQ(ArchivementMgr::GetPreviousAchiveId(), c.previous) << c.buildIndex;
    }
    // A claim in this run overrides the derived value.
    ArchivementMgr::AchieveById(102);
    EXPECT_EQ(ArchivementMgr::GetPreviousAchiveId(), 102);
}

TEST_F(ArchivementMgrTest, RebuildingClaimsFollowsBuildProgress) {
    Data().islandInfo.DicIslandData[1001];  // the island's own record holds its claims
    Info().BuildIndex(4);
    Data().playerInfo.AchieveDic()->clear();
    (*Data().playerInfo.AchieveDic())[103] = 1;
    Data().playerInfo.SetGoldBuffAchieve(7.0f);
    Data().playerInfo.AchieveRewards()[2] = 3;
    ArchivementMgr::ReArchiveAll();
    // The cards whose steps are built are claimed, the open one is not; boxes stay owed.
    EXPECT_TRUE(ArchivementMgr::IsArchived(101));
    EXPECT_TRUE(ArchivementMgr::IsArchived(102));
    EXPECT_FALSE(ArchivementMgr::IsArchived(103));
    EXPECT_FLOAT_EQ(Data().playerInfo.GetGoldBuffAchieve(), 1.25f * 1.25f);
    EXPECT_EQ(Owed(), (std::map<int, int>{{2, 3}}));
    EXPECT_EQ(ArchivementMgr::GetFirstCanArchiveID(kHouse), 103);
    EXPECT_TRUE(ArchivementMgr::CanGetArchivement(kHouse));
}

TEST_F(ArchivementMgrTest, TheEventSceneUsesTheEventRecord) {
    EventDataInfo& event = Data().playerInfo.EventDatas["7_100"];
    event.Key = "7_100";
    event.NoticeBeginTime = 0;
    event.BeginTime = 0;
    event.EndTime = std::numeric_limits<int>::max();
    event.RewardDeadLine = std::numeric_limits<int>::max();
    event.GetHouseInfo().BuildIndex(2);
    event.AchieveDic[101] = 1;
    ASSERT_FLOAT_EQ(Data().playerInfo.GetGoldBuffAchieve(), 1.0f);  // the island's, before
    BuildingManager::Instance().CurEventKey = "7_100";
    BuildingManager::Instance().isEventScene = true;
    // The event's house has built the first card's step; the island's has built nothing.
    EXPECT_EQ(ArchivementMgr::GetFirstCanArchiveID(kHouse), 102);
    EXPECT_TRUE(ArchivementMgr::IsConditionMatch(102));
    ArchivementMgr::AchieveNewest();
    EXPECT_EQ(event.AchieveDic, (std::map<int, int>{{101, 1}, {102, 1}}));
    EXPECT_EQ(event.AchieveRewards, (std::map<int, int>{{2, 4}, {3, 1}}));
    EXPECT_FLOAT_EQ(event.GoldBuffAchieve, 1.25f);
    BuildingManager::Instance().isEventScene = false;
    EXPECT_FALSE(ArchivementMgr::IsArchived(102));
    EXPECT_TRUE(Owed().empty());
    EXPECT_FLOAT_EQ(Data().playerInfo.GetGoldBuffAchieve(), 1.0f);
    EXPECT_EQ(ArchivementMgr::GetFirstCanArchiveID(kHouse), 101);
}

}  // namespace
}  // namespace hx::test
