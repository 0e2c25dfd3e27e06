// The missions as the HUD asks for them: the newbie mission on offer in sheet order until all
// are claimed, completion and today's claims, and the day's three daily missions (kept, drawn,
// then refilled with the claimed ones).
#include <gtest/gtest.h>

#include "data/config/EntityData_MissionCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "progression/TaskManager.h"
#include "tests/data/save/SaveTestSupport.h"

namespace hx::test {
namespace {

EntityData_MissionCfg Mission(int id, int target) {
    EntityData_MissionCfg r;
    r.ID = id;
    r.Type = 3;
    r.Progress = target;
    r.Icon = "mission_icon_1";
    return r;
}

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
    std::int64_t now = 1'700'000'000;
};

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
