// The event ranking panels in the booted game: the podium, the list and the friends list over the
// built-in fill-in rows and over real rows, the friends medals and the invitation row, the tabs,
// the rank bands of the rewards panel, and the connect button's one-time gift and its failure
// report. Buttons and tabs are pressed by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ListViewCtrl.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "data/config/EntityData_AvatarCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "engine/json/Json.h"
#include "engine/time/SimulatedClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/EventRankData.h"
#include "net/FriendInviteItem.h"
#include "net/ResEventTimeItem.h"
#include "net/ServerUtil.h"
#include "net/UIRankSelfPanel.h"
#include "platform/PlatformWrappers.h"
#include "progression/UIEventRankFriendItem.h"
#include "progression/UIEventRankGlobalItem.h"
#include "progression/UIEventRankLayer.h"
#include "progression/UIEventRankLayerData.h"
#include "progression/UIEventRankRewardItem.h"
#include "progression/UIEventRankRewardsLayer.h"
#include "tests/core/ShownRows.h"
#include "tests/platform/PlatformBootFixture.h"

namespace hx::testing {
namespace {

constexpr const char* kHugeGold = "1978004310943165690398094463209643191161";

std::string TextOf(engine::GameObject* iObject) {
    auto* text = iObject != nullptr ? iObject->GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->GetText() : "<none>";
}

std::string TextAt(engine::GameObject& iRoot, const std::string& iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    return TextOf(t != nullptr ? &t->GetGameObject() : nullptr);
}

class UIEventRankLayerTest : public PlatformBootFixture {
  protected:
    void TearDown() override {
        ServerUtil::SetErrorSink(nullptr);
        PlatformBootFixture::TearDown();
    }
    int Now() {
        auto* clock = dynamic_cast<engine::SimulatedClock*>(&app->GetClock());
        EXPECT_NE(clock, nullptr);
        return clock != nullptr ? static_cast<int>(clock->UnixTime()) : 0;
    }
    // A running event as the event list makes it, with no ranking rows yet.
    EventDataInfo& Event() {
        ResEventTimeItem item;
        item.event_id = 7;
        item.related_id = 1110;
        item.show_start_time = static_cast<std::int64_t>(Now() - 7200) * 1000;
        item.start_time = static_cast<std::int64_t>(Now() - 3600) * 1000;
        item.end_time = static_cast<std::int64_t>(Now() + 86400) * 1000;
        item.show_end_time = static_cast<std::int64_t>(Now() + 2 * 86400) * 1000;
        Player().AddEventLists({item}, {});
        key = EventDataInfo::GenerateEventKey(7, Now() - 3600);
        EventDataInfo* record = Player().GetEventDataByKey(key);
        EXPECT_NE(record, nullptr);
        record->RankList.clear();
        return *record;
    }
    UIEventRankLayer* Open() {
        auto data = std::make_shared<UIEventRankLayerData>();
        data->EventKey = key;
        UIMgr::OpenPanel(UIEventRankLayerData::kPanelName, data, PanelLevel::PopUI);
        for (int i = 0; i < 60 && UIMgr::GetPanel<UIEventRankLayer>() == nullptr; ++i) {
            Frame();
        }
        Frames(2);
        return UIMgr::GetPanel<UIEventRankLayer>();
    }
    static bool Press(UIEventRankLayer& iPanel, const std::string& iButton) {
        engine::ui::Button* button = iPanel.ButtonNamed(iButton);
        EXPECT_NE(button, nullptr) << iButton;
        return button != nullptr && button->Press();
    }
    template <class Row>
    static std::vector<Row*> Shown(ListViewCtrl* iList) {
        return ShownRows<Row>(iList);
    }
    static ResEventRankItem ServerRow(const std::string& iId, const std::string& iGold) {
        ResEventRankItem row;
        row.user_id = iId;
        row.nickname = "Player " + iId;
        row.event_gold = iGold;
        row.event_stage = 3;
        return row;
    }
    static std::shared_ptr<const EntityData_SpecialGuestInfoCfg> GuestNamed(
        const std::string& iName) {
        for (const auto& [id, row] : EntityData_SpecialGuestInfoCfgMgr::Instance().Dict()) {
            if (row != nullptr && Localization::Instance().Get(row->Name) == iName) {
                return row;
            }
        }
        return nullptr;
    }
    std::string key;
};

// Without server rows: the three highest of the eight fill-in rows (own row included) stand on
// the podium, the other five in the list; the friends list has four rows and the invitation
// row after them, its view hidden until the friends tab is switched on.
TEST_F(UIEventRankLayerTest, FillInRowsFillThePodiumTheListAndTheFriendsList) {
    Boot();
    Event();
    UIEventRankLayer* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GlobalRankDatas().size(), 8u);
    ASSERT_TRUE(panel->SelfRankData().has_value());

    const std::string places[] = {"1", "2", "3"};
    const std::string golds[] = {NumberUtil::UnitFormat(kHugeGold),
                                 NumberUtil::UnitFormat(kHugeGold),
                                 NumberUtil::UnitFormat("12313141231231")};
    for (int place = 1; place <= 3; ++place) {
        SCOPED_TRACE(place);
        UIEventRankGlobalItem* slot = panel->Podium(place);
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->GetGameObject()->ActiveInHierarchy());
        EXPECT_EQ(slot->RankText()->GetText(), places[place - 1]);
        EXPECT_EQ(slot->GoldLabel()->GetText(), golds[place - 1]);
        EXPECT_FALSE(slot->NameText()->GetText().empty());
    }
    const auto listed = Shown<UIEventRankGlobalItem>(panel->GlobalRankView());
    ASSERT_EQ(listed.size(), 5u);
    std::vector<std::string> ranks;
    bool ownRowListed = false;
    for (UIEventRankGlobalItem* row : listed) {
        ranks.push_back(row->RankText()->GetText());
        ownRowListed |= row->NameText()->GetText() == Player().UserName();
    }
    EXPECT_EQ(ranks, (std::vector<std::string>{"4", "5", "6", "7", "8"}));
    EXPECT_TRUE(ownRowListed);  // a new player's small gold puts the own row in the list
    EXPECT_EQ(TextAt(*panel->SelfPanel()->GetGameObject(), "NickName"), Player().UserName());

    EXPECT_FALSE(panel->Child("FriendView")->ActiveSelf());
    ASSERT_EQ(panel->FriendRankDatas().size(), 4u);
    ListViewCtrl* friends = panel->FriendsRankView();
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(friends->EntityKeys, (std::vector<int>{0, 1, 2, 3}));
    const auto friendRows = Shown<UIEventRankFriendItem>(friends);
    EXPECT_EQ(friendRows.size(), 4u);
    std::vector<FriendInviteItem*> invites = Shown<FriendInviteItem>(friends);
    ASSERT_EQ(invites.size(), 1u);
    EXPECT_EQ(invites[0]->ItemId(), 4);  // after the four rows
}

// Two real global rows replace the fill-ins: the third podium place is hidden and the list is
// empty.
TEST_F(UIEventRankLayerTest, TwoRealRowsLeaveTheThirdPlaceAndTheListEmpty) {
    Boot();
    EventDataInfo& record = Event();
    record.AddGlobalRankItem(ServerRow("u1", "900"), false, 0, false);
    record.AddGlobalRankItem(ServerRow("u2", "800"), false, 1, false);
    UIEventRankLayer* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Podium(1)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->Podium(1)->NameText()->GetText(), "Player u1");
    EXPECT_TRUE(panel->Podium(2)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel->Podium(3)->GetGameObject()->ActiveSelf());
    ASSERT_NE(panel->GlobalRankView(), nullptr);
    EXPECT_TRUE(panel->GlobalRankView()->EntityKeys.empty());
    EXPECT_TRUE(Shown<UIEventRankGlobalItem>(panel->GlobalRankView()).empty());
}

// The friends tab: its view shows and the global one hides, the titles and heights swap; places
// 1 to 3 show their medal and no number, place 4 the number 4; the invitation row opens the
// settings panel.
TEST_F(UIEventRankLayerTest, FriendsTabShowsMedalsForTheFirstThreeAndTheInvitation) {
    Boot();
    Event();
    UIEventRankLayer* panel = Open();
    ASSERT_NE(panel, nullptr);
    auto height = [](engine::ui::Toggle* iTab) {
        return iTab->GetGameObject()->GetComponent<engine::ui::RectTransform>()->SizeDelta().y;
    };
    auto titleColour = [&](const char* iTitle) {
        return panel->Child(iTitle)->GetComponent<engine::ui::Text>()->Colour();
    };
    EXPECT_FLOAT_EQ(height(panel->GlobalTab()), UIEventRankLayer::kTabHeightOn);
    EXPECT_FLOAT_EQ(height(panel->FriendTab()), UIEventRankLayer::kTabHeightOff);

    panel->FriendTab()->SetIsOn(true);
    Frames(2);
    EXPECT_TRUE(panel->Child("FriendView")->ActiveSelf());
    EXPECT_FALSE(panel->Child("GlobalView")->ActiveSelf());
    EXPECT_FLOAT_EQ(height(panel->FriendTab()), UIEventRankLayer::kTabHeightOn);
    EXPECT_FLOAT_EQ(height(panel->GlobalTab()), UIEventRankLayer::kTabHeightOff);
    EXPECT_EQ(titleColour("FriendTabTitle"), UIEventRankLayer::kTabTitleOn);
    EXPECT_EQ(titleColour("GlobalTabTitle"), UIEventRankLayer::kTabTitleOff);

    const auto rows = Shown<UIEventRankFriendItem>(panel->FriendsRankView());
    ASSERT_EQ(rows.size(), 4u);
    for (int place = 1; place <= 4; ++place) {
        SCOPED_TRACE(place);
        UIEventRankFriendItem* row = rows[static_cast<std::size_t>(place - 1)];
        for (int medal = 1; medal <= 3; ++medal) {
            ASSERT_NE(row->Medal(medal), nullptr);
            EXPECT_EQ(row->Medal(medal)->ActiveSelf(), medal == place);
        }
        EXPECT_EQ(row->RankText()->GetGameObject()->ActiveSelf(), place == 4);
    }
    EXPECT_EQ(rows[3]->RankText()->GetText(), "4");
    // The own row below shows the player's friends place, the one of the player's row above.
    std::string ownPlace;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->NameText()->GetText() == Player().UserName()) {
            ownPlace = std::to_string(i + 1);
        }
    }
    ASSERT_FALSE(ownPlace.empty());
    EXPECT_EQ(TextAt(*panel->SelfPanel()->GetGameObject(), "RankNo"), ownPlace);
    // Still one invitation row after switching back and forth.
    panel->GlobalTab()->SetIsOn(true);
    panel->FriendTab()->SetIsOn(true);
    Frames(2);
    const auto invites = Shown<FriendInviteItem>(panel->FriendsRankView());
    ASSERT_EQ(invites.size(), 1u);
    engine::Transform* invite = invites[0]->GetGameObject()->GetTransform().Find("btn_invite");
    ASSERT_NE(invite, nullptr);
    EXPECT_TRUE(invite->GetGameObject().GetComponent<engine::ui::Button>()->Press());
    Frames(3);
    EXPECT_EQ(Logged("rank_invite_click"), 1);
    EXPECT_NE(UIMgr::GetPanel("UISetUpLayer"), nullptr);
}

// The rewards button opens the bands: below 10 the upper place alone in grey 0.4, otherwise
// "min-max" in grey 0.6, the open-ended band last as "101+"; gems and the guest of each band.
TEST_F(UIEventRankLayerTest, RewardsPanelShowsTheBands) {
    Boot();
    EventDataInfo& record = Event();
    auto band = [](int iMin, int iMax, int iGems) {
        EventRankRewardItem item;
        item.MinRankNo = iMin;
        item.MaxRankNo = iMax;
        item.Rewards = {{2, iGems}, {201, 1}};
        return item;
    };
    record.RankRewards = {band(101, -1, 20), band(1, 3, 300), band(11, 20, 100)};
    UIEventRankLayer* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Press(*panel, "RewardBtn"));
    EXPECT_EQ(Logged("event_rank_reward_click"), 1);
    UIEventRankRewardsLayer* rewards = nullptr;
    for (int i = 0; i < 60 && rewards == nullptr; ++i) {
        Frame();
        rewards = UIMgr::GetPanel<UIEventRankRewardsLayer>();
    }
    ASSERT_NE(rewards, nullptr);
    const auto rows = rewards->Rows();
    ASSERT_EQ(rows.size(), 2u);
    const struct {
        const char* places;
        float grey;
        const char* gems;
    } expected[] = {{"3", 0.4f, "x300"}, {"11-20", 0.6f, "x100"}};
    const auto guest = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(6001);
    ASSERT_NE(guest, nullptr);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].places);
        EXPECT_EQ(rows[i]->RankNum()->GetText(), expected[i].places);
        EXPECT_EQ(rows[i]->RankNum()->Colour(),
                  glm::vec4(expected[i].grey, expected[i].grey, expected[i].grey, 1.0f));
        EXPECT_EQ(rows[i]->GemNum()->GetText(), expected[i].gems);
        EXPECT_EQ(rows[i]->IconNum()->GetText(), "x1");
        // The item yields a guest of its guest's quality, named in that quality's colour.
        const auto shown = GuestNamed(rows[i]->IconName()->GetText());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Quality, guest->Quality);
        EXPECT_EQ(rows[i]->IconName()->Colour(), ConstValue::GetQualityColor(shown->Quality));
        // The guest's own avatar picture when the icon set has it, else the ranking's guest.
        const auto avatar = EntityData_AvatarCfgMgr::Instance().GetDataByID(shown->AvatarIcon);
        const bool named = avatar != nullptr && engine::ui::SpriteRegistry::Instance().Find(
                                                    avatar->avatarIcon) != nullptr;
        EXPECT_EQ(rows[i]->Icon()->SpriteName(),
                  named ? avatar->avatarIcon : std::string(UIEventRankRewardItem::kGuestSprite));
    }
    engine::GameObject* last = rewards->LastRow();
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->ActiveSelf());
    EXPECT_EQ(TextAt(*last, "RankCol/RankNoTxt"), "101+");
    EXPECT_EQ(TextAt(*last, "RankReward/Gem/GemsNumTxt"), "x20");
    engine::Transform* parent = last->GetTransform().Parent();
    EXPECT_EQ(parent->GetChild(parent->ChildCount() - 1), &last->GetTransform());
    // The last band's row stands below the others.
    EXPECT_LT(
        last->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().y,
        rows[1]->GetGameObject()->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().y);
}

// The connect button: a failure reports "3003001" and shows the button again; a success gives
// 10 gems once and hides the button; a later success (after a logout) gives none.
TEST_F(UIEventRankLayerTest, ConnectGivesTheGemsOnceAndReportsAFailure) {
    Boot();
    Event();
    UseRecordingHost();
    std::vector<std::pair<std::string, std::string>> reports;
    ServerUtil::SetErrorSink([&](const std::string& iId, const std::string& iValue, int,
                                 const std::string&, int,
                                 int) { reports.emplace_back(iId, iValue); });
    UIEventRankLayer* panel = Open();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* connect = panel->Child("btn_connect");
    ASSERT_TRUE(connect->ActiveSelf());
    EXPECT_TRUE(connect->GetTransform().Find("pnl_gem")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(connect->GetTransform().Find("pnl_normal")->GetGameObject().ActiveSelf());
    const int gems = Player().Gem();

    ASSERT_TRUE(Press(*panel, "btn_connect"));
    EXPECT_EQ(Logged("social_facebook_connect_click"), 1);
    host.Result(UserWrapper::ACTION_RET_LOGIN_FAIL, "denied");
    Frames(2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "3003001");
    EXPECT_EQ(reports[0].second, "fbLoginFailed: denied");
    EXPECT_TRUE(connect->ActiveSelf());
    EXPECT_EQ(Player().Gem(), gems);

    engine::json::Document login = engine::json::Document::object();
    login["platform_name"] = "facebook";
    login["gid"] = "fb-1";
    login["username"] = "Ann";
    const std::string loginText = engine::json::JsonText::Write(login);
    ASSERT_TRUE(Press(*panel, "btn_connect"));
    host.Result(UserWrapper::ACTION_RET_LOGIN_SUCCESS, loginText);
    Frames(2);
    EXPECT_EQ(Player().Gem(), gems + UIEventRankLayer::kFbLoginReward);
    EXPECT_TRUE(Player().FbFirstLoginRewarded);
    EXPECT_EQ(Logged("social_facebook_connect_success"), 1);
    EXPECT_FALSE(connect->ActiveSelf());
    EXPECT_FALSE(connect->GetTransform().Find("pnl_gem")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(connect->GetTransform().Find("pnl_normal")->GetGameObject().ActiveSelf());

    // Logged out and back in through a newly opened panel: no second gift.
    ASSERT_TRUE(Press(*panel, "btn_close"));
    Frames(30);
    ASSERT_EQ(UIMgr::GetPanel<UIEventRankLayer>(), nullptr);
    Player().PlatformName = "guest";
    panel = Open();
    ASSERT_NE(panel, nullptr);
    connect = panel->Child("btn_connect");
    ASSERT_TRUE(connect->ActiveSelf());
    EXPECT_TRUE(connect->GetTransform().Find("pnl_normal")->GetGameObject().ActiveSelf());
    ASSERT_TRUE(Press(*panel, "btn_connect"));
    host.Result(UserWrapper::ACTION_RET_LOGIN_SUCCESS, loginText);
    Frames(2);
    EXPECT_EQ(Logged("social_facebook_connect_success"), 2);
    EXPECT_EQ(Player().Gem(), gems + UIEventRankLayer::kFbLoginReward);
}

}  // namespace
}  // namespace hx::testing
