// The HUD's shop button bar in the booted game: the management button's red point at exactly
// affordable gold, the pointing hint armed only on the first house's first steps and the hand it
// shows, the shop button's first-click event and the management button held by the tutorial.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/NumberUtil.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/BuffController.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "progression/ArchivementMgr.h"
#include "progression/GuideManager.h"
#include "progression/RedPointController.h"
#include "tests/core/BootFixture.h"
#include "ui/UIShopBtnLayer.h"
#include "ui/UIWeakGuideClick.h"
#include "workers/UIShopLayer.h"
#include "workers/UISpecialWorkersGainPerSecond.h"
#include "workers/WorkersFactory.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx::testing {
namespace {

// Boots the game for each test, waits until the HUD's button bar is open and the builder is idle,
// and keeps the bar and the newest house for the test body. The tests then change the saved state
// (gold, build index, tutorial record, guest shards) and either refresh the bar or press its
// buttons by path. They check the bar's red points, its notBuild countdown and the panels that
// open. Game time moves in steps of a thirtieth of a second, so waits are counted in frames.
class UIShopBtnLayerTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        // At most 600 frames, 20 seconds of game time, so a boot that hangs fails the assertion
        // below instead of looping for ever.
        for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
            Frame();
        }
        ASSERT_NE(UIMgr::GetPanel("UIMenu"), nullptr) << "the game did not boot";
        // The HUD opens the button bar once it is up; the builder comes to stand by.
        for (int i = 0; i < 30 * 20 && (UIMgr::GetPanel<UIShopBtnLayer>() == nullptr ||
                                        WorkersFactory::Instance().GetPlayerBuilding());
             ++i) {
            Frame();
        }
        // The wait above also ends when its frames run out, so both things it waited for are
        // checked again here and below.
        ASSERT_FALSE(WorkersFactory::Instance().GetPlayerBuilding()) << "the builder is busy";
        bar = UIMgr::GetPanel<UIShopBtnLayer>();
        ASSERT_NE(bar, nullptr);
        house = WorldHouseController::Instance().GetNewestHouse();
        ASSERT_NE(house, nullptr);
        // NextCost writes the build index through this record, so a house without one has to stop
        // the test here.
        ASSERT_NE(house->HouseInfo, nullptr);
    }
    void Frame() { app->Step(1.0 / 30.0); }
    // Steps until the panel is open (bounded by five seconds of frames).
    bool UntilOpen(const std::string& iName) {
        for (int i = 0; i < 30 * 5 && !UIManager::Instance()->IsOpen(iName); ++i) {
            Frame();
        }
        // Asks once more after the loop, so a panel that opens on the very last frame still
        // counts.
        return UIManager::Instance()->IsOpen(iName);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // Invokes the click event directly, without a raycast, so a panel lying over the button does
    // not matter. A failed assertion returns from this helper only; the calling test goes on.
    void Press(Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetTransform()->Find(iPath);
        ASSERT_NE(t, nullptr) << iPath;
        t->GetGameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    // The final cost of the house's next step at its build index.
    std::string NextCost(int iBuildIndex) {
        // This write is a lasting side effect: the house stays at this index, so a refresh that
        // follows the call sees the same step that was priced here.
        house->HouseInfo->BuildIndex(iBuildIndex);
        auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(
            ArchivementMgr::GetFirstCanArchiveID(house->HouseId));
        // An empty string means that no next step was found for the house.
        return row != nullptr ? Data().GetFinalBuildCost(*row) : std::string();
    }
    UIShopBtnLayer* bar = nullptr;
    DogHouseController* house = nullptr;
};

TEST_F(UIShopBtnLayerTest, TheRedPointShowsAtExactlyTheCostAndOneCoinLessCancelsTheHint) {
    GuideManager::Instance().CompleteModule("gamestart");
    const std::string cost = NextCost(4);
    ASSERT_FALSE(cost.empty());
    ASSERT_FALSE(WorkersFactory::Instance().GetPlayerBuilding());
    Data().playerInfo.SetGold(cost);
    bar->OnRefreshRedpoint();
    EXPECT_TRUE(bar->RedPointShown());
    // Affordable gold starts the countdown at 15 seconds; it runs down as frames pass.
    EXPECT_FLOAT_EQ(bar->notBuild, 15.0f);
    Frames(30);
    // Thirty frames are one second, which leaves about 14; the lower bound of 13 gives a second of
    // slack.
    EXPECT_GT(bar->notBuild, 13.0f);
    // Gold and costs are decimal strings, so the difference is taken on strings: a cost of 100
    // would leave 99 gold, the largest amount that still falls short.
    Data().playerInfo.SetGold(NumberUtil::GalaxySub(cost, "1"));
    bar->OnRefreshRedpoint();
    EXPECT_FALSE(bar->RedPointShown());
    EXPECT_FLOAT_EQ(bar->notBuild, 0.0f);
}

TEST_F(UIShopBtnLayerTest, TheHintIsArmedOnlyWithinTheFirstHousesFirstFiveStepsAfterTheTutorial) {
    struct Case {
        int buildIndex;
        bool tutorialDone;
        bool armed;
    };
    // Indexes 4 and 5 are the two sides of the limit and 0 is its lower end. The last case repeats
    // index 4 without the tutorial, so only that condition can keep the hint off.
    const Case cases[] = {{4, true, true}, {5, true, false}, {0, true, true}, {4, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildIndex);
        // The tutorial record outlives a case; without clearing it, the last case would still find
        // "gamestart" completed by the earlier ones.
        GuideManager::Instance().GuideInfo = {};
        if (c.tutorialDone) {
            GuideManager::Instance().CompleteModule("gamestart");
        }
        bar->notBuild = 0.0f;
        Data().playerInfo.SetGold(NextCost(c.buildIndex));
        bar->OnRefreshRedpoint();
        EXPECT_TRUE(bar->RedPointShown());
        EXPECT_EQ(bar->notBuild > 0.0f, c.armed);
        if (c.armed) {
            // 452 frames are just over 15 seconds, so the countdown has run out and must rest at
            // zero, not below it.
            Frames(15 * 30 + 2);
            EXPECT_FLOAT_EQ(bar->notBuild, 0.0f);
        }
    }
}

TEST_F(UIShopBtnLayerTest, AnIdleAffordableStepPointsTheHandAtTheManagementButton) {
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIWeakGuideClick>() != nullptr; }, 5.0));
    auto* hand = UIMgr::GetPanel<UIWeakGuideClick>();
    engine::Transform* invest = bar->GetTransform()->Find("btn_invest");
    ASSERT_NE(invest, nullptr);
    struct Case {
        int buildIndex;
        bool pointed;
    };
    for (const Case c : {Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(c.buildIndex);
        // The same hand panel serves both cases, so a hint left from one must not count for the
        // next.
        hand->HideWeakGuide();
        GuideManager::Instance().CompleteModule("gamestart");
        bar->notBuild = 0.0f;
        Data().playerInfo.SetGold(NextCost(c.buildIndex));
        bar->OnRefreshRedpoint();
        Step(14 * 30);
        EXPECT_FALSE(hand->IsGuiding()) << "shown before the 15 s";
        // The first 420 frames stop at 14 seconds and these 60 reach 16, which puts the 15-second
        // mark between the two checks.
        Step(2 * 30);
        EXPECT_EQ(hand->IsGuiding(), c.pointed);
        if (c.pointed) {
            EXPECT_LT(glm::distance(hand->Hand()->Position(), invest->Position()), 0.01f);
            // One coin short: the hint is withdrawn with the red point.
            Data().playerInfo.SetGold(NumberUtil::GalaxySub(NextCost(c.buildIndex), "1"));
            bar->OnRefreshRedpoint();
            EXPECT_FALSE(hand->IsGuiding());
        }
    }
}

TEST_F(UIShopBtnLayerTest, TheShopButtonRaisesItsFirstClickEventOnceAndReshowsAnOpenShop) {
    int clicks = 0;
    // The address of the counter is the listener's key, used again to remove it at the end. The
    // callback refers to this local variable, so it must not stay registered after the test
    // returns.
    EventListenerManager::Instance().AddEventListener("OnClickItemShop", &clicks,
                                                      [&clicks] { ++clicks; });
    ASSERT_TRUE(Data().otherInfo.FirstClickItemShopBtn);
    Press(*bar, "btn_shop");
    Frames(5);
    EXPECT_NE(UIMgr::GetPanel("UIShopLayer"), nullptr);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Data().otherInfo.FirstClickItemShopBtn);
    // Hiding keeps the panel, so the next press has to show it again; closing it further down
    // makes the last press open it anew. Neither press may raise the event again.
    UIMgr::HidePanel("UIShopLayer");
    Press(*bar, "btn_shop");
    Frames(2);
    EXPECT_TRUE(UIMgr::GetPanel("UIShopLayer")->GetGameObject()->ActiveSelf());
    UIMgr::ClosePanel("UIShopLayer");
    Frames(2);
    Press(*bar, "btn_shop");
    Frames(5);
    EXPECT_EQ(clicks, 1);
    EventListenerManager::Instance().RemoveEventListener(&clicks);
}

// One payer: the shop button pays the owned guests' idle gold once a minute, and the islander
// cards, shown and ticking every second, pay nothing of it.
TEST_F(UIShopBtnLayerTest, TheShopButtonAlonePaysTheGuestsIdleGoldOnceAMinuteWhateverTabIsOpen) {
    UISpecialWorkersGainPerSecond* gain = bar->GainWidget();
    ASSERT_NE(gain, nullptr);
    EXPECT_TRUE(gain->bAddAll);
    for (int id : {5001, 6001}) {
        GuestInfo* guest = SpecialGuestInfo::GetDataById(id);
        ASSERT_NE(guest, nullptr) << id;
        guest->Lock(false);
        guest->Star(1);
        guest->ExpLevel(1);
    }
    // Read after the guests are unlocked and set to star 1, level 1, because the amount depends on
    // them. It must be above zero, or the comparison of payments below would prove nothing.
    const std::string perPayment = UISpecialWorkersGainPerSecond::GetSpecialAllCoin();
    ASSERT_GT(NumberUtil::CompareDecimal(perPayment, "0"), 0);
    struct Case {
        const char* what;
        bool shop;
        bool islanders;
    };
    for (const Case& c : {Case{"no panel", false, false}, Case{"the workers tab", true, false},
                          Case{"the islanders tab", true, true}}) {
        SCOPED_TRACE(c.what);
        if (c.shop) {
            Press(*bar, "btn_shop");
            Frames(5);
            auto* shop = UIMgr::GetPanel<UIShopLayer>();
            ASSERT_NE(shop, nullptr);
            shop->SetSpecialTab(c.islanders);
            Frames(2);
            // Cards exist only on the islanders tab, so this confirms that the tab switch took
            // effect.
            ASSERT_EQ(shop->Cards().empty(), !c.islanders);
        }
        EXPECT_TRUE(gain->IsEnabled());
        // Restarts the minute for each case: payments fall at 60 and 120 seconds, and the 125
        // seconds stepped below end well before a third.
        gain->DurationTime = 0.0f;
        const std::string before = Data().playerInfo.GetGold();
        Frames(125 * 30);  // two minutes and a bit: two payments
        // The gain must be exactly two payments; a second payer, such as the cards, would make it
        // larger.
        EXPECT_EQ(NumberUtil::GalaxySub(Data().playerInfo.GetGold(), before),
                  NumberUtil::GalaxyMut(perPayment, "2"));
        if (auto* shop = UIMgr::GetPanel<UIShopLayer>()) {
            shop->PressClose();
            Frames(30);
        }
    }
}

TEST_F(UIShopBtnLayerTest, TheManagementButtonWaitsForTheTutorial) {
    GuideManager::Instance().GuideInfo = {};
    Press(*bar, "btn_invest");
    EXPECT_FALSE(UIManager::Instance()->IsOpen("UIManagementLayer"));
    // A panel can be loading before it is open, so a press that wrongly got through could show up
    // here first.
    EXPECT_FALSE(UIManager::Instance()->IsLoading("UIManagementLayer"));
    Frames(2);
    EXPECT_FALSE(UIManager::Instance()->IsOpen("UIManagementLayer"));
    // Once the opening tutorial ("gamestart") is done, the same press opens the screen.
    GuideManager::Instance().CompleteModule("gamestart");
    Press(*bar, "btn_invest");
    EXPECT_TRUE(UntilOpen("UIManagementLayer")) << "the management screen did not open";
}

TEST_F(UIShopBtnLayerTest, ShopButtonAndIslandersTabLightWhileAGuestCanLevelUp) {
    GuideManager::Instance().CompleteModule("gamestart");
    // A missing object also reads as unlit. The checks that expect a lit badge further down prove
    // that both paths exist.
    auto badge = [](Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetTransform()->Find(iPath);
        return t != nullptr && t->GetGameObject().ActiveSelf();
    };
    ASSERT_FALSE(RedPointController::UpdateSpecialGuestRedPoint()) << "a new player's guests";
    EXPECT_FALSE(badge(*bar, "btn_shop/img_redPoint"));
    // A guest that is owned and below its maximum level.
    int guest = -1;
    // Gives guests one by one and stops at the first that can still gain a level; those passed on
    // the way stay owned.
    for (const auto& [id, row] : EntityData_SpecialGuestInfoCfgMgr::Instance().Dict()) {
        BuffController::GiveSpecialGuest(id);
        if (!BuffController::isMaxLevel(id)) {
            guest = id;
            break;
        }
    }
    ASSERT_NE(guest, -1);
    Frames(2);
    EXPECT_FALSE(badge(*bar, "btn_shop/img_redPoint"));
    const int cost = BuffController::GetNextLevelUpCost(guest);
    ASSERT_GT(cost, 0);
    // One shard short, then the last one: with a cost of 10 this gives 9 and then 1. No frame is
    // stepped before the badge is read, so it has to change within the call itself.
    BuffController::GiveSpecialGuestPiece(guest, cost - 1);
    EXPECT_FALSE(badge(*bar, "btn_shop/img_redPoint"));
    BuffController::GiveSpecialGuestPiece(guest, 1);
    EXPECT_TRUE(badge(*bar, "btn_shop/img_redPoint"));

    // The islanders tab of the shop the button opens shows it too.
    Press(*bar, "btn_shop");
    Frames(5);
    auto* shop = UIMgr::GetPanel<UIShopLayer>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(badge(*shop, "img_box/tabs/SpecialToggle/img_redPoint"));
    // Buying the level takes the shards: both badges go out.
    ASSERT_TRUE(BuffController::UseShard(guest));
    EXPECT_FALSE(badge(*bar, "btn_shop/img_redPoint"));
    EXPECT_FALSE(badge(*shop, "img_box/tabs/SpecialToggle/img_redPoint"));
    shop->PressClose();
    Frames(2);
}

}  // namespace
}  // namespace hx::testing
