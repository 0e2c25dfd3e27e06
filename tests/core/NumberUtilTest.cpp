/*
 * Checks the arithmetic on numbers kept as decimal text, whole and fractional, along with its
 * comparisons, display formats and small helpers, mostly through tables of inputs and expected
 * texts. Wrong input does not throw in these cases: a function returns a fallback value, and the
 * tests read the accompanying error line from the log capture or the report from the recording
 * sink. The fixture installs that sink before each test and removes it afterwards.
 */
#include "core/NumberUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ErrorEventReporter.h"
#include "engine/base/Log.h"

namespace hx {
namespace {

using engine::LogLevel;

// The two operands and the expected result of one operation; one-argument checks leave b empty.
struct BinaryCase {
    std::string a;
    std::string b;
    std::string expected;
};

class NumberUtilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink keeps a pointer to this fixture, so TearDown has to replace it before the
        // fixture is destroyed. Id and text are joined with a bar so that one comparison covers
        // both.
        ErrorEventReporter::SetSink(
            [this](std::string_view id, std::string_view text, ReportGold gold) {
                reports.push_back(std::string(id) + "|" + std::string(text));
                golds.push_back(gold);
            });
    }
    void TearDown() override { ErrorEventReporter::SetSink({}); }
    engine::LogCapture capture;
    std::vector<std::string> reports;
    std::vector<ReportGold> golds;
};

TEST_F(NumberUtilTest, Add) {
    // An empty left operand counts as 0 and leading zeros vanish from the sum, as in 007 + 3 = 10.
    // 1 + 99999 carries through every digit and makes the result longer than either operand.
    const BinaryCase cases[] = {
        {"999", "1", "1000"},
        {"", "5", "5"},
        {"0", "0", "0"},
        {"5", "0", "5"},
        {"1", "99999", "100000"},
        {"007", "3", "10"},
        {"123456789012345678901234567890", "987654321098765432109876543210",
         "1111111110111111111011111111100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberUtil::GalaxyAdd(c.a, c.b), c.expected) << c.a << " + " << c.b;
    }
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(NumberUtilTest, AddRefusesAWrongNumber) {
    // A refused addition gives the left operand back unchanged, even when that is the wrong one,
    // as with x1. An empty right operand is refused, although an empty left one counts as 0. Signs
    // and fractions are refused too, as only plain digits are taken.
    const BinaryCase cases[] = {
        {"5", "abc", "5"}, {"5", "", "5"}, {"5", "-3", "5"}, {"5", "1.5", "5"}, {"x1", "2", "x1"}};
    for (const auto& c : cases) {
        // Clearing per case lets the check below demand exactly one error for each addition.
        capture.Clear();
        EXPECT_EQ(NumberUtil::GalaxyAdd(c.a, c.b), c.expected) << c.a << " + " << c.b;
        EXPECT_EQ(capture.Count(LogLevel::Error, "[NumberUtil] Add Wrong Number: "), 1) << c.b;
    }
}

TEST_F(NumberUtilTest, Sub) {
    // When the right operand is larger, the result is the difference with a minus sign: 5 - 12
    // gives -7. Operands are compared by value and not by length, so 0009 - 10 is -1 and 10 - 0009
    // is 1.
    const BinaryCase cases[] = {
        {"12", "5", "7"},      {"5", "5", "0"},     {"5", "12", "-7"}, {"1000", "1", "999"},
        {"1", "1000", "-999"}, {"100", "99", "1"},  {"0", "0", "0"},   {"", "3", "-3"},
        {"0009", "10", "-1"},  {"10", "0009", "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberUtil::GalaxySub(c.a, c.b), c.expected) << c.a << " - " << c.b;
    }
    EXPECT_EQ(NumberUtil::GalaxySub("5", "abc"), "5");
    EXPECT_EQ(capture.Count(LogLevel::Error, "[NumberUtil] Sub Wrong Number: abc"), 1);
}

TEST_F(NumberUtilTest, Mul) {
    // The long case is (10^20 - 1)^2 = 10^40 - 2 x 10^20 + 1, that is 19 nines, an 8, 19 zeros and
    // a 1. A product with zero is a single 0, also for 000 x 5.
    const BinaryCase cases[] = {
        {"99", "99", "9801"},
        {"0", "123", "0"},
        {"123", "0", "0"},
        {"1", "1", "1"},
        {"12", "12", "144"},
        {"000", "5", "0"},
        {"99999999999999999999", "99999999999999999999",
         "9999999999999999999800000000000000000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberUtil::GalaxyMut(c.a, c.b), c.expected) << c.a << " x " << c.b;
    }
    // A wrong operand makes the product 0, while Add and Sub keep their left operand.
    EXPECT_EQ(NumberUtil::GalaxyMut("12", "3x"), "0");
    EXPECT_EQ(capture.Count(LogLevel::Error, "[NumberUtil] Mut Wrong Number: 3x"), 1);
}

TEST_F(NumberUtilTest, Div) {
    // The quotient is cut to a whole number: 100 / 7 is 14 with 2 left over, and 7 / 100 is 0.
    // 1000005 / 5 and 120 / 12 have zeros inside or at the end of the quotient, which must not get
    // lost.
    const BinaryCase cases[] = {
        {"100", "7", "14"},         {"7", "100", "0"},
        {"9801", "99", "99"},       {"10", "10", "1"},
        {"1000005", "5", "200001"}, {"0", "3", "0"},
        {"120", "12", "10"},        {"99999999999999999999", "3", "33333333333333333333"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberUtil::GalaxyDiv(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(NumberUtilTest, DivisionByZeroLogsAndGivesZero) {
    // 000 is made of digits, so it passes as a number and has to be recognized as zero by its
    // value.
    for (const char* zero : {"0", "000"}) {
        capture.Clear();
        EXPECT_EQ(NumberUtil::GalaxyDiv("12345", zero), "0");
        EXPECT_EQ(capture.Count(LogLevel::Error, "[NumberUtil] GalaxyDiv(): division by zero"), 1);
    }
}

TEST_F(NumberUtilTest, DivReportsAndReplacesWrongOperands) {
    EXPECT_EQ(NumberUtil::GalaxyDiv("abc", "7"), "0");  // 1 / 7
    EXPECT_EQ(NumberUtil::GalaxyDiv("84", "x"), "84");  // 84 / 1
    EXPECT_EQ(NumberUtil::GalaxyDiv("", ""), "1");      // both replaced: 1 / 1
    // One report for abc, one for x, and two for the last call, where both operands are replaced.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0], "3003001|除數有問題 divisor  ： 1");
    EXPECT_EQ(reports[1], "3003001|被除數有問題 divisor  ： 84");
    EXPECT_EQ(golds[0], ReportGold::Current);
}

// The second number counts only by its length: one digit less than that is cut from the end of the
// first. 123456 with 12 loses one digit, 123 with 123 loses two and keeps 1. If exactly nothing is
// left, as for 12 with 123, the result is 0 without a log line; having to cut more digits than
// there are also gives 0, but with an error.
TEST_F(NumberUtilTest, ShiftPos) {
    EXPECT_EQ(NumberUtil::ShiftPos("123456", "12"), "12345");
    EXPECT_EQ(NumberUtil::ShiftPos("123", "123"), "1");
    EXPECT_EQ(NumberUtil::ShiftPos("12", "123"), "0");
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(NumberUtil::ShiftPos("1", "123"), "0");
    EXPECT_EQ(capture.Count(LogLevel::Error, "[NumberUtil] ShiftPos()"), 1);
}

TEST_F(NumberUtilTest, Comparisons) {
    struct Case {
        std::string a, b;
        int cmp;
    };
    const Case cases[] = {
        {"10", "9", 1}, {"9", "10", -1}, {"5", "5", 0}, {"123", "124", -1}, {"200", "199", 1}};
    // The vector form must agree with CmpBigInt on the same digits, and Compare answers whether
    // the first number is greater than or equal to the second.
    for (const auto& c : cases) {
        EXPECT_EQ(NumberUtil::CmpBigInt(c.a, c.b), c.cmp) << c.a << " ? " << c.b;
        EXPECT_EQ(NumberUtil::num1BiggerThanNum2(std::vector<char>(c.a.begin(), c.a.end()),
                                                 std::vector<char>(c.b.begin(), c.b.end())),
                  c.cmp);
        EXPECT_EQ(NumberUtil::Compare(c.a, c.b), c.cmp >= 0);
    }
    EXPECT_TRUE(NumberUtil::Compare("5", "5"));
    // CmpBigInt takes leading zeros at face value; CompareTwoStringNum removes them.
    EXPECT_EQ(NumberUtil::CmpBigInt("010", "10"), 1);
    EXPECT_EQ(NumberUtil::CompareTwoStringNum("010", "10"), 0);
    EXPECT_EQ(NumberUtil::CompareTwoStringNum("000", "0"), 0);
    // An empty text compares as 0 on either side.
    EXPECT_EQ(NumberUtil::CompareTwoStringNum("", "0"), 0);
    EXPECT_EQ(NumberUtil::CompareTwoStringNum("", "1"), -1);
    EXPECT_EQ(NumberUtil::CompareTwoStringNum("3", ""), 1);
}

TEST_F(NumberUtilTest, IsNumericAndConvertToNumber) {
    struct Case {
        std::string text;
        bool numeric;
        double value;
    };
    // A sign is allowed in front, but a point needs digits on both sides, and exponents and blanks
    // are refused. ConvertToNumber gives 0 for refused text, so its result alone can't tell abc
    // from a real 0; IsNumeric can.
    const Case cases[] = {{"123", true, 123},   {"-5", true, -5},  {"+5", true, 5},
                          {"1.25", true, 1.25}, {"1.", false, 0},  {".5", false, 0},
                          {"", false, 0},       {"abc", false, 0}, {"1e5", false, 0},
                          {" 1", false, 0},     {"-", false, 0},   {"12a", false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(NumberUtil::IsNumeric(c.text), c.numeric) << c.text;
        EXPECT_DOUBLE_EQ(NumberUtil::ConvertToNumber(c.text), c.value) << c.text;
    }
}

TEST_F(NumberUtilTest, IsDigitsTakesOnlyPlainWholeNumbers) {
    struct Case {
        std::string text;
        bool digits;
    };
    // The last text is built with an explicit length of 2, so it really contains a NUL after the
    // 1; built from the literal alone it would end before it and count as digits.
    const Case cases[] = {{"0", true},    {"007", true},  {"123456789012345678901234567890", true},
                          {"", false},    {"-5", false},  {"+5", false},
                          {"1.0", false}, {" 1", false},  {"1 ", false},
                          {"1e5", false}, {"12a", false}, {std::string("1\0", 2), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(NumberUtil::IsDigits(c.text), c.digits) << c.text;
    }
}

TEST_F(NumberUtilTest, UnitFormat) {
    // Three significant digits are shown from 1000 on, zeros included, so 1000 gives 1.00k. Text
    // that is no number gives 0, a minus sign is kept, and a fraction is dropped before the unit
    // is chosen.
    const std::pair<std::string, std::string> cases[] = {
        {"1234", "1.23k"},    {"12345", "12.3k"},   {"123456", "123k"}, {"1000", "1.00k"},
        {"1234567", "1.23m"}, {"1000000", "1.00m"}, {"999", "999"},     {"0", "0"},
        {"null", "0"},        {"abc", "0"},         {"", "0"},          {"1234567890", "1.23b"},
        {"-1234", "-1.23k"},  {"1234.9", "1.23k"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(NumberUtil::UnitFormat(text), expected) << text;
    }
    // 67 digits: 22 groups of thousands -> au (ar, as and at are not units).
    EXPECT_EQ(NumberUtil::UnitFormat("1" + std::string(66, '0')), "1.00au");
    // One digit less than above: 66 digits are 21 groups and three leading digits, so the unit
    // before au is used.
    EXPECT_EQ(NumberUtil::UnitFormat("1" + std::string(65, '0')), "100aq");
    // From 88 digits on the unit stays bb and the cap of 89 digits decides the shown digits.
    EXPECT_EQ(NumberUtil::UnitFormat("1" + std::string(87, '0')), "1.00bb");
    // 2 + 87 digits are just at the cap and leave 12 before the unit. The next number has 100
    // digits; cut to its first 89 it also has two digits before the unit, hence 12.3bb.
    EXPECT_EQ(NumberUtil::UnitFormat("12" + std::string(87, '0')), "12.0bb");
    EXPECT_EQ(NumberUtil::UnitFormat("123" + std::string(97, '0')), "12.3bb");
}

TEST_F(NumberUtilTest, UnitFormat1) {
    // Here up to six digits stay in front of the unit: 999999 still has none, 1234567 loses its
    // last three digits and becomes 1,234K, and ten digits lose six and get M. The lost digits are
    // cut, not rounded, or 1234567 would show 1,235K.
    const std::pair<std::string, std::string> cases[] = {
        {"1234567", "1,234K"},
        {"123456789", "123,456K"},
        {"1234567890", "1,234M"},
        {"999999", "999,999"},
        {"12", "12"},
        {"null", "0"},
        {"x", "0"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(NumberUtil::UnitFormat1(text), expected) << text;
    }
}

TEST_F(NumberUtilTest, SmallHelpers) {
    // A goal of 0 gives 0 instead of a division by zero, and other results are held between 0 and
    // 1.
    EXPECT_FLOAT_EQ(NumberUtil::CalculateProgress(5, 0), 0.0f);
    EXPECT_FLOAT_EQ(NumberUtil::CalculateProgress(15, 10), 1.0f);
    EXPECT_FLOAT_EQ(NumberUtil::CalculateProgress(-1, 10), 0.0f);
    EXPECT_FLOAT_EQ(NumberUtil::CalculateProgress(5, 10), 0.5f);
    EXPECT_EQ(NumberUtil::NumberToChar(0), "");
    EXPECT_EQ(NumberUtil::NumberToChar(37), "");
    EXPECT_EQ(NumberUtil::NumberToChar(1), "A");
    EXPECT_EQ(NumberUtil::NumberToChar(26), "Z");
    // The character is 64 plus the number, so 27 gives code 91, the bracket that follows Z in
    // ASCII. The numbers 0 and 37 give an empty text.
    EXPECT_EQ(NumberUtil::NumberToChar(27), "[");
    // RemoveZero strips a number of only zeros down to nothing, whereas GetListToString below
    // keeps a single 0.
    EXPECT_EQ(NumberUtil::RemoveZero("000"), "");
    EXPECT_EQ(NumberUtil::RemoveZero("00120"), "120");
    EXPECT_EQ(NumberUtil::GetListToString({}), "0");
    EXPECT_EQ(NumberUtil::GetListToString({'0', '0'}), "0");
    EXPECT_EQ(NumberUtil::GetListToString({'0', '4', '2'}), "42");
    // Pads the first digit list or the second, whichever is shorter, with leading zeros to the
    // other's length and returns it.
    EXPECT_EQ(NumberUtil::InitString({'1', '2', '3'}, {'4'}), (std::vector<char>{'0', '0', '4'}));
    EXPECT_EQ(NumberUtil::InitString({'5'}, {'1', '2'}), (std::vector<char>{'0', '5'}));
}

TEST_F(NumberUtilTest, ExactDecimalsAddMultiplyFloorAndCompare) {
    EXPECT_EQ(NumberUtil::ExactDecimal(0.5), "0.5");
    EXPECT_EQ(NumberUtil::ExactDecimal(3.0), "3");
    EXPECT_EQ(NumberUtil::ExactDecimal(1e22), "10000000000000000000000");
    // 0.1 has no finite binary form; these are all the digits of the double nearest to it.
    EXPECT_EQ(NumberUtil::ExactDecimal(0.1),
              "0.1000000000000000055511151231257827021181583404541015625");
    // A single-precision factor keeps its own value when widened: 1.1f is not 1.1.
    EXPECT_EQ(NumberUtil::ExactDecimal(static_cast<double>(1.1f)), "1.10000002384185791015625");
    // Negative, NaN and infinite values turn into 0 silently; the check for an empty log at the
    // end of this test covers them as well.
    for (double bad : {-1.0, std::nan(""), static_cast<double>(INFINITY)}) {
        EXPECT_EQ(NumberUtil::ExactDecimal(bad), "0") << bad;
        EXPECT_EQ(NumberUtil::ShortDecimal(bad), "0") << bad;
    }
    // The factor as it was written: the shortest text that reads back as the double.
    const std::pair<double, const char*> shortest[] = {{0.95, "0.95"},
                                                       {1.1, "1.1"},
                                                       {1.0 - 0.25, "0.75"},
                                                       {3.0, "3"},
                                                       {1e22, "10000000000000000000000"},
                                                       {0.000001, "0.000001"}};
    for (const auto& [value, text] : shortest) {
        EXPECT_EQ(NumberUtil::ShortDecimal(value), text);
    }
    // Zeros at the end of the fraction are dropped, and the point with them when nothing remains:
    // 0.25 + 0.75 is 1, and 007.10 + 3 is 10.1.
    const BinaryCase sums[] = {{"0.25", "0.75", "1"},
                               {"1.5", "2", "3.5"},
                               {"0", "0.001", "0.001"},
                               {"007.10", "3", "10.1"}};
    for (const auto& c : sums) {
        EXPECT_EQ(NumberUtil::DecimalAdd(c.a, c.b), c.expected) << c.a << " + " << c.b;
    }
    const BinaryCase products[] = {
        {"0.5", "0.5", "0.25"}, {"12", "0.1", "1.2"}, {"2.5", "4", "10"}, {"0", "3.3", "0"}};
    for (const auto& c : products) {
        EXPECT_EQ(NumberUtil::DecimalMul(c.a, c.b), c.expected) << c.a << " x " << c.b;
    }
    EXPECT_EQ(NumberUtil::DecimalFloor("12.99"), "12");
    EXPECT_EQ(NumberUtil::DecimalFloor("0.99"), "0");
    EXPECT_EQ(NumberUtil::DecimalFloor("42"), "42");
    // Comparison goes by value, not by text or digit count: 0.3 is above 0.25 though it is
    // shorter, and 9 is below 10.5 though its first character is larger.
    EXPECT_EQ(NumberUtil::CompareDecimal("0.3", "0.25"), 1);
    EXPECT_EQ(NumberUtil::CompareDecimal("1.0", "1"), 0);
    EXPECT_EQ(NumberUtil::CompareDecimal("9", "10.5"), -1);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(NumberUtilTest, FactorsKeepEveryDigitOfLongAmounts) {
    // Forty digits are far more than the 15 to 17 a double can hold, so any detour through
    // floating point would change the result.
    const std::string forty = "1234567890123456789012345678901234567890";
    EXPECT_EQ(NumberUtil::MulFactorFloor(forty, 1.0), forty);
    EXPECT_EQ(NumberUtil::MulFactorFloor(forty, 2.0), NumberUtil::GalaxyMut(forty, "2"));
    EXPECT_EQ(NumberUtil::MulFactorFloor(forty, 0.5), "617283945061728394506172839450617283945");
    // 8 gold per second over 37 s with a buff of 0.25: 296 x 1.25 = 370.
    EXPECT_EQ(NumberUtil::MulFactorFloor("296", 1.25), "370");
    // Through a double, 2^53 + 1 would come back as 2^53.
    EXPECT_EQ(NumberUtil::MulFactorFloor("9007199254740993", 1.0), "9007199254740993");
}

TEST_F(NumberUtilTest, CvtDecimalFollowsTheDisplayRule) {
    // Between 0.9 and 1, with 0.9 itself left out, the value shows as 1; otherwise the fraction is
    // cut, so 12.7 shows as 12 and 0.9 as 0.
    const BinaryCase cases[] = {
        {"0", "", "0"},
        {"0.9", "", "0"},
        {"0.9000000000000001", "", "1"},
        {"0.95", "", "1"},
        {"1", "", "1"},
        {"12.7", "", "12"},
        {"123456789012345678901234567890.5", "", "123456789012345678901234567890"}};
    for (const auto& c : cases) {
        EXPECT_EQ(NumberUtil::CvtDecimal(c.a), c.expected) << c.a;
    }
}

TEST_F(NumberUtilTest, TextsThatAreNotDecimalsCountAsZeroWithAnErrorLine) {
    // IsDecimal is stricter than IsNumeric, which accepts a leading minus.
    for (const char* bad : {"abc", "-1", "1e5", "", ".5", "1."}) {
        capture.Clear();
        EXPECT_FALSE(NumberUtil::IsDecimal(bad)) << bad;
        EXPECT_EQ(NumberUtil::DecimalMulFactor(bad, 2.0), "0") << bad;
        EXPECT_EQ(capture.Count(LogLevel::Error, "not a decimal"), 1) << bad;
    }
    capture.Clear();
    // The amount 10 is valid here, so the two errors come from the factors: a negative one and NaN
    // both make the product 0.
    EXPECT_EQ(NumberUtil::DecimalMulFactor("10", -1.0), "0");
    EXPECT_EQ(NumberUtil::DecimalMulFactor("10", std::nan("")), "0");
    EXPECT_EQ(capture.Count(LogLevel::Error, "not a factor"), 2);
}

}  // namespace
}  // namespace hx
