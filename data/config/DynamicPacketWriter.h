// Writes values in the configuration file's encodings (the counterpart of DynamicPacket),
// for the sheet packer and for tests that build bodies by hand.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace hx {

class DynamicPacketWriter {
  public:
    void WriteInt32(int32_t value);
    void WriteFloat(float value);
    void WriteBoolean(bool value);
    // Writes the byte count and the bytes as they are (no quoting, no terminator).
    void WriteString(std::string_view text);
    void WriteBytes(const std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }
    // The whole file: the int32 body length followed by the body written so far.
    std::vector<uint8_t> FileBytes() const;

  private:
    std::vector<uint8_t> bytes_;
};

}  // namespace hx
