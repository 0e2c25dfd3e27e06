// The ad rules around the SDK: the rewarded-ad status texts, the one-shot ad guide points, the
// no-ads strategy of the timed boxes and the high-value and no-video player tests.
#include <gtest/gtest.h>

#include <optional>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "net/ServerUtil.h"
#include "platform/ADListener.h"
#include "platform/AdManager.h"
#include "platform/AdPointsController.h"
#include "platform/NoAdStrategyManager.h"
#include "platform/UIAdIcon.h"
#include "tests/world/WorldFixture.h"

namespace hx::test {
namespace {

// Feeds ad statuses and player records straight into the ad code and checks what comes out, with
// no real ad involved. Statuses enter as strings through ADListener, and the verdict leaves
// through the one pending callback, UIHelp::adlistener. The other tests set fields of the player
// record first and then query AdPointsController, NoAdStrategyManager or AdManager, or raise an
// event the ad badge listens to. Listener and managers are shared by the whole process, so the
// fixture resets them around the tests, inside the lifetime of the base fixture.
class AdRulesTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        AdPointsController::ResetInstance();
        AdManager::ResetInstance();
        ADListener::Reset();
        UIHelp::adlistener = nullptr;
    }
    void TearDown() override {
        // A test's listener captures that test's locals by reference, so one left pending must not
        // survive into the next test.
        UIHelp::adlistener = nullptr;
        AdPointsController::ResetInstance();
        AdManager::ResetInstance();
        AppFixture::TearDown();
    }
    // The answers the pending listener hears for the statuses, in order.
    std::vector<bool> Statuses(const std::vector<std::string>& iStatuses) {
        std::vector<bool> heard;
        // The vector is captured by reference and ends with this call. A listener still waiting at
        // the return has to be cleared before another status arrives, as the loop over the cases
        // does.
        UIHelp::adlistener = [&heard](bool ok) { heard.push_back(ok); };
        for (const std::string& s : iStatuses) {
            ADListener::adCallback(s);
        }
        return heard;
    }
    PlayerDataInfo& Player() { return Data().playerInfo; }
};

TEST_F(AdRulesTest, OnlyAVideoWatchedToItsRewardPays) {
    struct Case {
        std::vector<std::string> statuses;
        std::vector<bool> heard;
    };
    // A reward is only remembered; the answer comes when the ad ends. In the first row "reward"
    // answers nothing yet and "close" then gives the single true, while "complete" in the second
    // row does not count as a reward.
    const std::vector<Case> cases = {
        {{"loadSuccess", "showSuccess", "reward", "close"}, {true}},
        {{"showSuccess", "complete", "close"}, {false}},  // closed without its reward
        {{"showSuccess", "skip"}, {false}},
        {{"loadError"}, {false}},
        {{"showError", "close"}, {false}},     // answered once, then cleared
        {{"reward", "click", "unknown"}, {}},  // still open: nothing yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statuses.front() + " .. " + c.statuses.back());
        EXPECT_EQ(Statuses(c.statuses), c.heard);
        UIHelp::adlistener = nullptr;
        // The last case leaves a reward heard and no close, which would otherwise still be
        // remembered by the statuses that follow.
        ADListener::Reset();
    }
    // A reward heard for one ad does not pay the next one's close.
    ADListener::adCallback("reward");
    // No listener waits during these two statuses. The skip still has to use up the remembered
    // reward, or the close below would answer true.
    ADListener::adCallback("skip");
    EXPECT_EQ(Statuses({"close"}), std::vector<bool>{false});
}

TEST_F(AdRulesTest, EachAdPointActsOnceAndBoxOpenedAlsoEndsTheShopHand) {
    AdPointsController& points = AdPointsController::Instance();
    EXPECT_FALSE(points.IsPointActivated(EAdPointType::BoxShop));
    points.TriggerAdPoint(EAdPointType::BoxOpened);
    EXPECT_TRUE(points.IsPointActivated(EAdPointType::BoxOpened));
    EXPECT_TRUE(points.IsPointActivated(EAdPointType::BoxShop));
    points.TriggerAdPoint(EAdPointType::BoxShopClick);
    EXPECT_TRUE(points.IsPointActivated(EAdPointType::BoxShopClick));
    points.TriggerAdPoint(EAdPointType::AccelerateClick);
    EXPECT_TRUE(points.IsPointActivated(EAdPointType::Accelerate));
    // Three triggers leave five records: BoxOpened with BoxShop, BoxShopClick, and AccelerateClick
    // with Accelerate.
    EXPECT_EQ(Player().AdPointArchive.size(), 5u);
    // A point marked in the record (not done) is completed in place.
    Player().AdPointArchive.push_back(
        AdArchiveInfo{static_cast<int>(EAdPointType::Offline), false});
    points.TriggerAdPoint(EAdPointType::Offline);
    // Five earlier records and the one pushed by hand make six; appending instead of completing
    // would give seven.
    EXPECT_EQ(Player().AdPointArchive.size(), 6u);
    EXPECT_TRUE(points.IsPointActivated(EAdPointType::Offline));
}

TEST_F(AdRulesTest, TheSuperBuilderPointRaisesItsTutorialConditionTwoSecondsLater) {
    std::vector<std::string> conditions;
    int owner = 0;
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnGuidConditionEvent, &owner, [&conditions](const EventArgs& a) {
            conditions.push_back(a.empty() ? "" : a[0].Get<std::string>());
        });
    AdPointsController::Instance().TriggerAdPoint(EAdPointType::SuperBuilder);
    // The repeat must add nothing: a single condition is expected at the end.
    AdPointsController::Instance().TriggerAdPoint(EAdPointType::SuperBuilder);
    // At thirty steps a second the condition is due at step 60. This stops at 55 and the next ten
    // steps reach 65, so a frame more or less at the start does not matter.
    Step(30 * 2 - 5);
    EXPECT_TRUE(conditions.empty());
    Step(10);
    EXPECT_EQ(conditions, std::vector<std::string>{"superbuilder"});
}

TEST_F(AdRulesTest, NoAdsBoxesComeLessOftenAndPayLess) {
    NoAdStrategyManager& strategy = NoAdStrategyManager::Instance();
    // Before the purchase every query answers the caller's value.
    EXPECT_EQ(strategy.getIntervalTime(ENoAdStrategy::AD_TYPE_AIRDROP, 77), 77);
    EXPECT_EQ(strategy.getRewardRate(ENoAdStrategy::AD_TYPE_AIRDROP), 1.0);
    EXPECT_EQ(strategy.getAppearRate(ENoAdStrategy::AD_TYPE_FLOATBOX, 50), 50);
    // Queries made before the purchase must not leave a strategy record either.
    EXPECT_TRUE(Data().otherInfo.NoAdStrategyData.empty());

    Player().NoMoreAds = true;
    Player().DropBoxInterval = 30;
    engine::json::Document list;
    ASSERT_TRUE(engine::json::JsonText::Parse(R"([{"cfg_id":"3","config":{"maxTime":40}}])", list));
    ServerUtil::abList = list;
    std::vector<int> intervals;
    for (int i = 0; i < 4; ++i) {
        // Asking is not a plain read: each query moves the stored interval on. The same argument
        // of 30 gives 40, 50 and 60, and then stays at 60.
        intervals.push_back(strategy.getIntervalTime(ENoAdStrategy::AD_TYPE_AIRDROP, 30));
    }
    EXPECT_EQ(intervals, (std::vector<int>{40, 50, 60, 60}));
    // The golden box takes its remote maximum (120 without one); the super builder 300.
    EXPECT_EQ(strategy.getIntervalTime(ENoAdStrategy::AD_TYPE_GOLDBOX, 5), 120);
    EXPECT_EQ(strategy.getIntervalTime(ENoAdStrategy::AD_TYPE_SUPERBUILDER, 5), 300);

    std::vector<double> rates;
    for (int i = 0; i < 12; ++i) {
        // Every query takes another 0.05 off: 0.95 after the first, 1 - 10 * 0.05 = 0.5 after the
        // tenth, and the twelfth still gets that floor.
        rates.push_back(strategy.getRewardRate(ENoAdStrategy::AD_TYPE_FLOATBOX));
    }
    EXPECT_DOUBLE_EQ(rates[0], 0.95);
    EXPECT_DOUBLE_EQ(rates[1], 0.90);
    EXPECT_DOUBLE_EQ(rates[9], 0.5);
    EXPECT_DOUBLE_EQ(rates[11], 0.5);
    // The cut depends on the kind of box; the air drop, already slowed by its interval, keeps the
    // caller's 50.
    EXPECT_EQ(strategy.getAppearRate(ENoAdStrategy::AD_TYPE_FLOATBOX, 50), 25);
    EXPECT_EQ(strategy.getAppearRate(ENoAdStrategy::AD_TYPE_GEMBAG, 50), 10);
    EXPECT_EQ(strategy.getAppearRate(ENoAdStrategy::AD_TYPE_AIRDROP, 50), 50);
}

TEST_F(AdRulesTest, HighValueAndNoVideoPlayers) {
    // The limit is exclusive: 20 ads are not enough, 21 are.
    Player().TotalAdCount = 20;
    EXPECT_FALSE(AdManager::Instance().isUserHighValue());
    Player().TotalAdCount = 21;
    EXPECT_TRUE(AdManager::Instance().isUserHighValue());
    Player().KeepLoginDays = 2;
    EXPECT_TRUE(AdManager::Instance().isNoRewardAdUser());
    // An entry with a count of zero is treated like no entry at all; the first counted video ends
    // the state.
    Player().RewardAdRecord[1] = 0;
    EXPECT_TRUE(AdManager::Instance().isNoRewardAdUser());
    Player().RewardAdRecord[1] = 1;
    EXPECT_FALSE(AdManager::Instance().isNoRewardAdUser());
}

TEST_F(AdRulesTest, TheAdBadgeTurnsIntoTheNoAdsBadgeAfterThePurchase) {
    engine::GameObject* go = Scene().CreateObject("badge");
    auto* image = go->AddComponent<engine::ui::Image>();
    auto* badge = go->AddComponent<UIAdIcon>();
    badge->sprite_ad = "Texture/adIcon";
    badge->sprite_noAd = "Texture/noAdIcon";
    // Switching the object off and on enables the badge again now that both sprite names are set.
    go->SetActive(false);
    go->SetActive(true);
    Step(2);
    EXPECT_EQ(image->SpriteName(), "Texture/adIcon");
    Player().NoMoreAds = true;
    EventListenerManager::Instance().Trigger(ListenerType::OnRemoveAdSuccess);
    EXPECT_EQ(image->SpriteName(), "Texture/noAdIcon");
    // Destroyed, it hears nothing more.
    engine::Destroy(go);
    Step();
    // No expectation follows: the step has let the destruction finish, and the event must not
    // reach the freed badge.
    EventListenerManager::Instance().Trigger(ListenerType::OnRemoveAdSuccess);
}

}  // namespace
}  // namespace hx::test
