// Standard Base64 (RFC 4648, alphabet A-Z a-z 0-9 + /, padded with '=') of bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
  public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // The bytes of a padded Base64 text; nullopt for a text whose length is not a multiple of
    // 4, a character outside the alphabet, padding anywhere but at the end, or non-zero bits
    // left over in the last group (there is exactly one text for given bytes).
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
