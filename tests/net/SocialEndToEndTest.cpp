// The social play of the booted game as a player goes through it: from the HUD's rank button to
// the friends tab, a visit of the High bot from its row, a steal of its ripe farm and a watering
// through the visit panel, each paying once, and the way back home.
#include <gtest/gtest.h>

#include <string>

#include "core/NumberUtil.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/PlayerDataInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/SimulatedClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "net/FakeFriend.h"
#include "net/FriendHouseController.h"
#include "net/RankBtn.h"
#include "net/SnsRankFriendItem.h"
#include "net/SocialContactManager.h"
#include "net/UIRankLayer.h"
#include "net/UISocialContactLayer.h"
#include "spots/FarmLand.h"
#include "tests/core/BootFixture.h"
#include "ui/UIExploreRewardLayer.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"

namespace hx::testing {
namespace {

class SocialEndToEndTest : public BootFixture {
  protected:
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    static bool Press(Panel& iPanel, const std::string& iName) {
        engine::Transform* found = FindDeep(iPanel.GetGameObject()->GetTransform(), iName);
        auto* button =
            found != nullptr ? found->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
        EXPECT_NE(button, nullptr) << iName;
        return button != nullptr && button->Press();
    }
};

TEST_F(SocialEndToEndTest, TheHighBotIsVisitedFromTheRankButtonStolenFromWateredAndLeft) {
    BootFromSave("level-11.json");
    StopTutorial();
    const int ownHouse = BuildingManager::Instance().houseController()->HouseId;
    const std::string high = FakeFriend::FakeName(FakeFriendType::High);
    ASSERT_TRUE(StepUntil(
        [] {
            return SocialContactManager::IsInit() &&
                   SocialContactManager::Instance().Data().Friends().size() >= 3;
        },
        10.0))
        << "the bots did not join the friend list";
    // The bots' crops were sown when they were made; a quarter of an hour later they are ripe.
    auto* clock = dynamic_cast<engine::SimulatedClock*>(&app->GetClock());
    ASSERT_NE(clock, nullptr);
    clock->SetUnixTime(clock->UnixTime() + 900.0);
    Step(2);

    // The HUD's rank button opens the rank panel; its friends tab lists the bots.
    RankBtn* rank = app->GetScene().FindFirst<RankBtn>();
    ASSERT_NE(rank, nullptr);
    ASSERT_NE(rank->btn_rank, nullptr);
    ASSERT_TRUE(rank->btn_rank->Press());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIRankLayer>() != nullptr; }, 3.0));
    Step(3);
    UIRankLayer* panel = UIMgr::GetPanel<UIRankLayer>();
    panel->Tab("Friend")->SetIsOn(true);
    Step(3);
    SnsRankFriendItem* row = panel->FriendRowByName(high);
    ASSERT_NE(row, nullptr) << "no row of " << high;
    ASSERT_NE(row->GotoButton(), nullptr);
    ASSERT_TRUE(row->GotoButton()->Press());

    // The visit: the rank panel closes, the bot's island loads behind the visit panel.
    ASSERT_TRUE(StepUntil(
        [] {
            FriendHouseController* visit = BuildingManager::Instance().friendHouse();
            return visit != nullptr && visit->SnsFarmLand() != nullptr &&
                   UIMgr::GetPanel<UISocialContactLayer>() != nullptr;
        },
        30.0))
        << "the bot's island did not load";
    Step(5);
    EXPECT_EQ(UIMgr::GetPanel<UIRankLayer>(), nullptr);
    UISocialContactLayer* visitPanel = UIMgr::GetPanel<UISocialContactLayer>();
    const FriendSnsData* bot = SocialContactManager::Instance().GetFriendSnsDataByPlatformUid(
        visitPanel->UserPlatformUid());
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->NickName, high);

    // Steal: the ripe farm pays once, with one popup of the sum; a second press takes nothing.
    const std::string before = Player().GetGold();
    ASSERT_TRUE(Press(*visitPanel, "btn_steal"));
    Step(3);
    const std::string afterSteal = Player().GetGold();
    EXPECT_GT(NumberUtil::CompareDecimal(afterSteal, before), 0) << before << " -> " << afterSteal;
    EXPECT_NE(UIMgr::GetPanel<UIExploreRewardLayer>(), nullptr);
    Press(*visitPanel, "btn_steal");
    Step(3);
    EXPECT_EQ(Player().GetGold(), afterSteal);

    // Watering pays each block once and uses one of the day's three waterings.
    EXPECT_EQ(SocialContactManager::Instance().SelfWaterCount(), 0);
    ASSERT_TRUE(Press(*visitPanel, "btn_water"));
    Step(3);
    const std::string afterWater = Player().GetGold();
    EXPECT_GT(NumberUtil::CompareDecimal(afterWater, afterSteal), 0);
    EXPECT_EQ(SocialContactManager::Instance().SelfWaterCount(), 1);
    Press(*visitPanel, "btn_water");
    Step(3);
    EXPECT_EQ(Player().GetGold(), afterWater);
    EXPECT_EQ(SocialContactManager::Instance().SelfWaterCount(), 1);

    // Home: the own house again, the friend's island gone.
    ASSERT_TRUE(Press(*visitPanel, "btn_close"));
    ASSERT_TRUE(StepUntil(
        [ownHouse] {
            const DogHouseController* house = BuildingManager::Instance().houseController();
            return BuildingManager::Instance().friendHouse() == nullptr && house != nullptr &&
                   house->HouseId == ownHouse && UIMgr::GetPanel("UIMenu") != nullptr;
        },
        30.0))
        << "the own island did not come back";
    EXPECT_EQ(UIMgr::GetPanel<UISocialContactLayer>(), nullptr);
    EXPECT_EQ(Player().GetGold(), afterWater);
}

}  // namespace
}  // namespace hx::testing
