// The speed-up panels in the booted game: the boost button's 30-second gap, the rates the
// workers hear each running frame and the one ending step, the five income-toast slots and
// their queue, and the offer that adds 180 s once for a video and nothing otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "economy/UISpeedUpEffLayer.h"
#include "economy/UISpeedUpLayer.h"
#include "economy/UISpeedUpPanelLayer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/AdPointsController.h"
#include "tests/economy/HudBootFixture.h"

namespace hx::testing {
namespace {

// Fixture for the speed-up tests: when a test body starts, the game is booted, the panel is open
// and neither timer runs. The base supplies `now`, the clock that end times are set against and
// that a test can push forward by hand.
class SpeedUpBootTest : public HudBootFixture {
  protected:
    void SetUp() override {
        HudBootFixture::SetUp();
        panel = WaitFor<UISpeedUpLayer>();
        ASSERT_NE(panel, nullptr);
        // The two timers are kept differently: SpeedUpTime is the clock second at which the boost
        // ends, while SupervisorBuffTime is a number of seconds left. The frame that follows lets
        // the panel take in the cleared values before a test changes them.
        Player().SpeedUpTime = 0;
        Player().SupervisorBuffTime = 0;
        Step();
    }
    UISpeedUpPanelLayer* OpenOffer() {
        Press(*panel, "btn_speedUp");
        return WaitFor<UISpeedUpPanelLayer>();
    }
    // Seconds the boost still has to run. It is far below zero when SpeedUpTime is 0, so the tests
    // that expect no boost check for at most 0.
    std::int64_t Left() { return static_cast<std::int64_t>(Player().SpeedUpTime) - now; }

    UISpeedUpLayer* panel = nullptr;
};

TEST_F(SpeedUpBootTest, TheBoostButtonHidesWhileMoreThan29SecondsRemain) {
    struct Case {
        int left;
        bool shown;
        const char* time;
    };
    // 29 and 30 sit on the two sides of the limit. Minutes do not roll over into hours: 4500 / 60
    // gives 75:00.
    for (const Case& c :
         {Case{0, true, ""}, Case{1, true, "00:01"}, Case{29, true, "00:29"},
          Case{30, false, "00:30"}, Case{200, false, "03:20"}, Case{4500, false, "75:00"}}) {
        SCOPED_TRACE(c.left);
        Player().SpeedUpTime = static_cast<int>(now + c.left);
        Step();
        EXPECT_EQ(panel->SpeedUpButtonShown(), c.shown);
        EXPECT_EQ(Shown(*panel, "img_time"), c.left > 0);
        if (c.left > 0) {
            EXPECT_EQ(TextOf(*panel, "img_time/txt_time"), c.time);
        }
    }
    // The supervisor's countdown beside it.
    EXPECT_FALSE(Shown(*panel, "img_manager_time"));
    Player().SupervisorBuffTime = 300;
    Step();
    EXPECT_TRUE(Shown(*panel, "img_manager_time"));
    EXPECT_EQ(TextOf(*panel, "img_manager_time/txt_manager_time"), "05:00");
    EXPECT_EQ(TextOf(*panel, "btn_speedUp/txt_addTime"), "+3 min");
}

TEST_F(SpeedUpBootTest, WorkersHearTheBoostRatesEachRunningFrameAndTheEndOnce) {
    // One inner list per event, holding the arguments it carried, so a wrong number of arguments
    // fails as well as a wrong value.
    std::vector<std::vector<float>> rates;
    int ends = 0;
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener(ListenerType::OnManSpeedUp, this, [&rates](const EventArgs& a) {
        std::vector<float> got;
        for (const EventArg& arg : a) {
            got.push_back(arg.Get<float>());
        }
        rates.push_back(got);
    });
    bus.AddEventListener(ListenerType::AddSpeedUpEnd, this, [&ends] { ++ends; });
    // The boost ends two seconds ahead, and the count starts at 4 so that its return to 1 at the
    // end can be seen.
    Player().SpeedUpTime = static_cast<int>(now + 2);
    Player().SpeedUpCount = 4;
    Step(3);
    EXPECT_EQ(rates, (std::vector<std::vector<float>>(3, {1.5f, 2.0f})));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UISpeedUpGoldEffLayer>() != nullptr; }, 3));
    EXPECT_EQ(AudioManager::Instance()->GetCurrentMusicClipName(), "Audio/speed_up_bgm");
    // Dropping the running frames' events leaves just what the ending sends. Moving the clock by 2
    // brings it exactly to SpeedUpTime; of the five frames after that, one sends the single rate
    // 1.0 and the others send nothing.
    rates.clear();
    now += 2;
    Step(5);
    EXPECT_EQ(rates, (std::vector<std::vector<float>>{{1.0f}}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Player().SpeedUpCount, 1);
    EXPECT_EQ(UIMgr::GetPanel<UISpeedUpGoldEffLayer>(), nullptr);
    EXPECT_NE(AudioManager::Instance()->GetCurrentMusicClipName(), "Audio/speed_up_bgm");
    bus.RemoveEventListener(this);
}

TEST_F(SpeedUpBootTest, ABoostThatEndedWhileClosedEndsNothing) {
    int ends = 0;
    EventListenerManager::Instance().AddEventListener(ListenerType::AddSpeedUpEnd, this,
                                                      [&ends] { ++ends; });
    // The end already lies 5 seconds back when the panel first sees it, while the test above let
    // the boost run for some frames first. So there is no end to announce, and the count keeps its
    // 3 where a real ending would set it to 1.
    Player().SpeedUpTime = static_cast<int>(now - 5);
    Player().SpeedUpCount = 3;
    Step(5);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(Player().SpeedUpCount, 3);
    EventListenerManager::Instance().RemoveEventListener(this);
}

TEST_F(SpeedUpBootTest, SixPlacedWorkersFillFiveToastSlotsAndTheSixthTakesTheFirstFreed) {
    EventListenerManager& bus = EventListenerManager::Instance();
    for (int id : {1001, 1002, 1003, 1004, 1005, 1006}) {
        bus.Trigger(ListenerType::OnWorkerToastTrigger, {id});
    }
    auto toasts = panel->Toasts();
    ASSERT_EQ(toasts.size(), 5u);
    for (const auto& [slot, toast] : toasts) {
        auto* rect = toast->GetComponent<engine::ui::RectTransform>();
        ASSERT_NE(rect, nullptr);
        // Slots stack downwards in steps of 60: slot 0 at 0, slot 1 at -60, slot 4 at -240.
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -60.0f * slot);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, -83.0f);
        engine::Transform* coin = toast->GetTransform().Find("ANI/img_bg/txt_coin");
        ASSERT_NE(coin, nullptr);
        const std::string text = coin->GetGameObject().GetComponent<engine::ui::Text>()->GetText();
        EXPECT_EQ(text.front(), '+');
        EXPECT_EQ(text.substr(text.size() - 2), "/s");
    }
    EXPECT_EQ(panel->Waiting(), (std::vector<int>{1006}));
    // The clip lasts 2.5 s; the first slot frees first and the waiting worker takes it.
    ASSERT_TRUE(StepUntil([this] { return panel->Waiting().empty(); }, 4.0));
    EXPECT_TRUE(panel->Slots().at(0));
    ASSERT_TRUE(StepUntil([this] { return panel->Toasts().empty(); }, 4.0));
    for (const auto& [slot, busy] : panel->Slots()) {
        EXPECT_FALSE(busy) << slot;
    }
}

TEST_F(SpeedUpBootTest, AWorkerWithoutARowFreesItsSlotAtOnce) {
    EventListenerManager::Instance().Trigger(ListenerType::OnWorkerToastTrigger, {424242});
    EXPECT_TRUE(panel->Toasts().empty());
    // at() would throw for a slot without an entry, so this also shows that slot 0 is listed and
    // marked free.
    EXPECT_FALSE(panel->Slots().at(0));
}

TEST_F(SpeedUpBootTest, AVideoAdds180SecondsOnceFromTheLaterOfNowAndTheOldEnd) {
    Player().NoMoreAds = true;  // the video succeeds at once
    // With 20 seconds left, 20 + 180 gives 200. Counting from now would give 180 and a second
    // grant 380, so one number checks both the starting point and the single grant.
    Player().SpeedUpTime = static_cast<int>(now + 20);
    Player().SpeedUpCount = 1;
    UISpeedUpPanelLayer* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(AdPointsController::Instance().IsPointActivated(EAdPointType::AccelerateClick));
    Press(*offer, "img_box/btn_adGet");
    Press(*offer, "img_box/btn_adGet");  // a second tap of the same frame
    EXPECT_EQ(Left(), 200);
    EXPECT_EQ(Player().SpeedUpCount, 2);
    // The time is added within the press, but the change of panels takes frames: the offer goes,
    // and the effect panel opens and later closes by itself.
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UISpeedUpPanelLayer>(), nullptr);
    EXPECT_NE(UIMgr::GetPanel<UISpeedUpEffLayer>(), nullptr);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UISpeedUpEffLayer>() == nullptr; }, 4.0));
}

TEST_F(SpeedUpBootTest, AFailedOrLateVideoAddsNothingAndThePendingOfferIgnoresTaps) {
    Player().NoMoreAds = false;
    UISpeedUpPanelLayer* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    const engine::Handle<UISpeedUpPanelLayer> offerHeld(offer);
    // The sandbox's first video fails.
    Press(*offer, "img_box/btn_adGet");
    EXPECT_TRUE(offer->Waiting());
    // Both presses fall in the waiting time: the first must not shut the offer, nor the second ask
    // for another video.
    Press(*offer, "img_box/btn_close");
    Press(*offer, "img_box/btn_adGet");
    ASSERT_TRUE(StepUntil([offer] { return !offer->Waiting(); }, 3.0));
    Step(2);
    ASSERT_EQ(UIMgr::GetPanel<UISpeedUpPanelLayer>(), offerHeld.Get())
        << "a failed video closed the offer";
    EXPECT_LE(Left(), 0);
    // The second succeeds, but only after the offer went: it grants nothing.
    Press(*offer, "img_box/btn_adGet");
    // Closed through UIMgr, because the offer's own close button does nothing while it waits.
    UIMgr::ClosePanel(UISpeedUpPanelLayer::NAME);
    // An empty adlistener means the video has reported back. Without this wait the checks below
    // could pass simply because the result was still to come.
    ASSERT_TRUE(StepUntil([] { return !UIHelp::adlistener; }, 3.0));
    Step(2);
    EXPECT_LE(Left(), 0);
    EXPECT_EQ(UIMgr::GetPanel<UISpeedUpEffLayer>(), nullptr);
}

TEST_F(SpeedUpBootTest, ClosingTheOfferRunsItsCallbackOnce) {
    int calls = 0;
    auto data = std::make_shared<UISpeedUpPanelLayerData>();
    data->callback = [&calls] { ++calls; };
    UIMgr::OpenPanel(UISpeedUpPanelLayer::NAME, data, PanelLevel::Common);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UISpeedUpPanelLayer>() != nullptr; }, 3.0));
    UISpeedUpPanelLayer* offer = UIMgr::GetPanel<UISpeedUpPanelLayer>();
    Press(*offer, "img_box/btn_close");
    // Pressed again before a frame has passed; the callback must still run once.
    Press(*offer, "img_box/btn_close");
    Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(UIMgr::GetPanel<UISpeedUpPanelLayer>(), nullptr);
    EXPECT_LE(Left(), 0);
}

}  // namespace
}  // namespace hx::testing
