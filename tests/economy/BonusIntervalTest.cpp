// The bonus boxes' adaptive wait: every third decline lengthens it, a video shortens it and
// starts the count over, both within the bounds; remote bounds count only when usable.
#include "economy/BonusInterval.h"

#include <gtest/gtest.h>

#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "net/ServerUtil.h"

namespace hx::testing {
namespace {

// Checks how a bonus box's wait grows and shrinks. The tests own the wait and the decline count,
// and AddTime and SubTime change both in place. The two constants hold the built-in bounds, which
// serve as limits for the steps and as the fallback when a remote entry is unusable. Remote
// entries come from the static ServerUtil::abList, so a test must fill it before it calls
// RefreshCfgValue or OriginalTime.
constexpr BonusBounds kGolden{ConstValue::AD_DEFAULT_MIN_TIME, ConstValue::AD_DEFAULT_MAX_TIME,
                              ConstValue::AD_DEFAULT_REDUCE_TIME};
constexpr BonusBounds kFloat{ConstValue::AIR_DEFAULT_MIN_TIME, ConstValue::AIR_DEFAULT_MAX_TIME,
                             ConstValue::AIR_DEFAULT_REDUCE_TIME};

class BonusIntervalTest : public ::testing::Test {
  protected:
    // The player record and the remote list are shared by the whole process. The list is emptied
    // before and after each test, so that bounds parsed by one test do not reach the next.
    void SetUp() override {
        GameDataManager::Instance().GetGameData().playerInfo.NoMoreAds = false;
        ServerUtil::abList = engine::json::Document();
    }
    void TearDown() override { ServerUtil::abList = engine::json::Document(); }
};

TEST_F(BonusIntervalTest, DeclinesLengthenTheGoldenBoxEveryThirdTimeUpTo120) {
    struct Case {
        int declines;
        int interval;
    };
    // From 50, each full group of three declines adds 10. Five declines still give 60, because the
    // last two only raise the count; 21 make seven steps and land exactly on 120; 60 would make
    // twenty steps but stop at that cap.
    for (const Case& c :
         {Case{2, 50}, Case{3, 60}, Case{5, 60}, Case{6, 70}, Case{21, 120}, Case{60, 120}}) {
        SCOPED_TRACE(c.declines);
        int interval = 50;
        int count = 0;
        for (int i = 0; i < c.declines; ++i) {
            BonusInterval::AddTime(interval, count, kGolden, ENoAdStrategy::AD_TYPE_GOLDBOX);
        }
        EXPECT_EQ(interval, c.interval);
    }
}

TEST_F(BonusIntervalTest, AVideoShortensBy10NeverBelow50AndTheCountStartsOver) {
    int interval = 70;
    // With two declines already counted, the next one would lengthen the wait, unless the video
    // clears the count.
    int count = 2;
    BonusInterval::SubTime(interval, count, kGolden, ENoAdStrategy::AD_TYPE_GOLDBOX);
    EXPECT_EQ(interval, 60);
    EXPECT_EQ(count, 0);
    BonusInterval::AddTime(interval, count, kGolden, ENoAdStrategy::AD_TYPE_GOLDBOX);
    BonusInterval::AddTime(interval, count, kGolden, ENoAdStrategy::AD_TYPE_GOLDBOX);
    EXPECT_EQ(interval, 60) << "two declines after the video lengthen nothing";
    // Four more videos would take 60 down to 20 without the lower bound.
    for (int i = 0; i < 4; ++i) {
        BonusInterval::SubTime(interval, count, kGolden, ENoAdStrategy::AD_TYPE_GOLDBOX);
    }
    EXPECT_EQ(interval, 50);
}

TEST_F(BonusIntervalTest, TheFloatBoxsBuiltInBoundsPinItsWaitAt30) {
    int interval = 30;
    int count = 0;
    // Nine declines reach the lengthening step three times, and the upper bound holds it at 30
    // each time.
    for (int i = 0; i < 9; ++i) {
        BonusInterval::AddTime(interval, count, kFloat, ENoAdStrategy::AD_TYPE_AIRDROP);
        EXPECT_EQ(interval, 30);
    }
    BonusInterval::SubTime(interval, count, kFloat, ENoAdStrategy::AD_TYPE_AIRDROP);
    EXPECT_EQ(interval, 30);
    // The bare steps take no count, so this shows that the clamp sits in them too.
    EXPECT_EQ(BonusInterval::Lengthened(30, kFloat), 30);
    EXPECT_EQ(BonusInterval::Shortened(30, kFloat), 30);
}

TEST_F(BonusIntervalTest, RemoteBoundsCountOnlyWhenPositiveAndOrdered) {
    struct Case {
        const char* config;
        BonusBounds expected;
    };
    // A rejected entry falls back as a whole: the incomplete one does not keep its 40 or 90. Equal
    // bounds and a step of zero are still usable, and 9999999999 is refused because it does not
    // fit a 32-bit int.
    const Case cases[] = {
        {R"({"minTime": 40, "reduceTime": 5, "maxTime": 90})", {40, 90, 5}},
        {R"({"minTime": 40, "reduceTime": 0, "maxTime": 40})", {40, 40, 0}},
        {R"({"minTime": 90, "reduceTime": 5, "maxTime": 40})", kGolden},    // inverted
        {R"({"minTime": 0, "reduceTime": 5, "maxTime": 40})", kGolden},     // not positive
        {R"({"minTime": 40, "reduceTime": -5, "maxTime": 90})", kGolden},   // negative step
        {R"({"minTime": "40", "reduceTime": 5, "maxTime": 90})", kGolden},  // not a number
        {R"({"minTime": 40, "maxTime": 90})", kGolden},                     // incomplete
        {R"({"minTime": 40, "reduceTime": 5, "maxTime": 9999999999})", kGolden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        ServerUtil::abList = engine::json::Document::parse(
            std::string(R"([{"cfg_id": "2", "config": )") + c.config + "}]");
        const BonusBounds got =
            BonusInterval::RefreshCfgValue(ERemoteCfg::GoldenBox, kGolden, "test");
        EXPECT_EQ(got.MinTime, c.expected.MinTime);
        EXPECT_EQ(got.MaxTime, c.expected.MaxTime);
        EXPECT_EQ(got.ReduceTime, c.expected.ReduceTime);
    }
    // An entry without a config object must yield the built-in bounds instead of failing.
    ServerUtil::abList = engine::json::Document::parse(R"([{"cfg_id": 3}])");
    EXPECT_EQ(BonusInterval::RefreshCfgValue(ERemoteCfg::AirDrop, kFloat, "test").MaxTime, 30);
}

TEST_F(BonusIntervalTest, TheRemoteOriginalTimeCountsOnlyWhenPositive) {
    // A zero, negative or absent time gives the caller's own default of 30.
    for (const auto& [config, expected] :
         std::vector<std::pair<std::string, int>>{{R"({"originalTime": 45})", 45},
                                                  {R"({"originalTime": 0})", 30},
                                                  {R"({"originalTime": -10})", 30},
                                                  {R"({})", 30}}) {
        SCOPED_TRACE(config);
        ServerUtil::abList =
            engine::json::Document::parse(R"([{"cfg_id": "3", "config": )" + config + "}]");
        EXPECT_EQ(BonusInterval::OriginalTime(ERemoteCfg::AirDrop, 30, "test"), expected);
    }
}

}  // namespace
}  // namespace hx::testing
