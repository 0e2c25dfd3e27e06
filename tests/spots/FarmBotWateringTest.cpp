// The bot friends' waterings of the own farm: a block whose farmer planted every field lets a
// bot leave one "watered" notice 30 to 59 s later (at the probability given), never on the first
// house.
#include <gtest/gtest.h>

#include <string>

#include "data/config/ConfigManager.h"
#include "data/save/GuestInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "data/save/WarPlatformInfo.h"
#include "economy/EarningController.h"
#include "net/SocialContactManager.h"
#include "spots/FarmBlock.h"
#include "spots/FarmLand.h"
#include "tests/world/WorldFixture.h"
#include "workers/SpecialWorker.h"
#include "workers/WorkersFactory.h"

namespace hx::test {
namespace {

constexpr int kHouse = 1002;
constexpr int kFarmer = 5001;

class FarmBotWateringTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        SocialContactManager::ResetInstance();
        ConfigManager::LoadConfig(std::string(HALVORNIX_ASSETS_DIR) +
                                  "/streaming/Config/Config.data");
        EarningController::Instance().SetClock([this] { return now_; });
        Data().playerInfo.MaxHouseId(kHouse);
        if (HouseController::GetHouseInfo(kHouse, true) == nullptr) {
            AddHouseRecord(kHouse, 28);
        }
        HouseController::currentHouseId = kHouse;
        bool done = false;
        BuildingManager::Instance().CreateBuildingById(kHouse, true, [&done] { done = true; });
        for (int i = 0; i < 20 && !done; ++i) {
            Step();
        }
        ASSERT_TRUE(done);
        WorkersFactory::Instance().Init();
        if (GuestInfo* g = SpecialGuestInfo::GetDataById(kFarmer)) {
            g->Lock(false);
        }
        // One earning token on the board, so that a watering gains gold.
        Data().playerInfo.MaxItemId(1001);
        PlatformUnitInfo slot;
        slot.ItemId = 1001;
        slot.State = PlatformUnitState::Used;
        Data().GetMergeItemsInfo()->unitInfoList = {slot};
        // The farm's own draw stays out of the way.
        FarmLand::Instance()->FakeFriendOptProbability = -1.0f;
    }
    void TearDown() override {
        FarmLand::Release();
        WorkersFactory::Instance().ReleaseAll();
        EarningController::Instance().SetClock(nullptr);
        SocialContactManager::ResetInstance();
        AppFixture::TearDown();
    }
    FarmBlock& Block() { return *FarmLand::Instance()->GetFarmBlockByIndex(0); }
    // Dispatches the farmer to the first block and steps until every field is planted.
    void Plant() {
        SpecialWorker* w =
            WorkersFactory::Instance().CreateSpecialWorkerById(kFarmer, Block().BornPos, 0, true);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(FarmLand::Instance()->StartAssignment(w, 0, true), 0);
        for (int i = 0; i < 3000 && !Block().IsAllFieldPlanted(); ++i) {
            Step();
        }
        ASSERT_TRUE(Block().IsAllFieldPlanted());
        Block().RefreshHarvestInfo();
    }
    std::size_t Notices() {
        return SocialContactManager::Instance().OptHistory().SnsMessages.size();
    }

    std::int64_t now_ = 1'800'000'000;
};

TEST_F(FarmBotWateringTest, ABotWatersAPlantedBlockWithinAMinuteButNeverOnTheFirstHouse) {
    Plant();
    ASSERT_TRUE(SocialContactManager::Instance().CanFakeWatering());
    ASSERT_EQ(Notices(), 0u);

    // As if on the first house: the routine ends at once.
    Block().HouseId = 1001;
    Block().StartRoutine(Block().NotifyFakeFriendToWaterForMe(1.0f, true));
    Step(3);
    EXPECT_EQ(Notices(), 0u);
    Block().HouseId = kHouse;

    // A sure draw: nothing within 29 s, one notice by 60 s.
    Block().StartRoutine(Block().NotifyFakeFriendToWaterForMe(1.0f, false));
    Step(29 * 30);
    EXPECT_EQ(Notices(), 0u);
    Step(31 * 30 + 2);
    ASSERT_EQ(Notices(), 1u);
    const SnsMsgData& msg = SocialContactManager::Instance().OptHistory().SnsMessages[0];
    EXPECT_TRUE(msg.Fake);
    EXPECT_EQ(msg.Type, SnsCommentType::watered);
    EXPECT_NE(msg.StealNum, "0");
    EXPECT_TRUE(SocialContactManager::Instance().IsFakeFriend(msg.PlatformUid));

    // A draw that never hits leaves nothing.
    Block().StartRoutine(Block().NotifyFakeFriendToWaterForMe(-1.0f, true));
    Step(3);
    EXPECT_EQ(Notices(), 1u);
}

}  // namespace
}  // namespace hx::test
