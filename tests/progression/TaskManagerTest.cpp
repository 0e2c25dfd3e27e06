// The missions as the HUD asks for them: the newbie mission on offer in sheet order until all
// are claimed, completion and today's claims, and the day's three daily missions (kept, drawn,
// then refilled with the claimed ones); progress counted from the bus events of the player's
// actions, the state kinds following the state, and damaged records.
#include <gtest/gtest.h>

#include <string>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "data/config/EntityData_MissionCfgMgr.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "platform/QelSdk.h"
#include "progression/ArchivementMgr.h"
#include "progression/TaskManager.h"
#include "tests/data/save/SaveTestSupport.h"
#include "world/HouseController.h"

namespace hx::test {
namespace {

EntityData_MissionCfg Mission(int id, int target, int type = 3, int targetId = 0) {
    EntityData_MissionCfg r;
    r.ID = id;
    r.Type = type;
    r.TargetID = targetId;
    r.Progress = target;
    r.Icon = "mission_icon_1";
    return r;
}

// Counts the mission events raised on the bus and the "mission_finish" analytics.
struct MissionEvents {
    MissionEvents() {
        auto& bus = EventListenerManager::Instance();
        bus.AddEventListener(ListenerType::OnTaskProgress, this, [this] { ++progress; });
        bus.AddEventListener(ListenerType::OnTaskReach, this, [this] { ++reach; });
    }
    ~MissionEvents() { EventListenerManager::Instance().RemoveEventListener(this); }
    static int Finished(int id) {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            n += name == "mission_finish" && payload.type == std::to_string(id) ? 1 : 0;
        }
        return n;
    }
    int progress = 0;
    int reach = 0;
};

class TaskManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSingletons();
        GameDataManager::Instance().GetGameData();
        tasks().SetClock([this] { return now; });
        tasks().SetDraw([](std::size_t) { return 0u; });
    }
    void TearDown() override {
        ResetSingletons();
        ConfigManager::ResetAll();
    }
    static TaskManager& tasks() { return TaskManager::Instance(); }
    std::map<int, TaskData>& Records() {
        return GameDataManager::Instance().GetGameData().otherInfo.TaskInfo;
    }
    static void Raise(std::string_view iEvent) { EventListenerManager::Instance().Trigger(iEvent); }
    std::int64_t now = 1'700'000'000;
};

TEST_F(TaskManagerTest, EachActionEventCountsItsKindForTheMissionOnOffer) {
    struct Case {
        std::string_view event;
        int kind;
    };
    const Case cases[] = {
        {ListenerType::OnStepFinished, TaskManager::BUILD_COUNT},
        {ListenerType::OnMergeItem, TaskManager::MERGE_COUNT},
        {ListenerType::OnShopPurchase, TaskManager::SHOP_PURCHASE},
        {ListenerType::OnHarvestFarm, TaskManager::FARMER_CLAIM},
        {ListenerType::OnHarvestTour, TaskManager::FARMER_CLAIM},
        {ListenerType::OnHarvestFish, TaskManager::FARMER_CLAIM},
        {ListenerType::OnWatchVideo, TaskManager::WATCH_VIDEO},
        {ListenerType::OnExploreFinish, TaskManager::EXPLORE_COUNT},
        {ListenerType::OnShareFinish, TaskManager::SHARE_COUNT},
        {ListenerType::OnWateringFriend, TaskManager::WATERING_COUNT},
        {ListenerType::OnSelectOrnamentItem, TaskManager::CHANGE_ORNAMENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event));
        Records().clear();
        TaskManager::ResetInstance();
        tasks().SetClock([this] { return now; });
        Tables().Set<EntityData_MissionCfgMgr>({Mission(1, 5, c.kind)}).Load();
        // Not on offer yet: nothing counts and no record is made.
        Raise(c.event);
        EXPECT_EQ(Records().count(1), 0u);
        ASSERT_NE(tasks().getNewbieTask(), nullptr);
        MissionEvents events;
        Raise(c.event);
        Raise(c.event);
        EXPECT_EQ(tasks().getTaskProgress(1), 2);
        EXPECT_EQ(events.progress, 2);
        // Another kind's event leaves it alone.
        Raise(c.kind == TaskManager::MERGE_COUNT ? ListenerType::OnShopPurchase
                                                 : ListenerType::OnMergeItem);
        EXPECT_EQ(tasks().getTaskProgress(1), 2);
    }
}

TEST_F(TaskManagerTest, ACountStopsAtItsTargetAndReportsTheFinishUntilClaimedNeverAfter) {
    Tables()
        .Set<EntityData_MissionCfgMgr>({Mission(1, 2, TaskManager::MERGE_COUNT),
                                        Mission(2001, 1, TaskManager::MERGE_COUNT),
                                        Mission(2002, 1, TaskManager::SHOP_PURCHASE),
                                        Mission(2003, 1, TaskManager::SHOP_PURCHASE)})
        .Load();
    ASSERT_EQ(tasks().getNewbieTask()->ID, 1);
    MissionEvents events;
    Raise(ListenerType::OnMergeItem);
    EXPECT_EQ(events.reach, 0);
    EXPECT_FALSE(tasks().CanClaim(1));
    for (int i = 0; i < 3; ++i) {
        Raise(ListenerType::OnMergeItem);
    }
    EXPECT_EQ(Records()[1].curProgress, 2);  // never above the target
    EXPECT_EQ(events.progress, 4);           // every event still reports progress
    EXPECT_EQ(events.reach, 3);              // and the finish, again on each
    EXPECT_EQ(MissionEvents::Finished(1), 3);
    EXPECT_TRUE(tasks().CanClaim(1));
    tasks().completeTask(1);
    EXPECT_FALSE(tasks().CanClaim(1));
    Raise(ListenerType::OnMergeItem);
    EXPECT_EQ(events.reach, 3);
    EXPECT_EQ(MissionEvents::Finished(1), 3);
    // A newbie claim holds on later days as well.
    now += 3 * 86400;
    EXPECT_FALSE(tasks().CanClaim(1));

    // A daily mission claimed today and triggered again reports nothing.
    tasks().getDailyTask();
    Raise(ListenerType::OnMergeItem);
    EXPECT_EQ(events.reach, 4);
    EXPECT_EQ(MissionEvents::Finished(2001), 1);
    tasks().completeTask(2001);
    Raise(ListenerType::OnMergeItem);
    EXPECT_EQ(events.reach, 4);
    EXPECT_EQ(MissionEvents::Finished(2001), 1);
    EXPECT_FALSE(tasks().CanClaim(2001));
    // The next day the claimed daily mission can be drawn afresh.
    now += 86400;
    EXPECT_EQ(tasks().getUnCompleteTasks().size(), 3u);
}

TEST_F(TaskManagerTest, StateKindsFollowTheStateWhenOfferedAndOnEveryTrigger) {
    GameData& data = GameDataManager::Instance().GetGameData();
    data.playerInfo.MaxItemId(1003);
    data.playerInfo.MaxHouseId(1001);
    HouseInfo house;
    house.HouseId(1001);
    data.islandInfo.houseInfoList.push_back(house);
    std::vector<EntityData_achievementCfg> achievements;
    for (int i = 0; i < 3; ++i) {
        EntityData_achievementCfg a;
        a.ID = 101 + i;
        a.HouseID = 1001;
        a.Condition = 10 * i;  // the build index at which the card's step starts
        achievements.push_back(a);
    }
    Tables()
        .Set<EntityData_achievementCfgMgr>(achievements)
        .Set<EntityData_MissionCfgMgr>({Mission(1, 1, TaskManager::UNLOCK_WORKER, 1004),
                                        Mission(2, 1, TaskManager::STEP_BUILD, 102),
                                        Mission(3, 3, TaskManager::STOOL_COUNT)})
        .Load();
    HouseController::currentHouseId = -1;

    // The worker mission reads the highest token at once, and again on each new one.
    ASSERT_EQ(tasks().getNewbieTask()->ID, 1);
    EXPECT_EQ(tasks().getTaskProgress(1), 0);
    data.playerInfo.MaxItemId(1004);
    Raise(ListenerType::OnUpdateMaxItem);
    EXPECT_EQ(tasks().getTaskProgress(1), 1);
    data.playerInfo.MaxItemId(1002);
    tasks().checkTaskStatus(TaskManager::UNLOCK_WORKER);
    EXPECT_EQ(tasks().getTaskProgress(1), 0);
    data.playerInfo.MaxItemId(1005);
    tasks().checkTaskStatus(TaskManager::UNLOCK_WORKER);
    tasks().completeTask(1);

    // The build mission is 1 exactly while the previous achievement reaches its target. The
    // build index is set by hand here, so the last claimed card is derived from it each time, as
    // in a new run (claims in the game record it themselves).
    ASSERT_EQ(tasks().getNewbieTask()->ID, 2);
    EXPECT_EQ(tasks().getTaskProgress(2), 0);  // nothing built: the first achievement, 101
    const auto setBuilt = [&](int iIndex) {
        data.islandInfo.GetHouse(1001)->BuildIndex(iIndex);
        // The cards of the steps begun so far were claimed to build them.
        data.playerInfo.AchieveDic()->clear();
        for (const auto& card : achievements) {
            if (card.Condition < iIndex) {
                (*data.playerInfo.AchieveDic())[card.ID] = 1;
            }
        }
        ArchivementMgr::ResetInstance();
        Raise(ListenerType::OnStepFinished);
    };
    setBuilt(15);  // 101 built, 102 being built
    EXPECT_EQ(tasks().getTaskProgress(2), 1);
    setBuilt(5);  // only 101 begun
    EXPECT_EQ(tasks().getTaskProgress(2), 0);
    setBuilt(25);
    tasks().completeTask(2);

    // Stealing from a friend marks the player and fills the mission at once.
    ASSERT_EQ(tasks().getNewbieTask()->ID, 3);
    EXPECT_EQ(tasks().getTaskProgress(3), 0);
    Raise(ListenerType::OnStealFriend);
    EXPECT_TRUE(data.otherInfo.IsStoolFriend);
    EXPECT_EQ(tasks().getTaskProgress(3), 3);
    // checkTaskStatus leaves count kinds alone.
    tasks().checkTaskStatus(TaskManager::MERGE_COUNT);
    EXPECT_EQ(tasks().getTaskProgress(3), 3);
}

TEST_F(TaskManagerTest, DamagedRecordsNeitherPayNorBlockTheMission) {
    Tables()
        .Set<EntityData_MissionCfgMgr>({Mission(1, 2, TaskManager::MERGE_COUNT),
                                        Mission(2, 3, TaskManager::MERGE_COUNT), Mission(2001, 1),
                                        Mission(2002, 1), Mission(2003, 1)})
        .Load();
    // A record never filled (id and type -1) under mission 1 counts as no record.
    TaskData blank;
    blank.id = -1;
    blank.type = -1;
    blank.curProgress = 9;
    Records()[1] = blank;
    EXPECT_FALSE(tasks().isTaskComplete(1));
    EXPECT_FALSE(tasks().CanClaim(1));
    EXPECT_EQ(tasks().getTaskProgress(1), 0);
    ASSERT_EQ(tasks().getNewbieTask()->ID, 1);
    EXPECT_EQ(Records()[1].id, 1);  // made anew
    EXPECT_EQ(Records()[1].curProgress, 0);
    Raise(ListenerType::OnMergeItem);
    EXPECT_EQ(tasks().getTaskProgress(1), 1);

    // A count above its target shows as the target; the mission can be claimed once.
    Records()[1].curProgress = 7;
    EXPECT_EQ(tasks().getTaskProgress(1), 2);
    EXPECT_TRUE(tasks().CanClaim(1));
    Raise(ListenerType::OnMergeItem);
    EXPECT_EQ(Records()[1].curProgress, 2);

    // A claim time ahead of the clock counts as claimed today.
    tasks().getDailyTask();
    Records()[2001].curProgress = 1;
    Records()[2001].completeTime = static_cast<int>(now + 5 * 86400);
    EXPECT_TRUE(tasks().isTaskClamed(2001));
    EXPECT_FALSE(tasks().CanClaim(2001));
}

TEST_F(TaskManagerTest, UnclaimedDailyOffersStayAcrossMidnightAndCountOnlyWhileOffered) {
    Tables()
        .Set<EntityData_MissionCfgMgr>({Mission(2001, 3, TaskManager::MERGE_COUNT),
                                        Mission(2002, 3), Mission(2003, 3), Mission(2004, 3)})
        .Load();
    const auto first = tasks().getDailyTask();
    ASSERT_EQ(first.size(), 3u);
    Raise(ListenerType::OnMergeItem);
    now += 86400;  // the next day, the game still running
    const auto kept = tasks().getDailyTask();
    ASSERT_EQ(kept.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(kept[i]->ID, first[i]->ID);
    }
    Raise(ListenerType::OnMergeItem);
    EXPECT_EQ(tasks().getTaskProgress(2001), 2);
    // After a restart nothing counts until a screen asks for the offer again.
    TaskManager::ResetInstance();
    tasks().SetClock([this] { return now; });
    Raise(ListenerType::OnMergeItem);
    EXPECT_EQ(Records()[2001].curProgress, 2);
}

TEST_F(TaskManagerTest, NewbieMissionsComeOneAtATimeInSheetOrderUntilAllAreClaimed) {
    Tables().Set<EntityData_MissionCfgMgr>({Mission(5, 2), Mission(3, 1)}).Load();
    auto first = tasks().getNewbieTask();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ID, 5);  // sheet order, not id order
    ASSERT_EQ(Records().count(5), 1u);
    EXPECT_EQ(Records()[5].createTime, now);
    EXPECT_EQ(tasks().getTaskProgress(5), 0);
    EXPECT_FALSE(tasks().isTaskComplete(5));
    Records()[5].curProgress = 2;
    EXPECT_TRUE(tasks().isTaskComplete(5));
    EXPECT_EQ(tasks().getNewbieTask()->ID, 5);  // the same offer until claimed
    Records()[5].completeTime = static_cast<int>(now);
    EXPECT_TRUE(tasks().isTaskClamed(5));
    auto second = tasks().getNewbieTask();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ID, 3);
    Records()[3].completeTime = static_cast<int>(now);
    EXPECT_EQ(tasks().getNewbieTask(), nullptr);
    // A claim from an earlier day is no longer "claimed today", and an id without a record
    // has no progress.
    now += 2 * 86400;
    EXPECT_FALSE(tasks().isTaskClamed(5));
    EXPECT_EQ(tasks().getTaskProgress(99), 0);
    EXPECT_FALSE(tasks().isTaskComplete(99));
}

TEST_F(TaskManagerTest, ThreeDailyMissionsAreDrawnAClaimedOneIsReplacedAndClaimedOnesFillUp) {
    Tables()
        .Set<EntityData_MissionCfgMgr>(
            {Mission(2001, 1), Mission(2002, 1), Mission(2003, 1), Mission(2004, 1)})
        .Load();
    auto ids = [](const std::vector<TaskManager::Row>& rows) {
        std::vector<int> out;
        for (const auto& r : rows) {
            out.push_back(r->ID);
        }
        return out;
    };
    EXPECT_EQ(ids(tasks().getDailyTask()), (std::vector<int>{2001, 2002, 2003}));
    EXPECT_EQ(ids(tasks().getDailyTask()), (std::vector<int>{2001, 2002, 2003}));
    Records()[2002].completeTime = static_cast<int>(now + 10);
    EXPECT_EQ(ids(tasks().getDailyTask()), (std::vector<int>{2001, 2003, 2004}));
    Records()[2001].completeTime = static_cast<int>(now + 20);
    // Nothing left to draw: the claimed ones fill the places, latest claim first.
    EXPECT_EQ(ids(tasks().getDailyTask()), (std::vector<int>{2003, 2004, 2001}));
    const auto claimed = tasks().getDailyCompleteTasks();
    ASSERT_EQ(claimed.size(), 2u);
    EXPECT_EQ(claimed[0].id, 2001);
    // The next day everything is drawn afresh, with new records.
    now += 86400;
    EXPECT_EQ(tasks().getUnCompleteTasks().size(), 4u);
    tasks().getDailyTask();
    EXPECT_EQ(Records()[2001].createTime, now);
    EXPECT_EQ(Records()[2001].completeTime, 0);
}

TEST_F(TaskManagerTest, WithoutMissionsThereIsNothingOnOffer) {
    Tables().Set<EntityData_MissionCfgMgr>({}).Load();
    EXPECT_EQ(tasks().getNewbieTask(), nullptr);
    EXPECT_TRUE(tasks().getDailyTask().empty());
}

}  // namespace
}  // namespace hx::test
