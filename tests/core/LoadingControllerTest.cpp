#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootFixture.h"
#include "core/GameBoot.h"
#include "core/UILoading.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "engine/assets/AssetLoader.h"

namespace hx::testing {
namespace {

class LoadingControllerTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        MakeApp();
        ServerUtil::SetTransport([this](const std::string& endpoint,
                                        const engine::json::Document& body,
                                        ServerUtil::Reply reply) {
            posts.push_back({endpoint, body});
            if (!reply) {
                return;
            }
            if (endpoint == "user/login" && loginUser) {
                engine::json::Document answer = {
                    {"data",
                     {{"user", {{"user_id", *loginUser}}}, {"server_time", 1700000000123LL}}}};
                reply(true, answer);
                return;
            }
            reply(false, engine::json::Document());
        });
        GameBoot::CreateGameController(app->GetScene());
    }
    // Frames until the loading panel has closed and the clock runs (bounded).
    bool RunUntilPlaying() {
        for (int i = 0; i < 600; ++i) {
            app->Step(1.0 / 30.0);
            GameData* data = GameDataManager::Instance().FindGameData();
            if (data != nullptr && data->isLoadKeyChar && !TimeController::Instance().Pause() &&
                UIMgr::GetPanel<UILoading>() == nullptr) {
                return true;
            }
        }
        return false;
    }
    int Posted(const std::string& endpoint) const {
        int n = 0;
        for (const auto& post : posts) {
            n += post.first == endpoint ? 1 : 0;
        }
        return n;
    }

    std::optional<std::string> loginUser;
    std::vector<std::pair<std::string, engine::json::Document>> posts;
};

TEST_F(LoadingControllerTest, ALoginReplySetsTheUserIdAndTheOwnEntry) {
    loginUser = "u42";
    ASSERT_TRUE(RunUntilPlaying());
    EXPECT_EQ(ServerUtil::userId, "u42");
    ASSERT_TRUE(SocialContactManager::Instance().SelfData().has_value());
    EXPECT_EQ(SocialContactManager::Instance().SelfData()->PlatformUid, "u42");
    EXPECT_EQ(SocialContactManager::Instance().ServerTime(), 1700000000);
}

TEST_F(LoadingControllerTest, AFailedLoginLeavesTheGameOffline) {
    ASSERT_TRUE(RunUntilPlaying());
    EXPECT_EQ(Posted("user/login"), 1);
    EXPECT_TRUE(ServerUtil::userId.empty());
    EXPECT_NE(UIMgr::GetPanel("UITopLayer"), nullptr);
}

TEST_F(LoadingControllerTest, TheFirstLoadPreloadsAndTheSecondReleases) {
    ASSERT_TRUE(RunUntilPlaying());
    LoadingController& loading = LoadingController::Instance();
    EXPECT_TRUE(loading.firstLoad);
    ASSERT_NE(loading.Loader().Load("uimenu_prefab", "UIMenu"), nullptr);
    EXPECT_EQ(loading.Loader().HeldCount(), 1u);
    loading.LoadingHouse(true, nullptr);
    EXPECT_EQ(loading.Loader().HeldCount(), 0u);  // released and replaced
    EXPECT_TRUE(TimeController::Instance().Pause());
    ASSERT_TRUE(RunUntilPlaying());
    EXPECT_EQ(Posted("user/login"), 2);  // every regular load logs in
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

TEST_F(LoadingControllerTest, AFinishedHouseOpensNoBoardOrMenu) {
    ASSERT_TRUE(RunUntilPlaying());
    UIMgr::CloseAllPanel();
    GameDataManager::Instance().GetGameData().isFinishedBuild = true;
    int after = 0;
    LoadingController::Instance().LoadingHouse(true, [&] { ++after; });
    ASSERT_TRUE(RunUntilPlaying());
    EXPECT_EQ(after, 1);
    EXPECT_EQ(UIMgr::GetPanel("UIMergeLayer"), nullptr);
    EXPECT_EQ(UIMgr::GetPanel("UIMenu"), nullptr);
    EXPECT_NE(UIMgr::GetPanel("UITopLayer"), nullptr);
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

TEST_F(LoadingControllerTest, AnEmptyFriendListStillPullsTheRankings) {
    ASSERT_TRUE(RunUntilPlaying());
    struct Case {
        const char* reply;
        int pulls;
    } cases[] = {{"", 1}, {"null", 1}, {"{\"data\": [{\"id\": \"f1\"}]}", 1}, {"not json", 0}};
    for (const auto& c : cases) {
        posts.clear();
        engine::LogCapture capture;
        LoadingController::RefreshEventRankData(c.reply);
        EXPECT_EQ(Posted("rank/getEventRankInfo"), c.pulls) << c.reply;
    }
    posts.clear();
    LoadingController::RefreshEventRankData("{\"data\": [{\"id\": \"f1\"}, {\"id\": \"f2\"}]}");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].second["friend_ids"], (engine::json::Document{"f1", "f2"}));
    // The clock's pull: no friend-list service on this platform, the failure path pulls too.
    posts.clear();
    int completed = 0;
    LoadingController::PullEventRankData([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Posted("rank/getEventRankInfo"), 1);
}

}  // namespace
}  // namespace hx::testing
