// The feature-unlock banner in the booted game: each feature's text and icon, the flight to its
// HUD button, the badge flags and the museum's events, and lists with kinds without a banner.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/core/BootFixture.h"
#include "ui/UIUnlockLayer.h"

namespace hx::testing {
namespace {

// The banner takes a list of features and announces them one after another. Index() is already 1
// while the first is shown. The tests follow it through that index, the position of its icon and
// the flags in the save.
class UIUnlockLayerTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        BootAndHearGuideConditions();
        // Added after the boot, so an event raised during the boot is not counted.
        EventListenerManager::Instance().AddEventListener(ListenerType::OnMuseumUnlocked, this,
                                                          [this] { ++museumUnlocked; });
        // Starting from zero, a flag that reads 1 later must have been set by a banner in the
        // test.
        Other().UnlockExploreClick = 0;
        Other().UnlockMuseumClick = 0;
        Other().UnlockFriendClick = 0;
    }
    void TearDown() override {
        // The listener uses this fixture, so it is removed before the fixture is torn down.
        EventListenerManager::Instance().RemoveEventListener(this);
        BootFixture::TearDown();
    }
    static OtherDataInfo& Other() { return GameDataManager::Instance().GetGameData().otherInfo; }
    // The list order is the order of the banners. A panel that does not appear within 2 seconds
    // gives null rather than a failure, which the empty list relies on.
    UIUnlockLayer* Open(std::vector<FuncUnLockType> iTypes) {
        auto data = std::make_shared<UIUnlockLayerData>();
        data->unlockTypes = std::move(iTypes);
        UIMgr::OpenPanel(UIUnlockLayer::NAME, data, PanelLevel::Common);
        StepUntil([] { return UIMgr::GetPanel<UIUnlockLayer>() != nullptr; }, 2.0);
        return UIMgr::GetPanel<UIUnlockLayer>();
    }
    // Steps until the banner shows its next entry (or closes).
    bool NextBanner(int iIndex) {
        // The panel is looked up again on each step, as it may close while waiting. A closed panel
        // ends the wait too, so callers that need a next entry have to check that the banner is
        // still there.
        return StepUntil(
            [iIndex] {
                const UIUnlockLayer* p = UIMgr::GetPanel<UIUnlockLayer>();
                return p == nullptr || p->Index() > iIndex;
            },
            5.0);
    }
    static engine::GameObject* MenuChild(const char* iName) {
        engine::Transform* t =
            UIMgr::GetPanel("UIMenu")->GetGameObject()->GetTransform().Find(iName);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    int museumUnlocked = 0;
};

TEST_F(UIUnlockLayerTest, LevelNineAnnouncesExplorationThenTheMuseum) {
    const std::vector<FuncUnLockType> level9 = ConstValue::GetUnlockFuncTypes(9);
    // Pins the order in the shipped table, since the rest of the test expects exploration first.
    ASSERT_EQ(level9,
              (std::vector<FuncUnLockType>{FuncUnLockType::Explore, FuncUnLockType::Museum}));
    UIUnlockLayer* banner = Open(level9);
    ASSERT_NE(banner, nullptr);
    // The handle goes null when the panel is destroyed, so it can show later that the second entry
    // plays on the same banner.
    const engine::Handle<UIUnlockLayer> bannerHeld(banner);
    EXPECT_EQ(banner->Index(), 1);
    EXPECT_NE(banner->InfoText().find("EXPLORE"), std::string::npos);
    EXPECT_EQ(banner->IconSprite(), "Texture/Unlock/explore");
    engine::GameObject* world = MenuChild("btn_world");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(UIUnlockLayer::TargetOf(FuncUnLockType::Explore), world);
    engine::GameObject* point = MenuChild("btn_world/point");
    ASSERT_NE(point, nullptr);
    // Seen off first, so that the badge found on after the flight is known to come from the
    // arrival.
    EXPECT_FALSE(point->ActiveSelf());

    // The icon flies to the world button after the banner's clip, and the badge comes on.
    const glm::vec3 start = banner->IconHolder()->GetTransform().Position();
    const glm::vec3 target = world->GetTransform().Position();
    // Waits for the first movement instead of a fixed time, so the test does not depend on the
    // length of the clip.
    ASSERT_TRUE(
        StepUntil([&] { return banner->IconHolder()->GetTransform().Position() != start; }, 3.0));
    Step(7);  // about half of the flight
    const glm::vec3 mid = banner->IconHolder()->GetTransform().Position();
    EXPECT_LT(glm::length(mid - target), glm::length(start - target));
    // Halfway through, the flag must still be 0: it belongs to the arrival, not to the start of
    // the flight.
    EXPECT_EQ(Other().UnlockExploreClick, 0);
    ASSERT_TRUE(NextBanner(1));
    EXPECT_EQ(Other().UnlockExploreClick, 1);
    EXPECT_TRUE(point->ActiveSelf());

    // Then the museum: its text and icon; on arrival its flag and both events.
    ASSERT_EQ(UIMgr::GetPanel<UIUnlockLayer>(), bannerHeld.Get());
    EXPECT_NE(banner->InfoText().find("MUSEUM"), std::string::npos);
    EXPECT_EQ(banner->IconSprite(), "Texture/Unlock/museum");
    // The icon has to return to its start for each entry, or the museum's flight would begin at
    // the world button.
    EXPECT_EQ(banner->IconHolder()->GetTransform().Position(), start);
    // Showing the museum's banner is not enough to raise its event; that waits for the icon to
    // arrive.
    EXPECT_EQ(museumUnlocked, 0);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIUnlockLayer>() == nullptr; }, 5.0));
    EXPECT_EQ(Other().UnlockMuseumClick, 1);
    EXPECT_EQ(museumUnlocked, 1);
    EXPECT_TRUE(HeardGuideCondition("museum"));
    EXPECT_EQ(Other().UnlockExploreClick, 1);
}

TEST_F(UIUnlockLayerTest, EventAndExplorationBothFlyToTheWorldButtonButOnlyExplorationSetsItsFlag) {
    EXPECT_EQ(UIUnlockLayer::TargetOf(FuncUnLockType::Event),
              UIUnlockLayer::TargetOf(FuncUnLockType::Explore));
    // The event goes first, so its arrival at the shared button is seen before exploration could
    // set the flag or the badge.
    UIUnlockLayer* banner = Open({FuncUnLockType::Event, FuncUnLockType::Explore});
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(banner->InfoText().find("EVENTS"), std::string::npos);
    EXPECT_EQ(banner->IconSprite(), "Texture/Unlock/event");
    ASSERT_TRUE(NextBanner(1));
    EXPECT_EQ(Other().UnlockExploreClick, 0);
    EXPECT_FALSE(MenuChild("btn_world/point")->ActiveSelf());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIUnlockLayer>() == nullptr; }, 5.0));
    EXPECT_EQ(Other().UnlockExploreClick, 1);
    EXPECT_TRUE(MenuChild("btn_world/point")->ActiveSelf());
    EXPECT_EQ(museumUnlocked, 0);
}

TEST_F(UIUnlockLayerTest, AnEmptyListClosesAtOnceAndAnUnknownKindKeepsTheBannerAndMovesDown) {
    // The result is ignored on purpose: with nothing to announce, the panel may be gone before it
    // can be returned.
    Open({});
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIUnlockLayer>(), nullptr);

    // A number cast to the type gives a kind without text, icon or target. It is placed second so
    // that there is an earlier banner whose look can be kept.
    const auto unknown = static_cast<FuncUnLockType>(7);
    UIUnlockLayer* banner = Open({FuncUnLockType::SnsFriendRank, unknown});
    ASSERT_NE(banner, nullptr);
    const std::string friends = banner->InfoText();
    EXPECT_NE(friends.find("FRIENDS"), std::string::npos);
    EXPECT_EQ(banner->IconSprite(), "Texture/Unlock/friends");
    ASSERT_TRUE(NextBanner(1));
    EXPECT_EQ(Other().UnlockFriendClick, 1);
    // The unknown kind: same text and icon, no target, a flight of one unit down.
    EXPECT_EQ(banner->InfoText(), friends);
    EXPECT_EQ(banner->IconSprite(), "Texture/Unlock/friends");
    EXPECT_EQ(UIUnlockLayer::TargetOf(unknown), nullptr);
    const glm::vec3 start = banner->IconHolder()->GetTransform().Position();
    ASSERT_TRUE(
        StepUntil([&] { return banner->IconHolder()->GetTransform().Position() != start; }, 3.0));
    // Seven frames are about half a flight, so thirteen after the first movement bring the icon to
    // its end, within the tolerance of 0.05.
    Step(13);
    const glm::vec3 low = banner->IconHolder()->GetTransform().Position();
    EXPECT_NEAR(low.y, start.y - 1.0f, 0.05f);
    EXPECT_NEAR(low.x, start.x, 1e-4f);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIUnlockLayer>() == nullptr; }, 2.0));
}

}  // namespace
}  // namespace hx::testing
