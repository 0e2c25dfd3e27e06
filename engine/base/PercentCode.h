// Percent-encoding (RFC 3986) of texts in addresses: "%XX" escapes decoded.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PercentCode {
  public:
    // The text with every "%XX" (two hex digits) turned into its byte; a '%' not followed by
    // two hex digits stays as it is, and so does '+'.
    static std::string Decode(std::string_view text);
};

}  // namespace engine
