#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "core/Format.h"
#include "core/GameBoot.h"
#include "core/TimeUtil.h"
#include "core/UILoading.h"
#include "core/UIMgr.h"
#include "core/UtilsJson.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/HouseInfo.h"
#include "economy/EarningController.h"
#include "engine/assets/AssetLoader.h"
#include "net/EventRankData.h"
#include "tests/net/ScriptedServer.h"
#include "ui/UIPreviewLayerData.h"
#include "world/DogHouseController.h"

namespace hx::testing {
namespace {

class LoadingControllerTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        MakeApp();
        ASSERT_TRUE(ServerUtil::SetServer(server.Url(), nullptr));
        server.SetScript([this](const ScriptedServer::Received& got) -> ScriptedServer::Reply {
            if (got.path == "user/login" && loginUser) {
                return {200, R"({"code":0,"msg":"ok","data":{"user":{"user_id":")" + *loginUser +
                                 R"("},"server_time":1700000000123,"token":"t1"}})"};
            }
            if (got.path == "user/login") {
                return {200, R"({"code":103,"msg":"refused"})"};
            }
            return {200, R"({"code":0,"msg":"ok","data":{}})"};
        });
        GameBoot::CreateGameController(app->GetScene());
    }
    // Frames until the loading panel has closed and the clock runs (bounded).
    bool RunUntilPlaying() {
        return hx::testing::StepUntil(*app, [] {
            GameData* data = GameDataManager::Instance().FindGameData();
            return data != nullptr && data->isLoadKeyChar && !TimeController::Instance().Pause() &&
                   UIMgr::GetPanel<UILoading>() == nullptr;
        });
    }
    // The requests for the path the server has had, once those under way have arrived.
    int Posted(const std::string& path) {
        StepUntilQuiet(*app);
        return server.Count(path);
    }
    // Frames until the server has seen the path n times.
    bool WaitForPosts(const std::string& path, int n) {
        return hx::testing::StepUntil(*app, [&] { return server.Count(path) >= n; });
    }

    std::optional<std::string> loginUser;
    ScriptedServer server;
};

TEST_F(LoadingControllerTest, ALoginReplySetsTheUserIdAndTheOwnEntry) {
    loginUser = "u42";
    ASSERT_TRUE(RunUntilPlaying());
    ASSERT_TRUE(hx::testing::StepUntil(*app, [] { return !ServerUtil::userId.empty(); }));
    EXPECT_EQ(ServerUtil::userId, "u42");
    ASSERT_NE(SocialContactManager::Instance().SelfData(), nullptr);
    EXPECT_EQ(SocialContactManager::Instance().SelfData()->PlatformUid, "u42");
    EXPECT_EQ(SocialContactManager::Instance().ServerTime(), 1700000000);
}

TEST_F(LoadingControllerTest, AFailedLoginLeavesTheGameOffline) {
    ASSERT_TRUE(RunUntilPlaying());
    ASSERT_TRUE(WaitForPosts("user/login", 1));
    StepUntilQuiet(*app);
    EXPECT_EQ(server.Count("user/login"), 1);
    // No follow-up after a refused login, only the report of the refusal.
    EXPECT_EQ(server.Requests().size() - server.Count("appdata/json"), 1u);
    EXPECT_EQ(server.Count("appdata/json"), 1);
    EXPECT_TRUE(ServerUtil::userId.empty());
    EXPECT_NE(UIMgr::GetPanel("UITopLayer"), nullptr);
}

TEST_F(LoadingControllerTest, TheFirstLoadPreloadsAndTheSecondReleases) {
    ASSERT_TRUE(RunUntilPlaying());
    LoadingController& loading = LoadingController::Instance();
    EXPECT_TRUE(loading.firstLoad);
    // A new player's first load keeps the opening cut-scene loaded; the preload of the shipped
    // worker models (2 s after the load) may have landed in the loader too, depending on how
    // long the login took.
    const std::size_t held = loading.Loader().HeldCount();
    EXPECT_GE(held, 1u);
    ASSERT_NE(loading.Loader().Load("uimenu_prefab", "UIMenu"), nullptr);
    EXPECT_EQ(loading.Loader().HeldCount(), held + 1);
    loading.LoadingHouse(true, nullptr);
    EXPECT_EQ(loading.Loader().HeldCount(), 0u);  // released and replaced
    EXPECT_TRUE(TimeController::Instance().Pause());
    ASSERT_TRUE(RunUntilPlaying());
    EXPECT_TRUE(WaitForPosts("user/login", 2));  // every regular load logs in
}

TEST_F(LoadingControllerTest, ANewLoadDuringALoadFinishesOnce) {
    ASSERT_TRUE(RunUntilPlaying());
    int first = 0, second = 0;
    LoadingController::Instance().LoadingHouse(true, [&] { ++first; });
    app->Step(1.0 / 30.0);
    ASSERT_NE(UIMgr::GetPanel<UILoading>(), nullptr);
    // The second load closes the first one's loading panel: its closing steps do not run.
    LoadingController::Instance().LoadingHouse(true, [&] { ++second; });
    EXPECT_TRUE(TimeController::Instance().Pause());
    ASSERT_TRUE(RunUntilPlaying());
    for (int i = 0; i < 90; ++i) {
        app->Step(1.0 / 30.0);
    }
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NE(UIMgr::GetPanel("UIMenu"), nullptr);
}

// A really finished house is loaded for play: it is shown, not finished again (its harvest
// time stays); the island's last house opens the merge board and the menu, another finished one
// the photo panel alone. The panels are looked at after their templates had time to arrive (an
// unfinished house shows them).
TEST_F(LoadingControllerTest, AFinishedHouseOpensNoBoardOrMenu) {
    struct Case {
        const char* name;
        int house;
        int buildIndex;  // 27 and 29: the block counts of houses 1001 and 1005
        bool boardAndMenu;
        bool photo;
    };
    const Case cases[] = {{"finished, not the island's last", 1001, 27, false, true},
                          {"finished, the island's last", 1005, 29, true, false},
                          {"not finished", 1001, 3, true, false}};
    ASSERT_TRUE(RunUntilPlaying());
    GameData& data = GameDataManager::Instance().GetGameData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIMgr::CloseAllPanel();
        data.playerInfo.MaxHouseId(c.house);
        HouseInfo* info = data.islandInfo.GetHouse(c.house);
        ASSERT_NE(info, nullptr);
        info->BuildIndex(c.buildIndex);
        info->LastEarnedTime(12345);
        int after = 0;
        LoadingController::Instance().LoadingHouse(true, [&] { ++after; });
        ASSERT_TRUE(RunUntilPlaying());
        for (int i = 0; i < 30; ++i) {
            app->Step(1.0 / 30.0);
        }
        EXPECT_EQ(LoadingController::Instance().LoadHouseId(), c.house);
        EXPECT_EQ(data.isFinishedBuild, c.buildIndex >= 27);
        EXPECT_EQ(after, 1);
        EXPECT_EQ(UIMgr::GetPanel("UIMergeLayer") != nullptr, c.boardAndMenu);
        EXPECT_EQ(UIMgr::GetPanel("UIMenu") != nullptr, c.boardAndMenu);
        EXPECT_EQ(UIMgr::GetPanel("UIPhotographLayer") != nullptr, c.photo);
        // The photo closes the other panels, the top bar among them.
        EXPECT_EQ(UIMgr::GetPanel("UITopLayer") != nullptr, !c.photo);
        EXPECT_EQ(info->LastEarnedTime(), 12345);
        EXPECT_EQ(info->BuildIndex(), c.buildIndex);
    }
}

// A preview loads another house without pausing the clock, logging in or settling offline
// time; after the load "GuidePreviewHouse" is raised; the island's last house opens the merge
// board and the menu, another house the preview panel with its id.
TEST_F(LoadingControllerTest, PreviewingAHouse) {
    struct Case {
        int house;
        bool boardAndMenu;
    };
    const Case cases[] = {{1002, false}, {1005, true}};
    ASSERT_TRUE(RunUntilPlaying());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.house);
        UIMgr::CloseAllPanel();
        server.Clear();
        int guided = 0;
        EventListenerManager::Instance().AddEventListener("GuidePreviewHouse", &guided,
                                                          [&guided] { ++guided; });
        HouseController::PreviewHouse(c.house);
        EXPECT_FALSE(TimeController::Instance().Pause());
        EXPECT_EQ(HouseController::currentHouseId, c.house);
        for (int i = 0; i < 120 && guided == 0; ++i) {
            app->Step(1.0 / 30.0);
        }
        for (int i = 0; i < 30; ++i) {
            app->Step(1.0 / 30.0);
        }
        EventListenerManager::Instance().RemoveEventListener(&guided);
        EXPECT_EQ(guided, 1);
        EXPECT_EQ(Posted("user/login"), 0);
        ASSERT_NE(BuildingManager::Instance().houseController(), nullptr);
        EXPECT_EQ(BuildingManager::Instance().houseController()->HouseId, c.house);
        EXPECT_EQ(UIMgr::GetPanel<UILoading>(), nullptr);
        EXPECT_EQ(UIMgr::GetPanel("UIMergeLayer") != nullptr, c.boardAndMenu);
        EXPECT_EQ(UIMgr::GetPanel("UIMenu") != nullptr, c.boardAndMenu);
        auto* preview = UIMgr::GetPanel("UIPreviewLayer");
        EXPECT_EQ(preview != nullptr, !c.boardAndMenu);
        if (preview != nullptr) {
            auto record = std::dynamic_pointer_cast<UIPreviewLayerData>(preview->Data());
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->houseId, c.house);
        }
    }
}

// The event scene's load: every panel closed, the event set, the rankings pulled, no login; when
// the loading panel closes, the event's offline time is settled, the merge board and the menu
// open, the clock runs and "OnLoadingFinish" is raised; no rating prompt and no photo.
TEST_F(LoadingControllerTest, LoadEventSceneLoadsTheEventHouse) {
    ASSERT_TRUE(RunUntilPlaying());
    GameData& data = GameDataManager::Instance().GetGameData();
    data.playerInfo.MaxHouseId(1002);  // the rating prompt's house
    // The event's own record, whose offline stamp the event scene settles.
    EventDataInfo event;
    event.Key = "7_1600000000";
    event.NoticeBeginTime = 0;
    event.RewardDeadLine = std::numeric_limits<int>::max();
    event.OfflineTime = static_cast<int>(TimeUtil::GetTimeStamp(true)) - 500;
    data.playerInfo.EventDatas["7_1600000000"] = event;
    for (int i = 0; i < 30; ++i) {
        app->Step(1.0 / 30.0);
    }
    server.Clear();
    int finished = 0;
    EventListenerManager::Instance().AddEventListener("OnLoadingFinish", &finished,
                                                      [&finished] { ++finished; });
    int after = 0;
    LoadingController::Instance().LoadEventScene(1110, 7, 1600000000, [&] { ++after; });
    BuildingManager& building = BuildingManager::Instance();
    EXPECT_TRUE(building.isEventScene);
    EXPECT_EQ(building.CurEventID, 7);
    EXPECT_EQ(building.CurEventStartTime, 1600000000);
    EXPECT_EQ(HouseController::currentHouseId, 1110);
    EXPECT_EQ(UIMgr::GetPanel("UITopLayer"), nullptr);  // every panel closed
    EXPECT_TRUE(TimeController::Instance().Pause());
    EXPECT_EQ(Posted("rank/eventComplex"), 1);
    ASSERT_TRUE(RunUntilPlaying());
    for (int i = 0; i < 30; ++i) {
        app->Step(1.0 / 30.0);
    }
    EventListenerManager::Instance().RemoveEventListener(&finished);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Posted("user/login"), 0);
    EXPECT_GE(EarningController::Instance().LastOfflineSeconds(), 500);
    ASSERT_NE(building.houseController(), nullptr);
    EXPECT_EQ(building.houseController()->HouseId, 1110);
    EXPECT_NE(UIMgr::GetPanel("UIMergeLayer"), nullptr);
    EXPECT_NE(UIMgr::GetPanel("UIMenu"), nullptr);
    EXPECT_NE(UIMgr::GetPanel("UITopLayer"), nullptr);
    EXPECT_FALSE(data.playerInfo.RateShown);
    EXPECT_FALSE(data.isFinishedBuild);
    EXPECT_GT(data.playerInfo.EventDatas["7_1600000000"].OfflineTime, event.OfflineTime);
}

TEST_F(LoadingControllerTest, TheRatingPromptOpensOnceAtHouse1002) {
    ASSERT_TRUE(RunUntilPlaying());
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    UIManager* manager = UIManager::Instance();
    LoadingController::Instance().ShowRate();
    EXPECT_FALSE(manager->IsOpen("UICongratsLayer"));
    player.MaxHouseId(1002);
    LoadingController::Instance().ShowRate();
    EXPECT_TRUE(player.RateShown);
    manager->CloseUI("UICongratsLayer");
    LoadingController::Instance().ShowRate();
    EXPECT_FALSE(manager->IsOpen("UICongratsLayer"));
}

// The event tower reports its floor and the player's accumulated gold when it opens and at each
// finished floor.
TEST_F(LoadingControllerTest, TheEventTowerReportsItsFloorAndTheAccumulatedGold) {
    ASSERT_TRUE(RunUntilPlaying());
    GameData& data = GameDataManager::Instance().GetGameData();
    EventDataInfo event;
    event.Key = "7_1600000000";
    event.NoticeBeginTime = 0;
    event.RewardDeadLine = std::numeric_limits<int>::max();
    event.GetHouseInfo().HouseId(1110);
    event.GetHouseInfo().BuildIndex(20);
    data.playerInfo.EventDatas["7_1600000000"] = event;
    for (int i = 0; i < 30; ++i) {
        app->Step(1.0 / 30.0);
    }
    server.Clear();
    LoadingController::Instance().LoadEventScene(1110, 7, 1600000000, nullptr);
    ASSERT_TRUE(RunUntilPlaying());
    DogHouseController* house = BuildingManager::Instance().houseController();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->EventFloorList.size(), 36u);
    auto uploads = [this] {
        std::vector<engine::json::Document> out;
        StepUntilQuiet(*app);
        for (const auto& got : server.Requests()) {
            if (got.path == "rank/setEventInfo") {
                out.push_back(engine::json::Document::parse(got.body));
            }
        }
        return out;
    };
    std::vector<engine::json::Document> sent = uploads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["event_id"], 7);
    EXPECT_EQ(sent[0]["event_stage"], 2);
    EXPECT_EQ(sent[0]["event_gold"], data.playerInfo.GetAccumulateGold());
    data.playerInfo.SetAccumulateGold("123456789012345678901234567890");
    house->HouseInfo->BuildIndex(30);
    EventListenerManager::Instance().Trigger("OnEventOneFloorFinished");
    sent = uploads();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["event_stage"], 3);
    EXPECT_EQ(sent[1]["event_gold"], "123456789012345678901234567890");
}

TEST_F(LoadingControllerTest, AnEmptyFriendListStillPullsTheRankings) {
    ASSERT_TRUE(RunUntilPlaying());
    StepUntilQuiet(*app);
    BuildingManager::Instance().SetCurEvent(1110, 1700000000);
    struct Case {
        const char* reply;
        int pulls;
    } cases[] = {{"", 1}, {"null", 1}, {"{\"data\": [{\"id\": \"f1\"}]}", 1}, {"not json", 1}};
    for (const auto& c : cases) {
        server.Clear();
        engine::LogCapture capture;
        LoadingController::RefreshEventRankData(c.reply);
        StepUntilQuiet(*app);
        EXPECT_EQ(server.Count("rank/eventComplex"), c.pulls) << c.reply;
    }
    server.Clear();
    LoadingController::RefreshEventRankData("{\"data\": [{\"id\": \"f1\"}, {\"id\": \"f2\"}]}");
    ASSERT_TRUE(WaitForPosts("rank/eventComplex", 1));
    engine::json::Document body = engine::json::Document::parse(server.Requests().at(0).body);
    EXPECT_EQ(body["friend_puids"], (engine::json::Document{"f1", "f2"}));
    EXPECT_EQ(body["event_id"], 1110);
    // The clock's pull: the desktop host has no friend list for a player the server does not
    // know yet; its failure answer (on a later frame) completes and pulls too.
    server.Clear();
    int completed = 0;
    LoadingController::PullEventRankData([&] { ++completed; });
    EXPECT_TRUE(WaitForPosts("rank/eventComplex", 1));
    EXPECT_EQ(completed, 1);
    // Outside an event nothing is asked.
    BuildingManager::Instance().SetCurEvent(-1, 0);
    server.Clear();
    LoadingController::PullEventRankData(nullptr);
    StepUntilQuiet(*app);
    EXPECT_EQ(server.Count("rank/eventComplex"), 0);
}

// The event scene is entered with its record: an event without one gets one made around its
// start, and one that is not current is not entered (nothing closes, nothing loads).
TEST_F(LoadingControllerTest, EnteringAnEventFindsOrMakesItsRecord) {
    ASSERT_TRUE(RunUntilPlaying());
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    const int start = static_cast<int>(TimeUtil::GetTimeStamp(true)) - 60;
    engine::LogCapture log;
    LoadingController::Instance().LoadEventScene(1110, 9, start - 40 * 86400, nullptr);
    EXPECT_FALSE(BuildingManager::Instance().isEventScene);
    EXPECT_NE(UIMgr::GetPanel("UITopLayer"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LoadEventScene()"), 1);

    LoadingController::Instance().LoadEventScene(1110, 9, start, nullptr);
    EXPECT_TRUE(BuildingManager::Instance().isEventScene);
    ASSERT_TRUE(RunUntilPlaying());
    EventDataInfo* record = player.GetEventDataByKey(EventDataInfo::GenerateEventKey(9, start));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->RelatedId, 1110);
    // The scene's writes land in it, and the clock's duties find it.
    log.Clear();
    player.SetGold("321");
    for (int i = 0; i < 60; ++i) {
        app->Step(1.0 / 30.0);
    }
    EXPECT_EQ(record->Gold, "321");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "活动副本数据不存在"), 0);
}

// The ranking reply of the running event lands in its record: a list with rows replaces that
// ranking (rows without id skipped, at most 100 places), the own position is stored, also
// from an empty list; friend rows are not written to the error log; without the record
// nothing changes.
TEST_F(LoadingControllerTest, TheRankingReplyIsStoredInTheRunningEventsRecord) {
    loginUser = "me";
    ASSERT_TRUE(RunUntilPlaying());
    ASSERT_TRUE(hx::testing::StepUntil(*app, [] { return !ServerUtil::userId.empty(); }));
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    EventDataInfo event;
    event.Key = "7_1600000000";
    event.NoticeBeginTime = 0;
    event.RewardDeadLine = std::numeric_limits<int>::max();
    player.EventDatas["7_1600000000"] = event;
    EventDataInfo& record = player.EventDatas["7_1600000000"];
    BuildingManager::Instance().SetCurEvent(7, 1600000000);
    auto reply = [](const std::string& total, int totalPos, const std::string& friends,
                    int friendPos) {
        const std::string text =
            Format(R"({{"code":0,"msg":"ok","data":{{"total":{{"list":[{0}],"mypos":{1}}},)"
                   R"("friend":{{"list":[{2}],"mypos":{3}}}}}}})",
                   total, totalPos, friends, friendPos);
        auto parsed = UtilsJson<ResEventRankInfo>::ConvertFromJsonString(text, "test");
        EXPECT_TRUE(parsed.has_value()) << text;
        return parsed.value_or(ResEventRankInfo{});
    };
    auto row = [](const std::string& id, const std::string& gold) {
        return Format(R"({{"user_id":"{0}","nickname":"n{0}","avatar":"","user_exp":"1",)"
                      R"("event_gold":"{1}","event_stage":2}})",
                      id, gold);
    };
    std::optional<EventRankItem> self;
    ASSERT_EQ(record.GetGlobalRank(self).size(), 8u);  // the fill-ins until real rows arrive

    engine::LogCapture log;
    LoadingController::OnEventRankReply(
        reply(row("p1", "900") + "," + row("", "5") + "," + row("me", "x"), 2,
              row("me", "x") + "," + row("f1", "3"), 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AddRankItem():用户ID为空或null!"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ZQK"), 0);
    std::vector<EventRankItem> global = record.GetGlobalRank(self);
    ASSERT_EQ(global.size(), 2u);
    EXPECT_EQ(global[0].UserId, "p1");
    EXPECT_EQ(global[1].UserId, "me");
    EXPECT_EQ(global[1].GlobalRankNo, 2);
    EXPECT_EQ(global[1].Gold, "0");
    ASSERT_TRUE(self.has_value());
    EXPECT_EQ(self->FriendRankNo, 0);
    std::vector<EventRankItem> friends = record.GetFriendsRank(self);
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[1].UserId, "f1");
    EXPECT_EQ(record.RankList.size(), 3u);

    // Empty lists keep the rows and move the own position; -5 is no position.
    LoadingController::OnEventRankReply(reply("", 150, "", -5));
    EXPECT_EQ(record.RankList.size(), 3u);
    EXPECT_EQ(record.GetSelfRankNo(), 150);
    EXPECT_EQ(record.GetSelfFriendRankNo(), -1);

    // More than 100 rows: the first 100 places.
    std::string many;
    for (int i = 0; i < 120; ++i) {
        if (i > 0) {
            many += ",";
        }
        many += row(Format("u{0}", i), Format("{0}", 1000 - i));
    }
    LoadingController::OnEventRankReply(reply(many, 150, "", -1));
    global = record.GetGlobalRank(self);
    ASSERT_EQ(global.size(), 100u);
    EXPECT_EQ(global.back().UserId, "u99");
    EXPECT_EQ(record.RankList.size(), 102u);  // 100 places, the friend f1 and the own row

    // Without the running event's record nothing changes.
    BuildingManager::Instance().SetCurEvent(8, 1600000000);
    log.Clear();
    LoadingController::OnEventRankReply(reply(row("p9", "1"), 0, "", -1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "活动副本数据不存在!(EventID:8)"), 1);
    EXPECT_EQ(record.RankList.size(), 102u);

    // The pull itself: the server's reply reaches the record.
    BuildingManager::Instance().SetCurEvent(7, 1600000000);
    server.SetScript([&](const ScriptedServer::Received& got) -> ScriptedServer::Reply {
        if (got.path == "rank/eventComplex") {
            return {200, Format(R"({{"code":0,"msg":"ok","data":{{"total":{{"list":[{0}],)"
                                R"("mypos":0}},"friend":{{"list":[],"mypos":-1}}}}}})",
                                row("me", "12345"))};
        }
        return {200, R"({"code":0,"msg":"ok","data":{}})"};
    });
    LoadingController::PullEventRankData(nullptr);
    ASSERT_TRUE(hx::testing::StepUntil(*app, [&] { return record.RankList.size() == 2u; }));
    global = record.GetGlobalRank(self);
    ASSERT_EQ(global.size(), 1u);
    EXPECT_EQ(global[0].Gold, "12345");
    EXPECT_EQ(record.GetSelfRankNo(), 0);
}

}  // namespace
}  // namespace hx::testing
