// Faulty streams are refused with a clear error naming what failed and where, never a crash,
// and without taking memory the input does not justify.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "NrbfTestFiles.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"

namespace {

using engine::NrbfArrayType;
using engine::NrbfMemberSpec;
using engine::NrbfPrimitiveType;
using engine::NrbfReader;
using engine::NrbfReadOptions;
using engine::NrbfReadResult;
using engine::NrbfTypeInfo;
using engine::NrbfValue;
using engine::NrbfWriter;

// The largest value a signed 32-bit length can hold, used to claim far more content than the
// stream has.
constexpr std::int32_t kMaxLength = 2147483647;
// The conversion of -1 gives the largest size_t, which no offset in these streams reaches.
constexpr std::size_t kAnyOffset = static_cast<std::size_t>(-1);

TEST(NrbfMalformed, EveryTruncationOfEveryTestFileIsRefused) {
    for (const std::string& name : nrbftest::TestFileNames()) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> bytes = nrbftest::TestFile(name);
        NrbfReadResult whole = NrbfReader::Read(bytes);
        ASSERT_TRUE(whole.Ok()) << whole.error.What();
        // Cuts stop before the end of the stream, not the end of the file: bytes after the stream
        // are not needed, and removing them would leave it readable.
        const std::size_t end = whole.document->StreamEnd();
        for (std::size_t length = 0; length < end; ++length) {
            // The span covers just the prefix, so the reader has to respect its length even though
            // more valid bytes follow in memory.
            NrbfReadResult cut = NrbfReader::Read(std::span(bytes.data(), length));
            ASSERT_FALSE(cut.Ok()) << "prefix of " << length << " bytes was accepted";
            EXPECT_NE(cut.error.message.find("truncated stream"), std::string::npos)
                << length << ": " << cut.error.What();
            // An error may point at the end of the prefix but not beyond it.
            EXPECT_LE(cut.error.offset, length);
        }
    }
}

// One faulty stream. The name becomes part of the test's name, so it must be unique and use only
// characters valid in an identifier.
struct Case {
    const char* name;
    std::function<void(NrbfWriter&)> build;  // after the header
    const char* expected;                    // a fragment of the message
    std::size_t offset;                      // where it failed (kAnyOffset: not checked)
};

class NrbfMalformedStream : public testing::TestWithParam<Case> {};

TEST_P(NrbfMalformedStream, IsRefusedWithAClearError) {
    const Case& c = GetParam();
    NrbfWriter writer;
    // Names object 1 as the root, which is why most cases give their first record the id 1.
    writer.Header(1);
    c.build(writer);
    NrbfReadResult result = NrbfReader::Read(writer.Bytes());
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.error.message.find(c.expected), std::string::npos) << result.error.What();
    if (c.offset != kAnyOffset) {
        EXPECT_EQ(result.error.offset, c.offset) << result.error.What();
    }
    // The full text has to stay on one line, whatever names or values it quotes.
    EXPECT_EQ(result.error.What().find('\n'), std::string::npos);
}

// Adds 6 bytes to a class record: a length byte, the four letters of "next" and a type byte. The
// offsets of the cases using it depend on this.
const std::vector<NrbfMemberSpec> kOneObjectMember = {{"next", NrbfTypeInfo::Object()}};

// Header is 17 bytes; the first record starts at offset 17.
INSTANTIATE_TEST_SUITE_P(
    Streams, NrbfMalformedStream,
    testing::Values(
        Case{"StringLengthOfMaxInt32",
             [](NrbfWriter& w) { w.RawByte(6).RawInt32(1).RawLength(kMaxLength).RawByte('a'); },
             "string value of 2147483647 bytes but only 1 are left", 22},
        Case{"PrimitiveArrayOfMaxInt32",
             [](NrbfWriter& w) {
                 // Four bytes per item gives 4 * 2147483647 = 8589934588. The record takes a type
                 // byte, a 4-byte id, a 4-byte length and an item type byte, so the items start at
                 // 17 + 10 = 27.
                 w.ArraySinglePrimitive(1, NrbfPrimitiveType::Single, kMaxLength).Int32(0);
             },
             "array of 2147483647 Single items needs at least 8589934588 bytes", 27},
        Case{"MemberCountOfMaxInt32",
             [](NrbfWriter& w) { w.RawByte(4).RawInt32(1).RawString("C").RawInt32(kMaxLength); },
             "member count 2147483647 needs at least", 24},
        Case{"ObjectArrayOfMaxInt32",
             [](NrbfWriter& w) { w.ArraySingleObject(1, kMaxLength).ObjectNull(); },
             "truncated stream: record type", 27},
        Case{"RectangularArrayTooLarge",
             [](NrbfWriter& w) {
                 // Each length is acceptable alone, but 65536 * 65536 = 4294967296 exceeds the
                 // limit and would be 0 in 32-bit arithmetic. The error points at the second
                 // length, at offset 31, where the product becomes too large.
                 const std::int32_t lengths[] = {65536, 65536};
                 w.BinaryArray(1, NrbfArrayType::Rectangular, lengths, {}, NrbfTypeInfo::Object());
             },
             "array of more than 2147483647 items", 31},
        Case{"NullRunOverrunsArray",
             [](NrbfWriter& w) { w.ArraySingleObject(1, 3).ObjectNullMultiple(4).MessageEnd(); },
             "a run of 4 nulls overruns the array", 26},
        Case{
            "NullRunInClassMember",
            [](NrbfWriter& w) {
                // A run of two nulls would fill more than the single member. The class record ends
                // at 34: 17 for the header, 1 type byte, 4 for the id, 2 for "C", 4 for the count
                // and 6 for the member.
                w.SystemClassWithMembersAndTypes(1, "C", kOneObjectMember).ObjectNullMultiple256(2);
            },
            "only array items may use it", 34},
        Case{"ReferenceCycle",
             [](NrbfWriter& w) {
                 // Object 1 refers forward to object 2, which refers back to 1. Both ids exist, so
                 // each reference is valid alone and only following them shows the cycle.
                 w.SystemClassWithMembersAndTypes(1, "Node", kOneObjectMember).MemberReference(2);
                 // Object 2 reuses the class layout given by object 1, so it carries no names or
                 // types of its own.
                 w.ClassWithId(2, 1).MemberReference(1).MessageEnd();
             },
             "reference cycle through object", kAnyOffset},
        Case{"SelfReference",
             [](NrbfWriter& w) { w.ArraySingleObject(1, 1).MemberReference(1).MessageEnd(); },
             "reference cycle through object 1", 17},
        Case{"UnknownRecordType", [](NrbfWriter& w) { w.RawByte(0x12); }, "unknown record type 18",
             17},
        Case{"UnknownRecordTypeAsMember",
             [](NrbfWriter& w) { w.ArraySingleObject(1, 1).RawByte(0xFF); },
             "unknown record type 255", 26},
        Case{"DanglingReference",
             [](NrbfWriter& w) { w.ArraySingleObject(1, 1).MemberReference(9).MessageEnd(); },
             "MemberReference to object 9, which is not in the stream", 26},
        Case{"MissingRoot", [](NrbfWriter& w) { w.ObjectString(2, "x").MessageEnd(); },
             "the root object 1 is not in the stream", 1},
        Case{"DuplicateObjectId",
             [](NrbfWriter& w) { w.ObjectString(1, "x").ObjectString(1, "y").MessageEnd(); },
             "object id 1 is defined twice", 24},
        Case{"ClassWithIdWithoutMetadata", [](NrbfWriter& w) { w.ClassWithId(1, 5); },
             "metadata of object 5", 17},
        Case{"UndefinedLibrary",
             [](NrbfWriter& w) { w.ClassWithMembersAndTypes(1, "C", {}, 3).MessageEnd(); },
             "refers to library 3, which is not defined before it", 28},
        Case{"PrimitiveTypeNull",
             [](NrbfWriter& w) { w.ArraySinglePrimitive(1, NrbfPrimitiveType::Null, 0); },
             "invalid primitive type 17", 26},
        Case{"StringMemberHoldsClass",
             [](NrbfWriter& w) {
                 // Declares the member as a string, then puts an array record in its place. The
                 // record is well formed, so only the declared type rules it out.
                 const std::vector<NrbfMemberSpec> text = {{"s", NrbfTypeInfo::String()}};
                 w.SystemClassWithMembersAndTypes(1, "C", text).ArraySingleObject(2, 0);
             },
             "ArraySingleObject record cannot stand for a string value", 31},
        Case{"StringMemberRefersToArray",
             [](NrbfWriter& w) {
                 // The target comes after the reference, so its kind is unknown when the reference
                 // is read. The error still points at the reference, offset 26, and not at the
                 // target.
                 w.ArraySingleString(1, 1).MemberReference(2).ArraySingleObject(2, 0).MessageEnd();
             },
             "a string member refers to object 2, which is not a string", 26},
        Case{"InvalidUtf8",
             [](NrbfWriter& w) { w.RawByte(6).RawInt32(1).RawByte(2).RawByte(0xC3).RawByte(0x28); },
             "string value is not valid UTF-8", 22},
        Case{"LengthPrefixTooLong",
             [](NrbfWriter& w) {
                 w.RawByte(6).RawInt32(1);
                 // Every 0xFF has its top bit set, meaning another length byte follows, so the
                 // length has not ended after five bytes, the most a 32-bit value needs at seven
                 // bits each.
                 for (int i = 0; i < 5; ++i) {
                     w.RawByte(0xFF);
                 }
             },
             "length of string value is out of range", 22},
        Case{"MalformedDecimal",
             [](NrbfWriter& w) {
                 // Decimals are stored as text, so the length prefix is valid and the fault shows
                 // only when the characters are examined. The offset is that of the string.
                 w.ArraySinglePrimitive(1, NrbfPrimitiveType::Decimal, 1).RawString("1.2.3");
             },
             "malformed Decimal value \"1.2.3\"", 27},
        Case{"RankDoesNotFitKind",
             [](NrbfWriter& w) {
                 // Two dimensions with a kind that allows one. The rank follows the type byte, the
                 // id and the kind byte: 17 + 1 + 4 + 1 = 23.
                 const std::int32_t lengths[] = {1, 1};
                 w.BinaryArray(1, NrbfArrayType::Single, lengths, {}, NrbfTypeInfo::Object());
             },
             "array rank 2 does not fit its kind", 23},
        Case{"MemberOutsideAClass", [](NrbfWriter& w) { w.ObjectNull(); },
             "ObjectNull record outside of a class or array", 17},
        Case{"SecondHeader", [](NrbfWriter& w) { w.Header(1); }, "a second SerializationHeader",
             17},
        Case{"InvalidMessageFlags",
             [](NrbfWriter& w) {
                 // The two flags contradict each other: one says there are no arguments, the other
                 // that they follow inline. Together they give the value 3 in the message.
                 w.MethodCall(
                     engine::NrbfMessageFlags::NoArgs | engine::NrbfMessageFlags::ArgsInline, "M",
                     "T");
             },
             "invalid message flags 3 of BinaryMethodCall", 17}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(NrbfMalformed, StreamMustBeginWithAHeader) {
    NrbfWriter writer;
    // The first byte is a valid record type, so the refusal is about position and not about an
    // unknown record.
    writer.ObjectString(1, "x").MessageEnd();
    NrbfReadResult result = NrbfReader::Read(writer.Bytes());
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(
        result.error.What(),
        "stream does not begin with a SerializationHeader record (record type 6) at offset 0");
    NrbfWriter version;
    // The last two arguments are the major and minor version, which the message repeats as 2.0.
    version.Header(1, -1, 2, 0).ObjectString(1, "x").MessageEnd();
    EXPECT_EQ(NrbfReader::Read(version.Bytes()).error.message, "unsupported format version 2.0");
}

// 10,000 arrays each holding the next inline: refused by the nesting cap long before the stack
// could run out.
TEST(NrbfMalformed, TenThousandDeepInlineNesting) {
    NrbfWriter writer;
    writer.Header(1);
    for (std::int32_t i = 1; i <= 10000; ++i) {
        // No array is ever completed, since its single item is the next array. A reader that
        // recursed without a cap would go 10,000 calls deep.
        writer.ArraySingleObject(i, 1);
    }
    writer.ObjectNull().MessageEnd();
    NrbfReadResult result = NrbfReader::Read(writer.Bytes());
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.error.message.find("objects nest deeper than 256 levels"), std::string::npos)
        << result.error.What();
    // Each array record takes 9 bytes: type, id and length. 256 of them are accepted, and the
    // error points at the start of the next one, 17 + 2304 = 2321.
    EXPECT_EQ(result.error.offset, 17u + 256u * 9u);
}

// The same depth through references to records that follow at the top level.
TEST(NrbfMalformed, TenThousandDeepReferenceChain) {
    NrbfWriter writer;
    writer.Header(1);
    for (std::int32_t i = 1; i < 10000; ++i) {
        // Each array is complete after its reference, so nothing nests while records are read. The
        // depth appears only when references are followed, which needs a check of its own.
        writer.ArraySingleObject(i, 1).MemberReference(i + 1);
    }
    writer.ArraySingleObject(10000, 0).MessageEnd();
    NrbfReadResult result = NrbfReader::Read(writer.Bytes());
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.error.message.find("object graph nests deeper than 256 levels"),
              std::string::npos)
        << result.error.What();

    NrbfReadOptions deep;
    // The same bytes are accepted with a higher cap, so the chain itself is valid and the limit
    // alone caused the refusal.
    deep.maxDepth = 20000;
    EXPECT_TRUE(NrbfReader::Read(writer.Bytes(), deep).Ok());
}

// A few bytes of null runs may not blow up into gigabytes of values.
TEST(NrbfMalformed, NullRunsAreBoundedByTheMemoryCap) {
    NrbfWriter writer;
    // The run matches the array length exactly, so the length checks have nothing to object to.
    // The whole stream is 32 bytes: 17 for the header, 9 for the array, 5 for the run and 1 for
    // the end.
    writer.Header(1).ArraySingleObject(1, kMaxLength).ObjectNullMultiple(kMaxLength).MessageEnd();
    NrbfReadOptions options;
    // 16 << 20 is 16777216, the number quoted in the message below.
    options.maxMemoryBytes = 16 << 20;
    NrbfReadResult result = NrbfReader::Read(writer.Bytes(), options);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.error.message.find("memory limit of 16777216 bytes"), std::string::npos)
        << result.error.What();

    NrbfWriter small;
    // An ordinary run passes under the same limit, so null runs are charged by size and not
    // refused outright.
    small.Header(1).ArraySingleObject(1, 1000).ObjectNullMultiple(1000).MessageEnd();
    EXPECT_TRUE(NrbfReader::Read(small.Bytes(), options).Ok());
}

// Shapes and shared strings that would print far more than the stream holds are charged too.
TEST(NrbfMalformed, AmplifyingShapesAndSharedStringsAreBounded) {
    NrbfReadOptions options;
    options.maxMemoryBytes = 16 << 20;
    NrbfWriter rows;
    // Two billion rows of no items: the product is 0, so a limit on the item count alone would let
    // the shape through.
    const std::int32_t lengths[] = {kMaxLength, 0};
    rows.Header(1).BinaryArray(1, NrbfArrayType::Rectangular, lengths, {}, NrbfTypeInfo::Object());
    rows.MessageEnd();
    NrbfReadResult result = NrbfReader::Read(rows.Bytes(), options);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.error.message.find("memory limit"), std::string::npos) << result.error.What();

    NrbfWriter shared;
    // The first of the 100001 items is the string itself and the others refer to it. Every
    // reference stands for 1000 characters, so about 500 KB of references would expand to 100 MB
    // of text.
    shared.Header(1).ArraySingleString(1, 100001).ObjectString(2, std::string(1000, 'x'));
    for (int i = 0; i < 100000; ++i) {
        shared.MemberReference(2);
    }
    shared.MessageEnd();
    result = NrbfReader::Read(shared.Bytes(), options);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.error.message.find("memory limit"), std::string::npos) << result.error.What();
    // Default options accept the stream, so the small limit is what refused it above.
    EXPECT_TRUE(NrbfReader::Read(shared.Bytes()).Ok());
}

// Flipping any single byte of the real files either reads or fails cleanly.
TEST(NrbfMalformed, SingleByteCorruptionsOfTestFiles) {
    for (const std::string& name : nrbftest::TestFileNames()) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> bytes = nrbftest::TestFile(name);
        // Three reads for every byte position add up, so only the first 800 bytes of each file are
        // used.
        bytes.resize(std::min<std::size_t>(bytes.size(), 800));
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            for (std::uint8_t value :
                 {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
                // A fresh copy each time keeps exactly one byte changed; otherwise damage would
                // pile up from step to step.
                std::vector<std::uint8_t> copy = bytes;
                copy[i] = value;
                NrbfReadResult result = NrbfReader::Read(copy);
                // A changed byte may still give a valid stream, for example inside a string or a
                // number, so success is allowed. The document is then written as JSON to walk all
                // of its content, and the text itself is not checked.
                if (!result.Ok()) {
                    ASSERT_FALSE(result.error.message.empty());
                    ASSERT_LE(result.error.offset, copy.size());
                } else {
                    (void)engine::NrbfJson::Write(*result.document);
                }
            }
        }
    }
}

TEST(NrbfMalformed, MissingFileIsAnError) {
    NrbfReadResult result = NrbfReader::ReadFile("/nonexistent/file.data");
    ASSERT_FALSE(result.Ok());
    // The path is quoted in the message, so the user can see which file was meant.
    EXPECT_EQ(result.error.message, "cannot open \"/nonexistent/file.data\"");
}

}  // namespace
