// Random texts from a chosen alphabet, and the trimming of quoted configuration values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hx {

class StringUtil {
  public:
    // length characters drawn uniformly from custom followed, as selected, by the digits, the
    // lower-case letters, the upper-case letters and the 32 ASCII punctuation characters. The
    // generator is seeded from the system's secure random source. None for a length of 0 or
    // less, or for an empty alphabet.
    static std::optional<std::string> GetRandomString(int length, bool digits, bool lowerCase,
                                                      bool upperCase, bool special,
                                                      std::string_view custom);
    // The text without the double quotes at its two ends (a table cell written as "\"12\"").
    static std::string TrimQuotes(std::string_view iText);
};

}  // namespace hx
