#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameLog.h"
#include "engine/base/Log.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"

namespace hx {
namespace {

class ServerUtilTest : public ::testing::Test {
  protected:
    void SetUp() override { ServerUtil::Reset(); }
    void TearDown() override {
        ServerUtil::Reset();
        SocialContactManager::ResetInstance();
        GameLog::Reset();
    }
    // Answers every request with the given reply.
    void Answer(bool ok, engine::json::Document reply) {
        ServerUtil::SetTransport([this, ok, reply](const std::string& endpoint,
                                                   const engine::json::Document& body,
                                                   ServerUtil::Reply done) {
            sent.push_back({endpoint, body});
            if (done) {
                done(ok, reply);
            }
        });
    }
    std::vector<std::pair<std::string, engine::json::Document>> sent;
};

TEST_F(ServerUtilTest, WithoutAServerTheLoginFailsAndTheGameGoesOn) {
    engine::LogCapture capture;
    bool called = false;
    EXPECT_FALSE(ServerUtil::HasServer());
    ServerUtil::Login([&](const ResUserLoginData&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(ServerUtil::userId.empty());
    EXPECT_EQ(
        capture.Count(engine::LogLevel::Warning, "[ServerUtil] Login failed; playing offline"), 1);
}

TEST_F(ServerUtilTest, LoginReplies) {
    struct Case {
        bool ok;
        engine::json::Document reply;
        const char* expected;  // nullptr: the action is not run
    } cases[] = {
        {true, {{"data", {{"user", {{"user_id", "abc"}}}}}}, "abc"},
        {true, {{"data", {{"user", {{"user_id", 77}}}}}}, "77"},
        {true, {{"data", {{"user", {{"user_id", ""}}}}}}, nullptr},
        {true, {{"data", "nope"}}, nullptr},
        {true, engine::json::Document::array(), nullptr},
        {false, {{"data", {{"user", {{"user_id", "abc"}}}}}}, nullptr},
    };
    for (const auto& c : cases) {
        Answer(c.ok, c.reply);
        std::string got;
        bool called = false;
        ServerUtil::Login([&](const ResUserLoginData& data) {
            called = true;
            got = data.user_id;
        });
        EXPECT_EQ(called, c.expected != nullptr) << c.reply.dump();
        if (c.expected != nullptr) {
            EXPECT_EQ(got, c.expected);
        }
    }
    EXPECT_EQ(sent.back().first, "user/login");
}

TEST_F(ServerUtilTest, EventListWaitsForTheLoginAndReadsBothLists) {
    Answer(true, {{"data", {{"event_list", {{{"event_id", 1}}}}, {"settlement_list", "bad"}}}});
    int replies = 0;
    auto onReply = [&](const engine::json::Document& events,
                       const engine::json::Document& settlements) {
        ++replies;
        EXPECT_EQ(events.size(), 1u);
        EXPECT_TRUE(settlements.is_array());
        EXPECT_TRUE(settlements.empty());
    };
    ServerUtil::GetNewestEventList(onReply);
    EXPECT_TRUE(sent.empty());  // no user id yet
    ServerUtil::userId = "u1";
    ServerUtil::GetNewestEventList(onReply);
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(sent.at(0).first, "event/getEventListComplex");
}

TEST_F(ServerUtilTest, IsSelfNeedsBothIds) {
    EXPECT_FALSE(ServerUtil::IsSelf(""));
    EXPECT_FALSE(ServerUtil::IsSelf("a"));
    ServerUtil::userId = "a";
    EXPECT_TRUE(ServerUtil::IsSelf("a"));
    EXPECT_FALSE(ServerUtil::IsSelf("b"));
    EXPECT_FALSE(ServerUtil::IsSelf(""));
}

TEST_F(ServerUtilTest, SocialRequestsFailQuietlyOffline) {
    int done = 0, failed = 0;
    SocialContactManager::Instance().RefreshAllFriendServerData(
        [&](const engine::json::Document&) { ++done; });
    SocialContactManager::Instance().RefreshFriendsRanking([&] { ++done; }, [&] { ++failed; });
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failed, 1);
}

}  // namespace
}  // namespace hx
