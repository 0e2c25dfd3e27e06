/*
 * Checks the encoder and decoder against known pairs in both directions, then feeds the decoder
 * malformed texts, each of which must give an empty optional.
 */
#include "engine/base/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    // RFC 4648, section 10, and a byte string with every top bit set.
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* text;
    } cases[] = {
        {Bytes(""), ""},
        {Bytes("f"), "Zg=="},
        {Bytes("fo"), "Zm8="},
        {Bytes("foo"), "Zm9v"},
        {Bytes("foob"), "Zm9vYg=="},
        {Bytes("fooba"), "Zm9vYmE="},
        {Bytes("foobar"), "Zm9vYmFy"},
        {{0xFF, 0xFE, 0xFD, 0x00, 0x3E, 0x3F}, "//79AD4/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        auto decoded = Base64::Decode(c.text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, c.bytes);
    }
}

// Zh== and Zm9= have a correct length and padding but leave bits set under the padding: h is 33,
// or 100001, and its low four bits must be zero, as they are in g, 32.
TEST(Base64Test, RefusesTextsThatAreNotBase64) {
    for (const char* bad :
         {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg=", "Zh==", "Zm9=", "Zm 9v", "Zm9v\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64::Decode(bad).has_value());
    }
}

}  // namespace
}  // namespace engine
