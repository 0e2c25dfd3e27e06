// The super-builder button and offers in the booted game: the 150-200 s wait (300 s without
// ads) and the 25 s showing only where the build step allows it, the tutorial's hold and its
// free offer, the 7-gem and 5-gem prices, payment once under tap spam, and the rest indicator.
#include <gtest/gtest.h>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_BuildingResStepReqCfg.h"
#include "economy/UISuperBuilderBtnLayer.h"
#include "economy/UISuperBuilderLayer.h"
#include "economy/UISupervisorWorkLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/GuideManager.h"
#include "tests/economy/HudBootFixture.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/WorldHouseController.h"

namespace hx::testing {
namespace {

// Fixture that holds the button's panel and the build-step row of the newest house. The row is the
// one the game reads, not a copy, so a test allows or forbids the button by writing
// SuperProduction to it. The two counters record started hurries and free uses as the game
// announces them on the event bus.
class SuperBuilderBootTest : public HudBootFixture {
  protected:
    void SetUp() override {
        HudBootFixture::SetUp();
        bar = WaitFor<UISuperBuilderBtnLayer>();
        ASSERT_NE(bar, nullptr);
        DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
        ASSERT_NE(house, nullptr);
        step = HouseController::GetBuildingResStepReqCfgByHouseId(house->HouseId, -1);
        ASSERT_NE(step, nullptr);
        EventListenerManager& bus = EventListenerManager::Instance();
        bus.AddEventListener(ListenerType::OnStartHurryProduction, this, [this] { ++hurries; });
        bus.AddEventListener("GuideFreeUseGem", this, [this] { ++freeUses; });
    }
    void TearDown() override {
        // One call removes both listeners, which are keyed by this fixture and write to its
        // counters; it runs before the base takes the game down.
        EventListenerManager::Instance().RemoveEventListener(this);
        HudBootFixture::TearDown();
    }
    // The tutorial's superbuilder module run and done: the button's timer runs.
    void LeaveTutorial() {
        GuideManager::Instance().DoingStep(UISuperBuilderBtnLayer::kGuideModule, 0);
        GuideManager::Instance().CompleteModule(UISuperBuilderBtnLayer::kGuideModule);
        EventListenerManager::Instance().Trigger(ListenerType::OnGuideComplete);
        ASSERT_FALSE(bar->isInGuide);
    }
    UISuperBuilderLayer* OpenOffer() {
        Press(*bar, "btn_superBuilder");
        return WaitFor<UISuperBuilderLayer>();
    }

    UISuperBuilderBtnLayer* bar = nullptr;
    std::shared_ptr<EntityData_BuildingResStepReqCfg> step;
    int hurries = 0;
    int freeUses = 0;
};

TEST_F(SuperBuilderBootTest, TheButtonWaitsThenShowsFor25SecondsOnlyWhereTheStepAllowsIt) {
    EXPECT_TRUE(bar->isInGuide) << "a new player's tutorial holds the button";
    LeaveTutorial();
    EXPECT_GE(bar->Super.delta, 150.0f);
    EXPECT_LE(bar->Super.delta, 200.0f);
    for (int allowed : {1, 0}) {
        SCOPED_TRACE(allowed);
        step->SuperProduction = allowed;
        // Here delta is the wait left, in seconds. At 30 frames a second the 15 frames below use
        // half a second of it, and 20 more bring the total to 35 frames, or 1.17 s, so the button
        // has been due for a short moment.
        bar->Super.delta = 1.0f;
        Step(15);
        EXPECT_FALSE(bar->ButtonShown()) << "still waiting";
        Step(20);
        EXPECT_EQ(bar->ButtonShown(), allowed == 1);
        if (allowed == 1) {
            auto* progress = Child(*bar, "btn_superBuilder/img_progress")
                                 ->GetComponent<engine::ui::RectTransform>();
            // The bar is 124 wide at the full 25 s; an age of 12.5 gives 62.
            EXPECT_NEAR(progress->SizeDelta().x, bar->Super.age / 25.0f * 124.0f, 0.01f);
        }
        // The showing passes either way and a new wait begins.
        Step(25 * 30);
        // The 750 frames make 785 in all, about 26.2 s: 1 s of waiting, 25 s of showing and 0.2 s
        // of the next wait. That new wait has already lost a little, hence a lower limit of 140
        // and not 150.
        EXPECT_FALSE(bar->ButtonShown());
        EXPECT_GE(bar->Super.delta, 140.0f);
        EXPECT_FLOAT_EQ(bar->Super.age, 25.0f);
    }
}

TEST_F(SuperBuilderBootTest, WithoutAdsTheWaitIs300Seconds) {
    Player().NoMoreAds = true;
    // The length is picked when SetDelta runs, so the flag has to be set first. Calling it
    // directly spares the test the tutorial.
    bar->Super.SetDelta();
    EXPECT_FLOAT_EQ(bar->Super.delta, 300.0f);
}

TEST_F(SuperBuilderBootTest, SevenGemsBuyTheSuperBuilderOnceAndSixDoNot) {
    LeaveTutorial();
    step->SuperProduction = 1;
    bar->Super.delta = 0.0f;
    Step();
    ASSERT_TRUE(bar->ButtonShown());
    UISuperBuilderLayer* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    const engine::Handle<UISuperBuilderLayer> offerHeld(offer);
    EXPECT_TRUE(Shown(*offer, "img_box/btn_adGet/img_ad"));
    EXPECT_EQ(TextOf(*offer, "img_box/btn_gemGet/txt_gem"), "7");
    // The timer stands while the offer is open.
    const float age = bar->Super.age;
    Step(10);
    EXPECT_FLOAT_EQ(bar->Super.age, age);

    // Gem with an argument sets the balance, without one it reads it. Six is one short of the
    // price, so the press takes nothing and the offer stays.
    Player().Gem(6);
    Press(*offer, "img_box/btn_gemGet");
    Step();
    EXPECT_EQ(Player().Gem(), 6);
    EXPECT_EQ(hurries, 0);
    EXPECT_EQ(UIMgr::GetPanel<UISuperBuilderLayer>(), offerHeld.Get());

    Player().Gem(20);
    // Three presses with no frame between them. One payment leaves 20 - 7 = 13 and a second would
    // leave 6; the video button comes last to show that a paid offer refuses that way too.
    Press(*offer, "img_box/btn_gemGet");
    Press(*offer, "img_box/btn_gemGet");
    Press(*offer, "img_box/btn_adGet");
    Step(2);
    EXPECT_EQ(Player().Gem(), 13);
    EXPECT_EQ(hurries, 1);
    EXPECT_EQ(UIMgr::GetPanel<UISuperBuilderLayer>(), nullptr);
    // Its close action hid the button and began a new wait.
    EXPECT_FALSE(bar->ButtonShown());
    EXPECT_GE(bar->Super.delta, 140.0f);
}

TEST_F(SuperBuilderBootTest, AFailedVideoGrantsNothingAndALateOneAfterClosingNeither) {
    LeaveTutorial();
    UISuperBuilderLayer* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    const engine::Handle<UISuperBuilderLayer> offerHeld(offer);
    Press(*offer, "img_box/btn_adGet");  // the sandbox's first video fails
    EXPECT_TRUE(offer->Waiting());
    // Refused, since a video is pending; the same offer is still open when the failure arrives.
    Press(*offer, "img_box/btn_close");
    ASSERT_TRUE(StepUntil([offer] { return !offer->Waiting(); }, 3.0));
    ASSERT_EQ(UIMgr::GetPanel<UISuperBuilderLayer>(), offerHeld.Get());
    Press(*offer, "img_box/btn_adGet");  // succeeds, but only after the offer went
    UIMgr::ClosePanel(UISuperBuilderLayer::NAME);
    // Waits until the late result has been delivered; before that, a count of 0 would not show
    // that it granted nothing.
    ASSERT_TRUE(StepUntil([] { return !UIHelp::adlistener; }, 3.0));
    Step(2);
    EXPECT_EQ(hurries, 0);
}

TEST_F(SuperBuilderBootTest, TheTutorialsOfferIsFreeAndHidesTheVideoMark) {
    ASSERT_TRUE(bar->isInGuide);
    // This event brings the button up while the tutorial still holds it, with no wait to run down.
    EventListenerManager::Instance().Trigger(ListenerType::OnGuideShowSuperBuildBtn);
    EXPECT_TRUE(bar->ButtonShown());
    int clicks = 0;
    // Keyed by the counter's address and not by the fixture, so it can be removed without touching
    // the fixture's own listeners.
    EventListenerManager::Instance().AddEventListener("SuperBuilderClick", &clicks,
                                                      [&clicks] { ++clicks; });
    UISuperBuilderLayer* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(bar->isInGuide);
    EXPECT_FALSE(Shown(*offer, "img_box/btn_adGet/img_ad"));
    Press(*offer, "img_box/btn_adGet");
    // The second press adds no grant: one hurry and one free use are counted below.
    Press(*offer, "img_box/btn_adGet");
    EXPECT_FALSE(static_cast<bool>(UIHelp::adlistener)) << "no video is asked";
    Step(2);
    EXPECT_EQ(hurries, 1);
    EXPECT_EQ(freeUses, 1);
    EXPECT_EQ(UIMgr::GetPanel<UISuperBuilderLayer>(), nullptr);
    EventListenerManager::Instance().RemoveEventListener(&clicks);
}

TEST_F(SuperBuilderBootTest, FiveGemsBuyTheSupervisorWhoWakesTheWorkersFor300Seconds) {
    // This button sits on the same panel but is not held back by the tutorial, so LeaveTutorial is
    // not called.
    Press(*bar, "layer_rest/btn_supervisor");
    UISupervisorWorkLayer* offer = WaitFor<UISupervisorWorkLayer>();
    ASSERT_NE(offer, nullptr);
    const engine::Handle<UISupervisorWorkLayer> offerHeld(offer);
    EXPECT_EQ(TextOf(*offer, "img_box/btn_gemGet/txt_gem"), "5");
    // A rest under way and an empty spirit give the purchase something to undo: it must end the
    // one and fill the other to its maximum.
    Player().IsAnimalRest(true);
    Player().PlayerSpiritCount(0);
    Player().Gem(4);
    Press(*offer, "img_box/btn_gemGet");
    Step();
    EXPECT_EQ(Player().SupervisorBuffTime, 0);
    EXPECT_EQ(UIMgr::GetPanel<UISupervisorWorkLayer>(), offerHeld.Get());
    // Exactly the price. The second press finds a balance of 0, and the time stays at 300, not
    // 600.
    Player().Gem(5);
    Press(*offer, "img_box/btn_gemGet");
    Press(*offer, "img_box/btn_gemGet");
    EXPECT_EQ(Player().Gem(), 0);
    EXPECT_EQ(Player().SupervisorBuffTime, 300);
    EXPECT_FALSE(Player().IsAnimalRest());
    EXPECT_EQ(Player().PlayerSpiritCount(), Player().PlayerMaxSpiritCount());
    ASSERT_NE(WaitFor<UIVisorEffLayer>(), nullptr);
    EXPECT_EQ(UIMgr::GetPanel<UISupervisorWorkLayer>(), nullptr);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIVisorEffLayer>() == nullptr; }, 2.0));
}

TEST_F(SuperBuilderBootTest, TheRestIndicatorShowsTheSpiritAndTheRest) {
    struct Case {
        int spirit;
        bool resting;
        float fill;
    };
    auto* fill = Child(*bar, "layer_rest/img_restProgress")->GetComponent<engine::ui::Image>();
    // The fill is spirit over maximum: 150 / 300 gives 0.5.
    for (const Case& c : {Case{150, false, 0.5f}, Case{0, true, 0.0f}, Case{300, false, 1.0f}}) {
        SCOPED_TRACE(c.spirit);
        Player().PlayerMaxSpiritCount(300);
        Player().PlayerSpiritCount(c.spirit);
        Player().IsAnimalRest(c.resting);
        // The indicator is redrawn while the event is handled, so no frame is stepped before the
        // checks.
        EventListenerManager::Instance().Trigger(ListenerType::OnUpdateTentRestState);
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill);
        EXPECT_EQ(fill->Colour(), c.resting ? bar->color2 : bar->color1);
        EXPECT_EQ(Shown(*bar, "layer_rest/img_restIcon"), c.resting);
    }
}

}  // namespace
}  // namespace hx::testing
