// The share-box, friends' gift button, visit question and invite reward panels in the booted
// game, pressed by name: which slots a box offers (hidden without an item or with an item that
// is no mole chest row, greyed where taken), the action button that waits for a free slot, the
// own box that grants at once and is shared once, the button that counts friends' gifts and
// asks to visit the first, and the invite reward's counter, buttons and one claim.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "core/NativeSupport.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_ChestCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/MoleGiftController.h"
#include "economy/MoleGiftItem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/RankDataManager.h"
#include "net/UIFriendMoleBtnLayer.h"
#include "net/UIFriendMoleGiftConfirm.h"
#include "net/UIInviteRewardLayer.h"
#include "net/UIMoleGiftLayer.h"
#include "platform/QelSdk.h"
#include "tests/core/BootFixture.h"
#include "tests/data/save/SaveTestSupport.h"
#include "ui/UIExploreRewardLayer.h"
#include "workers/UIGuestInfoLayer.h"

namespace hx::testing {
namespace {

constexpr int kGold = 1023;  // shipped mole chest rows: gold, bricks
constexpr int kBricks = 1024;
constexpr int kGems = 1090;  // mole chest rows the tests add: gems, a guest
constexpr int kGuest = 1091;
constexpr int kNotMole = 1001;  // a chest row of another chest

// Each row gets the mole chest type, without which a slot stays hidden. RwdType separates the two
// rows the tests add: type 2 is paid as a number (the gems row's 5 is the +5 expected below), type
// 6 as a guest.
EntityData_ChestCfg ChestRow(int id, int item, int type, int num) {
    EntityData_ChestCfg r;
    r.ID = id;
    r.RwdID = item;
    r.RwdType = type;
    r.Num = num;
    r.Weights = 0;  // never drawn
    r.ChestType = MoleGiftController::kMoleChestType;
    return r;
}

class MoleGiftPanelsTest : public BootFixture {
  protected:
    // inviteFriendList is static and outlives a test, so both SetUp and TearDown empty it. The
    // base SetUp has to come before the boot from the save.
    void SetUp() override {
        BootFixture::SetUp();
        BootFromSave("past-gamestart.json");
        StopTutorial();
        hx::test::AddRows<EntityData_ChestCfgMgr>(
            {ChestRow(kGems, 2, 2, 5), ChestRow(kGuest, 201, 6, 1)});
        RankDataManager::inviteFriendList.clear();
    }
    void TearDown() override {
        RankDataManager::inviteFriendList.clear();
        BootFixture::TearDown();
    }
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    // Opens the panel by its NAME and steps until it exists, then twice more before it is used. A
    // timeout only records a failure and returns null, so callers assert the result before
    // dereferencing it.
    template <class T>
    T* Open(const std::shared_ptr<PanelData>& iData, PanelLevel iLevel = PanelLevel::Common) {
        UIMgr::OpenPanel(T::NAME, iData, iLevel);
        EXPECT_TRUE(StepUntil([] { return UIMgr::GetPanel<T>() != nullptr; }, 5.0)) << T::NAME;
        Step(2);
        return UIMgr::GetPanel<T>();
    }
    // Searches the whole tree under the panel. A name that is not found fails the test here, so
    // Shown cannot pass off a misspelt or removed part as merely hidden.
    static engine::GameObject* Part(Panel& iPanel, const std::string& iName) {
        engine::Transform* found = FindDeep(iPanel.GetGameObject()->GetTransform(), iName);
        EXPECT_NE(found, nullptr) << iName;
        return found != nullptr ? &found->GetGameObject() : nullptr;
    }
    static engine::ui::Button* ButtonOf(Panel& iPanel, const std::string& iName) {
        engine::GameObject* part = Part(iPanel, iName);
        return part != nullptr ? part->GetComponent<engine::ui::Button>() : nullptr;
    }
    // Returns false in three cases: no such button, a button that is inactive itself or through a
    // parent, and a button that refuses the press. ActiveInHierarchy is asked first so that a
    // hidden button is not pressed from code.
    static bool Press(Panel& iPanel, const std::string& iName) {
        engine::ui::Button* button = ButtonOf(iPanel, iName);
        return button != nullptr && button->GetGameObject()->ActiveInHierarchy() && button->Press();
    }
    static bool Shown(Panel& iPanel, const std::string& iName) {
        engine::GameObject* part = Part(iPanel, iName);
        return part != nullptr && part->ActiveInHierarchy();
    }
    // A tap on the slot as the player makes it.
    static void Tap(UIMoleGiftLayer& iPanel, int iSlot) {
        engine::ui::Toggle* toggle =
            iPanel.Slots().at(static_cast<std::size_t>(iSlot))->GetToggle();
        // ASSERT_NE leaves only this helper, not the test that called it. After a failure here the
        // test goes on without the tap, and its later checks fail too.
        ASSERT_NE(toggle, nullptr);
        engine::ui::PointerEventData click;
        toggle->OnPointerClick(click);
    }
    // iTaken holds slot indexes into iItems, not item ids. Both vectors are taken by value and
    // moved into the panel data, so the caller's lists are not shared with the panel.
    static std::shared_ptr<UIMoleGiftLayerData> FriendBox(std::vector<int> iItems,
                                                          std::vector<int> iTaken) {
        auto data = std::make_shared<UIMoleGiftLayerData>();
        data->isFriend = true;
        data->itemIds = std::move(iItems);
        data->selectIdxs = std::move(iTaken);
        data->name = "Ann";
        data->friendUid = "17";
        data->friendPid = "17";
        data->chestId = 3;
        return data;
    }
    // Counts the logged events of one name. With iType given, only those whose payload type equals
    // it count; "*" takes any type. The share event carries the chest row id as its type, so the
    // gems pick is counted under "1090".
    static int Logged(const std::string& iName, const std::string& iType = "*") {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            // The conditional operator binds weaker than &&, so the whole match decides between 1
            // and 0.
            n += name == iName && (iType == "*" || payload.type == iType) ? 1 : 0;
        }
        return n;
    }
    // What the player holds of a guest: its level (0 while locked) and its shards.
    static std::pair<int, int> Holding(int iGuest) {
        // A guest without an entry reads as {0, 0}, the same as a locked one without shards, so a
        // first grant shows up as a change of the pair.
        const GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuest);
        return guest != nullptr ? std::pair{guest->Level(), guest->Shard()} : std::pair{0, 0};
    }
};

TEST_F(MoleGiftPanelsTest, AFriendsBoxOffersOnlyFreeMoleChestSlotsAndWaitsForAChoice) {
    // Six items for ten slots. The taken list also holds a duplicate (2), a slot that has no item
    // (7) and an index outside the box (-1); the box has to open in spite of them.
    UIMoleGiftLayer* panel = Open<UIMoleGiftLayer>(
        FriendBox({kGold, kGems, kGold, kNotMole, 999999, kGuest}, {0, 2, 2, 7, -1}));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Slots().size(), 10u);
    // Slots 0 and 2 are taken: shown but not offered. Slots 1 and 5 are free. Slot 3 holds a row
    // of another chest, slot 4 an id without a row, and slots 6 and 9 have no item, so these four
    // are hidden.
    struct Case {
        int slot;
        bool shown;
        bool offered;
    } cases[] = {
        {0, true, false},  {1, true, true}, {2, true, false},  {3, false, false},
        {4, false, false}, {5, true, true}, {6, false, false}, {9, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(panel->Slots()[static_cast<std::size_t>(c.slot)]->GetGameObject()->ActiveSelf(),
                  c.shown)
            << "slot " << c.slot;
        EXPECT_EQ(panel->IsOffered(c.slot), c.offered) << "slot " << c.slot;
    }
    // A taken slot stays visible but its toggle is switched off, which is why the tap on slot 0
    // further down changes nothing.
    EXPECT_EQ(panel->Slots()[0]->GetToggle()->IsInteractable(), false);
    EXPECT_TRUE(Shown(*panel, "friendBox"));
    EXPECT_FALSE(Shown(*panel, "myBox"));
    EXPECT_EQ(Part(*panel, "txt_mole")->GetComponent<engine::ui::Text>()->GetText(),
              "Ann's mole gifts");

    // Nothing chosen: the claim button is greyed and refuses the press.
    auto* background = Part(*panel, "btnOthBg")->GetComponent<engine::ui::Image>();
    EXPECT_TRUE(background->IsGrey());
    EXPECT_FALSE(Press(*panel, "btn_claim"));
    // A taken slot cannot be chosen; a free one can.
    Tap(*panel, 0);
    EXPECT_EQ(panel->SelectedIdx(), -1);
    EXPECT_FALSE(ButtonOf(*panel, "btn_claim")->IsInteractable());
    Tap(*panel, 1);
    EXPECT_EQ(panel->SelectedIdx(), 1);
    EXPECT_TRUE(ButtonOf(*panel, "btn_claim")->IsInteractable());
    EXPECT_FALSE(background->IsGrey());
    // Tapping the chosen slot again lets it go.
    Tap(*panel, 1);
    EXPECT_EQ(panel->SelectedIdx(), -1);
    EXPECT_FALSE(ButtonOf(*panel, "btn_claim")->IsInteractable());
}

TEST_F(MoleGiftPanelsTest, TheOwnBoxGrantsThePickAtOnceAndIsSharedOnce) {
    // Only slot 4 differs from the rest, so a gain of five gems can come from that slot alone and
    // a mixed-up index would show.
    std::vector<int> items(10, kGold);
    items[4] = kGems;
    Player().MoleGiftItems = items;
    Player().MoleGiftTimes = 2;
    const int gemsBefore = Player().Gem();
    // Takes no arguments: the controller builds the own box from the items just stored in the
    // player record, so they must be set before this call.
    MoleGiftController::Instance().OpenMoleGift();
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIMoleGiftLayer>() != nullptr; }, 5.0));
    Step(2);
    UIMoleGiftLayer* panel = UIMgr::GetPanel<UIMoleGiftLayer>();
    EXPECT_TRUE(Shown(*panel, "myBox"));
    EXPECT_FALSE(Shown(*panel, "friendBox"));
    EXPECT_EQ(Part(*panel, "txt_mole")->GetComponent<engine::ui::Text>()->GetText(),
              "My mole gifts");
    // The own side waits for a choice as well: with no slot picked, the share button refuses.
    EXPECT_FALSE(Press(*panel, "btn_share"));
    Tap(*panel, 4);
    ASSERT_TRUE(Press(*panel, "btn_share"));
    // Tap spam: a second press of the same panel does nothing.
    panel->OnClickShare();
    // The panel pointer is used for the last time before this wait; once the lookup gives null it
    // must not be touched again.
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIMoleGiftLayer>() == nullptr; }, 3.0));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIExploreRewardLayer>() != nullptr; }, 3.0));
    Step(3);
    // Exactly one payment: had the second OnClickShare counted, the gain would be 10.
    EXPECT_EQ(Player().Gem(), gemsBefore + 5);
    // The emptied list is what marks the box as used up, and the reopening below relies on it.
    EXPECT_TRUE(Player().MoleGiftItems.empty());
    // The first count is for the picked row, the second for any row. Both being 1 means that the
    // one event logged was the one for slot 4.
    EXPECT_EQ(Logged("sharebox_reward_cliam", std::to_string(kGems)), 1);
    EXPECT_EQ(Logged("sharebox_reward_cliam"), 1);
    // The box is gone: opening it again shows nothing.
    MoleGiftController::Instance().OpenMoleGift();
    // A few steps give a panel that opens late the chance to appear before its absence is checked.
    Step(5);
    EXPECT_EQ(UIMgr::GetPanel<UIMoleGiftLayer>(), nullptr);
}

TEST_F(MoleGiftPanelsTest, AGuestSlotGrantsAGuestOfTheSameTypeThroughTheNewGuestPanel) {
    // All ten slots hold the guest row, so it does not matter which one is tapped.
    Player().MoleGiftItems = std::vector<int>(10, kGuest);
    MoleGiftController::Instance().OpenMoleGift();
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIMoleGiftLayer>() != nullptr; }, 5.0));
    Step(2);
    UIMoleGiftLayer* panel = UIMgr::GetPanel<UIMoleGiftLayer>();
    Tap(*panel, 7);
    ASSERT_TRUE(Press(*panel, "btn_share"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UINewGuestLayer") != nullptr; }, 5.0));
    // A guest is presented by its own panel, so the common reward popup must not open beside it.
    // The box is still emptied and the event still logged, as with any other pick.
    EXPECT_EQ(UIMgr::GetPanel<UIExploreRewardLayer>(), nullptr);
    EXPECT_TRUE(Player().MoleGiftItems.empty());
    EXPECT_EQ(Logged("sharebox_reward_cliam", std::to_string(kGuest)), 1);
}

// Bricks have no card in the reward popup; the shared pick still pays them, once.
TEST_F(MoleGiftPanelsTest, ABrickPickFromTheOwnBoxPaysItsBricksOnce) {
    const auto row = EntityData_ChestCfgMgr::Instance().GetDataByID(kBricks);
    ASSERT_NE(row, nullptr);
    // With another chest type the slot would be hidden and the tap below would choose nothing, so
    // the shipped row is checked first.
    ASSERT_EQ(row->ChestType, MoleGiftController::kMoleChestType);
    Player().MoleGiftItems = std::vector<int>(10, kGold);
    Player().MoleGiftItems[2] = kBricks;
    Player().MoleGiftTimes = 2;
    // Bricks are kept as text. The expected value is built from the row's own Num, so the test
    // holds when the shipped amount changes: a Num of 30 would give "80".
    Player().CurrentBrickResources("50");
    MoleGiftController::Instance().OpenMoleGift();
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIMoleGiftLayer>() != nullptr; }, 5.0));
    Step(2);
    UIMoleGiftLayer* panel = UIMgr::GetPanel<UIMoleGiftLayer>();
    Tap(*panel, 2);
    ASSERT_TRUE(Press(*panel, "btn_share"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIExploreRewardLayer>() != nullptr; }, 3.0));
    Step(3);
    // The popup opens although it has no card to show, and the bricks are already paid while it is
    // open.
    EXPECT_TRUE(UIMgr::GetPanel<UIExploreRewardLayer>()->Rewards().empty());
    EXPECT_EQ(Player().CurrentBrickResources(), std::to_string(50 + row->Num));
    UIMgr::GetPanel<UIExploreRewardLayer>()->PressClose();
    Step(3);
    // Closing the popup must not pay a second time, so the amount is the same as before the close.
    EXPECT_EQ(Player().CurrentBrickResources(), std::to_string(50 + row->Num));
    EXPECT_EQ(Logged("sharebox_reward_cliam", std::to_string(kBricks)), 1);
}

TEST_F(MoleGiftPanelsTest, TheGiftButtonCountsFriendsGiftsAndAsksToVisitTheFirst) {
    UIFriendMoleBtnLayer* button = UIMgr::GetPanel<UIFriendMoleBtnLayer>();
    ASSERT_NE(button, nullptr) << "the HUD did not open the gifts button";
    // The save may bring gifts of its own. Changing the list does not redraw the button by itself
    // here, hence the explicit UpdateUI.
    Player().FriendMoleGifts.clear();
    button->UpdateUI();
    EXPECT_FALSE(Shown(*button, "btn_open"));
    button->OnClickOpen();  // no gift left: nothing opens
    Step(3);
    EXPECT_EQ(UIMgr::GetPanel<UIFriendMoleGiftConfirm>(), nullptr);

    // Starts the event log afresh, so that the count of one below belongs to CheckAllFriends
    // alone.
    QelSdk::Reset();
    for (const char* uid : {"fb-1", "fb-2"}) {
        FriendMoleGift gift;
        gift.platform_uid = uid;
        gift.uid = uid;
        // One empty object is enough chest data for the gift to be counted.
        gift.chestData.push_back(engine::json::Document::object());
        Player().FriendMoleGifts.push_back(gift);
    }
    // Refreshes the button without a call to UpdateUI, and logs one event for the whole check, not
    // one for each of the two gifts.
    MoleGiftController::Instance().CheckAllFriends();
    ASSERT_TRUE(Shown(*button, "btn_open"));
    EXPECT_EQ(Part(*button, "txt_cnt")->GetComponent<engine::ui::Text>()->GetText(), "2");
    EXPECT_EQ(Logged("sharebox_friend_box_event"), 1);

    ASSERT_TRUE(Press(*button, "btn_open"));
    ASSERT_TRUE(
        StepUntil([] { return UIMgr::GetPanel<UIFriendMoleGiftConfirm>() != nullptr; }, 3.0));
    Step(2);
    UIFriendMoleGiftConfirm* confirm = UIMgr::GetPanel<UIFriendMoleGiftConfirm>();
    // Both ways of declining leave the gifts in place: the button can be pressed again after each
    // and asks anew. The last round therefore ends with the question open.
    for (const char* close : {"btn_cancel", "btn_close"}) {
        ASSERT_TRUE(Press(*confirm, close)) << close;
        ASSERT_TRUE(
            StepUntil([] { return UIMgr::GetPanel<UIFriendMoleGiftConfirm>() == nullptr; }, 3.0))
            << close;
        ASSERT_TRUE(Press(*button, "btn_open"));
        ASSERT_TRUE(
            StepUntil([] { return UIMgr::GetPanel<UIFriendMoleGiftConfirm>() != nullptr; }, 3.0));
        Step(2);
        // The earlier panel is gone after the close, so the pointer has to be fetched again.
        confirm = UIMgr::GetPanel<UIFriendMoleGiftConfirm>();
    }
}

TEST_F(MoleGiftPanelsTest, TheInviteRewardCountsTenFriendsAndGivesItsGuestOnce) {
    // The count is white at 0, gets its own colour from 1 to 9, and from 10 on shares one colour
    // with the goal. It is not capped: 12 friends read 12/10. Exactly one of the two buttons
    // shows, and they swap at 10.
    struct Case {
        int invited;
        std::string text;
        bool invite;
        bool claim;
    } cases[] = {
        {0, "<color=#FFFFFF>0</color><color=#FFFFFF>/10</color>", true, false},
        {9, "<color=#FABD02>9</color><color=#FFFFFF>/10</color>", true, false},
        {10, "<color=#64BD4C>10</color><color=#64BD4C>/10</color>", false, true},
        {12, "<color=#64BD4C>12</color><color=#64BD4C>/10</color>", false, true},
    };
    for (const Case& c : cases) {
        // Only the length of the list matters to the panel, so default entries will do.
        RankDataManager::inviteFriendList.assign(static_cast<std::size_t>(c.invited),
                                                 InviteFriendData{});
        UIInviteRewardLayer* panel = Open<UIInviteRewardLayer>(
            std::make_shared<UIInviteRewardLayerData>(), PanelLevel::PopUI);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Part(*panel, "txt_num")->GetComponent<engine::ui::Text>()->GetText(), c.text);
        EXPECT_EQ(Part(*panel, "txt_name")->GetComponent<engine::ui::Text>()->GetText(), "Nils");
        EXPECT_EQ(Shown(*panel, "btn_friend"), c.invite) << c.invited;
        EXPECT_EQ(Shown(*panel, "btn_claim"), c.claim) << c.invited;
        ASSERT_TRUE(Press(*panel, "btn_close"));
        // Open returns as soon as a panel of the type exists, so the old one must be gone first or
        // the next case would read it.
        ASSERT_TRUE(
            StepUntil([] { return UIMgr::GetPanel<UIInviteRewardLayer>() == nullptr; }, 3.0));
    }

    // Below ten the invite button only logs its press.
    RankDataManager::inviteFriendList.assign(3, InviteFriendData{});
    // The same data object serves the panels opened from here on, so the count runs on: 1 after
    // the close, 2 after the claim, and still 2 after the refused claim.
    int closed = 0;
    auto data = std::make_shared<UIInviteRewardLayerData>();
    data->closeCallback = [&closed] { ++closed; };
    UIInviteRewardLayer* panel = Open<UIInviteRewardLayer>(data, PanelLevel::PopUI);
    ASSERT_TRUE(Press(*panel, "btn_friend"));
    EXPECT_EQ(Logged("setting_friend_boost_refer_friend_add_friend_click"), 1);
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(Press(*panel, "btn_close"));
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIInviteRewardLayer>() == nullptr; }, 3.0));

    // Ten: the claim gives guest 6005 once, with its info panel; a second claim is refused.
    RankDataManager::inviteFriendList.assign(10, InviteFriendData{});
    // The claim can succeed only while the save has not used it up.
    ASSERT_FALSE(Player().BClaimInviteReward);
    const std::pair<int, int> before = Holding(6005);
    panel = Open<UIInviteRewardLayer>(data, PanelLevel::PopUI);
    ASSERT_TRUE(Press(*panel, "btn_claim"));
    panel->OnClickClaim();  // tap spam
    EXPECT_TRUE(Player().BClaimInviteReward);
    // One callback for two claims: the second call, made before any step, was turned away.
    EXPECT_EQ(closed, 2);
    const std::pair<int, int> claimed = Holding(6005);
    EXPECT_NE(claimed, before);
    EXPECT_GE(claimed.first, 1);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIGuestInfoLayer>() != nullptr; }, 3.0));
    UIMgr::ClosePanel(UIGuestInfoLayer::NAME);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIInviteRewardLayer>() == nullptr; }, 3.0));

    panel = Open<UIInviteRewardLayer>(data, PanelLevel::PopUI);
    // Ten friends are still listed, so it is the claimed flag that hides the button. The direct
    // call after it passes by the hidden button and reaches the check inside OnClickClaim.
    EXPECT_FALSE(Shown(*panel, "btn_claim"));
    panel->OnClickClaim();
    Step(3);
    EXPECT_EQ(Holding(6005), claimed);
    EXPECT_EQ(closed, 2);
    // A refused claim neither grants nor closes: the panel stays open and the callback is not run.
    EXPECT_NE(UIMgr::GetPanel<UIInviteRewardLayer>(), nullptr);
}

}  // namespace
}  // namespace hx::testing
