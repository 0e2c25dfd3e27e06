/*
 * Draws random texts from an alphabet put together out of the selected character groups, and
 * strips double quotes from both ends of a text.
 */
#include "core/StringUtil.h"

#include <cstdint>
#include <random>

namespace hx {

std::optional<std::string> StringUtil::GetRandomString(int length, bool digits, bool lowerCase,
                                                       bool upperCase, bool special,
                                                       std::string_view custom) {
    if (length <= 0) {
        return std::nullopt;
    }
    // Repeats are kept and weigh the draw: custom "aab" alone yields a twice as often as b.
    std::string alphabet(custom);
    if (digits) {
        alphabet += "0123456789";
    }
    if (lowerCase) {
        alphabet += "abcdefghijklmnopqrstuvwxyz";
    }
    if (upperCase) {
        alphabet += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    }
    if (special) {
        alphabet += "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    }
    if (alphabet.empty()) {
        return std::nullopt;
    }
    std::random_device secure;
    const std::uint32_t seed = secure();
    std::mt19937 rng(seed);
    // Both bounds are included, hence size - 1; an empty alphabet has already returned, so this
    // cannot wrap.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        out += alphabet[pick(rng)];
    }
    return out;
}

std::string StringUtil::TrimQuotes(std::string_view iText) {
    std::size_t a = 0;
    std::size_t b = iText.size();
    while (a < b && iText[a] == '"') {
        ++a;
    }
    // Stopping at a lets a text made of quotes alone end as an empty one.
    while (b > a && iText[b - 1] == '"') {
        --b;
    }
    return std::string(iText.substr(a, b - a));
}

}  // namespace hx
