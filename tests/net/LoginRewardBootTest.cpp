// A reward the game server hands out at login, in the booted game against the real server: the
// game is killed right after it granted the reward, or a second later, and started again; the
// reward is the player's once, whatever the moment of the kill.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/GameBoot.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "net/ServerUtil.h"
#include "server/GameServer.h"
#include "tests/core/BootFixture.h"
#include "tests/net/LocalGameServer.h"

namespace hx::testing {
namespace {

constexpr int kGems = 5700;  // the shipped product 1006: a pack of 5700 gems

class LoginRewardBootTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        local.Start(dataDir);
        local.now = 1'800'000'000;
    }
    void TearDown() override {
        local.Stop();
        BootFixture::TearDown();
    }
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    // A start of the game over the data folder, logged in to the server.
    void Boot() {
        ASSERT_TRUE(ServerUtil::SetServer(local.game->BaseUrl(), nullptr));
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 20.0))
            << "the game did not boot";
        ASSERT_TRUE(StepUntilAnswered([] { return ServerUtil::HasLoginToken(); }, 10.0))
            << "the game did not log in";
    }
    // Rewards the server still holds for the player (not yet known to be saved by the game).
    std::int64_t Waiting(std::int64_t iUser) {
        auto rows = local.game->Store().Connection().Prepare(
            "SELECT COUNT(*) FROM forced_rewards WHERE user_id = ?1 AND delivered_at IS NULL");
        rows.Bind(1, iUser);
        return rows.Step() ? rows.Int(0) : -1;
    }

    LocalGameServer local;
};

TEST_F(LoginRewardBootTest, ARewardHandedOutAtLoginIsPaidOnceWhateverMomentTheGameIsKilled) {
    WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/past-gamestart.json");
    Boot();
    const std::int64_t user = std::stoll(ServerUtil::userId);
    int gems = Player().Gem();
    EndRun();

    for (int killAfter : {0, 30}) {
        SCOPED_TRACE("killed " + std::to_string(killAfter) + " frames after the grant");
        local.game->Store().AddForcedReward(user, {"1006", "1", "1"});
        Boot();
        ASSERT_TRUE(StepUntil([&] { return Player().Gem() == gems + kGems; }, 5.0))
            << "the login did not grant the reward";
        Step(killAfter);
        EndRun();  // killed: no quit, no save of its own

        Boot();
        Step(30);
        gems += kGems;
        EXPECT_EQ(Player().Gem(), gems);
        EndRun();
    }
    // The game told the server at its next login: nothing is handed out again.
    EXPECT_EQ(Waiting(user), 0);
    Boot();
    Step(30);
    EXPECT_EQ(Player().Gem(), gems);
    EXPECT_TRUE(Player().LoginRewardGrants.empty());
}

}  // namespace
}  // namespace hx::testing
