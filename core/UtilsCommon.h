// Small shared helpers: the hexadecimal key of a text, value and chance tests, JSON text test.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ClassExtension.h"

namespace hx {

class UtilsCommon : public ClassExtension {
  public:
    // The lower-case hex form of the text's UTF-8 bytes ("abc" -> "616263"), used as a file
    // key; none with an error line for an empty text. No digest is computed.
    static std::optional<std::string> GetMd5(std::string_view text);
    static bool IsValueValid(int value) { return value > 0; }
    // Draws r in [0, max) (max cut to a whole number) and tells whether probability >= r / max.
    static bool CheckBingo(float probability, float max);
    // Not empty, not "null" in any letter case, starts with "{" and ends with "}".
    static bool IsJsonString(std::string_view text);
};

}  // namespace hx
