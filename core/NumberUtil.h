// Arithmetic on big amounts kept as decimal digit strings (most significant first, no sign,
// no leading zeros, zero is "0"), comparison, and the short display forms with unit suffixes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/ClassExtension.h"

namespace hx {

class NumberUtil : public ClassExtension {
  public:
    // Unit by number of thousands groups; AR, AS and AT are not in the table.
    static constexpr std::array<std::string_view, 30> UNIT = {
        "",   "K",  "M",  "B",  "T",  "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI", "AJ",
        "AK", "AL", "AM", "AN", "AO", "AP", "AQ", "AU", "AV", "AW", "AX", "AY", "AZ", "BA", "BB"};

    // a + b. A b that is not a number logs "Add Wrong Number: " + b and gives a unchanged;
    // an empty a counts as zero.
    static std::string GalaxyAdd(std::string_view a, std::string_view b);
    // a - b; a negative result has a leading "-" ("5" - "12" = "-7").
    static std::string GalaxySub(std::string_view a, std::string_view b);
    // a x b.
    static std::string GalaxyMut(std::string_view a, std::string_view b);
    // Integer quotient of `divisor` (the number divided) by `dividend` (the number it is
    // divided by). Non-numeric operands are reported and replaced by "1"; division by zero
    // logs an error and gives "0".
    static std::string GalaxyDiv(std::string_view divisor, std::string_view dividend);
    // The first length(num1) - length(num2) + 1 digits of num1, a rough quotient; "0" when
    // num2 is longer than num1.
    static std::string ShiftPos(std::string_view num1, std::string_view num2);

    // 1, 0 or -1: the longer text is larger, else the first differing character decides.
    static int CmpBigInt(std::string_view a, std::string_view b);
    // a >= b.
    static bool Compare(std::string_view a, std::string_view b);
    // CmpBigInt after removing leading zeros; an empty text counts as "0".
    static int CompareTwoStringNum(std::string_view a, std::string_view b);
    static int num1BiggerThanNum2(const std::vector<char>& a, const std::vector<char>& b);

    // A whole number written as digits only (no sign, point or space); false for "".
    static bool IsDigits(std::string_view text);
    // Optional sign, digits, optional fraction.
    static bool IsNumeric(std::string_view text);
    static double ConvertToNumber(std::string_view text);
    // 1234 -> "1.23k", 999 -> "999"; "0" for "null" or a non-numeric text.
    static std::string UnitFormat(std::string_view text);
    // 1234567 -> "1,234K".
    static std::string UnitFormat1(std::string_view text);
    // value / max limited to 0..1; 0 when max <= 0.
    static float CalculateProgress(float value, float max);
    // 1 -> "A", 26 -> "Z", up to 36; else empty.
    static std::string NumberToChar(int n);

    // The shorter array (the second when both are as long) right-aligned in an array as long
    // as the longer one, "0" in front.
    static std::vector<char> InitString(const std::vector<char>& a, const std::vector<char>& b);
    // Drops the leading "0" characters; an all-zero text becomes empty.
    static std::string RemoveZero(std::string_view text);
    // "0" for an empty list, else the list without leading zeros (at least one character).
    static std::string GetListToString(const std::vector<char>& list);
    static void initUNIT() {}

    // Exact decimals: non-negative numbers written as digits with an optional fraction
    // ("12", "0.25"), no sign, no exponent. Gold formulas that scale an amount by a factor run
    // on these, so no digit of an amount is lost to a double.
    static bool IsDecimal(std::string_view text);
    // The exact value of a finite double in decimal ("0.5" for 0.5, 0.1 gives its 55 fraction
    // digits); "0" for a negative or non-finite value.
    static std::string ExactDecimal(double value);
    // The shortest decimal that reads back as the double ("0.95" for 0.95, "1.1" for 1.1),
    // the value a factor was written as; "0" for a negative or non-finite value.
    static std::string ShortDecimal(double value);
    // a + b and a x b of exact decimals; an operand that is not one counts as "0" (error line).
    static std::string DecimalAdd(std::string_view a, std::string_view b);
    static std::string DecimalMul(std::string_view a, std::string_view b);
    // a x factor at the factor's exact value ("0" for a negative or non-finite factor).
    static std::string DecimalMulFactor(std::string_view a, double factor);
    // The whole part of an exact decimal ("0" for one that is not).
    static std::string DecimalFloor(std::string_view a);
    // floor(amount x factor), the usual last step of a gold formula.
    static std::string MulFactorFloor(std::string_view amount, double factor) {
        return DecimalFloor(DecimalMulFactor(amount, factor));
    }
    // 1, 0 or -1 by value.
    static int CompareDecimal(std::string_view a, std::string_view b);
    // The rule of UIHelp::CvtDouble without units on an exact decimal: "0" up to 0.9 (the
    // double 0.9), "1" below 1, else the whole part.
    static std::string CvtDecimal(std::string_view a);
    // The nearest double, for display and for formulas that work in doubles.
    static double DecimalToDouble(std::string_view a);
};

}  // namespace hx
