// The tutorial engine in the booted game over a step table of the test's own: "gamestart"
// holds the merge board's box drops back while it runs, its dialog units queue their
// sentences on the one dialog panel, and the group waits until the dialog is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIMgr.h"
#include "engine/ui/Button.h"
#include "merge/UIMergeLayer.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "tests/core/BootFixture.h"
#include "tests/progression/GuideTable.h"
#include "ui/UIDialogLayer.h"

namespace hx::testing {
namespace {

class GuideBootTest : public BootFixture {};

TEST_F(GuideBootTest, GamestartHoldsTheBoxDropsUntilItsDialogIsReadThenLetsThemGo) {
    BootAndHearGuideConditions();
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIMergeLayer>() != nullptr; }, 10.0));
    EXPECT_FALSE(UIMgr::GetPanel<UIMergeLayer>()->BoxPaused());

    LoadGuideTable({{"1", "m", "gamestart", "", "1", "0", "dialog", "Guide_Test_First", ""},
                    {"2", "m", "gamestart", "", "1", "1", "dialog", "Guide_Test_Second", ""},
                    {"3", "m", "gamestart", "", "2", "0", "sendMsg", "GuideTestDone", ""}});
    // From here on the module runs as for a new player.
    EventListenerManager::Instance().RemoveEventListener(&tutorialPass);
    GuideManager& guide = GuideManager::Instance();
    guide.GuideInfo = {};
    guide.Init();
    int done = 0;
    EventListenerManager::Instance().AddEventListener("GuideTestDone", this, [&done] { ++done; });
    EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent, {"gamestart"});
    ASSERT_TRUE(guide.IsPlayingModule("gamestart"));
    // The start closes the panels that are not base panels; the board opened again during the
    // module keeps its drops back.
    Step(2);
    UIMgr::OpenPanel<UIMergeLayer>(PanelLevel::Common);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIMergeLayer>() != nullptr; }, 10.0));
    EXPECT_TRUE(UIMgr::GetPanel<UIMergeLayer>()->BoxPaused());

    ASSERT_TRUE(StepUntil(
        [&guide] {
            return guide.IsModuleStart("gamestart") &&
                   guide.GuideInfo.Guide_DoingStep["gamestart"] == 1;
        },
        10.0));
    UIDialogLayer* dialog = UIMgr::GetPanel<UIDialogLayer>();
    ASSERT_NE(dialog, nullptr);
    // Only the unit that opened the dialog brought a checker; the second queued its sentence.
    EXPECT_EQ(guide.CurrentCheckers(), std::vector<IGuideChecker*>{dialog});
    EXPECT_EQ(dialog->ShownSentence(), "Guide_Test_First");
    Step(5);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(guide.IsCompleteStep("gamestart", 1));  // saved only after the wait

    ASSERT_TRUE(StepUntil([] { return UIDialogLayer::Showing(); }, 1.0));  // its opening wait
    ASSERT_TRUE(dialog->ContinueButton()->Press());
    Step();
    EXPECT_EQ(dialog->ShownSentence(), "Guide_Test_Second");
    ASSERT_TRUE(dialog->ContinueButton()->Press());
    ASSERT_TRUE(StepUntil([&guide] { return guide.IsCompleteModule("gamestart"); }, 5.0));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(guide.IsCompleteStep("gamestart", 2));
    EXPECT_FALSE(guide.ISAnyGuidePlaying());
    ASSERT_NE(UIMgr::GetPanel<UIMergeLayer>(), nullptr);
    EXPECT_FALSE(UIMgr::GetPanel<UIMergeLayer>()->BoxPaused());
    int steps = 0;
    for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
        steps += name == "tutorial_step" ? 1 : 0;
    }
    EXPECT_EQ(steps, 2);
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace
}  // namespace hx::testing
