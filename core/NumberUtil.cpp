/*
 * Does arithmetic, comparison and display formatting on numbers of arbitrary length held as
 * decimal text. The whole-number methods check their operands, strip leading zeros and pass the
 * digits to the private digit helpers. The decimal methods turn each operand into a Scaled, a
 * whole digit string plus a count of decimals, run the same helpers on it and turn the result back
 * into text with Write. Comparison looks at length first, so digits have to be stripped before
 * they reach it. Unusable input is answered with a fallback value instead of an exception.
 */
#include "core/NumberUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/ErrorEventReporter.h"
#include "core/GameLog.h"

namespace hx {
namespace {

constexpr std::string_view kClass = "NumberUtil";

// The digits without leading zeros; "0" for zero or an empty text.
std::string_view Strip(std::string_view s) {
    std::size_t i = 0;
    // Stopping one short of the end keeps the last digit, so "000" becomes "0". The result is a
    // view into the caller's text or a literal, so it must not outlive that text.
    while (i + 1 < s.size() && s[i] == '0') {
        ++i;
    }
    s.remove_prefix(i);
    return s.empty() ? std::string_view("0") : s;
}

// Without leading zeros the longer number is the larger, and at equal length text order equals
// numeric order. A leading zero breaks this: "007" would rank above "12".
int CompareDigits(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return a.size() > b.size() ? 1 : -1;
    }
    const int c = a.compare(b);
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

// a + b on stripped digit strings.
std::string AddDigits(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) {
        std::swap(a, b);
    }
    // One extra place is reserved in front for a final carry. For "95" + "7" the loop writes 2,
    // then 0, and the remaining carry makes "102"; without a carry the unused place is cut off.
    std::string out(a.size() + 1, '0');
    int carry = 0;
    std::size_t ia = a.size();
    std::size_t ib = b.size();
    std::size_t io = out.size();
    while (ia > 0) {
        int sum = (a[--ia] - '0') + carry;
        if (ib > 0) {
            sum += b[--ib] - '0';
        }
        carry = sum >= 10 ? 1 : 0;
        out[--io] = static_cast<char>('0' + sum - 10 * carry);
    }
    if (carry != 0) {
        out[0] = '1';
        return out;
    }
    return out.substr(1);
}

// a - b on stripped digit strings with a >= b; the result is stripped.
std::string SubDigits(std::string_view a, std::string_view b) {
    // Because a >= b, no borrow is left after the first digit. With a smaller a the result would
    // be wrong without any sign of it, so callers compare first.
    std::string out(a.size(), '0');
    int borrow = 0;
    std::size_t ib = b.size();
    for (std::size_t ia = a.size(); ia-- > 0;) {
        int diff = (a[ia] - '0') - borrow;
        if (ib > 0) {
            diff -= b[--ib] - '0';
        }
        borrow = diff < 0 ? 1 : 0;
        out[ia] = static_cast<char>('0' + diff + 10 * borrow);
    }
    // Strip returns a view into the local out, so it is copied into a string before out is
    // destroyed.
    return std::string(Strip(out));
}

// Limbs of base 10^9, least significant first.
constexpr std::uint64_t kLimbBase = 1000000000ULL;
constexpr std::size_t kLimbDigits = 9;

// Cuts the text into groups of nine digits from its right end, so only the last limb pushed may be
// shorter. "1234567890" gives 234567890, then 1.
std::vector<std::uint32_t> ToLimbs(std::string_view s) {
    std::vector<std::uint32_t> limbs;
    limbs.reserve(s.size() / kLimbDigits + 1);
    std::size_t end = s.size();
    while (end > 0) {
        const std::size_t begin = end > kLimbDigits ? end - kLimbDigits : 0;
        std::uint32_t v = 0;
        for (std::size_t i = begin; i < end; ++i) {
            v = v * 10 + static_cast<std::uint32_t>(s[i] - '0');
        }
        limbs.push_back(v);
        end = begin;
    }
    return limbs;
}

// Needs at least one limb. The highest non-zero limb is written without padding and each lower one
// with all nine digits: limbs 5 and 1 give "1000000005", where unpadded output would give "15".
std::string FromLimbs(const std::vector<std::uint32_t>& limbs) {
    std::size_t top = limbs.size();
    while (top > 1 && limbs[top - 1] == 0) {
        --top;
    }
    std::string out = std::to_string(top == 0 ? 0 : limbs[top - 1]);
    char buf[kLimbDigits];
    for (std::size_t k = top - 1; k-- > 0;) {
        std::uint32_t v = limbs[k];
        for (std::size_t d = kLimbDigits; d-- > 0;) {
            buf[d] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        out.append(buf, kLimbDigits);
    }
    return out;
}

// Schoolbook multiplication on limbs, with x.size() + y.size() places, which is enough for any
// product. Operands must be stripped, since the shortcut for zero recognises only "0".
std::string MulDigits(std::string_view a, std::string_view b) {
    if (a == "0" || b == "0") {
        return "0";
    }
    const std::vector<std::uint32_t> x = ToLimbs(a);
    const std::vector<std::uint32_t> y = ToLimbs(b);
    std::vector<std::uint32_t> r(x.size() + y.size(), 0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < y.size(); ++j) {
            // With every term below 10^9, the sum stays under 10^18 and fits in 64 bits. The cast
            // is needed because a 32-bit product would overflow.
            const std::uint64_t cur = r[i + j] + static_cast<std::uint64_t>(x[i]) * y[j] + carry;
            r[i + j] = static_cast<std::uint32_t>(cur % kLimbBase);
            carry = cur / kLimbBase;
        }
        // Earlier rows have not reached this place yet, so it still holds zero and takes the row's
        // last carry.
        std::size_t k = i + y.size();
        while (carry != 0) {
            const std::uint64_t cur = r[k] + carry;
            r[k] = static_cast<std::uint32_t>(cur % kLimbBase);
            carry = cur / kLimbBase;
            ++k;
        }
    }
    return FromLimbs(r);
}

// Compares a digit buffer (most significant first, no leading zeros unless it is "0") with d.
int CompareBuffer(const std::string& rem, std::string_view d) {
    return CompareDigits(rem.empty() ? std::string_view("0") : std::string_view(rem), d);
}

// rem -= d in place, with rem >= d; leading zeros of the result are removed ("" for zero).
void SubtractInPlace(std::string& rem, std::string_view d) {
    int borrow = 0;
    std::size_t id = d.size();
    for (std::size_t ir = rem.size(); ir-- > 0;) {
        int diff = (rem[ir] - '0') - borrow;
        if (id > 0) {
            diff -= d[--id] - '0';
        } else if (borrow == 0) {
            // Once d is used up and nothing is borrowed, the higher digits stay as they are.
            break;
        }
        borrow = diff < 0 ? 1 : 0;
        rem[ir] = static_cast<char>('0' + diff + 10 * borrow);
    }
    const auto first = rem.find_first_not_of('0');
    rem.erase(0, first == std::string::npos ? rem.size() : first);
}

// Long division of stripped digit strings; d is not zero. Each quotient digit is found among
// the precomputed multiples d x 1 .. d x 9.
std::string DivDigits(std::string_view n, std::string_view d) {
    // Brings down one digit of n at a time and keeps rem below d between steps, so each quotient
    // digit lies between 0 and 9. For "1234" / "12" the digits are 0, 1, 0, 2, and the leading
    // zero is stripped to give "102".
    if (CompareDigits(n, d) < 0) {
        return "0";
    }
    std::array<std::string, 10> multiples;
    multiples[0].assign(1, '0');
    for (int k = 1; k <= 9; ++k) {
        multiples[static_cast<std::size_t>(k)] =
            AddDigits(multiples[static_cast<std::size_t>(k - 1)], d);
    }
    std::string quotient;
    quotient.reserve(n.size());
    std::string rem;  // no leading zeros; "" stands for zero
    rem.reserve(d.size() + 2);
    for (char c : n) {
        // A zero brought down onto an empty remainder is skipped, because CompareBuffer depends on
        // rem having no leading zeros.
        if (!(rem.empty() && c == '0')) {
            rem += c;
        }
        int q = 0;
        if (CompareBuffer(rem, d) >= 0) {
            q = 9;
            // The search stops at 1 at the latest, since rem >= d was just established.
            while (CompareBuffer(rem, multiples[static_cast<std::size_t>(q)]) < 0) {
                --q;
            }
            SubtractInPlace(rem, multiples[static_cast<std::size_t>(q)]);
        }
        quotient += static_cast<char>('0' + q);
    }
    return std::string(Strip(quotient));
}

// Splits a numeric text into its sign and the digits of its integer part.
void SplitNumeric(std::string_view text, bool& negative, std::string_view& digits) {
    // Expects text that IsNumeric has accepted. "-0012.5" gives negative and "12"; the fraction is
    // dropped, not rounded. The digits remain a view into the text or a literal.
    negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const auto dot = text.find('.');
    digits = Strip(dot == std::string_view::npos ? text : text.substr(0, dot));
}

std::string GroupThousands(std::string_view digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes before a digit when the number of digits from there to the end is a
        // multiple of three, so "1234567" becomes "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

std::string_view ViewOf(const std::vector<char>& v) {
    return std::string_view(v.data(), v.size());
}

}  // namespace

bool NumberUtil::IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string NumberUtil::GalaxyAdd(std::string_view a, std::string_view b) {
    // Only plain digit strings are added; a signed or fractional text would corrupt the sum.
    if (!IsDigits(b)) {
        GameLog::Error(kClass, "Add Wrong Number: " + std::string(b));
        return std::string(a);
    }
    // An empty first operand counts as zero, whereas an empty second one was already refused
    // above. Refused input returns a unchanged, leading zeros included.
    if (a.empty()) {
        return std::string(Strip(b));
    }
    if (!IsDigits(a)) {
        GameLog::Error(kClass, "Add Wrong Number: " + std::string(a));
        return std::string(a);
    }
    return AddDigits(Strip(a), Strip(b));
}

std::string NumberUtil::GalaxySub(std::string_view a, std::string_view b) {
    if (!IsDigits(b)) {
        GameLog::Error(kClass, "Sub Wrong Number: " + std::string(b));
        return std::string(a);
    }
    if (!a.empty() && !IsDigits(a)) {
        GameLog::Error(kClass, "Sub Wrong Number: " + std::string(a));
        return std::string(a);
    }
    const std::string_view x = Strip(a);
    const std::string_view y = Strip(b);
    const int cmp = CompareDigits(x, y);
    if (cmp == 0) {
        return "0";
    }
    if (cmp < 0) {
        // The operands are swapped to meet SubDigits' precondition, and the sign is added
        // afterwards: "5" - "12" gives "-7". Such a result is no longer a plain digit string, so
        // the Galaxy methods refuse it as an operand.
        std::string negative = SubDigits(y, x);
        negative.insert(negative.begin(), '-');
        return negative;
    }
    return SubDigits(x, y);
}

std::string NumberUtil::GalaxyMut(std::string_view a, std::string_view b) {
    // Empty operands pass and become zero through Strip; any other text that is not digits makes
    // the whole product "0".
    for (std::string_view s : {a, b}) {
        if (!s.empty() && !IsDigits(s)) {
            GameLog::Error(kClass, "Mut Wrong Number: " + std::string(s));
            return "0";
        }
    }
    return MulDigits(Strip(a), Strip(b));
}

// The first argument is the number being divided and the second is what it is divided by; the
// quotient is cut to a whole number, so "7" and "2" give "3". An operand that is empty or not
// digits is reported and replaced by "1", while a zero second operand gives "0".
std::string NumberUtil::GalaxyDiv(std::string_view divisor, std::string_view dividend) {
    std::string num(divisor);
    std::string den(dividend);
    if (!IsDigits(num)) {
        num.assign(1, '1');
        ErrorEventReporter::Report(std::string("除數有問題 divisor  ： ").append(num),
                                   ReportGold::Current);
    }
    // The second operand is tested as well, also after the first was replaced.
    if (!IsDigits(den)) {
        den.assign(1, '1');
        ErrorEventReporter::Report(std::string("被除數有問題 divisor  ： ").append(num),
                                   ReportGold::Current);
    }
    const std::string_view d = Strip(den);
    if (d == "0") {
        GameLog::Error(kClass, "GalaxyDiv(): division by zero: " + num + " / " + den);
        return "0";
    }
    return DivDigits(Strip(num), d);
}

std::string NumberUtil::ShiftPos(std::string_view num1, std::string_view num2) {
    // Keeps the leading size1 - size2 + 1 digits: "12345" with a two-digit num2 gives "1234".
    // Signed arithmetic is needed because the difference may be negative.
    const auto count =
        static_cast<long long>(num1.size()) - static_cast<long long>(num2.size()) + 1;
    if (count < 0) {
        GameLog::Error(kClass,
                       "ShiftPos(): " + std::string(num2) + " is longer than " + std::string(num1));
        return "0";
    }
    if (count == 0) {
        return "0";
    }
    return std::string(num1.substr(0, static_cast<std::size_t>(count)));
}

// Compares the digits as given, without stripping or checking them, so both texts must be free of
// leading zeros. CompareTwoStringNum is the variant that strips first.
int NumberUtil::CmpBigInt(std::string_view a, std::string_view b) {
    return CompareDigits(a, b);
}

bool NumberUtil::Compare(std::string_view a, std::string_view b) {
    return CmpBigInt(a, b) >= 0;
}

int NumberUtil::CompareTwoStringNum(std::string_view a, std::string_view b) {
    return CompareDigits(Strip(a), Strip(b));
}

// Returns 1, 0 or -1 rather than a yes or no, and like CmpBigInt it expects no leading zeros.
int NumberUtil::num1BiggerThanNum2(const std::vector<char>& a, const std::vector<char>& b) {
    return CompareDigits(ViewOf(a), ViewOf(b));
}

bool NumberUtil::IsNumeric(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    // Advances the position past a run of digits and tells whether there was one. Digits are thus
    // required on both sides of a point, and "5." and ".5" are refused.
    auto digitsFrom = [&](std::size_t& pos) {
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            ++pos;
        }
        return pos > start;
    };
    if (!digitsFrom(i)) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digitsFrom(i)) {
            return false;
        }
    }
    return i == text.size();
}

double NumberUtil::ConvertToNumber(std::string_view text) {
    if (!IsNumeric(text)) {
        return 0.0;
    }
    // std::from_chars accepts a minus sign but not a plus, so the plus is removed. Reading text[0]
    // is fine here because IsNumeric refuses an empty text.
    if (text[0] == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    return res.ec == std::errc() ? value : 0.0;
}

std::string NumberUtil::UnitFormat(std::string_view text) {
    if (text == "null" || !IsNumeric(text)) {
        return "0";
    }
    // The sign and any fraction are kept out of the digit count.
    bool negative = false;
    std::string_view digits;
    SplitNumeric(text, negative, digits);
    const std::string sign = negative && digits != "0" ? "-" : "";
    const std::size_t len = digits.size();
    if (len < 4) {
        return sign + std::string(digits);
    }
    // Picks the unit so that one to three digits stay before the point, as long as the unit table
    // reaches that far. Four digits give index 1 with one digit kept, and six give index 1 with
    // three.
    std::size_t index = len / 3 - (len % 3 == 0 ? 1 : 0);
    index = std::min<std::size_t>(index, UNIT.size() - 1);
    const std::size_t kept = std::min<std::size_t>(len, 89) - 3 * index;
    std::string out = sign;
    // Fills up to three digits in total and cuts the rest without rounding: "12399" shows 12.3 and
    // the unit.
    if (kept < 3) {
        out += digits.substr(0, kept);
        out += '.';
        out += digits.substr(kept, 3 - kept);
    } else {
        out += digits.substr(0, kept);
    }
    for (char c : UNIT[index]) {
        out += static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string NumberUtil::UnitFormat1(std::string_view text) {
    if (text == "null" || !IsNumeric(text)) {
        return "0";
    }
    bool negative = false;
    std::string_view digits;
    SplitNumeric(text, negative, digits);
    const std::string sign = negative && digits != "0" ? "-" : "";
    const std::size_t len = digits.size();
    if (len < 7) {
        return sign + GroupThousands(digits);
    }
    // Uses one unit step less than UnitFormat, so four to six digits remain in front while the
    // table reaches. "1234567" becomes "1,234" and "123456789" becomes "123,456", each followed by
    // the unit at index 1.
    std::size_t index = len / 3 - (len % 3 == 0 ? 2 : 1);
    index = std::min<std::size_t>(index, UNIT.size() - 1);
    const std::size_t kept = std::min<std::size_t>(len, 89) - 3 * index;
    return sign + GroupThousands(digits.substr(0, kept)) + std::string(UNIT[index]);
}

float NumberUtil::CalculateProgress(float value, float max) {
    if (max <= 0.0f) {
        return 0.0f;
    }
    return std::clamp(value / max, 0.0f, 1.0f);
}

std::string NumberUtil::NumberToChar(int n) {
    if (n < 1 || n > 36) {
        return "";
    }
    return std::string(1, static_cast<char>(64 + n));
}

std::vector<char> NumberUtil::InitString(const std::vector<char>& a, const std::vector<char>& b) {
    // Returns the shorter list padded with zeros in front to the length of the longer: "12" and
    // "3456" give "0012". At equal length the result is a copy of b.
    const std::vector<char>& shorter = a.size() < b.size() ? a : b;
    const std::size_t len = std::max(a.size(), b.size());
    std::vector<char> out(len - shorter.size(), '0');
    out.insert(out.end(), shorter.begin(), shorter.end());
    return out;
}

std::string NumberUtil::RemoveZero(std::string_view text) {
    // Unlike Strip, this leaves nothing of an all-zero text: "000" gives an empty string.
    const auto pos = text.find_first_not_of('0');
    return pos == std::string_view::npos ? std::string() : std::string(text.substr(pos));
}

std::string NumberUtil::GetListToString(const std::vector<char>& list) {
    if (list.empty()) {
        return "0";
    }
    return std::string(Strip(ViewOf(list)));
}

namespace {

// An exact decimal as its digits and the number of them after the point.
struct Scaled {
    // Kept without leading zeros. The value is digits / 10^scale, so 12.5 is "125" with scale 1
    // and 0.05 is "5" with scale 2.
    std::string digits;
    std::size_t scale = 0;
};

bool IsDecimalText(std::string_view text) {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) {
        // No sign is accepted, and a second point fails because the part after the first must be
        // digits only.
        return NumberUtil::IsDigits(text);
    }
    return NumberUtil::IsDigits(text.substr(0, dot)) && NumberUtil::IsDigits(text.substr(dot + 1));
}

Scaled Parse(std::string_view text) {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) {
        return {std::string(Strip(text)), 0};
    }
    std::string digits(text.substr(0, dot));
    std::string_view fraction = text.substr(dot + 1);
    // Trailing zeros of the fraction carry no value, and dropping them keeps the scale small:
    // "1.50" becomes "15" with scale 1.
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }
    digits.append(fraction);
    return {std::string(Strip(digits)), fraction.size()};
}

// Reads an operand; one that is not an exact decimal is reported and counts as zero.
Scaled Operand(std::string_view text, const char* what) {
    if (!IsDecimalText(text)) {
        GameLog::Error(kClass,
                       std::string(what) + "(): not a decimal: \"" + std::string(text) + "\"");
        return {std::string(1, '0'), 0};
    }
    return Parse(text);
}

std::string Write(Scaled v) {
    std::size_t scale = v.scale;
    std::string& d = v.digits;
    while (scale > 0 && d.size() > 1 && d.back() == '0') {
        d.pop_back();
        --scale;
    }
    if (d == "0" || scale == 0) {
        return std::string(Strip(d));
    }
    // A value below one needs zeros in front so that a digit stands before the point: "5" with
    // scale 2 becomes "005" and then "0.05".
    if (d.size() <= scale) {
        d.insert(0, scale - d.size() + 1, '0');
    }
    d.insert(d.size() - scale, 1, '.');
    return d;
}

// Both operands brought to the same scale.
void Align(Scaled& a, Scaled& b) {
    Scaled& lower = a.scale < b.scale ? a : b;
    const std::size_t scale = std::max(a.scale, b.scale);
    // Appending a zero for each missing decimal keeps the value: 1.5 beside 0.25 goes from "15" to
    // "150" at scale 2. Zero stays "0", as extra zeros would break its stripped form.
    if (lower.digits != "0") {
        lower.digits.append(scale - lower.scale, '0');
    }
    lower.scale = scale;
}

std::string PowerDigits(std::uint32_t base, int exponent) {
    // Repeated squaring: for 5^3 the result goes 1, 5, 125 while the square goes from 5 to 25. The
    // last, unused squaring is skipped because the numbers grow quickly.
    std::string result(1, '1');
    std::string square = std::to_string(base);
    while (exponent > 0) {
        if ((exponent & 1) != 0) {
            result = MulDigits(result, square);
        }
        exponent >>= 1;
        if (exponent > 0) {
            square = MulDigits(square, square);
        }
    }
    return result;
}

Scaled ExactScaled(double value) {
    // Zero must leave here as well as negative and non-finite values, since a zero mantissa would
    // keep the halving loop below running forever.
    if (!std::isfinite(value) || !(value > 0.0)) {
        return {std::string(1, '0'), 0};
    }
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    // value = mantissa x 2^(exponent - 53) with a 53-bit whole mantissa.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    while ((mantissa & 1U) == 0U) {
        mantissa >>= 1U;
        ++exponent;
    }
    const std::string m = std::to_string(mantissa);
    if (exponent >= 0) {
        return {MulDigits(m, PowerDigits(2, exponent)), 0};
    }
    // m / 2^k = m x 5^k / 10^k.
    return {MulDigits(m, PowerDigits(5, -exponent)), static_cast<std::size_t>(-exponent)};
}

Scaled MulScaled(const Scaled& a, const Scaled& b) {
    // Scales add up under multiplication: 1.5 x 0.25 is 15 x 25 = 375 with scale 3, or 0.375.
    return {MulDigits(a.digits, b.digits), a.scale + b.scale};
}

}  // namespace

bool NumberUtil::IsDecimal(std::string_view text) {
    return IsDecimalText(text);
}

std::string NumberUtil::ExactDecimal(double value) {
    return Write(ExactScaled(value));
}

std::string NumberUtil::ShortDecimal(double value) {
    if (!std::isfinite(value) || value < 0.0) {
        return std::string(1, '0');
    }
    char buffer[400];
    // Without a precision, std::to_chars writes the shortest text that reads back as the same
    // double, so 0.1 gives "0.1", whereas ExactDecimal writes out the full binary value.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    if (error != std::errc()) {
        return ExactDecimal(value);
    }
    return std::string(buffer, end);
}

std::string NumberUtil::DecimalAdd(std::string_view a, std::string_view b) {
    Scaled x = Operand(a, "DecimalAdd");
    Scaled y = Operand(b, "DecimalAdd");
    Align(x, y);
    return Write({AddDigits(Strip(x.digits), Strip(y.digits)), x.scale});
}

std::string NumberUtil::DecimalMul(std::string_view a, std::string_view b) {
    return Write(MulScaled(Operand(a, "DecimalMul"), Operand(b, "DecimalMul")));
}

std::string NumberUtil::DecimalMulFactor(std::string_view a, double factor) {
    if (!std::isfinite(factor) || factor < 0.0) {
        GameLog::Error(kClass, "DecimalMulFactor(): not a factor: " + std::to_string(factor));
        return std::string(1, '0');
    }
    // The factor enters with its exact binary value and nothing is rounded. Since the double 0.1
    // is slightly above a tenth, "3" times 0.1 comes out slightly above 0.3.
    return Write(MulScaled(Operand(a, "DecimalMulFactor"), ExactScaled(factor)));
}

std::string NumberUtil::DecimalFloor(std::string_view a) {
    const Scaled v = Operand(a, "DecimalFloor");
    // With no more digits than decimals the value is below one. Otherwise the last scale digits
    // are cut: 12.75 is "1275" with scale 2 and gives "12".
    if (v.digits.size() <= v.scale) {
        return std::string(1, '0');
    }
    return std::string(Strip(std::string_view(v.digits).substr(0, v.digits.size() - v.scale)));
}

int NumberUtil::CompareDecimal(std::string_view a, std::string_view b) {
    Scaled x = Operand(a, "CompareDecimal");
    Scaled y = Operand(b, "CompareDecimal");
    Align(x, y);
    return CompareDigits(Strip(x.digits), Strip(y.digits));
}

std::string NumberUtil::CvtDecimal(std::string_view a) {
    // The limit is the exact value of the double 0.9, slightly above nine tenths, so the text
    // "0.9" still gives "0". "0.95" is raised to "1", and from one upwards the fraction is cut, so
    // "1.99" gives "1".
    static const std::string kNineTenths = ExactDecimal(0.9);
    if (CompareDecimal(a, kNineTenths) <= 0) {
        return std::string(1, '0');
    }
    if (CompareDecimal(a, "1") < 0) {
        return std::string(1, '1');
    }
    return DecimalFloor(a);
}

double NumberUtil::DecimalToDouble(std::string_view a) {
    // Text that is not an unsigned decimal gives zero without a log entry, unlike the methods that
    // read through Operand.
    if (!IsDecimalText(a)) {
        return 0.0;
    }
    double value = 0.0;
    std::from_chars(a.data(), a.data() + a.size(), value);
    return value;
}

}  // namespace hx
