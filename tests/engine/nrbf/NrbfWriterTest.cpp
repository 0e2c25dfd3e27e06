// Streams built with the writer read back equal: the brick layout shapes (a list of lists of
// records and a float array) and every other record kind.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "NrbfTestFiles.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfView.h"
#include "engine/nrbf/NrbfWriter.h"

namespace {

using engine::NrbfArrayType;
using engine::NrbfMemberSpec;
using engine::NrbfPrimitiveType;
using engine::NrbfReader;
using engine::NrbfReadResult;
using engine::NrbfTypeInfo;
using engine::NrbfValue;
using engine::NrbfView;
using engine::NrbfWriter;

// One record of the innermost list. prefab is an int here whichever form the stream uses, and the
// defaulted comparison lets whole Blocks values be compared at once.
struct Brick {
    std::string name;
    int prefab = 0;
    bool operator==(const Brick&) const = default;
};
using Blocks = std::vector<std::vector<Brick>>;

const char* kAssembly = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Writes blocks the way .NET lays out a List<List<ObjInfo>>: list records whose _items arrays
// follow later, padded with nulls beyond _size; the first ObjInfo carries the metadata, the
// others reuse it; a repeated name is a reference to the first string. prefab is an Int32 or
// its decimal text.
std::vector<std::uint8_t> WriteBlocks(const Blocks& blocks, bool prefabAsText) {
    // A generic type name contains the assembly-qualified name of its argument, so the names are
    // built from the inside out: record, list of records, list of those lists.
    const std::string objInfo = "ObjInfo, " + std::string(kAssembly);
    const std::string innerList = NrbfWriter::ListClassName(objInfo);
    const std::string outerList = NrbfWriter::ListClassName(
        innerList +
        ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089");
    const std::vector<NrbfMemberSpec> objInfoMembers = {
        {"name", NrbfTypeInfo::String()},
        {"prefab",
         prefabAsText ? NrbfTypeInfo::String() : NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32)},
    };

    NrbfWriter writer;
    // The one source of object ids, so no id is given out twice. An id may be taken well before
    // its object is written, which is how references point forward. The first one, 1, must match
    // the root id given to the header.
    std::int32_t nextId = 1;
    writer.Header(1);
    const std::int32_t rootId = nextId++;
    const std::int32_t outerItemsId = nextId++;
    // Two more slots than there are lists: four blocks give six slots, of which the last two are
    // null.
    const auto outerCapacity = static_cast<std::int32_t>(blocks.size() + 2);
    writer.ListRecord(rootId, outerList, NrbfTypeInfo::SystemClass(innerList + "[]"), outerItemsId,
                      static_cast<std::int32_t>(blocks.size()), 7);
    const std::int32_t sizes[] = {outerCapacity};
    // The array record announces its length only. Exactly outerCapacity elements must follow it,
    // here the references and the nulls, or the reader would take later records for elements.
    writer.BinaryArray(outerItemsId, NrbfArrayType::Single, sizes, {},
                       NrbfTypeInfo::SystemClass(innerList));
    // The inner lists are written after this array, so their ids are handed out now and kept for
    // the loop that writes them.
    std::vector<std::int32_t> innerIds;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        innerIds.push_back(nextId++);
        writer.MemberReference(innerIds.back());
    }
    writer.Nulls(outerCapacity - static_cast<std::int32_t>(blocks.size()));

    // The library must be written before the first class that names it by id. Library ids are
    // counted apart from object ids: 2 is also the id of the outer items array.
    writer.Library(2, kAssembly);
    // Zero means that no ObjInfo has been written yet, which works because object ids start at 1.
    std::int32_t metadataId = 0;
    std::optional<std::int32_t> firstNameId;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::vector<Brick>& bricks = blocks[i];
        const std::int32_t itemsId = nextId++;
        const NrbfTypeInfo itemsType = NrbfTypeInfo::Class("ObjInfo[]", 2);
        // Only the first inner list spells out its class and member types. The others point to it
        // by id and supply bare values, which must come in member order: _items, _size, _version.
        if (i == 0) {
            writer.ListRecord(innerIds[i], innerList, itemsType, itemsId,
                              static_cast<std::int32_t>(bricks.size()), 1);
        } else {
            writer.ClassWithId(innerIds[i], innerIds[0]);
            writer.MemberReference(itemsId)
                .Int32(static_cast<std::int32_t>(bricks.size()))
                .Int32(1);
        }
        // Lists at odd positions get one spare slot, so both full and padded arrays occur. The
        // empty second list has one slot, the fourth has six for its five bricks.
        const auto capacity = static_cast<std::int32_t>(bricks.size() + (i % 2));
        writer.ArraySingleObject(itemsId, capacity);
        for (const Brick& brick : bricks) {
            // The object takes its id before its strings do. With Int32 prefabs the first brick is
            // object 8 and its name string 9, and the "Cube_01" in the third list is written as a
            // reference to 9.
            const std::int32_t objectId = nextId++;
            if (metadataId == 0) {
                metadataId = objectId;
                writer.ClassWithMembersAndTypes(objectId, "ObjInfo", objInfoMembers, 2);
            } else {
                writer.ClassWithId(objectId, metadataId);
            }
            // Only the very first name is shared; other repeats, such as the two "Stone" bricks,
            // are written as separate strings. The first block must hold a brick if any later
            // block does, since its first name is the one compared.
            if (firstNameId && brick.name == blocks[0][0].name) {
                writer.MemberReference(*firstNameId);
            } else {
                const std::int32_t nameId = nextId++;
                // value_or keeps the id already stored, so this is set once, by the first name
                // written.
                firstNameId = firstNameId.value_or(nameId);
                writer.ObjectString(nameId, brick.name);
            }
            // The class record declared the type of prefab, and the value must follow that choice:
            // a string record with its own id, or four bare bytes without one.
            if (prefabAsText) {
                writer.ObjectString(nextId++, std::to_string(brick.prefab));
            } else {
                writer.Int32(brick.prefab);
            }
        }
        if (capacity > static_cast<std::int32_t>(bricks.size())) {
            writer.ObjectNull();
        }
    }
    writer.MessageEnd();
    return writer.Bytes();
}

// Turns the document back into Blocks through the typed helpers. A level that is not a list, or a
// brick without a readable name or prefab, gives no result at all; an empty inner list gives an
// empty vector.
std::optional<Blocks> ReadBlocks(const NrbfView& root) {
    auto lists = root.ListItems();
    if (!lists) {
        return std::nullopt;
    }
    Blocks blocks;
    for (const NrbfView& list : *lists) {
        auto items = list.ListItems();
        if (!items) {
            return std::nullopt;
        }
        // The reference is valid only until the next emplace_back moves the vectors, so it is not
        // kept beyond this pass of the loop.
        std::vector<Brick>& bricks = blocks.emplace_back();
        for (const NrbfView& item : *items) {
            auto name = item.Member("name").AsString();
            NrbfView prefab = item.Member("prefab");
            // The number is tried first and the text second, so both stream forms end up as the
            // same int: 12 and "12" give 12. std::stoi throws on text that does not start with a
            // number.
            std::optional<int> number = prefab.AsInt32();
            if (!number && prefab.AsString()) {
                number = std::stoi(*prefab.AsString());
            }
            if (!name || !number) {
                return std::nullopt;
            }
            bricks.push_back({*name, *number});
        }
    }
    return blocks;
}

// The parameter is handed to WriteBlocks as prefabAsText.
class NrbfBrickListRoundTrip : public testing::TestWithParam<bool> {};

TEST_P(NrbfBrickListRoundTrip, ListOfListsOfObjInfoReadsBackEqual) {
    // The data covers an empty list in the middle, a name repeated across lists, quotes within a
    // name and two equal neighbours that must not be merged.
    const Blocks blocks = {
        {{"Cube_01", 0}, {"Cube_02", 3}, {"Roof", 12}},
        {},
        {{"Cube_01", 0}},
        {{"Window \"big\"", 7}, {"Door", 2}, {"Stone", 1}, {"Stone", 1}, {"Beam", 40}},
    };
    std::vector<std::uint8_t> bytes = WriteBlocks(blocks, GetParam());
    NrbfReadResult result = NrbfReader::Read(bytes);
    ASSERT_TRUE(result.Ok()) << result.error.What();
    // MessageEnd is the last thing written, so the reader must stop exactly at the end of the
    // bytes, with nothing left over.
    EXPECT_EQ(result.document->StreamEnd(), bytes.size());
    // A failed ReadBlocks has no value, which never equals blocks, so it shows up here as a
    // mismatch.
    EXPECT_EQ(ReadBlocks(result.document->RootView()), blocks);
}

// Bool() supplies false and true, so the round trip runs once with Int32 prefabs and once with
// text.
INSTANTIATE_TEST_SUITE_P(PrefabAsIntOrText, NrbfBrickListRoundTrip, testing::Bool());

TEST(NrbfWriterRoundTrip, TenThousandFloatsReadBackBitForBit) {
    std::vector<float> floats(10000);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        floats[i] = std::sin(static_cast<float>(i)) * 1000.0f + static_cast<float>(i) * 0.001f;
    }
    // Special values replace the computed ones after the loop: negative zero, the smallest
    // denormal, the largest finite value and infinity.
    floats[1] = -0.0f;
    floats[2] = std::numeric_limits<float>::denorm_min();
    floats[3] = std::numeric_limits<float>::max();
    floats[4] = std::numeric_limits<float>::infinity();
    NrbfWriter writer;
    writer.Header(1).SingleArray(1, floats).MessageEnd();
    NrbfReadResult result = NrbfReader::Read(writer.Bytes());
    ASSERT_TRUE(result.Ok()) << result.error.What();
    std::optional<std::vector<float>> read = result.document->RootView().AsSingleArray();
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), floats.size());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // The bits are compared because -0.0f == 0.0f holds, so a lost sign would go unnoticed.
        // ASSERT stops at the first difference instead of reporting thousands.
        ASSERT_EQ(std::bit_cast<std::uint32_t>((*read)[i]), std::bit_cast<std::uint32_t>(floats[i]))
            << i;
    }
}

// An array of doubles is refused as a float array and not narrowed, yet its items can still be
// read one by one.
TEST(NrbfWriterRoundTrip, AsSingleArrayRefusesOtherArrays) {
    NrbfWriter writer;
    writer.Header(1).ArraySinglePrimitive(1, NrbfPrimitiveType::Double, 1);
    writer.Primitive(NrbfValue::Double(1.5)).MessageEnd();
    NrbfReadResult result = NrbfReader::Read(writer.Bytes());
    ASSERT_TRUE(result.Ok()) << result.error.What();
    EXPECT_FALSE(result.document->RootView().AsSingleArray().has_value());
    EXPECT_EQ(result.document->RootView().Items()->at(0).AsDouble(), 1.5);
}

// Every primitive boxed in an object array, untyped class records, strings, a rank-3 array.
TEST(NrbfWriterRoundTrip, EveryPrimitiveAndUntypedClassRecords) {
    // Mostly limits of each type. The decimal has 30 digits, more than a .NET decimal can hold, so
    // it comes back whole only if its text is kept as it is. The time span is minus one hour in
    // ticks.
    const std::vector<NrbfValue> values = {
        NrbfValue::Boolean(true),
        NrbfValue::Byte(200),
        NrbfValue::SByte(-100),
        NrbfValue::Char(U'\u00e9'),
        NrbfValue::Char(U'\U0001F600'),
        NrbfValue::Int16(-32768),
        NrbfValue::UInt16(65535),
        NrbfValue::Int32(std::numeric_limits<std::int32_t>::min()),
        NrbfValue::UInt32(4294967295u),
        NrbfValue::Int64(std::numeric_limits<std::int64_t>::min()),
        NrbfValue::UInt64(std::numeric_limits<std::uint64_t>::max()),
        NrbfValue::Single(0.1f),
        NrbfValue::Double(-2.5e300),
        NrbfValue::Decimal("-79228162514264337593543950335.5"),
        NrbfValue::DateTime(637000000000000000, 1),
        NrbfValue::TimeSpan(-36000000000),
    };
    NrbfWriter writer;
    // The three extra slots hold, in this order, the Pair object, the System.Tuple object and a
    // reference to the array with id 6. With 16 values that makes 19.
    writer.Header(1).ArraySingleObject(1, static_cast<std::int32_t>(values.size()) + 3);
    for (const NrbfValue& value : values) {
        writer.MemberPrimitiveTyped(value);
    }
    const std::string members[] = {"a", "b"};
    // A library record between two elements fills no slot of the array.
    writer.Library(5, "Lib");
    // These class records carry no member types, so each member is a full record of its own.
    // Member b refers to id 4, an object that is written only afterwards, as the next array
    // element.
    writer.ClassWithMembers(2, "Pair", members, 5).ObjectString(3, "x").MemberReference(1 + 3);
    writer.SystemClassWithMembers(4, "System.Tuple", members)
        .ObjectNull()
        .MemberPrimitiveTyped(NrbfValue::Int32(9));
    // This fills the last slot. The array it refers to then follows as a record of its own,
    // outside the object array.
    writer.MemberReference(6);
    // The lengths multiply to 2 * 1 * 2 = 4, the number of bare values the loop must write.
    const std::int32_t lengths[] = {2, 1, 2};
    writer.BinaryArray(6, NrbfArrayType::Rectangular, lengths, {},
                       NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int16));
    for (std::int16_t i = 0; i < 4; ++i) {
        writer.Primitive(NrbfValue::Int16(i));
    }
    writer.MessageEnd();

    NrbfReadResult result = NrbfReader::Read(writer.Bytes());
    ASSERT_TRUE(result.Ok()) << result.error.What();
    const engine::NrbfObject* root = result.document->Root();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->values.size(), values.size() + 3);
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(root->values[i], values[i]) << i;
    }
    NrbfView pair = result.document->RootView().Items()->at(values.size());
    EXPECT_EQ(pair.ClassName(), "Pair");
    EXPECT_EQ(pair.Object()->classInfo->libraryName, "Lib");
    EXPECT_EQ(pair.Member("a").AsString(), "x");
    EXPECT_EQ(pair.Member("b").ClassName(), "System.Tuple");
    EXPECT_TRUE(pair.Member("b").Member("a").IsNull());
    EXPECT_EQ(pair.Member("b").Member("b").AsInt32(), 9);

    nlohmann::ordered_json json =
        nlohmann::ordered_json::parse(engine::NrbfJson::Write(*result.document));
    // The last index runs fastest: 0 and 1 fill the first block, 2 and 3 the second.
    EXPECT_EQ(json[values.size() + 2], nlohmann::ordered_json::parse("[[[0, 1]], [[2, 3]]]"));
    // The tuple was already printed in full as member b of the Pair one slot earlier, so its own
    // slot holds only a reference to id 4.
    EXPECT_EQ(json[values.size() + 1], nlohmann::ordered_json({{"$ref", 4}}));
    // A Char prints as its code point number, not as text.
    EXPECT_EQ(json[3], 0xe9);
    EXPECT_EQ(json[10].get<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(json[13], "-79228162514264337593543950335.5");
    // Only the ticks are printed; the kind given as 1 above does not appear.
    EXPECT_EQ(json[14], 637000000000000000);
}

TEST(NrbfWriterRoundTrip, StringArrayWithNullRunsAndMethodReturn) {
    NrbfWriter writer;
    // The header gets 0 where the other tests pass the id of their root, so the array is fetched
    // below with Find(1) and not through Root().
    writer.Header(0, 0);
    // The flags announce which parts are stored in the record itself and have to agree with the
    // values passed: a return value, a call context and arguments.
    writer.MethodReturn(engine::NrbfMessageFlags::ReturnValueInline |
                            engine::NrbfMessageFlags::ContextInline |
                            engine::NrbfMessageFlags::ArgsInline,
                        NrbfValue::Int32(42), std::string("call-7"),
                        std::vector<NrbfValue>{NrbfValue::String("out"), NrbfValue::Null()});
    // The slots add up to 600: "first" at 0, nulls at 1 to 300 and 301 to 598, and the reference
    // at 599. Runs this long do not fit a null count of one byte.
    writer.ArraySingleString(1, 600)
        .ObjectString(2, "first")
        .Nulls(300)
        .Nulls(298)
        .MemberReference(2);
    writer.MessageEnd();
    NrbfReadResult result = NrbfReader::Read(writer.Bytes());
    ASSERT_TRUE(result.Ok()) << result.error.What();
    const auto& method = result.document->Method();
    ASSERT_TRUE(method.has_value());
    EXPECT_EQ(method->returnValue, NrbfValue::Int32(42));
    EXPECT_EQ(method->callContext, "call-7");
    ASSERT_TRUE(method->args.has_value());
    EXPECT_EQ(*method->args, (std::vector<NrbfValue>{NrbfValue::String("out"), NrbfValue::Null()}));
    const engine::NrbfObject* array = result.document->Find(1);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->values.size(), 600u);
    EXPECT_TRUE(array->values[1].IsNull());
    EXPECT_TRUE(array->values[598].IsNull());
    // In the document a repeated string stays a reference to the id of the first one.
    EXPECT_EQ(array->values[599], NrbfValue::Object(2));

    nlohmann::ordered_json json =
        nlohmann::ordered_json::parse(engine::NrbfJson::Write(*result.document));
    // With a method record present, the JSON is an object describing the return and not the bare
    // array.
    EXPECT_EQ(json["$class"], "BinaryMethodReturn");
    EXPECT_EQ(json["returnValue"], 42);
    EXPECT_EQ(json["args"], nlohmann::ordered_json::parse(R"(["out", null])"));
}

}  // namespace
