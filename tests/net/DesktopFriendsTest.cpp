// Friends on this desktop: a player started with another player's invitation code sends it with
// the login, the server makes the two friends, and the desktop host answers the friend-list call
// with the server's list in the form the social records read.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/NativeSupport.h"
#include "engine/json/Document.h"
#include "engine/json/JsonText.h"
#include "platform/DesktopSdkHost.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformSdk.h"
#include "platform/PlatformWrappers.h"
#include "platform/QelSdk.h"
#include "server/GameServer.h"
#include "tests/net/LocalGameServer.h"
#include "tests/net/NetFixture.h"

namespace hx::testing {
namespace {

// The friend-list answers (2001, 2002) the host sent, in order.
struct FriendListSink : PlatformHostSink {
    void CCCallback(const std::string& iMessage) override {
        auto dict = PlatformBridge::stringToDictionary(iMessage);
        const int code = std::stoi(dict["code"]);
        if (code == FacebookWrapper::FB_GET_FRIENDLIST_SUCCESS ||
            code == FacebookWrapper::FB_GET_FRIENDLIST_FAILED) {
            answers.emplace_back(code, dict["massage"]);
        }
    }
    void AdStatus(const std::string&) override {}
    std::vector<std::pair<int, std::string>> answers;
};

class DesktopFriendsTest : public NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        local.Start(dataDir);
        ASSERT_TRUE(ServerUtil::SetServer(local.game->BaseUrl(), nullptr));
        local.now = 1'800'000'000;
    }
    void TearDown() override {
        NativeSupport::Reset();
        local.Stop();
        NetFixture::TearDown();
    }
    // A player of the same server, logged in through the server's interface; its user id.
    std::string OtherPlayer(const std::string& iKey, const std::string& iName) {
        engine::json::Document body = {{"app_id", ServerUtil::appId}, {"user_id", ""},
                                       {"nickname", iName},           {"avatar", ""},
                                       {"platform", "desktop"},       {"platform_uid", ""}};
        server::ApiRequest request;
        request.path = "user/login";
        request.body = engine::json::JsonText::Write(body);
        request.installKey = iKey;
        request.remoteAddress = "127.0.0.1";
        const server::ApiReply reply = local.game->Api().Handle(request);
        engine::json::Document answer;
        EXPECT_TRUE(engine::json::JsonText::Parse(reply.body, answer)) << reply.body;
        EXPECT_EQ(reply.code, 0) << reply.body;
        return answer["data"]["user"]["user_id"].get<std::string>();
    }
    void LogIn() {
        bool loggedIn = false;
        ServerUtil::Login([&](const ResUserLoginData& reply) {
            ServerUtil::userId = reply.data.user.user_id;
            loggedIn = true;
        });
        ASSERT_TRUE(Step([&] { return loggedIn; }));
        Quiet();
    }
    // Asks the desktop host for the friend list and steps until it answers.
    std::pair<int, std::string> AskHost() {
        DesktopSdkHost host(dataDir);
        FriendListSink sink;
        host.Connect(&sink);
        const engine::App::HookId pump = app->AddHook(engine::FramePhase::Services, [&] {
            host.Pump(app->GetTime().UnscaledTimeSinceStart());
        });
        HostObject function;
        function.text = QelSdk::kFriendListFunction;
        host.Invoke(PlatformSdk::PLATFORM_CLASSNAME, "callFunction", {function});
        EXPECT_TRUE(Step([&] { return !sink.answers.empty(); }));
        app->RemoveHook(pump);
        host.Connect(nullptr);
        return sink.answers.empty() ? std::pair<int, std::string>{0, ""} : sink.answers.front();
    }

    LocalGameServer local;
};

TEST_F(DesktopFriendsTest, TheInvitationCodeGoesWithTheLoginAndTheHostListsTheNewFriend) {
    const std::string inviter = OtherPlayer(std::string(32, 'a'), "Ann");
    OtherPlayer(std::string(32, 'b'), "Stranger");
    NativeSupport::SetLinkInviterId(inviter);
    LogIn();
    ASSERT_FALSE(ServerUtil::userId.empty());

    const auto [code, text] = AskHost();
    ASSERT_EQ(code, FacebookWrapper::FB_GET_FRIENDLIST_SUCCESS) << text;
    // The text is the platform's list: the inviter only, known by its user id here.
    SocialContactManager::Instance().RefreshFriendIdList(text);
    const FriendSnsData* friendRow =
        SocialContactManager::Instance().GetFriendSnsDataByPlatformUid(inviter);
    ASSERT_NE(friendRow, nullptr) << text;
    EXPECT_EQ(friendRow->NickName, "Ann");
    EXPECT_EQ(SocialContactManager::Instance().GetFbFriendList().size(), 1u);
}

TEST_F(DesktopFriendsTest, WithoutLoginOrInvitationTheHostAnswersAsThePlatformDoes) {
    // Not logged in: the list call fails.
    EXPECT_EQ(AskHost().first, FacebookWrapper::FB_GET_FRIENDLIST_FAILED);
    // Logged in without an invitation: an empty list.
    LogIn();
    const auto [code, text] = AskHost();
    ASSERT_EQ(code, FacebookWrapper::FB_GET_FRIENDLIST_SUCCESS);
    engine::json::Document list;
    ASSERT_TRUE(engine::json::JsonText::Parse(text, list));
    ASSERT_TRUE(list["data"].is_array());
    EXPECT_TRUE(list["data"].empty());
}

}  // namespace
}  // namespace hx::testing
