// Routing of gold and the other routed values to the event record, the island record or the
// legacy field; the routed shop, merge board and drop-box values.
#include <gtest/gtest.h>

#include <limits>

#include "SaveTestSupport.h"
#include "core/ListenerType.h"
#include "engine/base/Log.h"
#include "net/ResEventTimeItem.h"

namespace hx::test {
namespace {

// Checks where values of the player, shop and board are read from and written to in each play
// situation. Enter picks the situation through the global BuildingManager and the island map; the
// tests then use the ordinary getters and setters and compare the event record, the island record
// and the legacy field. SetUp supplies one valid event and island 1001. Since managers and
// listeners are global, table-driven tests rebuild the fixture for each case and remove their
// listeners at the end.
class Routing : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        GameData& data = Data();
        data.otherInfo.IslandId = 1001;
        EventDataInfo event;
        event.Key = "7_100";
        event.NoticeBeginTime = 0;
        // In seconds. From 0 to this deadline the event counts as valid, so lookups during the
        // tests find it.
        event.RewardDeadLine = 2000000000;
        event.Gold = "13";
        data.playerInfo.EventDatas["7_100"] = event;
    }
    // MissingEvent means that the event scene is on but the current key has no record; Legacy
    // means that there are no island records at all.
    enum class Where { Event, MissingEvent, Island, Legacy };
    void Enter(Where w) {
        BuildingManager& b = BuildingManager::Instance();
        b.isEventScene = w == Where::Event || w == Where::MissingEvent;
        // "8_100" is never added to EventDatas, so a lookup by it fails.
        b.CurEventKey = w == Where::MissingEvent ? "8_100" : "7_100";
        if (w == Where::Legacy) {
            Data().islandInfo.DicIslandData.clear();
        } else {
            // Indexing alone creates the island entry if it is absent, which is enough to leave
            // the legacy situation.
            Data().islandInfo.DicIslandData[1001];
        }
    }
    // Creates the record when it is missing. Calling it in the Legacy situation would therefore
    // change the situation under test, which is why the tests ask first.
    IslandData& Island() { return Data().islandInfo.DicIslandData[1001]; }
    EventDataInfo& Event() { return Data().playerInfo.EventDatas["7_100"]; }
};

TEST_F(Routing, GoldGoesToEventIslandOrLegacy) {
    struct Case {
        Where where;
        const char* read;
        const char* event;
        const char* island;
        const char* legacy;
    };
    // In the event scene only the event record changes. With the event missing, the write is
    // dropped and gold reads "0". On an island both the island record and the legacy field get
    // "500".
    const std::vector<Case> cases = {
        {Where::Event, "500", "500", "10", "10"},
        {Where::MissingEvent, "0", "13", "10", "10"},
        {Where::Island, "500", "13", "500", "500"},
        {Where::Legacy, "500", "13", nullptr, "500"},
    };
    for (const Case& c : cases) {
        // Runs the fixture's cycle by hand, so each case starts with the default "10" and "13" and
        // not with the last case's writes.
        TearDown();
        SetUp();
        Enter(c.where);
        int goldEvents = 0;
        EventListenerManager::Instance().AddEventListener(
            ListenerType::OnGoldChange, this,
            EventListenerManager::Callback([&] { ++goldEvents; }));
        PlayerDataInfo& p = Data().playerInfo;
        p.SetGold("500");
        // One change event is expected in each case, even when the write had nowhere to go.
        EXPECT_EQ(goldEvents, 1);
        EXPECT_EQ(p.GetGold(), c.read);
        EXPECT_EQ(Event().Gold, c.event);
        if (c.island != nullptr) {
            EXPECT_EQ(Island().Gold, c.island);
        }
        EXPECT_EQ(p._goldV2, c.legacy);
        // The callback refers to the loop's local counter, so it has to be removed before that
        // variable goes out of scope.
        EventListenerManager::Instance().RemoveEventListener(this);
    }
}

TEST_F(Routing, OtherRoutedValues) {
    struct Case {
        Where where;
        int offlineRead;
        int maxItemRead;
        float buffRead;
        std::size_t achieveRead;
    };
    // With the event missing, reads give neutral values: no offline time, factor 1 and no
    // achievements. The -1 in the item column is only a marker, replaced below by the smallest
    // item.
    const std::vector<Case> cases = {
        {Where::Event, 77, 1005, 2.0f, 1},
        {Where::MissingEvent, 0, -1, 1.0f, 0},
        {Where::Island, 77, 1005, 2.0f, 1},
        {Where::Legacy, 77, 1005, 2.0f, 1},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Enter(c.where);
        PlayerDataInfo& p = Data().playerInfo;
        p.OfflineTime(77);
        p.MaxItemId(1005);
        p.SetGoldBuffAchieve(2.0f);
        p.AchieveDic({{1, 1}});
        p.SetAccumulateGold("900");
        EXPECT_EQ(p.OfflineTime(), c.offlineRead);
        EXPECT_EQ(p.MaxItemId(), c.maxItemRead == -1 ? ConstValue::GetMinItem() : c.maxItemRead);
        EXPECT_FLOAT_EQ(p.GetGoldBuffAchieve(), c.buffRead);
        // Returns a pointer, null when there is no record to route to; the size check counts that
        // as 0.
        std::map<int, int>* dict = p.AchieveDic();
        EXPECT_EQ(dict == nullptr ? 0 : dict->size(), c.achieveRead);
        const bool toEvent = c.where == Where::Event;
        EXPECT_EQ(Event().OfflineTime, toEvent ? 77 : 0);
        EXPECT_EQ(Event().AccumulateGold, toEvent ? "900" : "10");
        // Accumulated gold goes to the legacy field both on an island and without one, but never
        // from the event scene.
        const bool outside = c.where == Where::Island || c.where == Where::Legacy;
        EXPECT_EQ(p._accumulateGoldV2, outside ? "900" : "10");
        if (c.where == Where::Island) {
            EXPECT_EQ(Island().OfflineTime, 77);
            EXPECT_EQ(Island().MaxItemId, 1005);
            EXPECT_EQ(Island().ArchiveDic.size(), 1u);
        }
    }
}

TEST_F(Routing, ShopMergeBoardAndDropBox) {
    struct Case {
        Where where;
        bool hasShop;
        float dropRead;
    };
    for (const Case& c : std::vector<Case>{{Where::Event, true, 5.0f},
                                           {Where::MissingEvent, false, 0.0f},
                                           {Where::Island, true, 5.0f},
                                           {Where::Legacy, true, 5.0f}}) {
        TearDown();
        SetUp();
        Enter(c.where);
        // Opened before the getters run, since the expected errors are logged during those calls.
        engine::LogCapture log;
        EXPECT_EQ(Data().shopInfo() != nullptr, c.hasShop);
        EXPECT_EQ(Data().GetMergeItemsInfo() != nullptr, c.hasShop);
        Data().otherInfo.DropBoxCD(5.0f);
        EXPECT_FLOAT_EQ(Data().otherInfo.DropBoxCD(), c.dropRead);
        if (c.where == Where::MissingEvent) {
            // At least one, because both the shop and the drop box may be asked more than once in
            // a case.
            EXPECT_GE(log.Count(engine::LogLevel::Error, "shopInfo:没有副本数据!(EventKey:8_100)"),
                      1);
            EXPECT_GE(log.Count(engine::LogLevel::Error, "DropBoxCD::活动副本数据不存在!"), 1);
        }
        if (c.where == Where::Event) {
            // SetUp sets no shop units for the event, so the three come from preparing the event's
            // shop and not from the test's data.
            EXPECT_EQ(Event().ShopInfo.unitInfoList.size(), 3u);
            EXPECT_FLOAT_EQ(Event().DropBoxCD, 5.0f);
        }
    }
}

// The getters are routed, so a plain save from the event scene would write the event's 66 as the
// player's offline time. The saved player text must hold the island's 55, and the scene flag must
// be on after the save.
TEST_F(Routing, SaveAllWritesIslandValuesEvenInTheEventScene) {
    Enter(Where::Island);
    Data().playerInfo.OfflineTime(55);
    Enter(Where::Event);
    Data().playerInfo.OfflineTime(66);
    Data().otherInfo.DropBoxCount(3);
    ASSERT_TRUE(Data().SavePlayerDataInfo());
    EXPECT_TRUE(BuildingManager::Instance().isEventScene);
    const std::string player = store_->GetString("PlayerDataInfo");
    EXPECT_NE(player.find("\"OfflineTime\":55"), std::string::npos);
    // The event took the 3, so the saved record still has 1. The brace ties the match to the end
    // of the record.
    EXPECT_NE(store_->GetString("OtherDataInfo").find("\"DropBoxCount\":1}"), std::string::npos);
}

TEST_F(Routing, SpiritRules) {
    PlayerDataInfo& p = Data().playerInfo;
    int awakened = 0;
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnShowAwakeAnimalButton, this,
        EventListenerManager::Callback([&] { ++awakened; }));
    // Reaching 0 puts the animals to rest; a positive count ends the rest and fires the awake
    // event.
    p.PlayerSpiritCount(0);
    EXPECT_TRUE(p.IsAnimalRest());
    p.PlayerSpiritCount(300);
    EXPECT_FALSE(p.IsAnimalRest());
    EXPECT_EQ(awakened, 1);
    p.PlayerSpiritCount(500);
    // 500 is above the maximum of 300 and is cut to it.
    EXPECT_EQ(p.PlayerSpiritCount(), 300);
    // With a maximum of 0, a count of 0 does not mean rest, and by now one more awake event has
    // fired.
    p.PlayerMaxSpiritCount(0);
    p.PlayerSpiritCount(0);
    EXPECT_FALSE(p.IsAnimalRest());
    EXPECT_EQ(awakened, 2);
    EventListenerManager::Instance().RemoveEventListener(this);
}

TEST_F(Routing, MaxHouseIdRefusesNonPositive) {
    PlayerDataInfo& p = Data().playerInfo;
    std::vector<std::string> reports;
    // Collects reports in a list instead of sending them, joining the ID and the text with a
    // blank.
    ServerUtil::SetErrorSink([&](const std::string& id, const std::string& value, int,
                                 const std::string&, int,
                                 int) { reports.push_back(id + " " + value); });
    p.MaxHouseId(1003);
    p.MaxHouseId(0);
    EXPECT_EQ(p.MaxHouseId(), 1003);
    ASSERT_EQ(reports.size(), 1u);
    // rfind with position 0 is a prefix test, so text after the refused value 0 does not matter.
    EXPECT_EQ(reports[0].rfind("3003001 数据有问题， houseId 不存在 ： 0", 0), 0u);
}

TEST_F(Routing, EventRecordsByValidityAndAnnouncement) {
    PlayerDataInfo& p = Data().playerInfo;
    p.EventDatas.clear();
    engine::LogCapture log;
    EXPECT_EQ(p.GetEventDataByKey("1_1"), nullptr);
    // A lookup while there are no event records returns null quietly. Once records exist, an
    // unknown key also logs an error, as the end of this test shows.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ResEventTimeItem item;
    item.event_id = 12;
    // The server sends milliseconds, the record key uses seconds: event 12 starting at
    // 1600000000000 becomes "12_1600000000".
    item.start_time = 1600000000000;
    item.show_start_time = 1000;
    item.end_time = 1900000000000;
    item.show_end_time = 2100000000000;
    item.related_id = 1110;
    ResEventMissionReward reward;
    reward.mission_rewards.push_back({1, 2, 3, 4, 5, "d"});
    reward.settings = ResEventSettings{0.5f, 0.25f};
    item.reward = reward;
    p.AddEventData(item);
    EventDataInfo* record = p.GetEventDataByKey("12_1600000000");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->MissionRewards.size(), 1u);
    EXPECT_FLOAT_EQ(record->Settings.BuildRatio, 0.25f);
    EXPECT_EQ(record->MergeItemsInfo.unitInfoList.size(), 4u);
    // Marks the record with progress. Announcing the same event again must keep this gold and
    // update the record instead of making a new one.
    record->Gold = "777";
    item.reward.reset();
    p.AddEventData(item);
    // Fetched again rather than reusing the pointer, which does not rely on the entry staying in
    // place during the update.
    record = p.GetEventDataByKey("12_1600000000");
    EXPECT_EQ(record->Gold, "777");
    // An announcement without a reward part empties the missions but leaves the earlier settings,
    // so BuildRatio remains 0.25.
    EXPECT_TRUE(record->MissionRewards.empty());
    EXPECT_FLOAT_EQ(record->Settings.BuildRatio, 0.25f);
    EXPECT_TRUE(p.EventPurchaseInfos.contains(1110));
    EXPECT_EQ(p.GetEventDataByKey("13_1"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "GetEventDataById():不存在该活动副本数据!!(EventKey:13_1)"),
              1);
}

// The event's build ratio from the server scales the step cost in the event scene; a ratio that
// is not a positive finite number is ignored (1 applies) with an error line, as a remote cost
// ratio is, so it never makes steps free.
TEST_F(Routing, TheEventBuildRatioIsCheckedLikeTheCostRatio) {
    struct Case {
        float ratio;
        const char* cost;
        bool error;
    };
    // NaN and infinity need their own rows: every ordered comparison with NaN is false, so a test
    // for "zero or less" would let it pass, and infinity is greater than zero. Both must leave the
    // cost at "100".
    const Case cases[] = {{0.5f, "50", false},
                          {2.0f, "200", false},
                          {0.0f, "100", true},
                          {-1.0f, "100", true},
                          {std::numeric_limits<float>::quiet_NaN(), "100", true},
                          {std::numeric_limits<float>::infinity(), "100", true}};
    const auto row = Achievement(1, 1001, 1, 0.0f, "100");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        Enter(Where::Event);
        Event().Settings.BuildRatio = c.ratio;
        // A new capture per case, so an error of an earlier ratio is not counted for this one.
        engine::LogCapture log;
        EXPECT_EQ(Data().GetFinalBuildCost(row), c.cost);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "build ratio") > 0, c.error);
    }
}

}  // namespace
}  // namespace hx::test
