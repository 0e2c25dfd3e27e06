// The shop in the booted game: opened from the HUD's button, the special chest paid with gems
// through the reveal and the summary, the normal chest's day limit, and the piece offers' day
// rule.
#include <gtest/gtest.h>

#include <random>

#include "PlatformBootFixture.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/NormalChest.h"
#include "platform/ProductManager.h"
#include "platform/UIChestResult.h"
#include "platform/UIInvestBtnLayer.h"
#include "platform/UIInvestLayer.h"
#include "platform/UIOpenChestLayer.h"

namespace hx::testing {
namespace {

// These tests drive the shop through its own buttons and read the outcome from the panel texts,
// the game data and the event log. Each one boots the same save and stops the tutorial first.
// Counters that a test depends on are written before OpenShop, so the shop is built from them.
// Panels appear some time after the press that asks for them, which is why a test steps until
// GetPanel finds one before touching it. Draws use a generator with a fixed seed, so their order
// repeats from run to run.
class UIInvestLayerTest : public PlatformBootFixture {
  protected:
    void SetUp() override {
        PlatformBootFixture::SetUp();
        // The distribution includes both ends, so n - 1 as the upper end gives 0 to n - 1; for n =
        // 3 that is 0, 1 or 2. n must be at least 1.
        UIHelp::SetRandom(
            [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); });
    }
    void TearDown() override {
        // The random source set in SetUp reads this fixture's rng through its captured pointer, so
        // it must not stay in use once the fixture is gone.
        UIHelp::Reset();
        PlatformBootFixture::TearDown();
    }
    // Looks the path up from the panel's root object and gives null when nothing is found there.
    static engine::GameObject* Child(engine::Component& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetGameObject()->GetTransform().Find(iPath);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    // Fires the click event directly instead of calling Button::Press. A failed ASSERT here
    // returns from this helper only; the calling test goes on.
    static void Press(engine::Component& iPanel, const std::string& iPath) {
        engine::GameObject* go = Child(iPanel, iPath);
        ASSERT_NE(go, nullptr) << iPath;
        go->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    // A missing node reads as an empty string, so a wrong path fails the caller's comparison
    // instead of crashing.
    static std::string Text(engine::Component& iPanel, const std::string& iPath) {
        engine::GameObject* go = Child(iPanel, iPath);
        return go != nullptr ? go->GetComponent<engine::ui::Text>()->GetText() : std::string();
    }
    // Boots past the tutorial and opens the shop with the HUD's button.
    UIInvestLayer* OpenShop() {
        UIInvestBtnLayer* button = nullptr;
        // The condition also stores the panel, so button holds the found layer when the wait ends,
        // or null if the time ran out.
        StepUntil([&] { return (button = UIMgr::GetPanel<UIInvestBtnLayer>()) != nullptr; }, 5.0);
        // ASSERT macros need a function returning void, so this one records the failure with
        // EXPECT and then returns null for the caller to assert on.
        EXPECT_NE(button, nullptr) << "the HUD has no shop button";
        if (button == nullptr) {
            return nullptr;
        }
        Press(*button, "btn_open");
        StepUntil([] { return UIMgr::GetPanel<UIInvestLayer>() != nullptr; }, 3.0);
        return UIMgr::GetPanel<UIInvestLayer>();
    }
    // Refers to the live game data, so what a test writes here is what the shop reads next.
    OtherDataInfo& Other() { return GameDataManager::Instance().GetGameData().otherInfo; }

    // GoogleTest builds a new fixture for each test, so each test starts from the same point of
    // the sequence whatever ran before it.
    std::mt19937 rng{7};
};

TEST_F(UIInvestLayerTest, EachGemPackShowsTheGemsAndThePriceOfItsProduct) {
    BootFromSave("level-11.json");
    StopTutorial();
    UIInvestLayer* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The id serves twice: 1003 finds product "1003" in the product data and the button
    // btn_gem_1003 in the panel.
    for (int id = 1001; id <= 1006; ++id) {
        const ProductInfo* product =
            ProductManager::Instance().GetProductInfoById(std::to_string(id));
        ASSERT_NE(product, nullptr) << id;
        EXPECT_EQ(Text(*shop, "img_box/layer_gems/btn_gem_" + std::to_string(id) + "/txt_price"),
                  "$" + product->product_price)
            << id;
        EXPECT_EQ(Text(*shop, "img_box/layer_gems/btn_gem_" + std::to_string(id) + "/txt_label"),
                  std::string("\U0001F48E ").append(product->product_reward.gems))
            << id;
    }
}

TEST_F(UIInvestLayerTest, TheSpecialChestPaysOnceAndShowsItsNineRewardsThenTheSummary) {
    BootFromSave("level-11.json");
    StopTutorial();
    // 250 gems pay for two chests at 120 each and leave 10, too few for a third.
    Player().Gem(250);
    UIInvestLayer* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Logged("iap_shop_click"), 1);
    Press(*shop, "img_box/layer_chest/btn_special");
    // The gems are gone as soon as the press returns, before the reveal panel exists.
    EXPECT_EQ(Player().Gem(), 250 - 120);
    EXPECT_EQ(Logged("iap_epic_chest_click_pay_success"), 1);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIOpenChestLayer>() != nullptr; }, 3.0));
    UIOpenChestLayer* reveal = UIMgr::GetPanel<UIOpenChestLayer>();
    // Taps before the box has opened do nothing; then each tap shows the next card.
    Press(*reveal, "btn_click");
    EXPECT_EQ(reveal->ShownCard(), nullptr);
    ASSERT_TRUE(StepUntil([reveal] { return reveal->CanClick(); }, 5.0));
    EXPECT_EQ(reveal->CurIndex(), 1);
    EXPECT_EQ(reveal->ShownCard(), Child(*reveal, "loopAnim/specialGuestCard"));
    // The first card is already up without a tap, so eight more taps bring the ninth. Each wait
    // lets the reveal accept clicks again, so that no tap is lost.
    for (int shown = 1; shown < 9; ++shown) {
        Press(*reveal, "btn_click");
        ASSERT_TRUE(StepUntil([reveal] { return reveal->CanClick(); }, 3.0));
    }
    // With all nine cards shown, this tap leads on to the summary.
    Press(*reveal, "btn_click");
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIChestResult>() != nullptr; }, 3.0));
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIOpenChestLayer>(), nullptr);
    UIChestResult* result = UIMgr::GetPanel<UIChestResult>();
    EXPECT_EQ(result->CardCount(), 9);
    Press(*result, "img_bg/btn_claim");
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIChestResult>(), nullptr);
    EXPECT_FALSE(Other().FirstOpenRareChest);
    // Too few gems: no draw.
    Press(*shop, "img_box/layer_chest/btn_special");
    Step(2);
    // The first of these two presses is still paid, taking 130 down to 10. The second finds 10
    // gems against a price of 120 and leaves them as they are.
    EXPECT_EQ(Player().Gem(), 130 - 120);
    Press(*shop, "img_box/layer_chest/btn_special");
    Step(2);
    EXPECT_EQ(Player().Gem(), 10);
    // A refused press still counts as a click: three presses in the test, two of them paid.
    EXPECT_EQ(Logged("iap_epic_chest_click"), 3);
    EXPECT_EQ(Logged("iap_epic_chest_click_pay_success"), 2);
}

TEST_F(UIInvestLayerTest, TheFirstNormalChestStartsWithAQualityOneGuestAndAVideoPaysOneDraw) {
    // Two successes are scripted although one draw is expected. If the second press also started a
    // video, that one would succeed too and the count would drop to 1.
    Script(R"({"answers": {"rewardAd": ["success", "success"]}})");
    BootFromSave("level-11.json");
    StopTutorial();
    Other().NormalChestCount = 3;
    Other().FirstOpenNormalChest = true;
    UIInvestLayer* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Two presses before the video has answered pay for one chest.
    Press(*shop, "img_box/layer_chest/NormalChest/btn_adFree");
    Press(*shop, "img_box/layer_chest/NormalChest/btn_adFree");
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIOpenChestLayer>() != nullptr; }, 3.0));
    // The extra frames leave time for a second answer to arrive before the count is checked.
    Frames(10);
    EXPECT_EQ(Other().NormalChestCount, 2);
    EXPECT_FALSE(Other().FirstOpenNormalChest);
    EXPECT_EQ(Logged("iap_normal_chest_click"), 2);
    EXPECT_EQ(Logged("iap_normal_chest_click_pay_success"), 1);
    const std::vector<RewardDropInfo>& rewards = UIMgr::GetPanel<UIOpenChestLayer>()->Rewards();
    // A fatal check, because front() on an empty vector is undefined.
    ASSERT_EQ(rewards.size(), 9u);
    EXPECT_EQ(rewards.front().type, RewardType::SpecialGuest);
    auto guest =
        EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(rewards.front().entity_id);
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->Quality, 1);
    // Only the four kinds the reveal has cards for come out of the shipped normal chest.
    for (const RewardDropInfo& r : rewards) {
        EXPECT_TRUE(r.type == RewardType::Gold || r.type == RewardType::Ornament ||
                    r.type == RewardType::WorkMan || r.type == RewardType::SpecialGuest)
            << static_cast<int>(r.type);
    }
    // The shop still open behind the reveal has updated its own count without being reopened.
    EXPECT_EQ(Text(*shop, "img_box/layer_chest/NormalChest/img_countBG/txt_count"), "2");
}

TEST_F(UIInvestLayerTest, SkippingTheRevealGoesStraightToTheSummary) {
    BootFromSave("level-11.json");
    StopTutorial();
    UIInvestLayer::OnClickChest(false);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIOpenChestLayer>() != nullptr; }, 3.0));
    // Pressed without waiting for CanClick, so skipping has to work before the box has opened. The
    // summary still holds all nine rewards.
    Press(*UIMgr::GetPanel<UIOpenChestLayer>(), "btn_next");
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIChestResult>() != nullptr; }, 3.0));
    EXPECT_EQ(UIMgr::GetPanel<UIChestResult>()->CardCount(), 9);
}

TEST_F(UIInvestLayerTest, WithNoNormalChestLeftTheWidgetSaysTomorrowAndAPressShowsTheTip) {
    BootFromSave("level-11.json");
    StopTutorial();
    Other().NormalChestCount = 0;
    UIInvestLayer* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    NormalChest* widget = shop->GetNormalChest();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->IsGrey());
    EXPECT_EQ(Text(*shop, "img_box/layer_chest/NormalChest/btn_adFree/txt_free"), "Tomorrow");
    // With nothing left the count badge is hidden, not shown as 0.
    EXPECT_FALSE(Child(*shop, "img_box/layer_chest/NormalChest/img_countBG")->ActiveSelf());
    Press(*shop, "img_box/layer_chest/NormalChest/btn_adFree");
    Step(3);
    EXPECT_EQ(UIMgr::GetPanel<UIOpenChestLayer>(), nullptr);
    // The press on the grey widget is still logged as a click, though no reveal opens.
    EXPECT_EQ(Logged("iap_normal_chest_click"), 1);
}

TEST_F(UIInvestLayerTest, PieceOffersAreRedrawnOnANewDayAndKeptTheSameDay) {
    BootFromSave("level-11.json");
    StopTutorial();
    // Two days are 172800 seconds, so the stored time falls on an earlier day whatever the hour
    // the test runs at.
    Other().FragmentRefreshTime = static_cast<int>(TimeUtil::GetTimeStamp() - 2 * 86400);
    // Starting from no redraws and no offers, the three of each found below can only come from the
    // new day's refresh.
    Other().FragmentRefreshCount = 0;
    Other().FragmentLists.clear();
    UIInvestLayer* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Other().FragmentRefreshCount, 3);
    EXPECT_EQ(Other().FragmentLists.size(), 3u);
    EXPECT_EQ(Text(*shop, "img_box/layer_pieces/txt_refreshCount"), "3/3");
    // A copy, because the live list may change when the shop opens again.
    const std::vector<RewardDropInfo> drawn = Other().FragmentLists;
    // The old panel has to be gone first, or OpenShop would find it at once and no new opening
    // would be tested.
    UIMgr::ClosePanel(UIInvestLayer::NAME);
    Step(10);
    shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(Other().FragmentLists.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(Other().FragmentLists[i].entity_id, drawn[i].entity_id);
    }
    // Three redraws a day, then the button is off; a short list hides the empty slots.
    for (int i = 0; i < 3; ++i) {
        Press(*shop, "img_box/layer_pieces/btn_refresh");
    }
    EXPECT_EQ(Text(*shop, "img_box/layer_pieces/txt_refreshCount"), "0/3");
    EXPECT_FALSE(Child(*shop, "img_box/layer_pieces/btn_refresh")
                     ->GetComponent<engine::ui::Button>()
                     ->IsInteractable());
    Other().FragmentLists.resize(1);
    shop->UpdateFragmentListUI();
    // A saved list of five the same day keeps its first three.
    Other().FragmentLists.resize(5, drawn.front());
    UIMgr::ClosePanel(UIInvestLayer::NAME);
    Step(10);
    shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Other().FragmentLists.size(), 3u);
    // With one offer in the list, slot_0 stays and the other two slots have to be hidden.
    Other().FragmentLists.resize(1);
    shop->UpdateFragmentListUI();
    EXPECT_TRUE(Child(*shop, "img_box/layer_pieces/layer_collection/slot_0")->ActiveSelf());
    EXPECT_FALSE(Child(*shop, "img_box/layer_pieces/layer_collection/slot_1")->ActiveSelf());
    EXPECT_FALSE(Child(*shop, "img_box/layer_pieces/layer_collection/slot_2")->ActiveSelf());
}

}  // namespace
}  // namespace hx::testing
