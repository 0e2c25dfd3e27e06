// The top bar in the booted game: rolling gold and income, the sparkles of listed payers, the
// layouts, the red point and the buttons; and the reward-list popup: its strip, its grants and
// its closing effects.
#include <gtest/gtest.h>

#include <vector>

#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/QelSdk.h"
#include "tests/core/BootFixture.h"
#include "ui/ExploreReward.h"
#include "ui/UIExploreRewardLayer.h"
#include "ui/UITopLayer.h"

namespace hx::testing {
namespace {

// Every test here boots the whole game first, then works on the live bar. Input goes in through
// the saved player data and the event manager, and results are read back from widgets found by
// their layout path.
class UITopLayerTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        // Gives the boot up to 600 frames, which is 20 simulated seconds, and leaves as soon as
        // the menu is open. The assertion after the loop turns a timeout into a readable failure.
        for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
            Frame();
        }
        ASSERT_NE(UIMgr::GetPanel("UIMenu"), nullptr) << "the game did not boot";
        bar = UIMgr::GetPanel<UITopLayer>();
        ASSERT_NE(bar, nullptr);
        Frames(30);
    }
    // The step is fixed, so frame counts in the tests convert directly to time: 30 frames are one
    // second.
    void Frame() { app->Step(1.0 / 30.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    engine::GameObject* Child(Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetTransform()->Find(iPath);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    std::string TextOf(Panel& iPanel, const std::string& iPath) {
        engine::GameObject* go = Child(iPanel, iPath);
        auto* text = go != nullptr ? go->GetComponent<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
    // A missing object counts as inactive. A false result therefore says something only where the
    // same path is also seen active, as the sparkle cases and the red point do.
    bool Active(Panel& iPanel, const std::string& iPath) {
        engine::GameObject* go = Child(iPanel, iPath);
        return go != nullptr && go->ActiveSelf();
    }
    PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    // The data must be complete before this call, because the popup is opened with it. The result
    // is null if the popup is not open after three frames, so callers assert on it.
    UIExploreRewardLayer* OpenRewards(std::shared_ptr<UIExploreRewardLayerData> iData) {
        UIMgr::OpenPanel<UIExploreRewardLayer>(PanelLevel::PopUI, iData);
        Frames(3);
        return UIMgr::GetPanel<UIExploreRewardLayer>();
    }
    UITopLayer* bar = nullptr;
};

TEST_F(UITopLayerTest, GoldRollsUpToTheExactSavedGoldAndDropsAtOnce) {
    // Forty digits do not fit in a 64-bit integer, and a double would lose the low ones, so the
    // exact comparison with the saved gold below proves that it is kept as text.
    const std::string gold = "1234567890123456789012345678901234567890";
    Player().SetGold(gold);
    // One frame in, the text must not have reached the final value yet. That separates a roll from
    // a plain assignment; one more second must finish it.
    Frame();
    EXPECT_NE(TextOf(*bar, "img_bar/layer_goldBG/txt_gold"), NumberUtil::UnitFormat(gold));
    Frames(30);
    EXPECT_EQ(TextOf(*bar, "img_bar/layer_goldBG/txt_gold"), NumberUtil::UnitFormat(gold));
    EXPECT_EQ(Player().GetGold(), gold);
    // No frame runs between this call and the check, so a lower amount has to reach the text
    // within the setter itself.
    Player().SetGold("12");
    EXPECT_EQ(TextOf(*bar, "img_bar/layer_goldBG/txt_gold"), "12");  // no roll down
}

TEST_F(UITopLayerTest, OnlyListedPayersSparkleAndASparklePlaysOnce) {
    struct Case {
        std::string_view event;
        std::string tag;
        std::string sparkle;
        bool shown;
    };
    // Gold and gems have separate lists of payers: "UIRankLayer" is refused for gold but accepted
    // for gems. An empty tag is refused for gold, while the ticket sparkle plays with one.
    const Case cases[] = {
        {ListenerType::OnTopLayerGoldChangeEff, "UITipsLayer", "img_bar/layer_goldBG/Effect_Gold",
         true},
        {ListenerType::OnTopLayerGoldChangeEff, "UIRankLayer", "img_bar/layer_goldBG/Effect_Gold",
         false},
        {ListenerType::OnTopLayerGoldChangeEff, "", "img_bar/layer_goldBG/Effect_Gold", false},
        {ListenerType::OnTopLayerGemChangeEff, "UIRankLayer", "img_bar/layer_gemBG/Effect_Diamond",
         true},
        {ListenerType::OnTopLayerExploreTicketChangeEff, "",
         "layer_state/layer_exploreBG/Effect_Expore", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + " " + c.sparkle);
        // The sparkle is checked with no frame in between, so the listener must act during the
        // trigger. The 40 frames after it, about 1.3 seconds, let the sparkle end, so the next
        // case cannot mistake a leftover for its own.
        EventListenerManager::Instance().Trigger(c.event, {EventArg(c.tag)});
        EXPECT_EQ(Active(*bar, c.sparkle), c.shown);
        Frames(40);
        EXPECT_FALSE(Active(*bar, c.sparkle));
    }
}

TEST_F(UITopLayerTest, LayoutsSwitchOnlyToAnotherStateAndTheRedPointFollowsTheButton) {
    auto* switchAnim = bar->GetGameObject()->GetComponent<engine::Animator>();
    ASSERT_NE(switchAnim, nullptr);
    // The booted bar is expected to have the Building layout already, so asking for it again must
    // leave the animator in Idle.
    EventListenerManager::Instance().Trigger(ListenerType::OnChangeTopUI,
                                             {EventArg(UITopLayerState::Building)});
    Frame();
    EXPECT_EQ(switchAnim->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EventListenerManager::Instance().Trigger(ListenerType::OnChangeTopUI,
                                             {EventArg(UITopLayerState::Explore)});
    Frame();
    EXPECT_EQ(switchAnim->GetCurrentAnimatorStateInfo(0).name, "Hide");
    // Half a second is allowed for the old layout to hide and the new one to be applied. The bar's
    // own animator runs the hiding, while the one on layer_state holds the pose of the layout.
    Frames(15);
    EXPECT_EQ(bar->TopState(), UITopLayerState::Explore);
    auto* stateAnim = Child(*bar, "layer_state")->GetComponent<engine::Animator>();
    EXPECT_EQ(stateAnim->GetCurrentAnimatorStateInfo(0).name, "UITopLayer3");

    bar->ShowRedpoint();
    EXPECT_TRUE(Active(*bar, "img_bar/layer_setup/img_redPoint"));
    Child(*bar, "img_bar/layer_setup")->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    EXPECT_FALSE(Active(*bar, "img_bar/layer_setup/img_redPoint"));
    int logged = 0;
    // The whole log is counted rather than searched for a first match, so a click that logs twice
    // fails too.
    for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
        logged += name == "setting_click" ? 1 : 0;
    }
    EXPECT_EQ(logged, 1);
}

TEST_F(UITopLayerTest, TicketsAndLevelAreShown) {
    // The ticket text is read without stepping a frame, so it must be refreshed by the setter.
    GameDataManager::Instance().GetGameData().exploreDataInfo.ExploreTicket(7);
    EXPECT_EQ(TextOf(*bar, "layer_state/layer_exploreBG/txt_ticket"), "7/10");
    EXPECT_EQ(TextOf(*bar, "img_bar/img_level/txt_level"),
              "Lv." + std::to_string(Player().UserLevel()));
}

// Amounts are strings, as in the reward data. The id matters for kinds that name an entity, such
// as guests and collections, and stays 0 for the others.
RewardDropInfo Reward(RewardType type, const std::string& num, int id = 0) {
    RewardDropInfo r;
    r.type = type;
    r.num = num;
    r.entity_id = id;
    return r;
}

// Has no null checks: the path must exist and its object must carry a RectTransform.
float Width(Panel& iPanel, const std::string& iPath) {
    engine::Transform* t = iPanel.GetTransform()->Find(iPath);
    return t->GetGameObject().GetComponent<engine::ui::RectTransform>()->SizeDelta().x;
}

TEST_F(UITopLayerTest, TheRewardStripIsSizedByItsRewardsAndCappedAt535) {
    struct Case {
        int count;
        float strip;
        float view;
    };
    // The strip is 35 wide plus 165 for each reward: 3 give 35 + 495 = 530, and 4 give 35 + 660 =
    // 695. The view follows the strip up to 535, so the fourth reward is the first that has to be
    // scrolled to.
    for (const Case& c :
         {Case{0, 35.0f, 35.0f}, Case{3, 530.0f, 530.0f}, Case{4, 695.0f, 535.0f}}) {
        SCOPED_TRACE(c.count);
        auto data = std::make_shared<UIExploreRewardLayerData>();
        data->autoSendReward = false;
        data->Datas(std::vector<RewardDropInfo>(static_cast<std::size_t>(c.count),
                                                Reward(RewardType::Gem, "5")));
        UIExploreRewardLayer* popup = OpenRewards(data);
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(Width(*popup, "img_box/scrollView_reward/content"), c.strip);
        EXPECT_FLOAT_EQ(Width(*popup, "img_box/scrollView_reward"), c.view);
        EXPECT_EQ(popup->Rewards().size(), static_cast<std::size_t>(c.count));
        // Closing and stepping lets this popup go before the next case opens its own with another
        // count.
        popup->PressClose();
        Frames(2);
    }
}

TEST_F(UITopLayerTest, ThePopupGrantsOnceWhenAskedAndPlaysEachEffectOnceOnClose) {
    std::vector<std::string> heard;
    for (std::string_view name :
         {ListenerType::OnTopLayerGoldChangeEff, ListenerType::OnTopLayerGemChangeEff,
          ListenerType::OnTrigPanelParticleEffect}) {
        // The three listeners share one owner, so the single removal at the end drops them
        // together. An event without a string argument is noted with an empty tag.
        EventListenerManager::Instance().AddEventListener(
            name, this, [&heard, name](const EventArgs& a) {
                heard.push_back(std::string(name) + ":" +
                                (!a.empty() && a[0].Is<std::string>() ? a[0].Get<std::string>()
                                                                      : std::string()));
            });
    }
    // Known starting amounts make the grants exact: 0 + 5 gems and 50 + 3 bricks. A second grant
    // would show as 10 and 56.
    Player().Gem(0);
    Player().CurrentBrickResources("50");
    auto data = std::make_shared<UIExploreRewardLayerData>();
    // Gold is among the rewards, but with this off its effect must be missing from what is heard
    // on closing.
    data->ShowGoldEffect = false;
    data->Datas({Reward(RewardType::Gem, "5"), Reward(RewardType::Gold, "100"),
                 Reward(RewardType::Materials, "3")});
    UIExploreRewardLayer* popup = OpenRewards(data);
    ASSERT_NE(popup, nullptr);
    // The rewards are already paid while the popup is open, before anyone presses close.
    EXPECT_EQ(Player().Gem(), 5);
    EXPECT_EQ(popup->Rewards().size(), 2u);  // bricks have no view here, and are paid all the same
    EXPECT_EQ(Player().CurrentBrickResources(), "53");
    // Forgets whatever was announced while opening and granting, so only the closing effects are
    // compared.
    heard.clear();
    // The second press comes before any frame has run, as a quick double tap would, and must not
    // repeat the effect.
    popup->PressClose();
    popup->PressClose();
    EXPECT_EQ(heard, std::vector<std::string>{"OnTopLayerGemChangeEff:UIGemPercent"});
    Frames(2);
    EXPECT_EQ(UIMgr::GetPanel<UIExploreRewardLayer>(), nullptr);
    // Checked again after closing, since the close must not pay a second time.
    EXPECT_EQ(Player().Gem(), 5);
    EXPECT_EQ(Player().CurrentBrickResources(), "53");
    EventListenerManager::Instance().RemoveEventListener(this);
}

// A reward card names its guest or collection in the colour of its quality: each quality reads
// apart from the others, and a quality reads the same on a guest's card as on a collection's.
TEST_F(UITopLayerTest, TheRewardCardsShowEachQualityInItsOwnColour) {
    auto data = std::make_shared<UIExploreRewardLayerData>();
    data->autoSendReward = false;
    // Shipped guests 5001, 5003, 5005 and collections 1001, 1002, 1003: qualities 1, 2 and 3.
    data->Datas(
        {Reward(RewardType::SpecialGuest, "1", 5001), Reward(RewardType::SpecialGuest, "1", 5003),
         Reward(RewardType::SpecialGuest, "1", 5005), Reward(RewardType::Collection, "1", 1001),
         Reward(RewardType::Collection, "1", 1002), Reward(RewardType::Collection, "1", 1003)});
    UIExploreRewardLayer* popup = OpenRewards(data);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rewards().size(), 6u);
    std::vector<glm::vec4> names;
    // The cards keep the order of the data: 0 to 2 are guests and 3 to 5 collections, so cards i
    // and i + 3 share a quality.
    for (ExploreReward* card : popup->Rewards()) {
        engine::Transform* name = card->GetTransform()->Find("txt_name");
        ASSERT_NE(name, nullptr);
        auto* text = name->GetGameObject().GetComponent<engine::ui::Text>();
        ASSERT_NE(text, nullptr);
        // Without this, a card with no name could still pass on its colour alone.
        EXPECT_FALSE(text->GetText().empty());
        EXPECT_FLOAT_EQ(text->Colour().a, 1.0f);
        names.push_back(text->Colour());
    }
    // Three comparisons cover each pair of guest qualities. The loop below ties the collections to
    // the guests, so their colours differ from one another as well.
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
    EXPECT_NE(names[0], names[2]);
    for (int quality = 0; quality < 3; ++quality) {
        EXPECT_EQ(names[static_cast<std::size_t>(quality)],
                  names[static_cast<std::size_t>(quality + 3)])
            << "quality " << quality + 1;
    }
    popup->PressClose();
}

}  // namespace
}  // namespace hx::testing
