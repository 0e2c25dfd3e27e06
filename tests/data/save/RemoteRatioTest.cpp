// Remote cost ratios and the achievement step cost.
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/base/Log.h"
#include "engine/json/JsonText.h"

namespace hx::test {
namespace {

// Checks how the server's configuration scales costs. Remote installs a configuration list and
// makes the player match one entry of it; the tests then ask GameDataManager for ratios or
// GameData for a final step cost. The list is static state on ServerUtil.
class RemoteRatio : public SaveFixture {
  protected:
    // The config text is pasted into the JSON unquoted, so it must be valid JSON itself. The entry
    // "other" comes first to show that the choice goes by cfg_id and not by position.
    void Remote(const std::string& config) {
        engine::json::Document list;
        ASSERT_TRUE(engine::json::JsonText::Parse(
            R"([{"cfg_id":"other","config":{}},{"cfg_id":"ab1","config":)" + config + "}]", list));
        ServerUtil::abList = list;
        Data().playerInfo.DLPlatform = "ab1";
    }
};

TEST_F(RemoteRatio, RatioCases) {
    struct Case {
        const char* config;
        int id;
        double ratio;
        bool logged;
    };
    // ID 1001 lies in 1000-1002 and gets 0.5; 999 and 1003 lie outside and get 1. When ranges
    // overlap, the first in the list wins, here 2. Zero and negative values fall back to 1 with a
    // log line, while a text value or a wrongly shaped list falls back without that line.
    const std::vector<Case> cases = {
        {R"({})", 1001, 1.0, false},
        {R"({"costR":[{"start":1000,"end":1002,"value":0.5}]})", 1001, 0.5, false},
        {R"({"costR":[{"start":1000,"end":1002,"value":0.5}]})", 999, 1.0, false},
        {R"({"costR":[{"start":1000,"end":1002,"value":0.5}]})", 1003, 1.0, false},
        {R"({"costR":[{"start":1,"end":2000,"value":2},{"start":1000,"end":1002,"value":0.5}]})",
         1001, 2.0, false},
        {R"({"costR":[{"start":1000,"end":1002,"value":0}]})", 1001, 1.0, true},
        {R"({"costR":[{"start":1000,"end":1002,"value":-3}]})", 1001, 1.0, true},
        {R"({"costR":[{"start":1000,"end":1002,"value":"big"}]})", 1001, 1.0, false},
        {R"({"costR":{"start":1}})", 1001, 1.0, false},
    };
    for (const Case& c : cases) {
        // Reset before the new config is set, so nothing held by the previous manager reaches this
        // case.
        GameDataManager::ResetInstance();
        Remote(c.config);
        engine::LogCapture log;
        EXPECT_DOUBLE_EQ(GameDataManager::Instance().GetRatioByIdWithKey(c.id, "costR"), c.ratio)
            << c.config;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "not a positive number") > 0, c.logged)
            << c.config;
    }
}

TEST_F(RemoteRatio, ValueKeyAndType) {
    Remote(R"({"adR":[{"start":1,"end":5000,"value":2,"minTime":3}],"shopT":1,"bad":"x"})");
    // The third argument names the member to read from the matching range: 3 from minTime, not 2
    // from value.
    EXPECT_DOUBLE_EQ(GameDataManager::Instance().GetRatioByIdWithKey(1001, "adR", "minTime"), 3.0);
    EXPECT_EQ(GameDataManager::Instance().GetTypeByKey("shopT"), 1);
    EXPECT_EQ(GameDataManager::Instance().GetTypeByKey("bad"), 0);
    EXPECT_EQ(GameDataManager::Instance().GetTypeByKey("missing"), 0);
}

TEST_F(RemoteRatio, FinalBuildCost) {
    auto row = Achievement(1, 1001, 1, 0.0f, "15");
    EXPECT_EQ(Data().GetFinalBuildCost(row), "15");
    Remote(R"({"costR":[{"start":1000,"end":1002,"value":0.5}]})");
    // 15 * 0.5 = 7.5, and the fraction is cut off.
    EXPECT_EQ(Data().GetFinalBuildCost(row), "7");
    // Thirty digits exceed 64-bit integers and the precision of a double, so the exact half shows
    // that the cost is computed on the decimal text.
    auto big = Achievement(2, 1001, 1, 0.0f, "123456789012345678901234567890");
    EXPECT_EQ(Data().GetFinalBuildCost(big), "61728394506172839450617283945");
    EarningController::Instance().AddCollectionBuffByType(9, 1.5f);
    // With 1.5 added for buff type 9, the cost stops at "0" and does not turn negative.
    EXPECT_EQ(Data().GetFinalBuildCost(row), "0");
}

}  // namespace
}  // namespace hx::test
