/*
 * Appends each value to one growing buffer in the byte order DynamicPacket reads back. Nothing
 * marks types or fields, so callers must write in exactly the order the reader expects.
 */
#include "data/config/DynamicPacketWriter.h"

#include <bit>
#include <limits>

#include "data/config/ConfigError.h"

namespace hx {

namespace {

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 24));
}

}  // namespace

void DynamicPacketWriter::WriteInt32(int32_t value) {
    PutLe32(bytes_, static_cast<uint32_t>(value));
}

void DynamicPacketWriter::WriteFloat(float value) {
    PutLe32(bytes_, std::bit_cast<uint32_t>(value));
}

void DynamicPacketWriter::WriteBoolean(bool value) {
    bytes_.push_back(value ? 1 : 0);
}

void DynamicPacketWriter::WriteString(std::string_view text) {
    // Checked before anything is appended, so a refused string leaves the buffer unchanged.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw ConfigError("string of " + std::to_string(text.size()) + " bytes is too long");
    }
    WriteInt32(static_cast<int32_t>(text.size()));
    // Outer quotes are stored here but do not survive reading, because PackReadString strips them.
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void DynamicPacketWriter::WriteBytes(const std::vector<uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

std::vector<uint8_t> DynamicPacketWriter::FileBytes() const {
    if (bytes_.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw ConfigError("configuration body too large");
    }
    std::vector<uint8_t> out;
    out.reserve(bytes_.size() + 4);
    // The length excludes its own four bytes: a 5-byte body gives a 9-byte file starting 05 00 00
    // 00. The buffer is copied, so writing can go on afterwards.
    PutLe32(out, static_cast<uint32_t>(bytes_.size()));
    out.insert(out.end(), bytes_.begin(), bytes_.end());
    return out;
}

}  // namespace hx
