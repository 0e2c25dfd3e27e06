/*
 * Runs the ranking client and the HUD's rank button against a scripted loopback server. Replies
 * land in the static fields of RankDataManager, which the button, the rank panel and the checks
 * then read. A request takes two waits: one until the server has received it, one until the client
 * has gone quiet and so has dealt with the answer. Those static fields last through a whole test,
 * so in the tables of replies a case can depend on the one before it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameBoot.h"
#include "core/ListenerType.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "net/RankBtn.h"
#include "net/UIRankLayer.h"
#include "tests/net/NetFixture.h"
#include "ui/UIMenu.h"

namespace hx::testing {
namespace {

using engine::json::Document;

class RankDataManagerTest : public NetFixture {
  protected:
    // Pulls the ranking against one scripted reply; true when the completion ran.
    bool Pull(const std::string& reply) {
        // The script must be in place before the request goes out.
        AnswerAll(reply);
        bool called = false;
        // The completion writes to a local by reference, so Pull may return only after Quiet, when
        // no answer is pending.
        ServerUtil::PullDataFromGlobalRanking([&] { called = true; });
        EXPECT_TRUE(Step([&] { return server.Count("rank/global") > 0; }));
        Quiet();
        // Forgets the received requests. Otherwise the next Pull would find a count above zero at
        // once and not wait for its own request.
        server.Clear();
        return called;
    }
};

TEST_F(RankDataManagerTest, RankingReplies) {
    ServerUtil::userId = "4";
    const std::string rows =
        R"([{"user_id":"9","nickname":"A","gold":"900","pos":0},{"user_id":"4","nickname":"B","gold":"12","pos":1}])";
    // The order matters, because myPos carries over. The error code "101" drops both rows and sets
    // -1; the next case sets 3, and the empty, null and HTML replies leave it at 3 while still
    // emptying the list. A row with a numeric user_id and no gold is left out, the good row beside
    // it stays. A place sent as the text "1" counts as none.
    struct Case {
        std::string reply;
        bool callback;
        std::size_t rows;
        int myPos;  // after the reply
    } cases[] = {
        {R"({"code":0,"data":{"list":)" + rows + R"(,"mypos":1}})", true, 2, 1},
        {R"({"code":0,"data":{"list":[],"mypos":0}})", true, 0, 0},
        {R"({"code":0,"data":{"list":[],"mypos":-1}})", true, 0, -1},
        {R"({"code":"101","data":{"list":)" + rows + R"(,"mypos":5}})", false, 0, -1},
        {R"({"code":0,"data":{"list":[{"user_id":"1","gold":"5"},{"user_id":2}],"mypos":3}})", true,
         1, 3},
        {"", false, 0, 3},
        {"null", false, 0, 3},
        {"<html></html>", false, 0, 3},
        // A place that is not a number, or none: the server did not rank the player.
        {R"({"code":0,"data":{"list":)" + rows + R"(,"mypos":"1"}})", true, 2, -1},
        {R"({"code":0,"data":{"list":[],"mypos":4}})", true, 0, 4},
        {R"({"code":0,"data":{"list":[]}})", true, 0, -1},
    };
    for (const Case& c : cases) {
        RankDataManager::globalRankList.push_back(GlobalRankData{});  // cleared by every reply
        EXPECT_EQ(Pull(c.reply), c.callback) << c.reply;
        EXPECT_EQ(RankDataManager::globalRankList.size(), c.rows) << c.reply;
        EXPECT_EQ(RankDataManager::myPos, c.myPos) << c.reply;
    }
}

TEST_F(RankDataManagerTest, ThePushSendsThePlayersValuesAndRefreshesTheOwnRow) {
    ServerUtil::userId = "4";
    // Thirty digits fit no built-in integer, so the value comes through unchanged only if it is
    // handled as text all the way.
    Player().SetAccumulateGold("123456789012345678901234567890");
    // Before a good pull the own row shows the player, not placeholders.
    GlobalRankData before = RankDataManager::GetMyRankData();
    EXPECT_EQ(before.nickname, "Tess");
    EXPECT_EQ(before.gold, "123456789012345678901234567890");
    EXPECT_EQ(before.avatar, "avatar_icon_1");
    server.SetScript([](const ScriptedServer::Received& got) {
        if (got.path == "rank/global") {
            return ScriptedServer::Reply{200, R"({"code":0,"data":{"list":[],"mypos":6}})"};
        }
        return ScriptedServer::Reply{200, R"({"code":0})"};
    });
    // Gives the social list an entry for the player, whose gold is compared at the end.
    SocialContactManager::Instance().AddSelf();
    RankDataManager::PushSelfDataToGlobalRanking();
    // The push and the pull go out together; either may be answered first.
    ASSERT_TRUE(
        Step([&] { return RankDataManager::hasPulledSelf && server.Count("user/setInfo") > 0; }));
    Quiet();
    ASSERT_EQ(server.Count("user/setInfo"), 1);
    Document pushed;
    for (const auto& got : server.Requests()) {
        if (got.path == "user/setInfo") {
            pushed = Document::parse(got.body);
        }
    }
    EXPECT_EQ(pushed["gold"], "123456789012345678901234567890");
    EXPECT_EQ(pushed["user_exp"], 1);
    EXPECT_EQ(pushed["point"], "0");
    EXPECT_EQ(pushed["score"], 48);
    EXPECT_EQ(pushed["extra_data"], "");
    // The pulled list is empty, so the place comes from mypos alone and the name and id from the
    // player's own data.
    EXPECT_EQ(RankDataManager::myRankData.pos, 6);
    EXPECT_EQ(RankDataManager::myRankData.nickname, "Tess");
    EXPECT_EQ(RankDataManager::myRankData.user_id, "4");
    EXPECT_EQ(SocialContactManager::Instance().SelfData()->Gold, "123456789012345678901234567890");
}

TEST_F(RankDataManagerTest, InvitedFriends) {
    ServerUtil::userId = "4";
    // A friend with nothing but a user_id still counts. An error code, an object in place of the
    // array and an empty body each leave no friends.
    struct Case {
        std::string reply;
        std::size_t friends;
    } cases[] = {
        {R"({"code":0,"data":[{"user_id":"7","nickname":"N","avatar":"a"},{"user_id":"8"}]})", 2},
        {R"({"code":103,"data":[{"user_id":"7"}]})", 0},
        {R"({"code":0,"data":{"user_id":"7"}})", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        // A leftover entry in front of each case shows that failed replies empty the list too.
        RankDataManager::inviteFriendList.push_back(InviteFriendData{});
        AnswerAll(c.reply);
        ServerUtil::GetInviteFriendList();
        ASSERT_TRUE(Step([&] { return server.Count("activity/inviteList") > 0; }));
        Quiet();
        server.Clear();
        EXPECT_EQ(RankDataManager::inviteFriendList.size(), c.friends) << c.reply;
    }
}

TEST_F(RankDataManagerTest, TheSubstituteRowsAreTwelveNewOnesEachTime) {
    std::vector<GlobalRankData> first = RankDataManager::GetFakeRankData();
    ASSERT_EQ(first.size(), 12u);
    first[0].nickname = "changed";
    std::vector<GlobalRankData> second = RankDataManager::GetFakeRankData();
    ASSERT_EQ(second.size(), 12u);
    EXPECT_NE(second[0].nickname, "changed");
    for (const GlobalRankData& row : second) {
        // rfind with position 0 looks only at the start of the text, so a result of 0 means that
        // the name begins with this prefix.
        EXPECT_EQ(row.avatar.rfind("avatar_icon_", 0), 0u);
        EXPECT_EQ(row.user_level, 0);
        EXPECT_EQ(row.user_exp, 1);
        // These rows have no place of their own; a row drawn from them takes its number from its
        // position in the list.
        EXPECT_EQ(row.pos, -1);
        EXPECT_TRUE(row.diamond.empty());
    }
}

// The rank button on the HUD menu, with the shipped layouts.
class RankBtnTest : public NetFixture {
  protected:
    // The components are registered before the menu opens, because its layout creates them by
    // type. The button and its bound btn_rank may appear some frames later, so both are awaited.
    void SetUp() override {
        NetFixture::SetUp();
        GameBoot::RegisterComponents();
        UIMgr::OpenPanel<UIMenu>(PanelLevel::Common);
        ASSERT_TRUE(Step([this] {
            button = app->GetScene().FindFirst<RankBtn>();
            return button != nullptr && button->btn_rank != nullptr;
        }));
    }
    OtherDataInfo& Other() { return GameDataManager::Instance().GetGameData().otherInfo; }
    bool PointShown() const { return button->img_redPoint->ActiveSelf(); }
    UIRankLayer* Press() {
        EXPECT_TRUE(button->btn_rank->Press());
        UIRankLayer* panel = nullptr;
        // The condition also stores the panel it finds. If none appears in time, the failure is
        // recorded and null returned, so callers assert the result.
        EXPECT_TRUE(Step([&] { return (panel = UIMgr::GetPanel<UIRankLayer>()) != nullptr; }));
        return panel;
    }
    // Owned by the scene, not by the fixture; it dangles once the button's object is destroyed.
    RankBtn* button = nullptr;
};

TEST_F(RankBtnTest, ThePointFollowsTheUnlockCounter) {
    EXPECT_FALSE(PointShown());
    Other().UnlockFriendClick = 3;
    // HidePoint and ShowPoint both decide by the counter and not by their names: with 3 the point
    // stays, and with 0 ShowPoint takes it away.
    button->HidePoint();  // hiding keeps it while there is something to see
    EXPECT_TRUE(PointShown());
    Other().UnlockFriendClick = 0;
    button->ShowPoint();
    EXPECT_FALSE(PointShown());
    // A steal shows it at once; the 5-second check finds a change by itself.
    Other().UnlockFriendClick = 1;
    EventListenerManager::Instance().Trigger(ListenerType::OnStealFriend);
    EXPECT_TRUE(PointShown());
    Other().UnlockFriendClick = 0;
    // 152 frames of a thirtieth of a second make a little over 5 seconds, enough for one check to
    // fall due.
    for (int i = 0; i < 5 * 30 + 2; ++i) {
        app->Step(1.0 / 30.0);
    }
    EXPECT_FALSE(PointShown());
}

TEST_F(RankBtnTest, APressWithoutARankingPushesAndOpensTheSubstituteList) {
    ServerUtil::userId = "4";
    server.SetScript([](const ScriptedServer::Received& got) {
        if (got.path == "rank/global") {
            return ScriptedServer::Reply{
                200,
                R"({"code":0,"data":{"list":[{"user_id":"9","nickname":"Ana","gold":"123456","pos":0}],"mypos":-1}})"};
        }
        return ScriptedServer::Reply{200, R"({"code":0})"};
    });
    UIRankLayer* panel = Press();
    ASSERT_NE(panel, nullptr);
    // Nothing had been received when the button was pressed, so the panel opens on the twelve
    // substitute rows and does not wait for the pull.
    EXPECT_TRUE(panel->IsNetWorkError());
    EXPECT_EQ(panel->RankList().size(), 12u);
    EXPECT_EQ(panel->RowText(0).rfind("1.  ", 0), 0u);
    // The button's event (the panel's rank tab logs its own as it opens).
    const auto& logged = QelSdk::LoggedEvents();
    // Searches the whole log, since the panel adds events of its own after the button's.
    EXPECT_NE(std::find_if(logged.begin(), logged.end(),
                           [](const auto& e) { return e.first == "social_click"; }),
              logged.end());
    // The push and the pull go out together; either may reach the server first.
    ASSERT_TRUE(Step([&] {
        return !RankDataManager::globalRankList.empty() && server.Count("user/setInfo") > 0;
    }));
    Quiet();
    EXPECT_EQ(server.Count("user/setInfo"), 1);
    // After a good pull the panel shows the received list.
    UIMgr::ClosePanel<UIRankLayer>();
    ASSERT_TRUE(Step([] { return UIMgr::GetPanel<UIRankLayer>() == nullptr; }));
    panel = Press();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsNetWorkError());
    // The place 0 is shown as 1, and 123456 gold is shortened to 123k. With one row received, the
    // second line stays empty and is not filled from the substitutes.
    EXPECT_EQ(panel->RowText(0), "1.  Ana   123k");
    EXPECT_EQ(panel->RowText(1), "");
    EXPECT_EQ(panel->SelfText().rfind("-.  Tess", 0), 0u);  // not ranked (mypos -1)
    EXPECT_EQ(server.Count("user/setInfo"), 1);             // no second push
}

TEST_F(RankBtnTest, ADestroyedButtonLeavesNoListenerAndNoRoutine) {
    Other().UnlockFriendClick = 1;
    // Destroys the object at once and not at the end of the frame, so the trigger that follows
    // meets a button that is already gone.
    engine::DestroyImmediate(button->GetGameObject());
    // A listener or the 5-second routine left behind would reach the freed button (and the
    // address sanitizer would stop the test).
    EventListenerManager::Instance().Trigger(ListenerType::OnStealFriend);
    // Six seconds of frames, to get past the moment when the 5-second check would have run again.
    for (int i = 0; i < 6 * 30; ++i) {
        app->Step(1.0 / 30.0);
    }
    EXPECT_EQ(app->GetScene().FindFirst<RankBtn>(), nullptr);
}

}  // namespace
}  // namespace hx::testing
