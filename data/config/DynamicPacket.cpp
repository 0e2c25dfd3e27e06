/*
 * Decodes the configuration body from front to back with a single read position. The fixed-size
 * reads and PackReadBytes go through Require before touching the buffer, and PackReadString checks
 * its length itself so that the message can point at the prefix. Text is then repaired by
 * DecodeUtf8 and stripped by TrimQuotes. Utf8Sequence is the one place that judges UTF-8, so
 * repair and validation agree.
 */
#include "data/config/DynamicPacket.h"

#include <bit>
#include <cstring>

#include "data/config/ConfigError.h"

namespace hx {

namespace {

uint32_t LoadLe32(const uint8_t* p) {
    // Bytes 2C 01 00 00 give 44 + 256 = 300, whatever the host's byte order.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not valid.
// On failure `consumed` is the length of the maximal invalid subpart (at least 1), which is
// replaced by one U+FFFD, as common decoders do.
std::size_t Utf8Sequence(std::span<const uint8_t> text, std::size_t i, std::size_t& consumed) {
    const uint8_t lead = text[i];
    // Starting at 1 guarantees that DecodeUtf8 moves forward even on a bad lead byte.
    consumed = 1;
    if (lead < 0x80) {
        return 1;
    }
    std::size_t need = 0;
    // Bounds for the second byte only; later bytes take the full 80 to BF range.
    uint8_t lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        // E0 and F0 raise the lower bound to refuse overlong forms; ED lowers the upper one to
        // refuse surrogates, and F4 to stop at U+10FFFF.
        if (lead == 0xE0)
            lo = 0xA0;
        if (lead == 0xED)
            hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0)
            lo = 0x90;
        if (lead == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k <= need; ++k) {
        if (i + k >= text.size()) {
            return 0;
        }
        const uint8_t c = text[i + k];
        const uint8_t min = k == 1 ? lo : 0x80;
        const uint8_t max = k == 1 ? hi : 0xBF;
        if (c < min || c > max) {
            return 0;
        }
        // For E2 82 41 this reaches 2 before 41 fails, so one U+FFFD replaces two bytes and
        // decoding resumes at "A".
        consumed = k + 1;
    }
    return need + 1;
}

}  // namespace

DynamicPacket::DynamicPacket(std::span<const uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

DynamicPacket::DynamicPacket(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

void DynamicPacket::Require(std::size_t count, const char* what) const {
    // Comparing with what is left avoids a sum that could overflow. The position has not moved
    // when this throws.
    if (count > Remaining()) {
        throw ConfigError("end of data: " + std::string(what) + " needs " + std::to_string(count) +
                          " bytes at offset " + std::to_string(position_) + ", " +
                          std::to_string(Remaining()) + " left");
    }
}

int32_t DynamicPacket::PackReadInt32() {
    Require(4, "int32");
    const uint32_t raw = LoadLe32(bytes_.data() + position_);
    position_ += 4;
    return static_cast<int32_t>(raw);
}

float DynamicPacket::PackReadFloat() {
    Require(4, "float32");
    const uint32_t raw = LoadLe32(bytes_.data() + position_);
    position_ += 4;
    // Reinterprets the bits rather than converting the number: 0x3F800000 becomes 1.0.
    return std::bit_cast<float>(raw);
}

bool DynamicPacket::PackReadBoolean() {
    Require(1, "bool");
    return bytes_[position_++] != 0;
}

std::vector<uint8_t> DynamicPacket::PackReadBytes(int32_t count) {
    // Must precede the cast, which would turn -1 into an enormous size.
    if (count < 0) {
        throw ConfigError("negative byte count " + std::to_string(count) + " at offset " +
                          std::to_string(position_));
    }
    Require(static_cast<std::size_t>(count), "byte block");
    std::vector<uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
                             bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + count));
    position_ += static_cast<std::size_t>(count);
    return out;
}

std::string DynamicPacket::PackReadString() {
    // Kept because errors name the offset of the length prefix, which the next read moves past.
    const std::size_t at = position_;
    const int32_t length = PackReadInt32();
    if (length == 0) {
        return {};
    }
    if (length < 0) {
        throw ConfigError("negative string length " + std::to_string(length) + " at offset " +
                          std::to_string(at));
    }
    if (static_cast<std::size_t>(length) > Remaining()) {
        throw ConfigError("string length " + std::to_string(length) + " at offset " +
                          std::to_string(at) + " exceeds the " + std::to_string(Remaining()) +
                          " bytes left");
    }
    const std::span<const uint8_t> raw(bytes_.data() + position_, static_cast<std::size_t>(length));
    // Advances by the stored byte count, since repair and trimming can change the length of the
    // text.
    position_ += static_cast<std::size_t>(length);
    return TrimQuotes(DecodeUtf8(raw));
}

std::string DynamicPacket::DecodeUtf8(std::span<const uint8_t> bytes) {
    std::string out;
    // Only a first estimate: a single bad byte grows to three.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t consumed = 0;
        const std::size_t length = Utf8Sequence(bytes, i, consumed);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            i += consumed;
        } else {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), length);
            i += length;
        }
    }
    return out;
}

bool DynamicPacket::IsValidUtf8(std::string_view text) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()),
                                         text.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t consumed = 0;
        const std::size_t length = Utf8Sequence(bytes, i, consumed);
        if (length == 0) {
            return false;
        }
        // U+FFFD is itself valid, so text repaired by DecodeUtf8 passes.
        i += length;
    }
    return true;
}

std::string DynamicPacket::TrimQuotes(std::string text) {
    const std::size_t first = text.find_first_not_of('"');
    // Text made only of quotes has no first character to keep and becomes empty. Otherwise inner
    // quotes survive: ""a"b" becomes a"b.
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of('"');
    return text.substr(first, last - first + 1);
}

}  // namespace hx
