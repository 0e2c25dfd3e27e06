// The event's end notice in the booted game: the end of the running event opens it in the event
// scene only, and its home button loads the player's own island, leaving the event scene.
#include <gtest/gtest.h>

#include <string>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIMgr.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/UIEventIsOver.h"
#include "tests/platform/PlatformBootFixture.h"
#include "world/BuildingManager.h"

namespace hx::testing {
namespace {

// Each test boots the game, fires OnEventEnd by hand and steps frames until the panel it waits for
// appears. Whether the notice opens depends on the isEventScene flag of the BuildingManager
// singleton, so a test sets it before the trigger.
class UIEventIsOverTest : public PlatformBootFixture {
  protected:
    void TearDown() override {
        // The singleton outlives the fixture, so a flag left true would carry over into the next
        // test in the same process.
        BuildingManager::Instance().isEventScene = false;
        PlatformBootFixture::TearDown();
    }
    UIEventIsOver* Notice() {
        // Stops at the first frame that has the panel; after 60 frames without one the result is
        // null, so callers assert on it.
        for (int i = 0; i < 60 && UIMgr::GetPanel<UIEventIsOver>() == nullptr; ++i) {
            Frame();
        }
        return UIMgr::GetPanel<UIEventIsOver>();
    }
    static std::string Text(UIEventIsOver& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetGameObject()->GetTransform().Find(iPath);
        auto* text = t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
        // A wrong path or a missing Text gives "", which fails the caller's check instead of
        // crashing.
        return text != nullptr ? text->GetText() : "";
    }
};

TEST_F(UIEventIsOverTest, TheEndOfTheEventOpensTheNoticeOnlyInTheEventScene) {
    Boot();
    EventListenerManager::Instance().Trigger(ListenerType::OnEventEnd, {std::string("1_100")});
    // Absence can't be polled for, so a fixed wait gives a wrongly opened panel time to show.
    Frames(30);
    EXPECT_EQ(UIMgr::GetPanel<UIEventIsOver>(), nullptr);  // on the home island

    BuildingManager::Instance().isEventScene = true;
    EventListenerManager::Instance().Trigger(ListenerType::OnEventEnd, {std::string("1_100")});
    UIEventIsOver* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(Text(*notice, "img_box/txt_title"), "The event is over");
    EXPECT_EQ(Text(*notice, "img_box/btn_home/txt_home"), "Home");
    EXPECT_FALSE(Text(*notice, "img_box/txt_msg").empty());
}

TEST_F(UIEventIsOverTest, HomeLeavesTheEventSceneForTheOwnIsland) {
    Boot();
    BuildingManager::Instance().isEventScene = true;
    EventListenerManager::Instance().Trigger(ListenerType::OnEventEnd, {std::string("1_100")});
    UIEventIsOver* notice = Notice();
    ASSERT_NE(notice, nullptr);
    engine::ui::Button* home = notice->HomeButton();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->Press());
    // No frame runs after the press, so the click handler itself must clear the flag.
    EXPECT_FALSE(BuildingManager::Instance().isEventScene);
    // Waits at most 600 frames.
    for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
        Frame();
    }
    EXPECT_NE(UIMgr::GetPanel("UIMenu"), nullptr);
    EXPECT_EQ(UIMgr::GetPanel<UIEventIsOver>(), nullptr);
}

}  // namespace
}  // namespace hx::testing
