/*
 * Turns percent escapes back into bytes in a single pass, so an escape that decoding itself
 * produces is left alone: "%2541" becomes "%41".
 */
#include "engine/base/PercentCode.h"

namespace engine {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string PercentCode::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "%41" has size 3, so 0 + 2 < 3 holds, while "%4"
        // is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's own step passes the '%'.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace engine
