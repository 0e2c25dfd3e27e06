// The event record's resource-station points: recorded once per floor and type, read back from
// the saved text with their positions; its phases on a set clock; the floor reached; the
// ranking rows' order by gold and their removal by ranking.
#include <gtest/gtest.h>

#include <limits>

#include "SaveTestSupport.h"
#include "data/save/EventDataInfo.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"

namespace hx::test {
namespace {

ResourceStationPoint Points(int floor, ResourceStationType type, std::vector<glm::vec3> at) {
    ResourceStationPoint p;
    p.FloorNo = floor;
    p.Type = type;
    p.Points = std::move(at);
    return p;
}

TEST(EventDataInfoTest, FloorPointsAreRecordedOncePerFloorAndType) {
    EventDataInfo record;
    EXPECT_TRUE(record.UnlockResourcePoints().empty());
    EXPECT_FALSE(record.IsFloorResourcePointsInfoExist(0, ResourceStationType::STONE));
    const ResourceStationPoint stones = Points(0, ResourceStationType::STONE, {{1, 0, 2}});
    record.AddFloorResourcePoints(&stones);
    EXPECT_TRUE(record.IsFloorResourcePointsInfoExist(0, ResourceStationType::STONE));
    EXPECT_FALSE(record.IsFloorResourcePointsInfoExist(0, ResourceStationType::WOOD));
    EXPECT_FALSE(record.IsFloorResourcePointsInfoExist(1, ResourceStationType::STONE));

    engine::LogCapture log;
    const ResourceStationPoint again = Points(0, ResourceStationType::STONE, {{9, 9, 9}});
    record.AddFloorResourcePoints(&again);
    record.AddFloorResourcePoints(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "AddFloorResourcePoints():该层资源点信息已经保存!!(FloorNo:0 Type:2)"),
              1);
    ASSERT_EQ(record.UnlockResourcePoints().size(), 1u);
    EXPECT_EQ(record.UnlockResourcePoints()[0].Points[0], glm::vec3(1, 0, 2));
}

TEST(EventDataInfoTest, RecordedPointsReadBackFromTheSavedText) {
    EventDataInfo record;
    const ResourceStationPoint stones =
        Points(2, ResourceStationType::STONE, {{-7.0f, 0.0f, -2.0f}, {-6.5f, -10.0f, 2.25f}});
    const ResourceStationPoint trees = Points(0, ResourceStationType::WOOD, {});
    record.AddFloorResourcePoints(&stones);
    record.AddFloorResourcePoints(&trees);
    const std::string text = engine::json::ToJson(record);
    EXPECT_NE(text.find(R"("Points":[{"x":-7.0,"y":0.0,"z":-2.0},{"x":-6.5,"y":-10.0,"z":2.25}])"),
              std::string::npos)
        << text;
    EventDataInfo read;
    ASSERT_TRUE(engine::json::FromJson(text, read)) << text;
    ASSERT_EQ(read.UnlockResourcePoints().size(), 2u);
    EXPECT_EQ(read.UnlockResourcePoints()[0].FloorNo, 2);
    EXPECT_EQ(read.UnlockResourcePoints()[0].Type, ResourceStationType::STONE);
    EXPECT_EQ(read.UnlockResourcePoints()[0].Points, stones.Points);
    EXPECT_TRUE(read.UnlockResourcePoints()[1].Points.empty());
    EXPECT_EQ(engine::json::ToJson(read), text);
}

// Phases at and around their boundaries: the earlier phase is tested first by every caller,
// so at BeginTime the event is announced and at EndTime still running; unset times.
TEST(EventDataInfoTest, PhasesFollowTheTimesWithBothBoundariesIncluded) {
    engine::SimulatedClock clock(0, 0);
    engine::Time time(clock);
    EventDataInfo record;
    record.NoticeBeginTime = 100;
    record.BeginTime = 200;
    record.EndTime = 300;
    record.RewardDeadLine = 400;
    struct Case {
        int now;
        bool notice, begin, end, rewardOver, valid;
    } cases[] = {
        {99, false, false, false, false, false}, {100, true, false, false, false, true},
        {200, true, true, false, false, true},   {250, false, true, false, false, true},
        {300, false, true, true, false, true},   {400, false, false, true, true, true},
        {401, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        clock.SetUnixTime(c.now);
        EXPECT_EQ(record.IsNoticeBegin(), c.notice) << c.now;
        EXPECT_EQ(record.IsBegin(), c.begin) << c.now;
        EXPECT_EQ(record.IsEnd(), c.end) << c.now;
        EXPECT_EQ(record.IsRewardTimeOver(), c.rewardOver) << c.now;
        EXPECT_EQ(record.IsValid(), c.valid) << c.now;
    }
    clock.SetUnixTime(250);
    EventDataInfo unset = record;
    unset.EndTime = -1;
    EXPECT_TRUE(unset.IsEnd());
    EXPECT_FALSE(unset.IsBegin());
    unset.RewardDeadLine = -1;
    EXPECT_FALSE(unset.IsValid());
    EXPECT_TRUE(unset.IsRewardTimeOver());
}

class EventDataInfoRecordTest : public SaveFixture {};

// The floor is the event house's build index over ten; a key without a valid record is
// floor 0.
TEST_F(EventDataInfoRecordTest, TheFloorIsTheEventHousesBuildIndexOverTen) {
    EventDataInfo event;
    event.Key = "1_100";
    event.NoticeBeginTime = 0;
    event.RewardDeadLine = std::numeric_limits<int>::max();
    event.GetHouseInfo().BuildIndex(27);
    Data().playerInfo.EventDatas["1_100"] = event;
    EventDataInfo expired = event;
    expired.RewardDeadLine = 1;
    Data().playerInfo.EventDatas["2_100"] = expired;
    EXPECT_EQ(EventDataInfo::GetEventFloorByKey("1_100"), 2);
    EXPECT_EQ(EventDataInfo::GetEventFloorByKey("2_100"), 0);
    EXPECT_EQ(EventDataInfo::GetEventFloorByKey("3_100"), 0);
    BuildingManager::Instance().SetCurEvent(1, 100);
    EXPECT_EQ(EventDataInfo::GetCurEventFloor(), 2);
}

EventRankItem Row(const char* id, const char* gold) {
    EventRankItem row;
    row.UserId = id;
    row.Gold = gold;
    return row;
}

std::vector<std::string> Ids(const std::vector<EventRankItem>& rows) {
    std::vector<std::string> ids;
    for (const EventRankItem& row : rows) {
        ids.push_back(row.UserId.value_or(""));
    }
    return ids;
}

// Gold is compared as an exact number of any length, highest first; equal gold keeps the
// order; gold that is not a number counts as 0; the numbers are given on the chosen side.
TEST(EventDataInfoTest, AutoSortRankListOrdersByExactGold) {
    std::vector<EventRankItem> rows = {Row("a", "9007199254740993"),
                                       Row("b", "9007199254740992"),
                                       Row("c", "abc"),
                                       Row("d", "1978004310943165690398094463209643191161"),
                                       Row("e", "9007199254740993"),
                                       Row("f", "0")};
    const std::vector<EventRankItem> sorted = EventDataInfo::AutoSortRankList(rows, false);
    EXPECT_EQ(Ids(sorted), (std::vector<std::string>{"d", "a", "e", "b", "c", "f"}));
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(sorted[i].FriendRankNo, static_cast<int>(i));
        EXPECT_EQ(sorted[i].GlobalRankNo, -1);
    }
    EXPECT_TRUE(EventDataInfo::AutoSortRankList({}, true).empty());
}

// Clearing one ranking's real rows keeps the fill-ins, the own row and every row's place in
// the other ranking; the fill-ins of one side go with their rows.
TEST(EventDataInfoTest, ClearingARankingKeepsTheOtherRankingsRows) {
    EventDataInfo record;
    auto add = [&](const char* id, bool global, bool isFriend, bool self, bool fake) {
        EventRankItem row = Row(id, "1");
        row.IsGlobalRank = global;
        row.GlobalRankNo = global ? 0 : -1;
        row.IsFriend = isFriend;
        row.FriendRankNo = isFriend ? 0 : -1;
        row.IsSelf = self;
        row.IsFake = fake;
        record.RankList.push_back(row);
    };
    add("global", true, false, false, false);
    add("both", true, true, false, false);
    add("friend", false, true, false, false);
    add("self", true, true, true, false);
    add("fakeGlobal", true, false, false, true);
    add("fakeBoth", true, true, false, true);
    record.ClearGlobalRankData();
    EXPECT_EQ(Ids(record.RankList),
              (std::vector<std::string>{"both", "friend", "self", "fakeGlobal", "fakeBoth"}));
    EXPECT_FALSE(record.RankList[0].IsGlobalRank);
    EXPECT_EQ(record.RankList[0].GlobalRankNo, -1);
    EXPECT_TRUE(record.RankList[0].IsFriend);
    EXPECT_TRUE(record.RankList[2].IsGlobalRank);
    record.ClearFakeRankData(false);
    EXPECT_EQ(Ids(record.RankList),
              (std::vector<std::string>{"both", "friend", "self", "fakeGlobal"}));
    record.ClearFriendRankData();
    EXPECT_EQ(Ids(record.RankList), (std::vector<std::string>{"self", "fakeGlobal"}));
    EventRankItem* found = nullptr;
    EXPECT_TRUE(record.IsRankItemExist("self", found));
    EXPECT_EQ(found, &record.RankList[0]);
    EXPECT_FALSE(record.IsRankItemExist("", found));
    EXPECT_EQ(found, nullptr);
}

}  // namespace
}  // namespace hx::test
