/*
 * Checks the conversion of JSON text to records and back, singly and as lists, using one small
 * record type. The fixture captures the log and redirects error reports into a vector for each
 * test, so a failed read can be checked on both channels. Failures come back as an empty optional,
 * which is why the tests compare with nullopt and do not catch exceptions.
 */
#include "core/UtilsJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JsonDataBase.h"
#include "engine/base/Log.h"

namespace hx {

struct RankEntry : JsonDataBaseT<RankEntry> {
    std::string uid;
    int score = 0;
    std::vector<int> ids;
    int resets = 0;

    // Clears only the score, while Init counts its calls, so one Reset shows that both hooks ran.
    void Clear() override { score = 0; }
    void Init() override { ++resets; }

    // The order here is the key order in ToString. resets is not listed, so it stays out of the
    // JSON.
    template <class V>
    void Reflect(V& v) {
        v.Field("uid", uid);
        v.Field("score", score);
        v.Field("ids", ids);
    }
};

namespace {

using engine::LogLevel;

class UtilsJsonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ErrorEventReporter::SetSink([this](std::string_view, std::string_view text, ReportGold g) {
            // The text arrives as a view, so it is copied to outlive the call.
            reports.emplace_back(text);
            gold = g;
        });
    }
    // The sink captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { ErrorEventReporter::SetSink({}); }
    engine::LogCapture capture;
    std::vector<std::string> reports;
    // Starts at Current, so finding Accumulated proves that a report set it.
    ReportGold gold = ReportGold::Current;
};

TEST_F(UtilsJsonTest, ReadsFieldsByName) {
    const auto entry =
        UtilsJson<RankEntry>::ConvertFromJsonString(R"({"score":12,"uid":"p1","extra":true})");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->uid, "p1");
    EXPECT_EQ(entry->score, 12);
    EXPECT_TRUE(reports.empty());
}

TEST_F(UtilsJsonTest, EmptyTextGivesNoneWithoutAReport) {
    EXPECT_EQ(UtilsJson<RankEntry>::ConvertFromJsonString(""), std::nullopt);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(UtilsJsonTest, FailureIsReportedAndLogged) {
    // Valid JSON with a wrong field type fails just like broken syntax. Without a tag the report
    // has empty parentheses.
    EXPECT_EQ(UtilsJson<RankEntry>::ConvertFromJsonString(R"({"score":"high"})", "rank"),
              std::nullopt);
    EXPECT_EQ(UtilsJson<RankEntry>::ConvertFromJsonString("{broken"), std::nullopt);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], R"(ConvertFromJsonString:JsonString(Tag:rank):{"score":"high"})");
    EXPECT_EQ(reports[1], "ConvertFromJsonString:JsonString():{broken");
    EXPECT_EQ(gold, ReportGold::Accumulated);
    EXPECT_EQ(
        capture.Count(LogLevel::Error,
                      "[UtilsJson] UtilsJson::ConvertFromJsonString():Exp:JsonReadError Msg:"),
        2);
}

TEST_F(UtilsJsonTest, Lists) {
    const auto list = UtilsJsonList<RankEntry>::ConvertListFromJsonString(
        R"([{"uid":"a","score":1},{"uid":"b","ids":[3,4]}])");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].uid, "b");
    EXPECT_EQ((*list)[1].ids, (std::vector<int>{3, 4}));
    // A single object is not accepted as a list of one.
    EXPECT_EQ(UtilsJsonList<RankEntry>::ConvertListFromJsonString(R"({"uid":"a"})", "t"),
              std::nullopt);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], R"(ConvertListFromJsonString:JsonString(Tag:t):{"uid":"a"})");
    EXPECT_EQ(capture.Count(LogLevel::Error, "UtilsJson::ConvertListFromJsonString():Exp:"), 1);
}

TEST_F(UtilsJsonTest, TextFormAndReset) {
    RankEntry entry;
    entry.uid = "p";
    entry.score = 3;
    entry.ids = {1};
    EXPECT_EQ(entry.ToString(), R"({"uid":"p","score":3,"ids":[1]})");
    // Calling through the base must still reach the fields of RankEntry.
    const JsonDataBase& base = entry;
    EXPECT_EQ(base.ToString(), entry.ToString());
    EXPECT_EQ(UtilsJson<RankEntry>::ConvertToJsonString(nullptr), std::nullopt);
    EXPECT_EQ(UtilsJson<RankEntry>::ConvertToJsonString(&entry), entry.ToString());
    entry.Reset();
    EXPECT_EQ(entry.score, 0);
    EXPECT_EQ(entry.resets, 1);
}

}  // namespace
}  // namespace hx
