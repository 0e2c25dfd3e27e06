#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "core/ListenerType.h"
#include "core/TimeUtil.h"
#include "data/save/GameData.h"
#include "economy/EarningController.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/SimulatedClock.h"
#include "net/ResEventTimeItem.h"
#include "tests/net/ScriptedServer.h"

namespace hx::testing {
namespace {

class TimeControllerTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        MakeApp();
        // Local midday of a fixed date: no test crosses a midnight, whose day change would reset
        // the day's counters.
        std::tm midday{};
        midday.tm_year = 2026 - 1900;
        midday.tm_mon = 5;
        midday.tm_mday = 15;
        midday.tm_hour = 12;
        midday.tm_isdst = -1;
        auto* simulated = dynamic_cast<engine::SimulatedClock*>(&app->GetClock());
        ASSERT_NE(simulated, nullptr);
        simulated->SetUnixTime(static_cast<double>(std::mktime(&midday)));
        store = std::make_unique<engine::KeyValueStore>(app->DataDir());
        StorageUtil::SetStore(store.get());
        ASSERT_TRUE(ServerUtil::SetServer(server.Url(), nullptr));
        server.SetScript([](const ScriptedServer::Received&) {
            return ScriptedServer::Reply{200, R"({"code":0,"msg":"ok"})"};
        });
        data().UnserializeData();
        clock().Pause(false);
    }

    void TearDown() override {
        StorageUtil::SetStore(nullptr);
        store.reset();
        BootFixture::TearDown();
    }

    TimeController& clock() { return TimeController::Instance(); }
    GameData& data() { return GameDataManager::Instance().GetGameData(); }

    // One second of frame time, then one clock update; then the requests it started are let
    // through, and what the tick did (requests at the server, social refreshes in the log) is
    // noted with the session second.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            app->Step(1.0);
            clock().GameUpdate(1.0f);
            StepUntilQuiet(*app);
            for (const auto& got : server.Requests()) {
                posts.push_back({clock().SessionTime(), got.path});
            }
            server.Clear();
            for (const auto& line : log.Lines()) {
                for (const char* refresh : {"RefreshAllFriendServerData()",
                                            "RefreshFriendsRanking()", "PullNewestSnsMessages()"}) {
                    if (line.text.find(refresh) != std::string::npos) {
                        posts.push_back({clock().SessionTime(), refresh});
                    }
                }
            }
            log.Clear();
        }
    }
    // Session seconds (after the tick) at which the request or refresh happened.
    std::vector<int> PostedAt(const std::string& endpoint) const {
        std::vector<int> at;
        for (const auto& [tick, name] : posts) {
            if (name == endpoint) {
                at.push_back(tick);
            }
        }
        return at;
    }

    ScriptedServer server;
    engine::LogCapture log;
    std::vector<std::pair<int, std::string>> posts;
    std::unique_ptr<engine::KeyValueStore> store;
};

TEST_F(TimeControllerTest, AFiveSecondFrameRunsOneTick) {
    clock().GameUpdate(5.0f);
    EXPECT_EQ(clock().SessionTime(), 1);
    clock().GameUpdate(0.5f);
    EXPECT_EQ(clock().SessionTime(), 1);  // the part above a second was dropped
    clock().GameUpdate(0.5f);
    EXPECT_EQ(clock().SessionTime(), 2);
}

TEST_F(TimeControllerTest, PausedFramesAddNothing) {
    clock().Pause(true);
    for (int i = 0; i < 10; ++i) {
        clock().GameUpdate(0.9f);
    }
    clock().Pause(false);
    clock().GameUpdate(0.6f);
    EXPECT_EQ(clock().SessionTime(), 0);
    clock().GameUpdate(0.4f);
    EXPECT_EQ(clock().SessionTime(), 1);
}

TEST_F(TimeControllerTest, SaveAllRunsAtTicks60And120) {
    engine::LogCapture capture;
    const char* line = "[TimeController] UploadEvent(): save-all";
    Tick(59);
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, line), 0);
    EXPECT_EQ(data().playerInfo.TotalTimeLength, 0);
    Tick(1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, line), 1);
    EXPECT_EQ(data().playerInfo.TotalTimeLength, 1);
    Tick(59);
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, line), 1);
    Tick(1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, line), 2);
    EXPECT_EQ(clock().getCurSessionMinute(), "2");
    EXPECT_EQ(QelSdk::LoggedEvents().back().first, "stay_time_length_daily");
}

TEST_F(TimeControllerTest, FriendsRefreshOnTheFifthMinuteTickAboveLevel8) {
    data().playerInfo.UserLevel(9);
    Tick(300);
    EXPECT_TRUE(PostedAt("RefreshAllFriendServerData()").empty());
    Tick(1);  // tick 301: sessionTime was 300 when the duty looked
    EXPECT_EQ(PostedAt("RefreshAllFriendServerData()"), std::vector<int>{301});
}

TEST_F(TimeControllerTest, FriendsRefreshWaitsForTheLevel) {
    data().playerInfo.UserLevel(8);
    Tick(301);
    EXPECT_TRUE(PostedAt("RefreshAllFriendServerData()").empty());
    data().playerInfo.UserLevel(9);
    Tick(60);  // the counter kept growing: the next minute tick refreshes
    EXPECT_EQ(PostedAt("RefreshAllFriendServerData()"), std::vector<int>{361});
}

TEST_F(TimeControllerTest, RankRefreshEveryThirdMinuteOnTheOwnIsland) {
    Tick(180);
    // The own values go up and the ranking comes back; the friends' refreshes find no friend.
    EXPECT_EQ(PostedAt("user/setInfo"), std::vector<int>{180});
    EXPECT_EQ(PostedAt("rank/global"), std::vector<int>{180});
    EXPECT_EQ(PostedAt("RefreshFriendsRanking()"), std::vector<int>{180});
    EXPECT_EQ(PostedAt("PullNewestSnsMessages()"), std::vector<int>{180});
    BuildingManager::IsSelf = false;  // visiting: the counter keeps growing
    Tick(180);
    EXPECT_EQ(PostedAt("user/setInfo").size(), 1u);
    BuildingManager::IsSelf = true;
    Tick(60);
    EXPECT_EQ(PostedAt("user/setInfo"), (std::vector<int>{180, 420}));
}

// The shop-ad timer adds the duration of the frame on which a tick falls, not a second: with
// one-second frames the attempt comes at the 301st tick, at 30 frames a second 300 ticks add
// only 10 seconds (an attempt about every 9,000 ticks).
TEST_F(TimeControllerTest, ShopAdTimerAddsTheFrameTimeOfEachTick) {
    ShopInfo* shop = data().shopInfo();
    ASSERT_NE(shop, nullptr);
    shop->ADKey(-1);
    Tick(300);
    EXPECT_FLOAT_EQ(clock().ShopInterval(), 300.0f);
    Tick(1);  // above 300: an attempt, and the timer starts again
    EXPECT_FLOAT_EQ(clock().ShopInterval(), 0.0f);
    struct Case {
        float frame;
        int ticks;
        float added;
    };
    for (const Case& c :
         {Case{1.0f / 30.0f, 300, 10.0f}, Case{0.5f, 40, 20.0f}, Case{5.0f, 3, 15.0f}}) {
        const float before = clock().ShopInterval();
        const int session = clock().SessionTime();
        while (clock().SessionTime() - session < c.ticks) {
            clock().GameUpdate(c.frame);
        }
        EXPECT_NEAR(clock().ShopInterval() - before, c.added, 0.01f) << c.frame;
    }
    shop->ADKey(4);  // an offer is shown: the timer stands
    const float shown = clock().ShopInterval();
    Tick(10);
    EXPECT_FLOAT_EQ(clock().ShopInterval(), shown);
}

TEST_F(TimeControllerTest, ExploreTicketsAndCountdowns) {
    data().exploreDataInfo.ExploreTicket(10);
    data().exploreDataInfo.RecoverTicketTime(5);
    data().otherInfo.NormalChestWaitTime = 2;
    data().playerInfo.SupervisorBuffTime = 1;
    Tick(3);
    EXPECT_EQ(data().exploreDataInfo.RecoverTicketTime(), 0);
    EXPECT_EQ(data().otherInfo.NormalChestWaitTime, 0);
    EXPECT_EQ(data().playerInfo.SupervisorBuffTime, 0);
    data().exploreDataInfo.ExploreTicket(3);
    data().exploreDataInfo.RecoverTicketTime(1798);
    Tick(2);
    EXPECT_EQ(data().exploreDataInfo.ExploreTicket(), 4);
    EXPECT_EQ(data().exploreDataInfo.RecoverTicketTime(), 0);
}

// Saved values at the edges of their types, through a load, a minute of the clock and an
// offline settlement: counters stop at the top of their type instead of overflowing, and what
// a record holds is brought into its range at load.
TEST_F(TimeControllerTest, SavedValuesAtTheEdgesOfTheirTypes) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        std::function<void(GameData&)> store;
        std::function<int(GameData&)> read;
        int after;  // after the load and 61 ticks
    };
    auto total = [](GameData& d) { return d.playerInfo.TotalTimeLength; };
    auto today = [](GameData& d) { return d.playerInfo.TodayTimeLength; };
    auto timer = [](GameData& d) { return d.exploreDataInfo.RecoverTicketTime(); };
    auto chest = [](GameData& d) { return d.otherInfo.NormalChestWaitTime; };
    const std::vector<Case> cases = {
        {"total minutes at the top", [](GameData& d) { d.playerInfo.TotalTimeLength = kMax; },
         total, kMax},
        {"today's minutes at the top", [](GameData& d) { d.playerInfo.TodayTimeLength = kMax; },
         today, kMax},
        {"total minutes at the bottom", [](GameData& d) { d.playerInfo.TotalTimeLength = kMin; },
         total, 1},
        {"ticket timer at the top",
         [](GameData& d) {
             d.exploreDataInfo.ExploreTicket(0);
             d.exploreDataInfo.RecoverTicketTime(kMax);
         },
         timer, 60},
        {"ticket timer at the bottom",
         [](GameData& d) {
             d.exploreDataInfo.ExploreTicket(0);
             d.exploreDataInfo.RecoverTicketTime(kMin);
         },
         timer, 61},
        {"chest wait at the bottom", [](GameData& d) { d.otherInfo.NormalChestWaitTime = kMin; },
         chest, 0},
        {"chest wait at the top", [](GameData& d) { d.otherInfo.NormalChestWaitTime = kMax; },
         chest, kMax - 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.store(data());
        ASSERT_TRUE(data().SavePlayerDataInfo());
        GameDataManager::ResetInstance();
        TimeController::ResetInstance();
        data().UnserializeData();
        clock().Pause(false);
        Tick(61);
        EarningController::Instance().CalculateOffline();
        EXPECT_EQ(c.read(data()), c.after);
        ASSERT_TRUE(data().SavePlayerDataInfo());
    }
    // Workers resting at the top of the spirit count: the recovery stops at the maximum.
    PlayerDataInfo& player = data().playerInfo;
    player.PlayerMaxSpiritCount(kMax);
    player.IsAnimalRest(true);
    player.PlayerSpiritCount(kMax - 1);
    ASSERT_TRUE(player.IsAnimalRest());
    Tick(1);
    EXPECT_EQ(player.PlayerSpiritCount(), kMax);
    EXPECT_FALSE(player.IsAnimalRest());
}

struct Owner {
    virtual ~Owner() = default;
};

TEST_F(TimeControllerTest, AnEventBeginRaisesOnEventBeginWithItsKeyOnce) {
    Tick(1);  // the first check only records the time
    const std::int64_t now = TimeUtil::GetTimeStamp(true);
    ResEventTimeItem item;
    item.event_id = 1110;
    item.show_start_time = (now - 10) * 1000;
    item.start_time = (now + 3) * 1000;
    item.end_time = (now + 1000) * 1000;
    item.show_end_time = (now + 2000) * 1000;
    data().playerInfo.AddEventData(item);
    Owner owner;
    std::vector<std::string> begun;
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnEventBegin, &owner,
        EventListenerManager::CallbackPrm([&](const EventArgs& args) {
            begun.push_back(args.empty() ? "" : std::get<std::string>(args[0]));
        }));
    Tick(10);
    EXPECT_EQ(begun, std::vector<std::string>{
                         EventDataInfo::GenerateEventKey(1110, static_cast<int>(now + 3))});
    EventListenerManager::Instance().RemoveEventListener(&owner);
}

TEST_F(TimeControllerTest, EventTests) {
    EventDataInfo event;
    event.BeginTime = 100;
    event.EndTime = 200;
    struct Case {
        int last, cur;
        bool begin, end;
    } cases[] = {{90, 100, true, false},  {100, 150, true, false}, {101, 150, false, false},
                 {150, 200, false, true}, {90, 210, false, true},  {201, 210, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(TimeController::IsEventBeginNeedNotice(c.last, c.cur, &event), c.begin)
            << c.last << " " << c.cur;
        EXPECT_EQ(TimeController::IsEventEndNeedNotice(c.last, c.cur, &event), c.end)
            << c.last << " " << c.cur;
    }
    EXPECT_FALSE(TimeController::IsEventBeginNeedNotice(0, 150, nullptr));
    event.IsBeginNoticed = true;
    EXPECT_FALSE(TimeController::IsEventBeginNeedNotice(90, 150, &event));
}

}  // namespace
}  // namespace hx::testing
