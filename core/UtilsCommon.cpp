/*
 * Stateless helpers that work from their arguments alone, except that the chance test also draws a
 * random number.
 */
#include "core/UtilsCommon.h"

#include <cctype>
#include <random>

#include "core/GameLog.h"

namespace hx {

std::optional<std::string> UtilsCommon::GetMd5(std::string_view text) {
    if (text.empty()) {
        GameLog::Error("UtilsCommon", "UtilsCommon::GetMd5():字符串为空或为null!");
        return std::nullopt;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 2);
    // Unsigned, because a negative char would index kHex out of range for bytes above 0x7f.
    for (unsigned char c : text) {
        out += kHex[c >> 4];
        out += kHex[c & 0x0f];
    }
    return out;
}

bool UtilsCommon::CheckBingo(float probability, float max) {
    // No range to compare against: never a hit (a negative range would fail the draw).
    if (!(max > 0.0f)) {
        return false;
    }
    const int whole = static_cast<int>(max);
    int r = 0;  // a range below one whole number can only give 0
    if (whole > 1) {
        std::mt19937 rng(std::random_device{}());
        std::uniform_int_distribution<int> pick(0, whole - 1);
        r = pick(rng);
    }
    // probability is on a 0 to 1 scale, not on that of max: with max 4 and probability 0.5, r = 0,
    // 1 or 2 hits and 3 (0.75) misses.
    return probability >= static_cast<float>(r) / max;
}

bool UtilsCommon::IsJsonString(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    if (text.size() == 4) {
        std::string lower;
        for (char c : text) {
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (lower == "null") {
            return false;
        }
    }
    // Only the outer characters are tested: arrays and padded text are refused, and nothing
    // between the braces is parsed.
    return text.front() == '{' && text.back() == '}';
}

}  // namespace hx
