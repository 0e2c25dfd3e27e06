// Sequential little-endian reader over a copy of the configuration body. Every read checks
// the bytes left first and throws ConfigError instead of reading past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hx {

class DynamicPacket {
  public:
    explicit DynamicPacket(std::span<const uint8_t> bytes);
    explicit DynamicPacket(std::vector<uint8_t> bytes);

    int32_t PackReadInt32();
    float PackReadFloat();
    bool PackReadBoolean();
    std::vector<uint8_t> PackReadBytes(int32_t count);
    // A length-prefixed UTF-8 string; invalid sequences become U+FFFD and every '"' at either
    // end is removed.
    std::string PackReadString();

    std::size_t Position() const { return position_; }
    std::size_t Size() const { return bytes_.size(); }
    std::size_t Remaining() const { return bytes_.size() - position_; }

    // Helpers shared with the packer: UTF-8 repair and the quote trimming of PackReadString.
    static std::string DecodeUtf8(std::span<const uint8_t> bytes);
    static bool IsValidUtf8(std::string_view text);
    static std::string TrimQuotes(std::string text);

  private:
    void Require(std::size_t count, const char* what) const;

    std::vector<uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace hx
