// The daily missions panel in the booted game: the day's three missions on the first rows with
// the rest left as the template has them, a claim that pays once, keeps the panel open and
// refreshes the rows and the "x/7" title, and a go that jumps to the mission's screen and closes
// (for an ornament mission, the ornaments editor of the shown house).
#include <gtest/gtest.h>

#include <string>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/TimeUtil.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/TaskItem.h"
#include "progression/TaskManager.h"
#include "tests/ui/BootedPanelFixture.h"
#include "ui/UIDailyTaskLayer.h"
#include "ui/UIOrnamentsLayer.h"
#include "ui/UIOrnamentsLayerData.h"
#include "ui/UITaskBtnLayer.h"
#include "world/HouseController.h"

namespace hx::testing {
namespace {

// Drives the daily missions panel in a booted game the way a player would, through row and button
// clicks, and checks the result in the panel, in the saved mission records and in the gem count.
// SetUp makes the offer predictable by fixing the clock, by letting the draw always pick index 0
// and by marking missions 1 to 10 complete in the save. The tests then open the panel through
// UIMgr or through the HUD button and step frames until it exists. Records() reaches the same save
// data the game works on, so a test can move a mission's progress and reopen the panel to see it.
class UIDailyTaskLayerTest : public BootedPanelFixture {
  protected:
    void SetUp() override {
        BootedPanelFixture::SetUp();
        // The time is read once and the clock lambda returns this member, so mission time stands
        // still however many frames a test steps.
        now = TimeUtil::GetTimeStamp(true);
        TaskManager::Instance().SetClock([this] { return now; });
        // The first mission of the pool each time: 2001, 2002, 2003, then 2004 ...
        TaskManager::Instance().SetDraw([](std::size_t) { return 0; });
        // Every newbie mission is claimed: the daily missions are on offer.
        auto& records = Records();
        // Indexing the map creates a record that is not there yet, so this works on a fresh save
        // as well.
        for (int id = 1; id <= 10; ++id) {
            records[id].id = id;
            records[id].completeTime = static_cast<int>(now);
        }
    }
    std::map<int, TaskData>& Records() {
        return GameDataManager::Instance().GetGameData().otherInfo.TaskInfo;
    }
    // The wait's result is dropped: if the panel never comes up, null is returned, so callers
    // assert on the pointer before using it.
    UIDailyTaskLayer* Open() {
        UIMgr::OpenPanel(UIDailyTaskLayer::NAME, PanelLevel::Common);
        StepUntil([] { return UIMgr::GetPanel<UIDailyTaskLayer>() != nullptr; }, 2.0);
        return UIMgr::GetPanel<UIDailyTaskLayer>();
    }
    static std::string TextOf(TaskItem& iRow, const std::string& iPath) {
        engine::Transform* t = iRow.GetTransform()->Find(iPath);
        auto* text = t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
    // Reads the child's own active flag. A missing child also counts as not shown; each path
    // checked this way is expected true at some point, which proves that it exists.
    static bool Shown(TaskItem& iRow, const std::string& iPath) {
        engine::Transform* t = iRow.GetTransform()->Find(iPath);
        return t != nullptr && t->GetGameObject().ActiveSelf();
    }
    // Fires the click event itself, without looking at whether the button is shown. The path must
    // exist, as nothing here is checked for null.
    static void Press(TaskItem& iRow, const std::string& iPath) {
        iRow.GetTransform()
            ->Find(iPath)
            ->GetGameObject()
            .GetComponent<engine::ui::Button>()
            ->OnClick()
            .Invoke();
    }
    std::string Title(UIDailyTaskLayer& iPanel) {
        engine::Transform* t = iPanel.GetTransform()->Find("img_bg/txt_title");
        return t->GetGameObject().GetComponent<engine::ui::Text>()->GetText();
    }
    std::int64_t now = 0;
};

TEST_F(UIDailyTaskLayerTest, TheDaysMissionsFillTheFirstRowsAndAClaimPaysOnceAndRefreshes) {
    UIDailyTaskLayer* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The panel has seven rows although only three missions are on offer at a time; seven is also
    // the total in the title.
    ASSERT_EQ(panel->TaskItems().size(), 7u);
    const int expected[] = {2001, 2002, 2003};
    for (std::size_t i = 0; i < 7; ++i) {
        TaskItem& row = *panel->TaskItems()[i].Get();
        SCOPED_TRACE(i);
        if (i >= 3) {
            // Rows beyond the day's missions keep the template's state: hidden, no mission.
            EXPECT_FALSE(row.GetGameObject()->ActiveSelf());
            EXPECT_EQ(row.Mission(), nullptr);
            continue;
        }
        ASSERT_TRUE(row.GetGameObject()->ActiveSelf());
        ASSERT_NE(row.Mission(), nullptr);
        EXPECT_EQ(row.Mission()->ID, expected[i]);
        EXPECT_TRUE(Shown(row, "btn_go"));
        EXPECT_FALSE(Shown(row, "btn_claim"));
        EXPECT_FALSE(Shown(row, "img_complete"));
    }
    TaskItem& merge = *panel->TaskItems()[1].Get();
    EXPECT_EQ(TextOf(merge, "txt_task_des"), "Merge workers 5 times");
    EXPECT_EQ(TextOf(merge, "txt_progress"), "0/5");
    EXPECT_EQ(TextOf(merge, "txt_reward"), "+5");
    EXPECT_EQ(Title(*panel), "Daily missions 0/7");

    // Mission 2002 (5 gems) reaches its target: its row offers the claim.
    Records()[2002].curProgress = 5;
    // The progress was changed behind the panel's back, so it is closed and opened again to build
    // its rows from the save. The steps between matter: Open() returns whatever panel is
    // registered, and the old one has to be gone first.
    UIMgr::ClosePanel(UIDailyTaskLayer::NAME);
    Step(2);
    panel = Open();
    ASSERT_NE(panel, nullptr);
    // Kept to compare after the claim: the same instance must still be open, not a new one that
    // replaced it.
    const engine::Handle<UIDailyTaskLayer> panelHeld(panel);
    TaskItem& done = *panel->TaskItems()[1].Get();
    ASSERT_EQ(done.Mission()->ID, 2002);
    EXPECT_TRUE(Shown(done, "btn_claim"));
    EXPECT_FALSE(Shown(done, "btn_go"));
    EXPECT_TRUE(Shown(done, "img_complete"));
    EXPECT_EQ(TextOf(done, "txt_progress"), "5/5");

    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    // Read before the presses, so that two payments would show as +10 instead of the expected +5.
    const int gems = player.Gem();
    Press(done, "btn_claim");
    Press(done, "btn_claim");  // a second press on the same row pays nothing
    Step(2);
    EXPECT_EQ(player.Gem(), gems + 5);
    EXPECT_GT(Records()[2002].completeTime, 0);
    ASSERT_EQ(UIMgr::GetPanel<UIDailyTaskLayer>(), panelHeld.Get())
        << "a claim keeps the panel open";
    EXPECT_EQ(Title(*panel), "Daily missions 1/7");
    // The claimed mission leaves the offer for one not yet drawn today.
    EXPECT_EQ(panel->TaskItems()[0].Get()->Mission()->ID, 2001);
    // The rows close up: 2003 moves from the third row to the second, and the newly drawn 2004
    // takes the third.
    EXPECT_EQ(panel->TaskItems()[1].Get()->Mission()->ID, 2003);
    EXPECT_EQ(panel->TaskItems()[2].Get()->Mission()->ID, 2004);
}

TEST_F(UIDailyTaskLayerTest, AGoJumpsToTheMissionsScreenAndClosesThePanel) {
    UIDailyTaskLayer* panel = Open();
    ASSERT_NE(panel, nullptr);
    TaskItem& build = *panel->TaskItems()[0].Get();
    ASSERT_EQ(build.Mission()->ID, 2001);  // build steps: the quick-build panel
    Press(build, "btn_go");
    Step(3);
    EXPECT_EQ(UIMgr::GetPanel<UIDailyTaskLayer>(), nullptr);
    UIManager* manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Three frames may not be enough to load the target panel, so a load in progress counts as a
    // jump too.
    EXPECT_TRUE(manager->IsOpen("UIQuickBuildLayer") || manager->IsLoading("UIQuickBuildLayer"));
}

TEST_F(UIDailyTaskLayerTest, AnOrnamentMissionsGoOpensTheEditorForTheShownHouse) {
    // The jump is static and is called directly, so no ornament mission has to be drawn first.
    TaskItem::jumpToUI(12);
    StepUntil([] { return UIMgr::GetPanel<UIOrnamentsLayer>() != nullptr; }, 2.0);
    UIOrnamentsLayer* editor = UIMgr::GetPanel<UIOrnamentsLayer>();
    ASSERT_NE(editor, nullptr);
    // The cast gives null when the panel was opened with data of another type, which the next
    // assertion catches.
    auto data = std::dynamic_pointer_cast<UIOrnamentsLayerData>(editor->Data());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Config().ID, HouseController::currentHouseId);
    EXPECT_EQ(editor->GetGameObject()->GetTransform().Parent(),
              UIManager::Instance()->LayerOf(PanelLevel::Common));
}

TEST_F(UIDailyTaskLayerTest, TheHudMissionButtonOpensThePanelAndItsCloseButtonClosesIt) {
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UITaskBtnLayer>() != nullptr; }, 5.0));
    GameDataManager::Instance().GetGameData().playerInfo.MaxItemId(1003);
    // The save was changed directly, so the event is raised by hand before the button's state is
    // read. The press below is expected to lead to the daily panel only with isNewbieTask false.
    EventListenerManager::Instance().Trigger(ListenerType::OnTaskComplete);
    UITaskBtnLayer* button = UIMgr::GetPanel<UITaskBtnLayer>();
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->isNewbieTask);
    Part<engine::ui::Button>(*button, "layer_info")->OnClick().Invoke();
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIDailyTaskLayer>() != nullptr; }, 2.0));
    UIDailyTaskLayer* panel = UIMgr::GetPanel<UIDailyTaskLayer>();
    EXPECT_EQ(panel->TaskItems()[0].Get()->Mission()->ID, 2001);
    Part<engine::ui::Button>(*panel, "img_bg/btn_close")->OnClick().Invoke();
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIDailyTaskLayer>(), nullptr);
}

}  // namespace
}  // namespace hx::testing
