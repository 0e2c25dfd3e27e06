/*
 * Calls the small core helpers directly with literal inputs and compares their results, so no
 * scene has to be set up. Random results are checked by repeating the draw and asserting limits
 * that hold for every draw. Several helpers answer unusable input with std::nullopt, an empty list
 * or a skipped piece; where an error line is expected too, an engine::LogCapture opened before the
 * call counts it. The interval rule of DeltaAndAge is static, so the test that sets one clears it
 * again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/ArrayUtil.h"
#include "core/DeltaAndAge.h"
#include "core/MultiKeyDictionary.h"
#include "core/StringUtil.h"
#include "core/UtilsBytes.h"
#include "core/UtilsCommon.h"
#include "core/UtilsMath.h"
#include "core/UtilsMesh.h"
#include "engine/base/Log.h"

namespace hx {
namespace {

using engine::LogLevel;

// Each byte becomes two lowercase hex digits, so the result grows with the input: "abc" is the
// bytes 61 62 63. The lone byte 0xFF is not valid UTF-8 and is still written out as it stands.
TEST(UtilsCommonTest, Md5IsTheHexOfTheUtf8Bytes) {
    EXPECT_EQ(UtilsCommon::GetMd5("abc"), "616263");
    EXPECT_EQ(UtilsCommon::GetMd5("é"), "c3a9");  // two bytes, four hex digits
    EXPECT_EQ(UtilsCommon::GetMd5("\xff"), "ff");
    engine::LogCapture capture;
    EXPECT_EQ(UtilsCommon::GetMd5(""), std::nullopt);
    EXPECT_EQ(
        capture.Count(LogLevel::Error, "[UtilsCommon] UtilsCommon::GetMd5():字符串为空或为null!"),
        1);
}

TEST(UtilsCommonTest, IsJsonString) {
    // "{a}" passes although it is not valid JSON: the outer braces decide, not the content. Both
    // are needed, and an array is refused.
    const std::pair<std::string, bool> cases[] = {
        {"{}", true}, {"{\"a\":1}", true}, {"NULL", false}, {"null", false}, {"[1]", false},
        {"", false},  {"{", false},        {"}", false},    {"{a}", true},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(UtilsCommon::IsJsonString(text), expected) << text;
    }
}

TEST(UtilsCommonTest, ValueAndChanceTests) {
    EXPECT_TRUE(UtilsCommon::IsValueValid(1));
    EXPECT_FALSE(UtilsCommon::IsValueValid(0));
    EXPECT_FALSE(UtilsCommon::IsValueValid(-3));
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(UtilsCommon::CheckBingo(1.0f, 100.0f));    // r / max < 1 always
        EXPECT_FALSE(UtilsCommon::CheckBingo(-0.1f, 100.0f));  // r / max >= 0 always
    }
    // The draw gives 0 / 0.5 = 0, which passes a chance of 0, so the comparison includes equality.
    // A maximum of zero or less fails whatever the chance.
    EXPECT_TRUE(UtilsCommon::CheckBingo(0.0f, 0.5f));  // a range below 1 can only draw 0
    EXPECT_FALSE(UtilsCommon::CheckBingo(1.0f, 0.0f));
    EXPECT_FALSE(UtilsCommon::CheckBingo(1.0f, -5.0f));
}

TEST(UtilsBytesTest, CheckByte) {
    // All bits of the mask must be set: 1011 & 0011 gives back 0011, but 1001 & 0011 gives only
    // 0001. A zero mask asks for nothing and passes.
    EXPECT_TRUE(UtilsBytes::CheckByte(0b1011, 0b0011));
    EXPECT_FALSE(UtilsBytes::CheckByte(0b1001, 0b0011));
    EXPECT_TRUE(UtilsBytes::CheckByte(5, 0));
}

TEST(UtilsMathTest, SideOfTheLine) {
    const glm::vec3 a(0, 0, 0), b(0, 5, 10);
    EXPECT_EQ(UtilsMath::CheckPositionWithLine(a, b, glm::vec3(0, 9, 5)), 0);  // height ignored
    // Only the relation between the signs is fixed here: swapping the line's ends or mirroring the
    // point across it flips the result.
    const int side = UtilsMath::CheckPositionWithLine(a, b, glm::vec3(1, 0, 5));
    EXPECT_NE(side, 0);
    EXPECT_EQ(UtilsMath::CheckPositionWithLine(b, a, glm::vec3(1, 0, 5)), -side);
    EXPECT_EQ(UtilsMath::CheckPositionWithLine(a, b, glm::vec3(-1, 0, 5)), -side);
}

TEST(UtilsMathTest, PositionInBounds) {
    const Bounds box = Bounds::FromMinMax(glm::vec3(0, 0, 0), glm::vec3(2, 1, 2));
    EXPECT_TRUE(UtilsMath::IsPosInBounds(box, glm::vec3(2, 1, 2), false));  // border
    EXPECT_FALSE(UtilsMath::IsPosInBounds(box, glm::vec3(1, 5, 1), false));
    // With the last argument true the height is left out, so y = 5 passes above a box that ends at
    // y = 1; x and z still count.
    EXPECT_TRUE(UtilsMath::IsPosInBounds(box, glm::vec3(1, 5, 1), true));
    EXPECT_FALSE(UtilsMath::IsPosInBounds(box, glm::vec3(3, 0, 1), true));
}

TEST(UtilsMeshTest, BoundsOfVerticesMovedByThePosition) {
    const std::vector<glm::vec3> vertices = {{-1, 0, 2}, {3, 4, -2}, {0, 1, 0}};
    // The vertices span (-1, 0, -2) to (3, 4, 2), and the position adds 10 to x at both corners.
    // Without vertices the box has no size and sits at the position.
    const Bounds box = UtilsMesh::GetBoundsOfMesh(glm::vec3(10, 0, 0), vertices);
    EXPECT_EQ(box.Min(), glm::vec3(9, 0, -2));
    EXPECT_EQ(box.Max(), glm::vec3(13, 4, 2));
    const Bounds empty = UtilsMesh::GetBoundsOfMesh(glm::vec3(1, 2, 3), {});
    EXPECT_EQ(empty.center, glm::vec3(1, 2, 3));
    EXPECT_EQ(empty.size, glm::vec3(0));
}

TEST(ArrayUtilTest, SplitCellText) {
    EXPECT_EQ(ArrayUtil::GetListBySplitStr("1;2;3"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ArrayUtil::GetListBySplitStr(""), std::nullopt);
    EXPECT_EQ(ArrayUtil::GetListBySplitStr("1;2;"), (std::vector<int>{1, 2}));
    // Empty pieces are skipped, whereas a wholly empty text gives std::nullopt and not an empty
    // list.
    EXPECT_EQ(ArrayUtil::GetListBySplitStr(";;7;;"), (std::vector<int>{7}));
    EXPECT_EQ(ArrayUtil::GetListBySplitStr("-4; +5 ;2147483647"),
              (std::vector<int>{-4, 5, 2147483647}));
    engine::LogCapture capture;
    // "x" and 2147483648, one above the int maximum, are each dropped with their own error line;
    // the good numbers around them stay.
    EXPECT_EQ(ArrayUtil::GetListBySplitStr("1;x;2147483648;3"), (std::vector<int>{1, 3}));
    EXPECT_EQ(capture.Count(LogLevel::Error, "[ArrayUtil] GetListBySplitStr(): not an integer"), 2);
}

TEST(ArrayUtilTest, SubByte) {
    std::vector<std::uint8_t> ten;
    for (std::uint8_t i = 0; i < 10; ++i) {
        ten.push_back(i);
    }
    struct Case {
        int start, length;
        std::vector<std::uint8_t> expected;
    };
    // A start below 0 counts as 0, a start at the end gives nothing, and a length past the end is
    // cut to what is left. A length of 0 or less means everything from the start on: {8, 0} gives
    // {8, 9}.
    const Case cases[] = {
        {4, 10, {4, 5, 6, 7, 8, 9}},
        {4, 2, {4, 5}},
        {-3, 2, {0, 1}},
        {10, 1, {}},
        {8, 0, {8, 9}},
        {8, -1, {8, 9}},
        {0, 10, ten},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArrayUtil::SubByte(ten, c.start, c.length), c.expected)
            << c.start << "," << c.length;
    }
    EXPECT_TRUE(ArrayUtil::SubByte({}, 0, 3).empty());
}

TEST(StringUtilTest, RandomStringUsesTheChosenAlphabet) {
    EXPECT_EQ(StringUtil::GetRandomString(0, true, true, true, true, ""), std::nullopt);
    EXPECT_EQ(StringUtil::GetRandomString(5, false, false, false, false, ""), std::nullopt);
    const auto digits = StringUtil::GetRandomString(200, true, false, false, false, "");
    ASSERT_TRUE(digits.has_value());
    EXPECT_EQ(digits->size(), 200u);
    EXPECT_EQ(digits->find_first_not_of("0123456789"), std::string::npos);
    const auto custom = StringUtil::GetRandomString(100, false, false, false, false, "xy");
    EXPECT_EQ(custom->find_first_not_of("xy"), std::string::npos);
    // With 32 characters to draw from, the chance that a given one is absent after 2000 draws is
    // (31/32)^2000, far too small to make the test flicker.
    const auto special = StringUtil::GetRandomString(2000, false, false, false, true, "");
    const std::set<char> seen(special->begin(), special->end());
    EXPECT_EQ(seen.size(), 32u);  // every punctuation character turns up in 2000 draws
    for (char c : seen) {
        EXPECT_TRUE(std::ispunct(static_cast<unsigned char>(c))) << c;
    }
}

TEST(MultiKeyDictionaryTest, ItemAccessCreatesContainsKeyDoesNot) {
    MultiKeyDictionary<std::string, int, std::string> dict;
    EXPECT_FALSE(dict.ContainsKey("log", 1));
    EXPECT_TRUE(dict.empty());
    dict["log"][1] = "first";
    EXPECT_TRUE(dict.ContainsKey("log", 1));
    EXPECT_FALSE(dict.ContainsKey("log", 2));
    // Reading an unknown outer key through the brackets adds it with an empty inner map, which is
    // why the size is 2 afterwards.
    EXPECT_TRUE(dict["other"].empty());
    EXPECT_EQ(dict.size(), 2u);
}

TEST(DeltaAndAgeTest, SetDeltaDrawsAWholeIntervalAndResetsTheAge) {
    DeltaAndAge timer;
    timer.minDelta = 10.0f;
    timer.maxDelta = 20.0f;
    timer.maxAge = 7.5f;
    for (int i = 0; i < 100; ++i) {
        timer.SetDelta();
        EXPECT_GE(timer.delta, 10.0f);
        EXPECT_LE(timer.delta, 20.0f);
        EXPECT_EQ(timer.delta, static_cast<float>(static_cast<int>(timer.delta)));
        EXPECT_EQ(timer.age, 7.5f);
    }
    int seen = 0;
    // The rule receives the drawn interval and its return value replaces it: 300 is kept although
    // maxDelta is 20.
    DeltaAndAge::SetIntervalRule([&](int drawn) {
        seen = drawn;
        return 300;
    });
    timer.SetDelta();
    DeltaAndAge::SetIntervalRule({});
    EXPECT_EQ(timer.delta, 300.0f);
    EXPECT_GE(seen, 10);
    EXPECT_LE(seen, 20);
}

TEST(StringUtilTest, TrimQuotesDropsTheQuotesAtBothEndsOnly) {
    // Whole runs of quotes go, not just one at each end: three before and two after the 7 leave
    // "7". A quote between other characters stays.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\"12\"", "12"}, {"12", "12"},     {"\"\"\"7\"\"", "7"}, {"\"", ""},
        {"", ""},         {"a\"b", "a\"b"}, {"\"a\"b\"", "a\"b"}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(StringUtil::TrimQuotes(in), out) << in;
    }
}

}  // namespace
}  // namespace hx
