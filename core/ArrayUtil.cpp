/*
 * Turns semicolon-separated text into integers and copies clamped ranges of bytes, skipping or
 * shortening bad input instead of throwing.
 */
#include "core/ArrayUtil.h"

#include <charconv>
#include <string>

#include "core/GameLog.h"

namespace hx {
namespace {

std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

std::optional<std::vector<int>> ArrayUtil::GetListBySplitStr(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<int> out;
    std::size_t start = 0;
    // In "1; +2" the first piece ends at 1 and the second at the text's length, 5; start then
    // becomes 6, which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        std::string_view piece = Trim(text.substr(start, end - start));
        start = end + 1;
        if (piece.empty()) {
            continue;
        }
        // std::from_chars accepts a minus sign but no leading plus.
        if (piece.front() == '+') {
            piece.remove_prefix(1);
        }
        int value = 0;
        const auto res = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Both tests are needed: "12x" parses as 12 without an error but stops before the x, while
        // a number too big for int sets the error code.
        if (res.ec != std::errc() || res.ptr != piece.data() + piece.size()) {
            GameLog::Error("ArrayUtil", "GetListBySplitStr(): not an integer: \"" +
                                            std::string(piece) + "\" in \"" + std::string(text) +
                                            "\"");
            continue;
        }
        out.push_back(value);
    }
    return out;
}

std::vector<std::uint8_t> ArrayUtil::SubByte(const std::vector<std::uint8_t>& bytes, int start,
                                             int length) {
    const std::size_t from = start < 0 ? 0 : static_cast<std::size_t>(start);
    if (from >= bytes.size()) {
        return {};
    }
    const std::size_t left = bytes.size() - from;
    // Comparing with the bytes left avoids adding start and length, which could overflow. With 10
    // bytes, start 7 and length 5, left is 3 and 3 bytes are copied.
    const std::size_t count = (length <= 0 || static_cast<std::size_t>(length) > left)
                                  ? left
                                  : static_cast<std::size_t>(length);
    return std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

}  // namespace hx
