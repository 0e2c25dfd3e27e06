// Cell-text splitting and byte-range copies.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace hx {

class ArrayUtil {
  public:
    // "1;2;3" -> 1, 2, 3; none for an empty text. Empty pieces ("1;2;") are skipped; a piece
    // that is not a 32-bit integer is skipped with an error line.
    static std::optional<std::vector<int>> GetListBySplitStr(std::string_view text);
    // length bytes from start; a negative start counts as 0, a start at or past the end gives
    // nothing, a length of 0 or less or past the end takes the rest.
    static std::vector<std::uint8_t> SubByte(const std::vector<std::uint8_t>& bytes, int start,
                                             int length);
};

}  // namespace hx
