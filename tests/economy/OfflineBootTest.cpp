// The offline earnings in the booted game: a return after two hours opens the offline panel
// with 120 minutes, a run killed with the panel open shows the same amount at the next start,
// and the buttons pay once (the gem button only with the gems).
#include <gtest/gtest.h>

#include "core/GameBoot.h"
#include "core/NumberUtil.h"
#include "core/TimeUtil.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/PlatformUnitState.h"
#include "data/save/WarPlatformInfo.h"
#include "economy/EarningController.h"
#include "economy/UIOffLineLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/core/BootFixture.h"

namespace hx::testing {
namespace {

constexpr std::int64_t kAway = 7200 + 600;

class OfflineBootTest : public BootFixture {
  protected:
    // Boots with the earnings' clock the given seconds ahead of the app's.
    void Boot(std::int64_t iAhead) {
        MakeApp();
        EarningController::Instance().SetClock(
            [iAhead] { return TimeUtil::GetTimeStamp(true) + iAhead; });
        GameBoot::CreateGameController(app->GetScene());
        for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
            Frame();
        }
        ASSERT_NE(UIMgr::GetPanel("UIMenu"), nullptr) << "the game did not boot";
        Frames(3);
    }
    void Frame() { app->Step(1.0 / 30.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    std::string ShownGold(UIOffLineLayer& iPanel) {
        engine::Transform* t = iPanel.GetTransform()->Find("img_box/txt_gold");
        return t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Text>()->GetText() : "";
    }
    void Press(UIOffLineLayer& iPanel, const std::string& iName) {
        engine::Transform* t = iPanel.GetTransform()->Find("img_box/" + iName);
        ASSERT_NE(t, nullptr) << iName;
        t->GetGameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
};

TEST_F(OfflineBootTest, TwoHoursAwayOfferTheGoldWhichSurvivesAKillAndPaysOnce) {
    Boot(0);
    EXPECT_EQ(UIMgr::GetPanel<UIOffLineLayer>(), nullptr);  // a new player has no offline time
    // A level 2 player with a worker out on the island.
    Data().playerInfo.UserLevel(2);
    WarPlatformInfo* board = Data().GetMergeItemsInfo();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->unitInfoList.empty());
    board->unitInfoList[0].ItemId = 1005;
    board->unitInfoList[0].State = PlatformUnitState::Used;
    // The other slots hold tokens, so the boxes dropped while away wait in the queue and the
    // board's gold per second stays as counted here.
    for (std::size_t i = 1; i < board->unitInfoList.size(); ++i) {
        if (board->unitInfoList[i].ItemId <= 1000) {
            board->unitInfoList[i].ItemId = 1001;
            board->unitInfoList[i].State = PlatformUnitState::Idle;
        }
    }
    const std::string perSecond = EarningController::Instance().GetPlatformGoldPerSec();
    ASSERT_NE(perSecond, "0");
    ASSERT_TRUE(Data().SavePlayerDataInfo());
    EndRun();

    // Ahead by more than the two hours counted: the headless clock of the first run may have run
    // ahead of the wall clock while it booted.
    Boot(kAway);
    UIOffLineLayer* panel = UIMgr::GetPanel<UIOffLineLayer>();
    ASSERT_NE(panel, nullptr);
    const OfflinePending pending = *Data().playerInfo.OfflineGoldPending();
    EXPECT_EQ(pending.min, 120);
    EXPECT_EQ(pending.gold, NumberUtil::GalaxyMut(perSecond, "900"));
    EXPECT_EQ(ShownGold(*panel), std::string("+").append(NumberUtil::UnitFormat(pending.gold)));
    EndRun();  // killed with the panel open: no quit, no save

    Boot(kAway);
    panel = UIMgr::GetPanel<UIOffLineLayer>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Data().playerInfo.OfflineGoldPending()->gold, pending.gold);
    // 9 gems are not enough for the tripled payout: the panel stays with the gold.
    Data().playerInfo.Gem(9);
    const std::string before = Data().playerInfo.GetGold();
    Press(*panel, "btn_gemGet");
    Frames(2);
    ASSERT_NE(UIMgr::GetPanel<UIOffLineLayer>(), nullptr);
    EXPECT_EQ(Data().playerInfo.GetGold(), before);
    Data().playerInfo.Gem(25);
    Press(*panel, "btn_gemGet");
    Press(*panel, "btn_gemGet");
    Press(*panel, "btn_close");
    Frames(2);
    EXPECT_EQ(UIMgr::GetPanel<UIOffLineLayer>(), nullptr);
    EXPECT_EQ(Data().playerInfo.Gem(), 15);
    EXPECT_EQ(Data().playerInfo.GetGold(),
              NumberUtil::GalaxyAdd(before, NumberUtil::GalaxyMut(pending.gold, "3")));
    EXPECT_TRUE(Data().playerInfo.OfflineGoldPending()->Empty());
}

}  // namespace
}  // namespace hx::testing
