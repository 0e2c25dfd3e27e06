// Stealing from and watering a friend's farm in the booted game, logged in to a scripted game
// server: a friend's farm land of three ripe blocks on the farm house, built from the friend's
// shared records. A steal is checked, recorded and only then paid; a refused one (stolen today,
// not ripe, stolen out, gaining nothing) pays, raises and sends nothing; the steal mark pays once
// however often it is tapped; watering pays every block once and records one watering; a bot
// friend is stolen from and watered alike but never told; and the visited farm as a player sees
// it, with its steal marks and kettles.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/camera/SceneCamera.h"
#include "engine/time/SimulatedClock.h"
#include "engine/view/Frontend.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "spots/FarmBlock.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "spots/TourSpotController.h"
#include "tests/core/BootFixture.h"
#include "tests/net/ScriptedServer.h"
#include "ui/UIExploreRewardLayer.h"
#include "ui/UITip.h"
#include "workers/SpecialWorker.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/TouchBoard3D.h"

namespace hx::testing {
namespace {

constexpr int kHouse = 1002;
constexpr const char* kFriend = "fb-ann";
// The friend's farmers of blocks 0, 1 and 2 (not the player's own farmer 5001).
constexpr int kFarmers[] = {5002, 5003, 5004};

class FriendFarmBootTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        WriteSave(std::string(HALVORNIX_SOURCE_DIR) +
                  "/tests/data/saves/farm-and-fishery-at-work.json");
        MakeApp();
        ASSERT_TRUE(ServerUtil::SetServer(server.Url(), nullptr));
        server.SetScript([](const ScriptedServer::Received& got) -> ScriptedServer::Reply {
            if (got.path == "user/login") {
                return {200, R"({"code":0,"msg":"ok","data":{"user":{"user_id":"me"},)"
                             R"("server_time":1700000000,"token":"t1"}})"};
            }
            return {200, R"({"code":0,"msg":"ok","data":{}})"};
        });
        GameBoot::CreateGameController(app->GetScene());
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 20.0));
        ASSERT_TRUE(StepUntilAnswered([] { return ServerUtil::HasLoginToken(); }, 20.0));
        StepUntilQuiet(*app);
        EarningController::Instance().SetClock([this] { return now; });
        EventListenerManager::Instance().AddEventListener(
            ListenerType::OnFriendFieldStolen, this, [this](const EventArgs& a) {
                gains.push_back(a.size() > 1 && a[1].Is<std::string>() ? a[1].Get<std::string>()
                                                                       : std::string("?"));
            });
    }
    void TearDown() override {
        EventListenerManager::Instance().RemoveEventListener(this);
        EarningController::Instance().SetClock(nullptr);
        FarmLand::Release();
        Fishery::Release();
        TourSpotController::ResetInstance();
        BootFixture::TearDown();
    }

    // The friend's record: three blocks worked since iAgo seconds, each stolen iStolen times.
    static FriendSnsData Ann(FriendType iType, std::int64_t iNow, int iAgo = 2000,
                             int iStolen = 0) {
        FriendSnsData f;
        f.Type = iType;
        f.PlatformUid = kFriend;
        f.UserId = "u-ann";
        f.NickName = "Ann";
        f.HouseId = kHouse;
        f.UserLevel = 3;
        for (int i = 0; i < 3; ++i) {
            SnsOperatedRecord r;
            r.specialWorkerId = kFarmers[i];
            r.index = i;
            r.startWorkingTime = static_cast<int>(iNow - iAgo);
            r.haveStolenCount = iStolen;
            f.FarmStolenRecords.push_back(r);
        }
        return f;
    }
    // Visits the friend's farm on the loaded farm house (its third block beside the second).
    FarmLand& Visit(const FriendSnsData& iFriend) {
        SocialContactManager::Instance().AddFriend(iFriend);
        DogHouseController* house = BuildingManager::Instance().houseController();
        EXPECT_NE(house, nullptr);
        FarmLand::Release();
        auto& blocks = house->FarmLandPos.BlockPosInfos;
        if (blocks.size() == 2) {
            FarmBlockPosInfo third = blocks[1];
            third.Index = 2;
            third.Pos += blocks[1].Pos - blocks[0].Pos;
            third.BornPos += blocks[1].Pos - blocks[0].Pos;
            blocks.push_back(third);
        }
        FarmLand* farm =
            FarmLand::LoadFriend(kHouse, {1002, 1003, 1004}, kFriend, iFriend.FarmStolenRecords);
        EXPECT_NE(farm, nullptr);
        Step(30);
        return *farm;
    }
    std::string Gold() const {
        return GameDataManager::Instance().GetGameData().playerInfo.GetGold();
    }
    std::string GoldSince(const std::string& iBefore) const {
        return NumberUtil::GalaxySub(Gold(), iBefore);
    }
    // What a steal of the block takes now.
    std::string StealGain(int iBlock) const {
        return EarningController::Instance().GetStealGainValue(3, kHouse, iBlock, kFarmers[iBlock],
                                                               202 + iBlock, now - 2000, 100);
    }
    // The "social/interact" bodies the server has had, once those under way have arrived.
    std::vector<std::string> Interactions() {
        StepUntilQuiet(*app);
        std::vector<std::string> out;
        for (const auto& got : server.Requests()) {
            if (got.path == "social/interact") {
                out.push_back(got.body);
            }
        }
        return out;
    }
    std::string TipText() {
        StepUntil([] { return UIMgr::GetPanel<UITip>() != nullptr; }, 2.0);
        const UITip* tip = UIMgr::GetPanel<UITip>();
        return tip != nullptr ? tip->ShownText() : std::string();
    }
    static bool StealMarkShown(FarmBlock& iBlock) {
        return dynamic_cast<StealMark*>(iBlock.HarvestMark()) != nullptr &&
               iBlock.HarvestMarkVisible();
    }
    SocialContactManager& Social() { return SocialContactManager::Instance(); }
    // What a steal of the block or the farm took, once the server has answered every steal.
    template <class T>
    std::string Stolen(T& iFrom) {
        auto got = std::make_shared<std::optional<std::string>>();
        iFrom.TrySteal([got](const std::string& iGold) { *got = iGold; });
        // The net-aware wait: frames do not run out while the loopback answers slowly.
        hx::testing::StepUntil(
            *app, [got] { return got->has_value(); }, 150);
        return got->value_or("no answer");
    }
    // The game server answers every "social/interact" with this body.
    void AnswerInteractions(const std::string& iBody) {
        server.SetScript([iBody](const ScriptedServer::Received& got) -> ScriptedServer::Reply {
            if (got.path == "social/interact") {
                return {200, iBody};
            }
            return {200, R"({"code":0,"msg":"ok","data":{}})"};
        });
    }

    std::int64_t now = 1'800'000'000;
    std::vector<std::string> gains;
    ScriptedServer server;
};

TEST_F(FriendFarmBootTest, AStealIsRecordedThenPaidAndTheSameDaysSecondIsRefused) {
    FarmLand& farm = Visit(Ann(FriendType::Facebook, now));
    FarmBlock& block = *farm.GetFarmBlockByIndex(0);
    ASSERT_NE(block.Worker(), nullptr);
    EXPECT_EQ(block.Worker()->ID(), kFarmers[0]);
    EXPECT_TRUE(StealMarkShown(block));
    const std::string expected = StealGain(0);
    ASSERT_NE(expected, "0");
    server.Clear();
    const std::string before = Gold();

    EXPECT_EQ(Stolen(block), expected);
    EXPECT_EQ(GoldSince(before), expected);
    EXPECT_TRUE(Social().HadStolenFarm(kFriend, kHouse, 0));
    EXPECT_EQ(gains, std::vector<std::string>{expected});
    EXPECT_FALSE(block.HarvestMarkVisible());
    const std::vector<std::string> sent = Interactions();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("u-ann"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("\"num\":\"" + expected + "\""), std::string::npos) << sent[0];

    // Again the same day: the tip, and nothing paid, raised or sent.
    server.Clear();
    EXPECT_EQ(Stolen(block), "0");
    EXPECT_EQ(TipText(), "Already stolen from here today!");
    EXPECT_EQ(GoldSince(before), expected);
    EXPECT_EQ(gains.size(), 1u);
    EXPECT_TRUE(Interactions().empty());
    farm.RefreshMarks();
    EXPECT_FALSE(block.HarvestMarkVisible());

    // The next day the block can be stolen from again.
    now += 86400;
    farm.RefreshMarks();
    EXPECT_TRUE(StealMarkShown(block));
}

TEST_F(FriendFarmBootTest, ARefusedStealPaysRaisesAndSendsNothing) {
    struct Case {
        const char* name;
        int ago;
        int stolen;
        bool emptyBoard;
        const char* tip;  // the tip shown, empty for none
    };
    const Case cases[] = {
        {"growing", 10, 0, false, ""},
        {"stolen five times", 2000, 5, false, ""},
        {"gaining nothing", 2000, 0, true, "Nothing to steal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.emptyBoard) {
            // Without workers on the merge board there is no income to steal from.
            GameDataManager::Instance().GetGameData().GetMergeItemsInfo()->unitInfoList.clear();
        }
        FarmLand& farm = Visit(Ann(FriendType::Facebook, now, c.ago, c.stolen));
        FarmBlock& block = *farm.GetFarmBlockByIndex(1);
        EXPECT_EQ(StealMarkShown(block), c.emptyBoard);
        UIMgr::ClosePanel(UITip::NAME);
        Step(2);
        server.Clear();
        gains.clear();
        const std::string before = Gold();
        EXPECT_EQ(Stolen(block), "0");
        EXPECT_EQ(Gold(), before);
        EXPECT_TRUE(gains.empty());
        EXPECT_FALSE(Social().HadStolenFarm(kFriend, kHouse, 1));
        EXPECT_TRUE(Interactions().empty());
        EXPECT_FALSE(block.HarvestMarkVisible());
        if (*c.tip != '\0') {
            EXPECT_EQ(TipText(), c.tip);
        } else {
            Step(2);
            EXPECT_EQ(UIMgr::GetPanel<UITip>(), nullptr);
        }
    }
}

// The game server's limits decide: a steal or a watering it refuses pays nothing, raises
// nothing and says why.
TEST_F(FriendFarmBootTest, AStealOrWateringTheServerRefusesPaysNothingAndSaysWhy) {
    struct Case {
        const char* name;
        const char* answer;
        bool water;
        const char* tip;
    };
    const Case cases[] = {
        {"stolen today", R"({"code":2203,"msg":"already stolen today"})", false,
         "Already stolen from here today!"},
        {"stolen out", R"({"code":2202,"msg":"the point cannot be stolen from"})", false,
         "Nothing to steal"},
        {"no waterings left", R"({"code":2201,"msg":"no more waterings today"})", true,
         "You have watered enough for today"},
        {"no readable answer", "<html>busy</html>", false, "Nothing happened"},
    };
    int block = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerInteractions(c.answer);
        FarmLand& farm = Visit(Ann(FriendType::Facebook, now));
        UIMgr::ClosePanel(UITip::NAME);
        Step(2);
        server.Clear();
        gains.clear();
        const std::string before = Gold();
        if (c.water) {
            EXPECT_EQ(farm.TryWater(), SnsOptStatus::CanOperate);
        } else {
            EXPECT_EQ(Stolen(*farm.GetFarmBlockByIndex(block++)), "0");
        }
        EXPECT_EQ(Interactions().size(), 1u);
        Step(5);
        EXPECT_EQ(Gold(), before);
        EXPECT_TRUE(gains.empty());
        EXPECT_EQ(TipText(), c.tip);
    }
}

// One day boundary, the server's: a player far from UTC whose local midnight passes is still on
// the server's day, and the point stolen before it is refused here, before anything is sent.
TEST_F(FriendFarmBootTest, TheDayOfTheLimitsEndsAtTheServersMidnightNotTheLocalOne) {
    auto* clock = dynamic_cast<engine::SimulatedClock*>(&app->GetClock());
    ASSERT_NE(clock, nullptr);
    clock->SetUtcOffsetSeconds(10 * 3600);  // UTC+10
    constexpr std::int64_t kUtcMidnight = 1'799'971'200;
    now = kUtcMidnight + 13 * 3600 + 1800;  // 23:30 local, 13:30 on the server
    FarmLand& farm = Visit(Ann(FriendType::Facebook, now));
    FarmBlock& block = *farm.GetFarmBlockByIndex(0);
    const std::string expected = StealGain(0);
    ASSERT_NE(expected, "0");
    const std::string before = Gold();
    EXPECT_EQ(Stolen(block), expected);

    // 00:30 local, the next local day; 14:30 on the server, the same day there.
    now += 3600;
    farm.RefreshMarks();
    EXPECT_FALSE(block.HarvestMarkVisible());
    EXPECT_EQ(Social().CanStealFarm(kFriend, kHouse, 0), SnsOptStatus::AlreadyOperated);
    server.Clear();
    UIMgr::ClosePanel(UITip::NAME);
    Step(2);
    EXPECT_EQ(Stolen(block), "0");
    EXPECT_EQ(TipText(), "Already stolen from here today!");
    EXPECT_TRUE(Interactions().empty());
    EXPECT_EQ(GoldSince(before), expected);

    // Past the server's midnight the point is new again.
    now = kUtcMidnight + 86400 + 60;
    farm.RefreshMarks();
    EXPECT_EQ(Social().CanStealFarm(kFriend, kHouse, 0), SnsOptStatus::CanOperate);
}

TEST_F(FriendFarmBootTest, TappingTheStealMarkPaysOnceAndShowsThePaidGold) {
    FarmLand& farm = Visit(Ann(FriendType::Facebook, now));
    FarmBlock& block = *farm.GetFarmBlockByIndex(2);
    ASSERT_TRUE(StealMarkShown(block));
    const std::string expected = StealGain(2);
    const std::string before = Gold();
    for (int i = 0; i < 3; ++i) {
        block.HarvestMark()->OnTouched();
    }
    EXPECT_FALSE(block.HarvestMarkVisible());
    ASSERT_TRUE(hx::testing::StepUntil(
        *app, [] { return UIMgr::GetPanel<UIExploreRewardLayer>() != nullptr; }, 90));
    EXPECT_EQ(GoldSince(before), expected);
    EXPECT_EQ(gains.size(), 1u);
    auto* popup = UIMgr::GetPanel<UIExploreRewardLayer>();
    ASSERT_EQ(popup->Rewards().size(), 1u);
    // The popup only shows the gold: closing it pays nothing more.
    popup->PressClose();
    Step(30);
    EXPECT_EQ(GoldSince(before), expected);
}

TEST_F(FriendFarmBootTest, StealingTheWholeFarmPaysEachBlockOnceAndAnswersTheSum) {
    FarmLand& farm = Visit(Ann(FriendType::Facebook, now));
    const std::string sum =
        NumberUtil::GalaxyAdd(NumberUtil::GalaxyAdd(StealGain(0), StealGain(1)), StealGain(2));
    server.Clear();
    const std::string before = Gold();
    EXPECT_EQ(Stolen(farm), sum);
    EXPECT_EQ(GoldSince(before), sum);
    EXPECT_EQ(gains.size(), 3u);
    EXPECT_EQ(Interactions().size(), 3u);
    EXPECT_EQ(Stolen(farm), "0");
    EXPECT_EQ(GoldSince(before), sum);
}

TEST_F(FriendFarmBootTest, WateringPaysEveryBlockAndCountsOnceADay) {
    FarmLand& farm = Visit(Ann(FriendType::Facebook, now));
    const std::string gain =
        EarningController::Instance().GetWaterGainValue(3, kHouse, 0, 0, 0, 0, 60);
    ASSERT_NE(gain, "0");
    server.Clear();
    const std::string before = Gold();
    EXPECT_EQ(farm.TryWater(), SnsOptStatus::CanOperate);
    // Each block shows its kettle at once, until its clip has played; the gain comes once the
    // server took the watering.
    for (FarmBlock* block : farm.Blocks()) {
        ASSERT_NE(block->WaterEffect(), nullptr);
        EXPECT_EQ(block->WaterEffect()->GetTransform().Parent(), block->GetTransform());
    }
    ASSERT_TRUE(hx::testing::StepUntil(
        *app, [this] { return gains.size() == 3; }, 150));
    EXPECT_EQ(GoldSince(before), NumberUtil::GalaxyMut(gain, "3"));
    EXPECT_EQ(gains, std::vector<std::string>(3, gain));
    EXPECT_EQ(Social().SelfWaterCount(), 1);
    EXPECT_TRUE(Social().HadWateredFarm(kFriend, kHouse, -1));
    EXPECT_EQ(Interactions().size(), 1u);  // one watering of the whole farm
    EXPECT_TRUE(StepUntil(
        [&farm] {
            for (FarmBlock* block : farm.Blocks()) {
                if (block->WaterEffect() != nullptr) {
                    return false;
                }
            }
            return true;
        },
        5.0));

    // A second watering the same day is refused and pays nothing.
    server.Clear();
    gains.clear();
    EXPECT_EQ(farm.TryWater(), SnsOptStatus::AlreadyOperated);
    EXPECT_EQ(GoldSince(before), NumberUtil::GalaxyMut(gain, "3"));
    EXPECT_TRUE(gains.empty());
    EXPECT_EQ(Social().SelfWaterCount(), 1);
    EXPECT_TRUE(Interactions().empty());
}

TEST_F(FriendFarmBootTest, WateringOverTheDailyLimitIsRefused) {
    // Three other farms watered today.
    for (const char* other : {"fb-b", "fb-c", "fb-d"}) {
        ASSERT_TRUE(Social().SaveFarmWateredHistory(1003, other));
    }
    FarmLand& farm = Visit(Ann(FriendType::Facebook, now));
    server.Clear();
    const std::string before = Gold();
    EXPECT_EQ(farm.TryWater(), SnsOptStatus::OverTime);
    EXPECT_EQ(Gold(), before);
    EXPECT_TRUE(gains.empty());
    EXPECT_FALSE(Social().HadWateredFarm(kFriend, kHouse, -1));
    EXPECT_TRUE(Interactions().empty());
    for (FarmBlock* block : farm.Blocks()) {
        EXPECT_EQ(block->WaterEffect(), nullptr);
    }
}

TEST_F(FriendFarmBootTest, ABotFriendIsStolenFromAndWateredButNeverTold) {
    FarmLand& farm = Visit(Ann(FriendType::Fake, now));
    server.Clear();
    const std::string before = Gold();
    const std::string stolen = Stolen(*farm.GetFarmBlockByIndex(0));
    EXPECT_EQ(stolen, StealGain(0));
    EXPECT_TRUE(Social().HadStolenFarm(kFriend, kHouse, 0));
    EXPECT_EQ(farm.TryWater(), SnsOptStatus::CanOperate);
    EXPECT_TRUE(Social().HadWateredFarm(kFriend, kHouse, -1));
    EXPECT_EQ(gains.size(), 4u);
    EXPECT_NE(GoldSince(before), stolen);
    EXPECT_TRUE(Interactions().empty());
}

// The friend's farm in the window renderer's picture, the camera close to its second block: the
// steal marks, and a watering's kettles over the blocks.
class FriendFarmShotTest : public BootFixture {};

TEST_F(FriendFarmShotTest, TheVisitedFarmShowsItsStealMarksAndKettles) {
    WriteSave(std::string(HALVORNIX_SOURCE_DIR) +
              "/tests/data/saves/farm-and-fishery-at-work.json");
    const std::filesystem::path shot = dataDir / "friend-farm.png";
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 6);
    FarmLand* farm = nullptr;
    SnsOptStatus watered = SnsOptStatus::NoTarget;
    app->AddHook(engine::FramePhase::Input, [&] {
        const double t = app->GetTime().UnscaledTimeSinceStart();
        if (farm == nullptr && t >= 3.0 && BuildingManager::Instance().houseController()) {
            FriendSnsData bot;
            bot.Type = FriendType::Fake;
            bot.PlatformUid = kFriend;
            bot.HouseId = kHouse;
            bot.UserLevel = 3;
            for (int i = 0; i < 2; ++i) {
                SnsOperatedRecord r;
                r.specialWorkerId = kFarmers[i];
                r.index = i;
                r.startWorkingTime = static_cast<int>(EarningController::Instance().Now() - 2000);
                bot.FarmStolenRecords.push_back(r);
            }
            SocialContactManager::Instance().AddFriend(bot);
            FarmLand::Release();
            farm = FarmLand::LoadFriend(kHouse, {1002, 1003}, kFriend, bot.FarmStolenRecords);
            // The own island's panels make way (a visit shows its own), and the camera looks at
            // the farm from close by.
            UIManager::Instance()->CloseAllUI();
        }
        if (farm != nullptr) {
            const auto blocks = farm->Blocks();
            engine::SceneCamera* camera = engine::SceneCamera::Main();
            if (blocks.size() == 2 && camera != nullptr) {
                glm::vec3 centre = blocks[1]->MarkCenterPos;
                centre.y = 1.991f;
                engine::Transform* view = camera->GetTransform();
                view->SetPosition(centre - view->Forward() * 14.0f);
            }
        }
        if (farm != nullptr && watered == SnsOptStatus::NoTarget && t >= 5.0) {
            watered = farm->TryWater();
        }
    });
    ASSERT_EQ(frontend->Run(), 0) << frontend->Error();
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(watered, SnsOptStatus::CanOperate);
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    ASSERT_NE(camera, nullptr);
    for (FarmBlock* block : farm->Blocks()) {
        EXPECT_TRUE(dynamic_cast<StealMark*>(block->HarvestMark()) != nullptr &&
                    block->HarvestMarkVisible());
        EXPECT_NE(block->WaterEffect(), nullptr);
    }
    // The kettle of the block the camera looks at stands in the picture.
    engine::GameObject* kettle = farm->GetFarmBlockByIndex(1)->WaterEffect();
    ASSERT_NE(kettle, nullptr);
    const glm::vec3 at = camera->WorldToViewportPoint(kettle->GetTransform().Position());
    EXPECT_TRUE(at.z > 0.0f && at.x > 0.2f && at.x < 0.8f && at.y > 0.2f && at.y < 0.8f)
        << at.x << " " << at.y;
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 750);
    EXPECT_EQ(h, 1334);
    stbi_image_free(px);
    FarmLand::Release();
    Fishery::Release();
    TourSpotController::ResetInstance();
}

}  // namespace
}  // namespace hx::testing
