// The reader on real streams written by .NET, checked against the values they were made from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NrbfTestFiles.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfView.h"

namespace {

using nlohmann::ordered_json;
using nrbftest::TestFile;
using nrbftest::ToJson;

// A root that is an array prints as a bare JSON array with no $class. The text at index 0 is
// printed in full again at index 7, not as a $ref object, and null stays distinct from the empty
// string.
TEST(NrbfReaderFiles, StringArrayKeepsNullsAndSharedStrings) {
    ordered_json root = ToJson(TestFile("string_array.dat"));
    ordered_json expected = ordered_json::parse(
        R"(["Hello World", "This is a test string", null, "", null, null, null, "Hello World", ""])");
    EXPECT_EQ(root, expected);
}

TEST(NrbfReaderFiles, EmptyStringClassListsClassFirstThenMembersInOrder) {
    ordered_json root = ToJson(TestFile("empty_string.dat"));
    ASSERT_TRUE(root.is_object());
    // The keys are gathered by iterating, because lookups by name would succeed whatever order the
    // members were printed in.
    std::vector<std::string> keys;
    for (auto it = root.begin(); it != root.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"$class", "entityName", "level", "xp"}));
    EXPECT_EQ(root["$class"], "TestData.Entity");
    EXPECT_EQ(root["entityName"], "");
    EXPECT_EQ(root["level"], 1);
    EXPECT_EQ(root["xp"], 2);
}

TEST(NrbfReaderFiles, PrimitivesAreExact) {
    ordered_json root = ToJson(TestFile("primitives.dat"));
    EXPECT_EQ(root["$class"], "TestData.Primitives");
    EXPECT_EQ(root["bool_v"], true);
    EXPECT_EQ(root["byte_v"], 75);
    EXPECT_EQ(root["sbyte_v"], -39);
    EXPECT_EQ(root["short_v"], -30754);
    EXPECT_EQ(root["ushort_v"], 61937);
    EXPECT_EQ(root["int_v"], -2019964829);
    EXPECT_EQ(root["uint_v"], 4082738291u);
    // This value is far beyond 2^53, so it would lose digits if it passed through a double
    // anywhere between the stream and the JSON.
    EXPECT_EQ(root["long_v"].get<std::int64_t>(), INT64_C(-9122372936854775843));
    // Larger than the biggest signed 64-bit integer (9223372036854775807), so it survives only as
    // an unsigned number.
    EXPECT_EQ(root["ulong_v"].get<std::uint64_t>(), UINT64_C(17446744973709521615));
    // JSON numbers with a fraction parse as double, and the double nearest 745.01 is not the float
    // 745.01f widened. Narrowing back to float makes the exact comparison valid.
    EXPECT_EQ(root["float_v"].get<float>(), 745.01f);
    EXPECT_EQ(root["double_v"].get<double>(), 829.0192);
    // Decimals are printed as strings: this one has 28 significant digits, while a JSON number
    // parsed as a double keeps about 17.
    EXPECT_EQ(root["decimal_v"], "4310865659943.575646355933126");
    // Ticks without the kind bits; the DateTime is of local kind.
    EXPECT_EQ(root["datetime_v"], 1010101010);
    // Also plain ticks. A tick is 100 nanoseconds, so this span is 32.416101 seconds.
    EXPECT_EQ(root["timespan_v"], 324161010);

    // The JSON shows only the ticks of a DateTime, so the stream is read again to reach the kind
    // in the document. result stays in scope for as long as the pointer taken from its document is
    // used.
    engine::NrbfReadResult result = engine::NrbfReader::Read(TestFile("primitives.dat"));
    // ASSERT leaves the test here on failure. EXPECT would carry on and dereference a document
    // that a refused stream does not provide.
    ASSERT_TRUE(result.Ok());
    const engine::NrbfValue* date = result.document->Root()->Member("datetime_v");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->Kind(), engine::NrbfValueKind::DateTime);
    // 2 is the value of DateTimeKind.Local in .NET.
    EXPECT_EQ(date->DateTimeKind(), 2);
}

TEST(NrbfReaderFiles, PrimitiveArraysHoldFiveItemsEach) {
    ordered_json root = ToJson(TestFile("primitive_arrays.dat"));
    EXPECT_EQ(root["$class"], "TestData.PrimitiveArrays");
    int arrays = 0;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() == "$class") {
            continue;
        }
        ++arrays;
        ASSERT_TRUE(it.value().is_array()) << it.key();
        EXPECT_EQ(it.value().size(), 5u) << it.key();
    }
    // The checks in the loop run only for members that are found, so without this floor a root
    // with few or no arrays would pass it.
    EXPECT_GE(arrays, 13);
    // Item i is derived from i in the arrays compared by value: bools alternate starting with
    // true, the integer arrays hold i itself, and at i = 2 the float is 12.827 and the double
    // 6.29.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(root["bools"][i], i % 2 == 0);
        for (const char* name :
             {"bytes", "sbytes", "shorts", "ushorts", "ints", "uints", "longs", "ulongs"}) {
            EXPECT_EQ(root[name][i], i) << name;
        }
        EXPECT_EQ(root["floats"][i].get<float>(), 10.827f + static_cast<float>(i));
        EXPECT_EQ(root["doubles"][i].get<double>(), 8.29 - i);
        // For these three arrays only the JSON type is checked: text for decimals, whole tick
        // counts for dates and spans.
        EXPECT_TRUE(root["decimals"][i].is_string());
        EXPECT_TRUE(root["datetimes"][i].is_number_integer());
        EXPECT_TRUE(root["timespans"][i].is_number_integer());
    }
}

TEST(NrbfReaderFiles, BinaryArraysNestByRankAndKeepLowerBounds) {
    std::vector<std::uint8_t> bytes = TestFile("binary_arrays.dat");
    ordered_json root = ToJson(bytes);
    // Each cell encodes its own position, so row 3, column 2 holds 32. Swapped dimensions would
    // give 23 there and fail the comparison.
    ordered_json rect = ordered_json::array();
    for (int i = 0; i < 5; ++i) {
        ordered_json row = ordered_json::array();
        for (int j = 0; j < 5; ++j) {
            row.push_back(10 * i + j);
        }
        rect.push_back(row);
    }
    EXPECT_EQ(root["rect"], rect);
    // Lower bounds leave no trace in the JSON: the array with offsets prints exactly like the one
    // that starts at zero.
    EXPECT_EQ(root["rectOffset"], rect);
    // Indexing a non-const JSON array past its end fills it with nulls, so the size is settled
    // before the rows are compared.
    ASSERT_EQ(root["jagged"].size(), 5u);
    for (int i = 0; i < 5; ++i) {
        ordered_json row = ordered_json::array();
        // Row i counts from 0 to i + 1 and so has i + 2 items: row 0 is [0, 1] and row 4 is [0, 1,
        // 2, 3, 4, 5]. Rows of differing length show that a jagged array is not read as a
        // rectangle.
        for (int j = 0; j <= i + 1; ++j) {
            row.push_back(j);
        }
        EXPECT_EQ(root["jagged"][i], row) << i;
    }
    EXPECT_EQ(root["singleOffset"], ordered_json::parse("[0, 1, 2, 3, 4]"));

    // The array type and lower bounds can be seen only in the document, so the same bytes are read
    // once more without going through JSON.
    engine::NrbfReadResult result = engine::NrbfReader::Read(bytes);
    ASSERT_TRUE(result.Ok());
    engine::NrbfView view = result.document->RootView();
    const engine::NrbfObject* offset = view.Member("rectOffset").Object();
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->arrayType, engine::NrbfArrayType::RectangularOffset);
    // There is one lower bound per dimension: two for this rank-2 array, one for the
    // single-dimension array below.
    EXPECT_EQ(offset->lowerBounds, (std::vector<std::int32_t>{1, 1}));
    const engine::NrbfObject* single = view.Member("singleOffset").Object();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->lowerBounds, (std::vector<std::int32_t>{1}));
}

TEST(NrbfReaderFiles, GameDataPrintsSharedEntitiesOnceThenAsReferences) {
    ordered_json root = ToJson(TestFile("game_data.dat"));
    EXPECT_EQ(root["$class"], "TestData.GameData");
    // map refers into root. ordered_json keeps its members in a vector, and operator[] on the
    // non-const root adds a missing name, which could move the members and leave map dangling.
    // Look up only names that exist in root while map is in use.
    const ordered_json& map = root["map"];
    EXPECT_EQ(map["$class"], "TestData.Map");
    EXPECT_EQ(map["width"], 10);
    EXPECT_EQ(map["height"], 10);
    const ordered_json& tiles = map["tiles"];
    ASSERT_EQ(tiles.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(tiles[i].size(), 10u);
        for (int j = 0; j < 10; ++j) {
            const ordered_json& tile = tiles[i][j];
            EXPECT_EQ(tile["$class"], "TestData.Tile");
            // Top row 1, bottom row 2, left column 3, right column 4, corners 5 to 8.
            int expected = 0;
            // The row tests come first, so the column branches see only rows 1 to 8: (0, 9) gives
            // 6, (9, 0) gives 7, (5, 9) gives 4 and (5, 5) keeps 0.
            if (i == 0) {
                expected = j == 0 ? 5 : j == 9 ? 6 : 1;
            } else if (i == 9) {
                expected = j == 0 ? 7 : j == 9 ? 8 : 2;
            } else if (j == 0) {
                expected = 3;
            } else if (j == 9) {
                expected = 4;
            }
            EXPECT_EQ(tile["tile_id"], expected) << i << "," << j;
            // Neither position is the mirror of the other, and (2, 3) would show up at (3, 2) if
            // rows and columns were swapped.
            bool holdsEntity = (i == 2 && j == 3) || (i == 7 && j == 7);
            // A null entity must still be printed as a member. tile is const, and operator[] on a
            // const JSON object requires the key to exist.
            EXPECT_EQ(tile["entity"].is_null(), !holdsEntity) << i << "," << j;
        }
    }
    // The two entities are printed in full where first reached (the tiles), then by reference.
    const ordered_json& first = tiles[2][3]["entity"];
    EXPECT_EQ(first["$class"], "TestData.Entity");
    EXPECT_EQ(first["entityName"], "");
    EXPECT_EQ(first["level"], 0);
    EXPECT_EQ(first["xp"], 0);
    EXPECT_EQ(tiles[7][7]["entity"]["$class"], "TestData.Entity");

    const ordered_json& entities = root["entities"];
    // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
    // name holds the assembly details of the type argument, which are not compared.
    EXPECT_EQ(entities["$class"].get<std::string>().rfind(
                  "System.Collections.Generic.List`1[[TestData.Entity", 0),
              0u);
    // A .NET list keeps its count in _size and its storage in _items, which may be longer. Here
    // two items sit in four slots, and the unused slots are null.
    EXPECT_EQ(entities["_size"], 2);
    EXPECT_EQ(entities["_version"], 2);
    ASSERT_EQ(entities["_items"].size(), 4u);
    EXPECT_TRUE(entities["_items"][0].contains("$ref"));
    EXPECT_TRUE(entities["_items"][1].contains("$ref"));
    // Differing ids show that the list holds two separate entities and not the same one twice.
    EXPECT_NE(entities["_items"][0]["$ref"], entities["_items"][1]["$ref"]);
    EXPECT_TRUE(entities["_items"][2].is_null());
    EXPECT_TRUE(entities["_items"][3].is_null());
}

TEST(NrbfReaderFiles, GameDataThroughTheTypedHelpers) {
    engine::NrbfReadResult result = engine::NrbfReader::Read(TestFile("game_data.dat"));
    ASSERT_TRUE(result.Ok()) << result.error.What();
    engine::NrbfView root = result.document->RootView();
    EXPECT_EQ(root.ClassName(), "TestData.GameData");
    EXPECT_EQ(root.Member("map").Member("width").AsInt32(), 10);
    auto entities = root.Member("entities").ListItems();
    ASSERT_TRUE(entities.has_value());
    // ListItems() stops at the list's _size, so this is 2 and not the 4 slots of _items seen in
    // the JSON. The items are references in the stream, yet their views give the entity's class
    // and members directly.
    ASSERT_EQ(entities->size(), 2u);
    for (const engine::NrbfView& entity : *entities) {
        EXPECT_EQ(entity.ClassName(), "TestData.Entity");
        EXPECT_EQ(entity.Member("entityName").AsString(), "");
        EXPECT_EQ(entity.Member("level").AsInt32(), 0);
        EXPECT_EQ(entity.Member("xp").AsInt64(), 0);
    }
    // An unknown member name gives a view that reports it does not exist.
    EXPECT_FALSE(root.Member("nothing").Exists());
    // An object that is not a list gives no value, which callers can tell apart from a list
    // without items.
    EXPECT_FALSE(root.Member("map").ListItems().has_value());
    auto tiles = root.Member("map").Member("tiles").Items();
    ASSERT_TRUE(tiles.has_value());
    // Items() walks a rectangular array flat: 10 rows of 10 tiles come back as 100 views, not as
    // 10 rows.
    EXPECT_EQ(tiles->size(), 100u);
}

// Two of the files carry bytes after their MessageEnd record; the stream ends there.
TEST(NrbfReaderFiles, StreamEndsAtMessageEnd) {
    for (const std::string& name : nrbftest::TestFileNames()) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> bytes = TestFile(name);
        engine::NrbfReadResult result = engine::NrbfReader::Read(bytes);
        ASSERT_TRUE(result.Ok()) << result.error.What();
        std::size_t end = result.document->StreamEnd();
        // Both bounds must hold before bytes[end - 1] is read: with end at 0 the unsigned
        // subtraction would wrap around.
        ASSERT_GT(end, 0u);
        ASSERT_LE(end, bytes.size());
        // StreamEnd() is the offset just past the last record. MessageEnd consists of its record
        // type byte alone, 0x0B, so that byte must come right before the end.
        EXPECT_EQ(bytes[end - 1], 0x0B);
    }
}

// The remoting example message of the format's documentation: a method call whose argument is
// in the call array (the root).
TEST(NrbfReaderMessages, MethodCallWithCallArray) {
    const std::vector<std::uint8_t> bytes = {
        0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x15, 0x14, 0x00, 0x00, 0x00, 0x12, 0x0B, 0x53, 0x65, 0x6E, 0x64, 0x41, 0x64,
        0x64, 0x72, 0x65, 0x73, 0x73, 0x12, 0x6F, 0x44, 0x4F, 0x4A, 0x52, 0x65, 0x6D, 0x6F, 0x74,
        0x69, 0x6E, 0x67, 0x4D, 0x65, 0x74, 0x61, 0x64, 0x61, 0x74, 0x61, 0x2E, 0x4D, 0x79, 0x53,
        0x65, 0x72, 0x76, 0x65, 0x72, 0x2C, 0x20, 0x44, 0x4F, 0x4A, 0x52, 0x65, 0x6D, 0x6F, 0x74,
        0x69, 0x6E, 0x67, 0x4D, 0x65, 0x74, 0x61, 0x64, 0x61, 0x74, 0x61, 0x2C, 0x20, 0x56, 0x65,
        0x72, 0x73, 0x69, 0x6F, 0x6E, 0x3D, 0x31, 0x2E, 0x30, 0x2E, 0x32, 0x36, 0x32, 0x32, 0x2E,
        0x33, 0x31, 0x33, 0x32, 0x36, 0x2C, 0x20, 0x43, 0x75, 0x6C, 0x74, 0x75, 0x72, 0x65, 0x3D,
        0x6E, 0x65, 0x75, 0x74, 0x72, 0x61, 0x6C, 0x2C, 0x20, 0x50, 0x75, 0x62, 0x6C, 0x69, 0x63,
        0x4B, 0x65, 0x79, 0x54, 0x6F, 0x6B, 0x65, 0x6E, 0x3D, 0x6E, 0x75, 0x6C, 0x6C, 0x10, 0x01,
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x09, 0x02, 0x00, 0x00, 0x00, 0x0C, 0x03, 0x00,
        0x00, 0x00, 0x51, 0x44, 0x4F, 0x4A, 0x52, 0x65, 0x6D, 0x6F, 0x74, 0x69, 0x6E, 0x67, 0x4D,
        0x65, 0x74, 0x61, 0x64, 0x61, 0x74, 0x61, 0x2C, 0x20, 0x56, 0x65, 0x72, 0x73, 0x69, 0x6F,
        0x6E, 0x3D, 0x31, 0x2E, 0x30, 0x2E, 0x32, 0x36, 0x32, 0x32, 0x2E, 0x33, 0x31, 0x33, 0x32,
        0x36, 0x2C, 0x20, 0x43, 0x75, 0x6C, 0x74, 0x75, 0x72, 0x65, 0x3D, 0x6E, 0x65, 0x75, 0x74,
        0x72, 0x61, 0x6C, 0x2C, 0x20, 0x50, 0x75, 0x62, 0x6C, 0x69, 0x63, 0x4B, 0x65, 0x79, 0x54,
        0x6F, 0x6B, 0x65, 0x6E, 0x3D, 0x6E, 0x75, 0x6C, 0x6C, 0x05, 0x02, 0x00, 0x00, 0x00, 0x1B,
        0x44, 0x4F, 0x4A, 0x52, 0x65, 0x6D, 0x6F, 0x74, 0x69, 0x6E, 0x67, 0x4D, 0x65, 0x74, 0x61,
        0x64, 0x61, 0x74, 0x61, 0x2E, 0x41, 0x64, 0x64, 0x72, 0x65, 0x73, 0x73, 0x04, 0x00, 0x00,
        0x00, 0x06, 0x53, 0x74, 0x72, 0x65, 0x65, 0x74, 0x04, 0x43, 0x69, 0x74, 0x79, 0x05, 0x53,
        0x74, 0x61, 0x74, 0x65, 0x03, 0x5A, 0x69, 0x70, 0x01, 0x01, 0x01, 0x01, 0x03, 0x00, 0x00,
        0x00, 0x06, 0x04, 0x00, 0x00, 0x00, 0x11, 0x4F, 0x6E, 0x65, 0x20, 0x4D, 0x69, 0x63, 0x72,
        0x6F, 0x73, 0x6F, 0x66, 0x74, 0x20, 0x57, 0x61, 0x79, 0x06, 0x05, 0x00, 0x00, 0x00, 0x07,
        0x52, 0x65, 0x64, 0x6D, 0x6F, 0x6E, 0x64, 0x06, 0x06, 0x00, 0x00, 0x00, 0x02, 0x57, 0x41,
        0x06, 0x07, 0x00, 0x00, 0x00, 0x05, 0x39, 0x38, 0x30, 0x35, 0x34, 0x0B,
    };
    engine::NrbfReadResult result = engine::NrbfReader::Read(bytes);
    ASSERT_TRUE(result.Ok()) << result.error.What();
    const auto& method = result.document->Method();
    ASSERT_TRUE(method.has_value());
    EXPECT_EQ(method->record, engine::NrbfRecordType::MethodCall);
    EXPECT_EQ(method->methodName, "SendAddress");
    // Another prefix test: the assembly details after the comma are left out of the comparison.
    EXPECT_EQ(method->typeName.rfind("DOJRemotingMetadata.MyServer, ", 0), 0u);
    // The argument travels in the call array, so the call record itself must report no args, as
    // opposed to an empty list of them.
    EXPECT_FALSE(method->args.has_value());
    EXPECT_EQ(result.document->Libraries().at(3).rfind("DOJRemotingMetadata, ", 0), 0u);

    ordered_json root = ordered_json::parse(engine::NrbfJson::Write(*result.document));
    ordered_json expected = ordered_json::parse(R"([{"$class": "DOJRemotingMetadata.Address",
        "Street": "One Microsoft Way", "City": "Redmond", "State": "WA", "Zip": "98054"}])");
    // The root is the call array, so the single argument appears as a one-element JSON array
    // around the address object.
    EXPECT_EQ(root, expected);
}

}  // namespace
