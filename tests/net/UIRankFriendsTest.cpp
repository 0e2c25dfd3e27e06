// The rank panel's friends tab and global tab in the booted game: the player, the bots and a
// platform friend by gold with medals for places 1 to 3 and the invitation row last, the visit
// of a bot from its row, the substitute rows without network data, and the connect button's
// one-time gift. Buttons are pressed by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListViewCtrl.h"
#include "core/ListenerType.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "engine/json/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/FakeFriend.h"
#include "net/FriendInviteItem.h"
#include "net/MySocialInteractItem.h"
#include "net/RankDataManager.h"
#include "net/RankItem.h"
#include "net/SnsRankFriendItem.h"
#include "net/SocialContactManager.h"
#include "net/UIRankLayer.h"
#include "platform/PlatformWrappers.h"
#include "tests/core/ShownRows.h"
#include "tests/platform/PlatformBootFixture.h"

namespace hx::testing {
namespace {

// Runs the rank panel inside a booted game and checks it by what it shows, what it logs and what
// it changes in the player data. Each test boots first, and friends a test needs go into
// SocialContactManager before the panel opens. Open hands the tab and the network flag to the
// panel and steps frames until it exists. The tests then press buttons or switch toggles and step
// frames again before they look at a result that takes time. The connect tests install the
// recording host before opening, because they answer the login themselves.
class UIRankFriendsTest : public PlatformBootFixture {
  protected:
    UIRankLayer* Open(int iTab, bool iNetworkError = false) {
        auto data = std::make_shared<UIRankLayerData>();
        data->tabIndex = iTab;
        data->isNetWorkError = iNetworkError;
        UIMgr::OpenPanel<UIRankLayer>(data);
        // The panel need not exist yet when OpenPanel returns, so frames are stepped until it is
        // found. The limit of 60 keeps a panel that never opens from hanging the run; the result
        // is then null, which is why callers assert the pointer first.
        for (int i = 0; i < 60 && UIMgr::GetPanel<UIRankLayer>() == nullptr; ++i) {
            Frame();
        }
        Frames(3);
        return UIMgr::GetPanel<UIRankLayer>();
    }
    static bool Press(UIRankLayer& iPanel, const std::string& iButton) {
        engine::ui::Button* button = iPanel.ButtonNamed(iButton);
        // EXPECT is used because ASSERT cannot return from a function with a result. It does not
        // stop the code, so the return line tests for null again and a missing button counts as a
        // failed press.
        EXPECT_NE(button, nullptr) << iButton;
        return button != nullptr && button->Press();
    }
    // The friends list mixes two kinds of row, so the type chosen here decides whether friends or
    // the invitation row come back.
    template <class Row>
    static std::vector<Row*> Shown(ListViewCtrl* iList) {
        return ShownRows<Row>(iList);
    }
    // A greater y is higher on the screen. The positions are local, so only rows under the same
    // parent can be compared.
    static float Y(const engine::GameObject* iRow) {
        return iRow->GetTransform().LocalPosition().y;
    }
};

TEST_F(UIRankFriendsTest, FriendsByGoldWithMedalsTheInviteRowLastAndAVisit) {
    Boot();
    SocialContactManager& social = SocialContactManager::Instance();
    FriendSnsData ann;
    ann.PlatformUid = "fb-ann";
    ann.NickName = "<b>Ann</b>";  // a name with markup shows as written
    // This is more than a 32-bit integer holds, so an order that cut the number short would put
    // Ann in the wrong place.
    ann.Gold = "5000000000000";
    social.AddFriend(ann);
    FriendSnsData bo;
    bo.PlatformUid = "fb-bo";
    bo.NickName = "Bo";
    bo.Gold = "1500";
    social.AddFriend(bo);

    UIRankLayer* panel = Open(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->FriendViewInitialized());
    EXPECT_TRUE(panel->Tab("Friend")->IsOn());
    EXPECT_FALSE(panel->Child("RankView")->ActiveSelf());
    // The player, three bots and two platform friends, highest gold first.
    const std::vector<SnsRankFriendItem*> rows = Shown<SnsRankFriendItem>(panel->FriendsView());
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Equal gold is allowed between neighbours, but two rows may never share a height, hence
        // GE here and GT for the position.
        EXPECT_GE(rows[i - 1]->Data()->GoldValue(), rows[i]->Data()->GoldValue()) << i;
        EXPECT_GT(Y(rows[i - 1]->GetGameObject()), Y(rows[i]->GetGameObject())) << i;
    }
    EXPECT_EQ(rows[0]->NameText()->GetText(), "<b>Ann</b>");
    EXPECT_FALSE(rows[0]->NameText()->SupportRichText());
    // Places 1 to 3 wear a medal and no number; the 4th shows its number.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]->Data()->NickName);
        const int place = static_cast<int>(i) + 1;
        EXPECT_EQ(rows[i]->ShownMedal(), place <= 3 ? place : 0);
        EXPECT_EQ(rows[i]->RankText()->GetGameObject()->ActiveSelf(), place > 3);
        // The text is checked on every row, also where its object is hidden: place 2 shows medal 2
        // and still carries "2", place 4 has medal 0 and shows "4".
        EXPECT_EQ(rows[i]->RankText()->GetText(), std::to_string(place));
        // The own row has no visit button.
        EXPECT_EQ(rows[i]->GotoButton()->GetGameObject()->ActiveSelf(), !rows[i]->Data()->IsSelf());
    }
    // The invitation row follows the last friend.
    const std::vector<FriendInviteItem*> invite = Shown<FriendInviteItem>(panel->FriendsView());
    ASSERT_EQ(invite.size(), 1u);
    EXPECT_LT(Y(invite[0]->GetGameObject()), Y(rows.back()->GetGameObject()));

    // Opened on the friends tab, the global view waits for the rank tab's first switch.
    EXPECT_EQ(panel->GlobalView(), nullptr);
    EXPECT_FLOAT_EQ(panel->Tab("Friend")
                        ->GetGameObject()
                        ->GetComponent<engine::ui::RectTransform>()
                        ->SizeDelta()
                        .y,
                    UIRankLayer::kTabHeightOn);
    panel->Tab("Rank")->SetIsOn(true);
    Frames(2);
    EXPECT_NE(panel->GlobalView(), nullptr);
    EXPECT_TRUE(panel->Child("RankView")->ActiveSelf());
    EXPECT_FALSE(panel->Child("FriendView")->ActiveSelf());
    EXPECT_EQ(Logged("social_friend_click"), 1);
    EXPECT_FLOAT_EQ(panel->Tab("Friend")
                        ->GetGameObject()
                        ->GetComponent<engine::ui::RectTransform>()
                        ->SizeDelta()
                        .y,
                    UIRankLayer::kTabHeightOff);
    // Back on the friends tab the built list is refreshed, not built again.
    panel->Tab("Friend")->SetIsOn(true);
    Frames(2);
    // A second build on top of the first would give 12 friend rows and two invitation rows.
    EXPECT_EQ(Shown<SnsRankFriendItem>(panel->FriendsView()).size(), 6u);
    EXPECT_EQ(Shown<FriendInviteItem>(panel->FriendsView()).size(), 1u);

    // The tutorial finds the High bot's row.
    const std::string high = FakeFriend::FakeName(FakeFriendType::High);
    EXPECT_EQ(panel->HighFakeFriendName(), high);
    ASSERT_NE(panel->GetFakeFriendItemByName(high), nullptr);
    EXPECT_EQ(panel->GetFakeFriendItemByName("<b>Ann</b>"), nullptr);  // not a bot
    panel->LockFriendView();
    EXPECT_TRUE(panel->FriendsView()->Lock());
    panel->UnLockFriendView();

    // Visiting the High bot: the rank panel closes, the bot is the selected friend.
    SnsRankFriendItem* bot = panel->FriendRowByName(high);
    ASSERT_NE(bot, nullptr);
    // Copied before the press, because the press closes the panel and the row must not be read
    // after that.
    const std::string uid = bot->Data()->PlatformUid;
    ASSERT_TRUE(bot->GotoButton()->Press());
    Frames(3);
    EXPECT_EQ(UIMgr::GetPanel<UIRankLayer>(), nullptr);
    ASSERT_NE(social.GetCurrentFriendSnsData(), nullptr);
    EXPECT_EQ(social.GetCurrentFriendSnsData()->PlatformUid, uid);
    EXPECT_EQ(Logged("social_friend_choose_friend"), 1);
    const auto& logged = QelSdk::LoggedEvents();
    const auto choose = std::find_if(logged.begin(), logged.end(), [](const auto& e) {
        return e.first == "social_friend_choose_friend";
    });
    // The iterator has to be checked before the next line reads through it. One such event was
    // counted above, so the first match is the only one.
    ASSERT_NE(choose, logged.end());
    EXPECT_EQ(choose->second.type, "1");
}

TEST_F(UIRankFriendsTest, TheInviteRowOpensTheSettingsOnItsInvitationPage) {
    Boot();
    UIRankLayer* panel = Open(1);
    ASSERT_NE(panel, nullptr);
    const std::vector<FriendInviteItem*> invite = Shown<FriendInviteItem>(panel->FriendsView());
    ASSERT_EQ(invite.size(), 1u);
    engine::Transform* button = invite[0]->GetGameObject()->GetTransform().Find("btn_invite");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetGameObject().GetComponent<engine::ui::Button>()->Press());
    Frames(5);
    EXPECT_NE(UIMgr::GetPanel("UISetUpLayer"), nullptr);
    EXPECT_EQ(Logged("rank_invite_click"), 1);
}

TEST_F(UIRankFriendsTest, WithoutNetworkDataTheTwelveSubstituteRowsFillPodiumAndList) {
    Boot();
    UIRankLayer* panel = Open(0, true);
    ASSERT_NE(panel, nullptr);
    const std::vector<GlobalRankData> fake = RankDataManager::GetFakeRankData();
    ASSERT_EQ(fake.size(), 12u);
    // The panel keeps all twelve rows, including the three on the podium; only the list view
    // leaves those out.
    EXPECT_EQ(panel->RankList().size(), 12u);
    EXPECT_TRUE(panel->Tab("Rank")->IsOn());
    EXPECT_FALSE(panel->Child("FriendView")->ActiveSelf());
    for (int place = 1; place <= 3; ++place) {
        engine::GameObject* podium = panel->Child("Podium" + std::to_string(place));
        ASSERT_NE(podium, nullptr);
        auto* name = podium->GetTransform()
                         .Find("txt_name")
                         ->GetGameObject()
                         .GetComponent<engine::ui::Text>();
        EXPECT_EQ(name->GetText(), fake[static_cast<std::size_t>(place - 1)].nickname);
    }
    // The list holds the places from the 4th on.
    EXPECT_EQ(panel->GlobalView()->EntityKeys, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
    const std::vector<RankItem*> rows = Shown<RankItem>(panel->GlobalView());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]->NameText()->GetText(), fake[3].nickname);
    EXPECT_EQ(rows[0]->RankText()->GetText(), "4");
    EXPECT_FALSE(panel->Child("btn_connect")->ActiveSelf());
}

TEST_F(UIRankFriendsTest, TheFirstConnectGivesTenGemsOnce) {
    Boot();
    UseRecordingHost();
    UIRankLayer* panel = Open(1);
    ASSERT_NE(panel, nullptr);
    engine::GameObject* connect = panel->Child("friendbtn_connect");
    ASSERT_TRUE(connect->ActiveSelf());
    EXPECT_TRUE(connect->GetTransform().Find("pnl_gem")->GetGameObject().ActiveSelf());
    // The balance is read before the login, so both later checks measure against the same start:
    // with 50 gems they expect 60 after the first connect and still 60 after the second.
    const int gems = Player().Gem();

    engine::json::Document login = engine::json::Document::object();
    login["platform_name"] = "facebook";
    login["gid"] = "fb-1";
    login["username"] = "Ann";
    const std::string loginText = engine::json::JsonText::Write(login);
    ASSERT_TRUE(Press(*panel, "friendbtn_connect"));
    EXPECT_EQ(Logged("friend_facebook_connect_click"), 1);
    // The press only starts the login. The test plays the platform and delivers the result
    // afterwards, and the frames that follow let the panel act on it.
    host.Result(UserWrapper::ACTION_RET_LOGIN_SUCCESS, loginText);
    Frames(2);
    EXPECT_EQ(Player().Gem(), gems + 10);
    // The mark for the gift is in the player data and not in the panel, so it outlasts the panel.
    EXPECT_TRUE(Player().FbFirstLoginRewarded);
    EXPECT_EQ(Logged("friend_facebook_connect_success"), 1);
    EXPECT_FALSE(connect->ActiveSelf());
    EXPECT_TRUE(connect->GetTransform().Find("pnl_normal")->GetGameObject().ActiveSelf());

    // Logged out: the bus event shows the button again; a second connect gives nothing more.
    Player().PlatformName = "guest";
    EventListenerManager::Instance().Trigger(ListenerType::OnRefreshConnectButtonState);
    EXPECT_TRUE(connect->ActiveSelf());
    ASSERT_TRUE(Press(*panel, "friendbtn_connect"));
    host.Result(UserWrapper::ACTION_RET_LOGIN_SUCCESS, loginText);
    Frames(2);
    // The success event counts every login, while the gems below must not move again.
    EXPECT_EQ(Logged("friend_facebook_connect_success"), 2);
    EXPECT_EQ(Player().Gem(), gems + 10);
}

TEST_F(UIRankFriendsTest, ALoginResultAfterThePanelClosedDoesNothing) {
    Boot();
    UseRecordingHost();
    UIRankLayer* panel = Open(1);
    ASSERT_NE(panel, nullptr);
    const int gems = Player().Gem();
    ASSERT_TRUE(Press(*panel, "friendbtn_connect"));
    // The login is still unanswered when the panel closes, which is the case under test.
    ASSERT_TRUE(Press(*panel, "btn_close"));
    Frames(15);
    ASSERT_EQ(UIMgr::GetPanel<UIRankLayer>(), nullptr);
    engine::json::Document login = engine::json::Document::object();
    login["platform_name"] = "facebook";
    login["gid"] = "fb-1";
    login["username"] = "Ann";
    // The answer arrives with no panel left. A callback that still used the closed panel would
    // touch a dead object here, and one that merely ran on would pay the gift or log a success.
    host.Result(UserWrapper::ACTION_RET_LOGIN_SUCCESS, engine::json::JsonText::Write(login));
    Frames(2);
    EXPECT_EQ(Player().Gem(), gems);
    EXPECT_FALSE(Player().FbFirstLoginRewarded);
    EXPECT_EQ(Logged("friend_facebook_connect_success"), 0);
}

}  // namespace
}  // namespace hx::testing
