// The newbie mission panel in the booted game, opened by the HUD's mission button while a newbie
// mission is on offer: the mission's row, progress counted from the player's actions, a claim
// that pays once and moves on to the next newbie mission, a go that jumps and closes, and the
// close button.
#include <gtest/gtest.h>

#include <string>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/ui/Button.h"
#include "platform/QelSdk.h"
#include "progression/TaskItem.h"
#include "progression/TaskManager.h"
#include "tests/ui/BootedPanelFixture.h"
#include "ui/UINewbieTaskLayer.h"
#include "ui/UITaskBtnLayer.h"
#include "workers/UIShopLayer.h"

namespace hx::testing {
namespace {

class UINewbieTaskLayerTest : public BootedPanelFixture {
  protected:
    void SetUp() override {
        BootedPanelFixture::SetUp();
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UITaskBtnLayer>() != nullptr; }, 5.0));
        // From the third worker level on the mission button offers the newbie missions.
        Player().MaxItemId(1003);
        EventListenerManager::Instance().Trigger(ListenerType::OnTaskComplete);
    }
    PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    std::map<int, TaskData>& Records() {
        return GameDataManager::Instance().GetGameData().otherInfo.TaskInfo;
    }
    // Presses the HUD's mission button and waits for the newbie panel.
    UINewbieTaskLayer* OpenFromHud() {
        UITaskBtnLayer* button = UIMgr::GetPanel<UITaskBtnLayer>();
        if (button == nullptr || !button->isNewbieTask) {
            ADD_FAILURE() << "the mission button offers no newbie mission";
            return nullptr;
        }
        Part<engine::ui::Button>(*button, "layer_info")->OnClick().Invoke();
        StepUntil([] { return UIMgr::GetPanel<UINewbieTaskLayer>() != nullptr; }, 2.0);
        return UIMgr::GetPanel<UINewbieTaskLayer>();
    }
    static void Press(UINewbieTaskLayer& iPanel, const std::string& iPath) {
        Part<engine::ui::Button>(iPanel, iPath)->OnClick().Invoke();
    }
    static int Logged(const std::string& iName) {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            n += name == iName ? 1 : 0;
        }
        return n;
    }
};

TEST_F(UINewbieTaskLayerTest, TheMissionButtonOpensTheRowAndAClaimPaysOnceThenTheNextIsOffered) {
    UINewbieTaskLayer* panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Mission(), nullptr);
    EXPECT_EQ(panel->Mission()->ID, 1);
    EXPECT_EQ(panel->Row()->Mission(), panel->Mission());
    EXPECT_EQ(Part(*panel, "img_bg/taskItems/txt_task_des")->GetText(), "Unlock a new worker");
    EXPECT_EQ(Part(*panel, "img_bg/taskItems/txt_progress")->GetText(), "0/1");
    EXPECT_TRUE(Shown(*panel, "img_bg/taskItems/btn_go"));
    EXPECT_FALSE(Shown(*panel, "img_bg/taskItems/btn_claim"));
    Press(*panel, "img_bg/btn_close");
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UINewbieTaskLayer>(), nullptr);

    // The next worker level finishes the mission.
    Player().MaxItemId(1004);
    EventListenerManager::Instance().Trigger(ListenerType::OnUpdateMaxItem);
    EXPECT_TRUE(TaskManager::Instance().CanClaim(1));
    panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Part(*panel, "img_bg/taskItems/txt_progress")->GetText(), "1/1");
    EXPECT_TRUE(Shown(*panel, "img_bg/taskItems/btn_claim"));
    EXPECT_TRUE(Shown(*panel, "img_bg/taskItems/img_complete"));
    EXPECT_FALSE(Shown(*panel, "img_bg/taskItems/btn_go"));

    const int claims = Logged("mission_reward_claim");
    Press(*panel, "img_bg/taskItems/btn_claim");
    Step(2);
    EXPECT_EQ(Logged("mission_reward_claim"), claims + 1);
    EXPECT_GT(Records()[1].completeTime, 0);
    EXPECT_EQ(UIMgr::GetPanel<UINewbieTaskLayer>(), nullptr) << "a claim closes the panel";

    // The button now offers the second newbie mission, which counts merges and pays 5 gems.
    panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Mission(), nullptr);
    EXPECT_EQ(panel->Mission()->ID, 2);
    EXPECT_EQ(Part(*panel, "img_bg/taskItems/txt_progress")->GetText(), "0/1");
    EXPECT_EQ(Part(*panel, "img_bg/taskItems/txt_reward")->GetText(), "+5");
    Press(*panel, "img_bg/btn_close");
    Step(2);
    EventListenerManager::Instance().Trigger(ListenerType::OnMergeItem);
    EXPECT_EQ(TaskManager::Instance().getTaskProgress(2), 1);
    panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Shown(*panel, "img_bg/taskItems/btn_claim"));
    const int gems = Player().Gem();
    Press(*panel, "img_bg/taskItems/btn_claim");
    Press(*panel, "img_bg/taskItems/btn_claim");  // a second press pays nothing
    Step(2);
    EXPECT_EQ(Player().Gem(), gems + 5);
    EXPECT_EQ(Logged("mission_reward_claim"), claims + 2);
}

TEST_F(UINewbieTaskLayerTest, AGoJumpsToTheMissionsScreenAndClosesThePanel) {
    // The first two newbie missions are claimed: the shop mission is on offer.
    for (int id : {1, 2}) {
        Records()[id].id = id;
        Records()[id].type = id;
        Records()[id].completeTime = 1;
    }
    TaskManager::ResetInstance();
    EventListenerManager::Instance().Trigger(ListenerType::OnTaskComplete);
    UINewbieTaskLayer* panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Mission(), nullptr);
    ASSERT_EQ(panel->Mission()->ID, 3);
    Press(*panel, "img_bg/taskItems/btn_go");
    Step(3);
    EXPECT_EQ(UIMgr::GetPanel<UINewbieTaskLayer>(), nullptr);
    UIManager* manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsOpen(UIShopLayer::NAME) || manager->IsLoading(UIShopLayer::NAME));
}

}  // namespace
}  // namespace hx::testing
