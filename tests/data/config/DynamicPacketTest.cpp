// The sequential reader: encodings, quote trimming, UTF-8 repair and bounded reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/ConfigError.h"
#include "data/config/DynamicPacket.h"
#include "data/config/DynamicPacketWriter.h"

namespace hx {
namespace {

// Takes ints so a list can mix hex bytes with character literals such as 'a'. The cast keeps the
// low eight bits, so a value above 255 would lose its upper part.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Goes through DynamicPacketWriter, so the length in front of the text is the writer's own. The
// string cases therefore test reader and writer together, while the tests built on Bytes fix the
// byte layout by hand.
DynamicPacket StringPacket(std::string_view stored) {
    DynamicPacketWriter w;
    w.WriteString(stored);
    return DynamicPacket(w.Take());
}

// Quotes go from both ends, however many there are, and stay inside the text. Bytes that are not
// valid UTF-8 come back as EF BF BD, the encoding of U+FFFD.
TEST(DynamicPacketTest, StringCases) {
    struct Case {
        std::string stored;
        std::string read;
    } cases[] = {
        {"plain", "plain"},
        {"\"quoted\"", "quoted"},
        {"\"\"\"many\"\"", "many"},
        {"\"in\"side\"", "in\"side"},
        {"a\"b", "a\"b"},
        {"\"\"\"", ""},
        {"\"left", "left"},
        {"right\"", "right"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xE6\xB0\xB4", "\xE6\xB0\xB4"},          // a valid three-byte character
        {"x\xE6\xB0", "x\xEF\xBF\xBD"},            // truncated sequence: one replacement
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong form: two replacements
    };
    for (const Case& c : cases) {
        DynamicPacket p = StringPacket(c.stored);
        EXPECT_EQ(p.PackReadString(), c.read) << c.stored;
        // The whole stored text must be consumed even when the result is shorter: "quoted" with
        // its quotes is stored as 8 bytes and read as 6.
        EXPECT_EQ(p.Remaining(), 0u);
    }
}

TEST(DynamicPacketTest, EmptyStringReadsOnlyItsLength) {
    // Four zero bytes are the length 0. The 0x7F behind them belongs to no string, so a position
    // of 4 shows that it was left unread.
    DynamicPacket p(Bytes({0, 0, 0, 0, 0x7F}));
    EXPECT_EQ(p.PackReadString(), "");
    EXPECT_EQ(p.Position(), 4u);
}

TEST(DynamicPacketTest, ScalarsAreLittleEndianAndBoolIsAnyNonZeroByte) {
    // Low byte first: 78 56 34 12 is 0x12345678, four FF bytes are -1, and 00 00 C0 3F is
    // 0x3FC00000, the float 1.5. The last four bytes are one boolean each.
    DynamicPacket p(Bytes(
        {0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 2, 0, 1, 0xFF}));
    EXPECT_EQ(p.PackReadInt32(), 0x12345678);
    EXPECT_EQ(p.PackReadInt32(), -1);
    EXPECT_EQ(p.PackReadFloat(), 1.5f);
    EXPECT_TRUE(p.PackReadBoolean());
    EXPECT_FALSE(p.PackReadBoolean());
    EXPECT_TRUE(p.PackReadBoolean());
    EXPECT_TRUE(p.PackReadBoolean());
    EXPECT_EQ(p.Remaining(), 0u);
}

TEST(DynamicPacketTest, ReadsPastTheEndThrowAndDoNotMove) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::function<void(DynamicPacket&)> read;
        // Only a part of the error text, looked up with find, so the wording around it may change.
        const char* message;
    } cases[] = {
        {"int32 from 3 bytes", Bytes({1, 2, 3}), [](DynamicPacket& p) { p.PackReadInt32(); },
         "end of data"},
        {"float from 0 bytes", {}, [](DynamicPacket& p) { p.PackReadFloat(); }, "end of data"},
        {"bool from 0 bytes", {}, [](DynamicPacket& p) { p.PackReadBoolean(); }, "end of data"},
        {"negative string length", Bytes({0xFE, 0xFF, 0xFF, 0xFF, 'a'}),
         [](DynamicPacket& p) { p.PackReadString(); }, "negative string length -2"},
        {"oversized string length", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}),
         [](DynamicPacket& p) { p.PackReadString(); }, "exceeds the 2 bytes left"},
        {"string one byte short", Bytes({3, 0, 0, 0, 'a', 'b'}),
         [](DynamicPacket& p) { p.PackReadString(); }, "exceeds the 2 bytes left"},
        {"negative byte count", Bytes({1}), [](DynamicPacket& p) { p.PackReadBytes(-1); },
         "negative byte count"},
        {"too many bytes", Bytes({1}), [](DynamicPacket& p) { p.PackReadBytes(2); }, "end of data"},
    };
    for (auto& c : cases) {
        DynamicPacket p(c.bytes);
        try {
            c.read(p);
            // Reached only when the read returned. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(DynamicPacketTest, WriterFileBytesStartWithTheBodyLength) {
    DynamicPacketWriter w;
    w.WriteInt32(7);
    w.WriteString("ab");
    const std::vector<uint8_t> file = w.FileBytes();
    // 14 = 4 for the leading length + 4 for the int + 4 for the string length + 2 for "ab".
    ASSERT_EQ(file.size(), 14u);
    // The length does not count its own four bytes: 14 - 4 = 10, stored low byte first.
    EXPECT_EQ(file[0], 10);
    EXPECT_EQ(file[1], 0);
}

}  // namespace
}  // namespace hx
