// Loading bodies built by hand: lookups, ordering, duplicate keys and every kind of fault.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "data/config/ConfigError.h"
#include "data/config/ConfigManager.h"
#include "data/config/ConfigTables.h"
#include "engine/base/Log.h"
#include "tests/data/config/ConfigBodyBuilder.h"

namespace hx {
namespace {

using test::ConfigBodyBuilder;
using test::HouseCells;

// Packs cells with the normal field kinds, except one column written as a raw string, so a
// test can store a cell that the packer would refuse.
struct RawCellWriter {
    // Both references must outlive the writer, which copies neither the cells nor the packet.
    const ConfigBodyBuilder::Cells& cells;
    DynamicPacketWriter& out;
    // Zero-based position in cells, counted in the order in which Reflect visits the fields.
    std::size_t rawColumn;
    std::size_t column = 0;
    template <class T>
    void Field(std::string_view, T&) {
        // The raw column goes out as a string whatever the field's type, so a list cell can hold
        // text that its own Pack would not produce.
        if (column == rawColumn) {
            out.WriteString(cells[column]);
        } else {
            ConfigFieldKind<T>::Pack(cells[column], out);
        }
        // Moves on after either branch; otherwise the cells after the raw column would land in the
        // wrong fields.
        ++column;
    }
    // Properties write nothing and leave column alone, so only fields use up cells.
    template <class G, class S>
    void Property(std::string_view, G&&, S&&) {}
};

// The table managers are reached through Instance() and keep their rows between tests, so they are
// emptied before and after each one.
class ConfigManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { ConfigManager::ResetAll(); }
    void TearDown() override { ConfigManager::ResetAll(); }

    // Loads the body and returns the error text ("" when it loaded).
    static std::string Load(const std::vector<uint8_t>& body) {
        // Only ConfigError becomes text; any other exception leaves the helper and fails the test.
        // DeserializeData takes the body alone, without the length header.
        try {
            ConfigManager::DeserializeData(body);
            return "";
        } catch (const ConfigError& e) {
            return e.what();
        }
    }
};

TEST_F(ConfigManagerTest, LookupsBeforeTheLoadFindNothing) {
    EXPECT_EQ(EntityData_HouseCfgMgr::Instance().GetDataByID(1001), nullptr);
    EXPECT_EQ(EntityData_SystemCfgMgr::Instance().GetDataByType("TaskSwitch_brick"), nullptr);
    EXPECT_TRUE(EntityData_CropsCfgMgr::Instance().List().empty());
}

TEST_F(ConfigManagerTest, DuplicateKeyKeepsTheFirstPositionWithTheLaterValues) {
    ConfigBodyBuilder b;
    // Three rows give two entries: the second 1001 overwrites the values of the first but does not
    // move behind 1002.
    b.Rows<EntityData_HouseCfgMgr>(
        {HouseCells("1001", "first"), HouseCells("1002", "second"), HouseCells("1001", "third")});
    ASSERT_EQ(Load(b.Body()), "");
    const auto& dict = EntityData_HouseCfgMgr::Instance().Dict();
    ASSERT_EQ(dict.Size(), 2u);
    auto it = dict.begin();
    EXPECT_EQ(it->first, 1001);
    EXPECT_EQ(it->second->Name, "third");
    ++it;
    EXPECT_EQ(it->first, 1002);
    EXPECT_EQ(EntityData_HouseCfgMgr::Instance().GetDataByID(1001)->Name, "third");
    EXPECT_EQ(EntityData_HouseCfgMgr::Instance().GetDataByID(1003), nullptr);
    const auto house = EntityData_HouseCfgMgr::Instance().GetDataByID(1002);
    // These values come from the fixed cells of HouseCells: "4;8" is read as two integers and
    // "NULL" as an empty list.
    EXPECT_EQ(house->OrnamentTrigger, (std::vector<int32_t>{4, 8}));
    EXPECT_TRUE(house->TotalBricks.empty());
    EXPECT_EQ(house->CameraBorderMin, (std::vector<float>{-1.0f, 0.0f}));
    EXPECT_EQ(house->SpecialManLimit, (std::vector<int32_t>{1, 1, 1}));
}

TEST_F(ConfigManagerTest, KeysOfEveryShapeAndInsertionOrder) {
    ConfigBodyBuilder b;
    // Level 3 is stored before level 1, so a container sorted by key would fail the check on
    // begin() below.
    b.Rows<EntityData_SettingsCfgMgr>(
        {{"3", "0", "100", "0", "5", "5", "0"}, {"1", "0", "90", "0", "4", "4", "0"}});
    // The cell has two quotes in front and one behind. The builder stores them as given, so the
    // stripping has to happen while reading.
    b.Rows<EntityData_SystemCfgMgr>({{"\"\"TaskSwitch_brick\"", "0.8", "1"}});
    b.Rows<EntityData_GoogleBoardCfgMgr>({{"ach_a", "1", "1001", "1"}});
    // All three rows share the ID 7, and two of them the produce type 2 as well. This table is a
    // list and keeps every row, so its lookup takes both values and returns the first match,
    // unlike the keyed tables, where the later row wins.
    b.Rows<EntityData_CropsCfgMgr>({
        {"7", "1", "a", "1", "0", "2", "0", "3", "0", "NULL", "0",
         "0", "1", "0", "1", "0", "1", "0", "m", "r", "p"},
        {"7", "2", "b", "1", "0", "2", "0", "3", "0", "NULL", "0",
         "0", "1", "0", "1", "0", "1", "0", "m", "r", "p"},
        {"7", "2", "c", "1", "0", "2", "0", "3", "0", "NULL", "0",
         "0", "1", "0", "1", "0", "1", "0", "m", "r", "p"},
    });
    ASSERT_EQ(Load(b.Body()), "");
    const auto& settings = EntityData_SettingsCfgMgr::Instance();
    EXPECT_EQ(settings.Dict().begin()->first, 3);  // file order, not key order
    EXPECT_EQ(settings.GetDataByLevel(1)->Energy, 90);
    EXPECT_EQ(settings.GetDataByLevel(2), nullptr);
    // The key is read after the quotes are stripped.
    ASSERT_NE(EntityData_SystemCfgMgr::Instance().GetDataByType("TaskSwitch_brick"), nullptr);
    EXPECT_FLOAT_EQ(EntityData_SystemCfgMgr::Instance().GetDataByType("TaskSwitch_brick")->Value,
                    0.8f);
    EXPECT_EQ(EntityData_GoogleBoardCfgMgr::Instance().GetDataByID("ach_a")->TargetID, 1001);
    const auto& crops = EntityData_CropsCfgMgr::Instance();
    EXPECT_EQ(crops.List().size(), 3u);
    EXPECT_EQ(crops.GetDataByIDAndProduceType(7, 2)->Icon, "b");  // first of two matches
    EXPECT_EQ(crops.GetDataByIDAndProduceType(7, 3), nullptr);
    EXPECT_EQ(crops.GetDataByIDAndProduceType(8, 1), nullptr);
}

TEST_F(ConfigManagerTest, TestTableExercisesEveryKind) {
    ConfigBodyBuilder b;
    // One cell for each field in file order, with odd but legal spellings among them: empty pieces
    // in lists and a map entry without a value.
    b.Rows<EntityData_TestCfgMgr>({{"1", "2.5", "1", "\"q\"", "n", "1;;2;", "0.5;1", "a;;b",
                                    "1;2|3;4", "7", "1;x", "s;3", "f;0.25", "k;v"}});
    ASSERT_EQ(Load(b.Body()), "");
    const auto row = EntityData_TestCfgMgr::Instance().GetDataByID(1);
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->HP, 2.5f);
    EXPECT_TRUE(row->HasUse);
    EXPECT_EQ(row->Name1, "q");
    // An integer list drops empty pieces, so "1;;2;" gives two numbers. The string list below
    // keeps them, and "a;;b" gives three strings.
    EXPECT_EQ(row->Vec1, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(row->Vec2, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(row->Vec4, (std::vector<std::string>{"a", "", "b"}));
    // "|" parts the entries and ";" the key from its value, so "1;2|3;4" maps 1 to 2 and 3 to 4.
    EXPECT_EQ(row->Map1.Size(), 2u);
    EXPECT_EQ(*row->Map1.Find(3), 4);
    EXPECT_EQ(row->Map2.Size(), 1u);
    // The cell "7" has a key but no value, which is read as 0.
    EXPECT_EQ(*row->Map2.Find(7), 0.0f);
    EXPECT_EQ(*row->Map4.Find(1), "x");
    EXPECT_EQ(*row->Map5.Find("s"), 3);
    EXPECT_EQ(*row->Map6.Find("f"), 0.25f);
    EXPECT_EQ(*row->Map8.Find("k"), "v");
}

TEST_F(ConfigManagerTest, BoolByteTwoReadsTrue) {
    // The block is written by hand so that the bool can be a byte other than 0 or 1. The writes
    // must follow the row's field order, because the data carries no field names, and the leading
    // 1 is the row count.
    DynamicPacketWriter w;
    w.WriteInt32(1);
    w.WriteInt32(5);         // ID
    w.WriteString("m");      // module
    w.WriteString("go");     // StepCondition
    w.WriteString("end");    // StepEndCondition
    w.WriteInt32(1);         // stepSeqId
    w.WriteBytes({2});       // needSave
    w.WriteString("click");  // stepOpType
    w.WriteString("p");      // param
    w.WriteString("a;b");    // operate
    ConfigBodyBuilder b;
    b.Raw<EntityData_GuideCfgMgr>(w.Take());
    ASSERT_EQ(Load(b.Body()), "");
    EXPECT_TRUE(EntityData_GuideCfgMgr::Instance().GetDataByID(5)->needSave);
}

TEST_F(ConfigManagerTest, BytesAfterTheLastTableAreRefused) {
    ConfigBodyBuilder b;
    b.Rows<EntityData_UITextsCfgMgr>({{"1", "OK"}});
    // The unpadded body has to load first; only then can the later failures be put down to the
    // added bytes.
    const std::vector<uint8_t> exact = b.Body();
    ASSERT_EQ(Load(exact), "");
    const struct {
        const char* name;
        std::vector<uint8_t> tail;
    } cases[] = {
        {"one zero byte", {0}},
        {"seven bytes", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}},
        {"64 KB of zeros", std::vector<uint8_t>(64 * 1024, 0)},
    };
    for (const auto& c : cases) {
        ConfigManager::ResetAll();
        std::vector<uint8_t> body = exact;
        body.insert(body.end(), c.tail.begin(), c.tail.end());
        const std::string error = Load(body);
        // The message gives the exact number of bytes left over, for instance "7 bytes follow the
        // last table". The wording stays plural for one byte.
        EXPECT_NE(error.find(std::to_string(c.tail.size()) + " bytes follow the last table"),
                  std::string::npos)
            << c.name << ": " << error;
    }
}

// Raw house blocks whose second row is broken in different ways.
struct FaultCase {
    const char* name;
    // A function and not a finished block, so the bytes are built only when the loop reaches the
    // case.
    std::function<std::vector<uint8_t>()> block;
    // Every piece must occur in the error text. The array has three places and the loop reads all
    // of them, so a case must fill all three.
    const char* fragments[3];
};

// Packs the rows into a full body, cuts the house table out of it and overwrites its row count, so
// the count can disagree with the rows. The offsets rest on 36 tables with 16 before and 19 after
// this one, each empty one being a 4-byte count: 64 bytes go at the front and 76 at the end.
// Adding or moving a table means changing both numbers.
std::vector<uint8_t> HouseBlock(int32_t count, const std::vector<std::vector<std::string>>& rows) {
    ConfigBodyBuilder one;
    one.Rows<EntityData_HouseCfgMgr>(rows);
    // Rows<> wrote the true count; patch in the one under test.
    std::vector<uint8_t> body = one.Body();
    // The house table is the 17th: the 16 tables before it are each four zero bytes.
    std::vector<uint8_t> block(body.begin() + 16 * 4, body.end() - 19 * 4);
    // The count is stored with its lowest byte first: 1000000 is 0x000F4240 and becomes 40 42 0F
    // 00, while -3 becomes FD FF FF FF.
    block[0] = static_cast<uint8_t>(count);
    block[1] = static_cast<uint8_t>(count >> 8);
    block[2] = static_cast<uint8_t>(count >> 16);
    block[3] = static_cast<uint8_t>(count >> 24);
    return block;
}

TEST_F(ConfigManagerTest, FaultsNameTableRowAndFieldAndKeepEarlierRows) {
    // Each case breaks one thing and lists what the error must say about it. In the first, the
    // reader goes past the only house row into the bytes of the following tables, so the row is
    // known but the field is left open.
    const FaultCase cases[] = {
        {"row count larger than the data",
         [] { return HouseBlock(1000000, {HouseCells("1001", "a")}); },
         {"table EntityData_HouseCfg", "row 2 of 1000000", "field "}},
        {"truncated inside a string",
         [] {
             auto block = HouseBlock(2, {HouseCells("1001", "a"), HouseCells("1002", "b")});
             block.erase(block.end() - 5, block.end());  // cuts into the last field, Bgm
             return block;
         },
         {"table EntityData_HouseCfg", "row 2 of 2", "field Bgm"}},
        {"negative string length",
         [] {
             // The count says two but only one row is packed. The second is begun by hand: ID
             // 1002, the next field 0, then -7 where the length of Name is expected.
             auto block = HouseBlock(2, {HouseCells("1001", "a")});
             DynamicPacketWriter w;
             w.WriteInt32(1002);
             w.WriteInt32(0);
             w.WriteInt32(-7);
             block.insert(block.end(), w.Bytes().begin(), w.Bytes().end());
             return block;
         },
         {"row 2 of 2", "field Name", "negative string length -7"}},
        {"oversized string length",
         [] {
             auto block = HouseBlock(2, {HouseCells("1001", "a")});
             DynamicPacketWriter w;
             w.WriteInt32(1002);
             w.WriteInt32(0);
             // The largest int32 as a string length, far more than the bytes left in the body.
             w.WriteInt32(0x7FFFFFFF);
             block.insert(block.end(), w.Bytes().begin(), w.Bytes().end());
             return block;
         },
         {"row 2 of 2", "field Name", "string length 2147483647"}},
        {"malformed list cell",
         [] {
             auto cells = HouseCells("1002", "b");
             DynamicPacketWriter w;
             // The count covers both rows: the good one copied from a block without its own 4-byte
             // count, and the bad one written after it.
             w.WriteInt32(2);
             auto first = HouseBlock(1, {HouseCells("1001", "a")});
             w.WriteBytes(std::vector<uint8_t>(first.begin() + 4, first.end()));
             ConfigBodyBuilder::Cells bad = cells;
             bad[7] = "";  // TotalBricks: an empty int list is malformed
             // Only lends its field list to Reflect; the values written come from the cells.
             EntityData_HouseCfg row;
             // The 7 must match the index of the cell changed above, or the empty text would go
             // through the normal packer.
             RawCellWriter writer{bad, w, 7};
             row.Reflect(writer);
             return w.Take();
         },
         {"row 2 of 2", "field TotalBricks (int list)", "malformed integer"}},
        {"negative row count",
         [] { return HouseBlock(-3, {}); },
         {"table EntityData_HouseCfg", "row count", "negative count -3"}},
    };
    for (const FaultCase& c : cases) {
        ConfigManager::ResetAll();
        ConfigBodyBuilder b;
        // Farm land is read before the house table and island after it, which lets the checks
        // below see both sides of the fault.
        b.Rows<EntityData_FarmLandCfgMgr>({{"1001", "2;3", "field", "10", "0.5"}});
        b.Raw<EntityData_HouseCfgMgr>(c.block());
        b.Rows<EntityData_IslandCfgMgr>({{"1001", "n", "d", "i", "1", "1"}});
        // A new capture for each case, so the count of error lines below covers this load alone.
        engine::LogCapture log;
        const std::string error = Load(b.Body());
        ASSERT_FALSE(error.empty()) << c.name;
        for (const char* fragment : c.fragments) {
            EXPECT_NE(error.find(fragment), std::string::npos) << c.name << ": " << error;
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "[ConfigManager]"), 1) << c.name;
        // The earlier table keeps its rows, the faulty one the rows before the fault, the
        // later ones stay empty.
        EXPECT_NE(EntityData_FarmLandCfgMgr::Instance().GetDataByID(1001), nullptr) << c.name;
        // Compares text and not pointers, hence the std::string. A negative count fails before any
        // row is read, so this case expects 0 house rows where the others expect 1. Renaming the
        // case means changing this line too.
        const bool firstRowRead = std::string(c.name) != "negative row count";
        EXPECT_EQ(EntityData_HouseCfgMgr::Instance().Dict().Size(), firstRowRead ? 1u : 0u)
            << c.name;
        EXPECT_EQ(EntityData_IslandCfgMgr::Instance().Dict().Size(), 0u) << c.name;
    }
}

TEST_F(ConfigManagerTest, EmptyFloatListMakesTheLoadFail) {
    DynamicPacketWriter w;
    w.WriteInt32(1);
    // The empty text at index 6 is the float list Vec2; the other cells are valid, so nothing else
    // can fail first.
    ConfigBodyBuilder::Cells cells = {"1", "1",   "0",   "a",   "b",   "1",   "",
                                      "a", "1;2", "1;2", "1;a", "a;1", "a;1", "a;b"};
    EntityData_TestCfg row;
    RawCellWriter writer{cells, w, 6};  // Vec2
    row.Reflect(writer);
    ConfigBodyBuilder b;
    b.Raw<EntityData_TestCfgMgr>(w.Take());
    const std::string error = Load(b.Body());
    EXPECT_NE(error.find("table EntityData_TestCfg, row 1 of 1, field Vec2"), std::string::npos)
        << error;
}

TEST_F(ConfigManagerTest, EmptyBodyFailsAtTheFirstRowCount) {
    // Without a single byte the first count cannot be read, so the error names the table's place
    // among the 36 and its name, but no row.
    const std::string error = Load({});
    EXPECT_NE(error.find("table 1 of 36"), std::string::npos) << error;
    EXPECT_NE(error.find("table EntityData_achievementCfg, row count"), std::string::npos) << error;
}

// Adds a temporary file to the fixture for tests that load by path.
class LoadConfigTest : public ConfigManagerTest {
  protected:
    // The process id keeps test programs that run at the same time from writing to each other's
    // file.
    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  ("hx_loadconfig_" + std::to_string(::getpid()) + ".data");
    void TearDown() override {
        // Removing a file that does not exist is no error, so this also suits tests that wrote
        // none. The base version has to be called by hand, since this one overrides it.
        std::filesystem::remove(path_);
        ConfigManagerTest::TearDown();
    }
    void Write(const std::vector<uint8_t>& bytes) {
        // Binary mode keeps the bytes from being translated, and leaving the function closes the
        // stream, so the whole file is on disk before LoadPath opens it.
        std::ofstream out(path_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::string LoadPath() {
        try {
            ConfigManager::LoadConfig(path_.string());
            return "";
        } catch (const ConfigError& e) {
            return e.what();
        }
    }
    // Puts the length in front without comparing it to the body, so a test can make the two
    // disagree.
    static std::vector<uint8_t> WithLength(int32_t length, std::vector<uint8_t> body) {
        DynamicPacketWriter w;
        w.WriteInt32(length);
        w.WriteBytes(body);
        return w.Take();
    }
};

// The length header against the bytes after it, through the start-up entry point (the whole
// file in memory) and the path loader alike: only an exact header loads, and a refused file
// leaves every table empty.
TEST_F(LoadConfigTest, TheLengthHeaderMustEqualTheBytesThatFollow) {
    ConfigBodyBuilder b;
    b.Rows<EntityData_UITextsCfgMgr>({{"1", "OK"}});
    const std::vector<uint8_t> body = b.Body();
    const int32_t n = static_cast<int32_t>(body.size());
    // A valid body with 65536 zeros behind it. With the old length the header check refuses it;
    // with a header that counts the zeros the tables are read and the leftover bytes are reported
    // instead.
    std::vector<uint8_t> padded = body;
    padded.insert(padded.end(), 64 * 1024, 0);
    const int32_t p = static_cast<int32_t>(padded.size());
    // Loses three bytes at the end. Under the old length the header gives it away; under a
    // matching header the fault only shows while the UITexts table is read.
    const std::vector<uint8_t> cut(body.begin(), body.end() - 3);
    const std::string follow = " follow it; no table was read";
    // The zero-filled cases follow from the sizes. Of 4096 zero bytes the first four are the
    // header, so it says 0 while 4092 follow. If the header says 4092, the 36 tables each read a
    // count of 0 and use 144 bytes, which leaves 4092 - 144 = 3948.
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::string fragment;  // "" when the file loads
    } cases[] = {
        {"exact", WithLength(n, body), ""},
        {"length 0", WithLength(0, body), "says 0 body bytes but " + std::to_string(n) + follow},
        {"length -1", WithLength(-1, body), "holds -1, a negative length"},
        {"length -2^31", WithLength(INT32_MIN, body), "holds -2147483648, a negative length"},
        {"length 2^31-1", WithLength(INT32_MAX, body),
         "says 2147483647 body bytes but " + std::to_string(n) + follow},
        {"length one short", WithLength(n - 1, body),
         "says " + std::to_string(n - 1) + " body bytes but " + std::to_string(n) + follow},
        {"cut three bytes", WithLength(n, cut),
         "says " + std::to_string(n) + " body bytes but " + std::to_string(n - 3) + follow},
        {"header only", WithLength(n, {}), "says " + std::to_string(n) + " body bytes but 0"},
        {"64 KB of zeros appended", WithLength(n, padded),
         "says " + std::to_string(n) + " body bytes but " + std::to_string(p) + follow},
        {"zeros appended, header counting them", WithLength(p, padded),
         "65536 bytes follow the last table"},
        {"zero-filled", std::vector<uint8_t>(4096, 0), "says 0 body bytes but 4092" + follow},
        {"zero-filled, header counting the zeros", WithLength(4092, std::vector<uint8_t>(4092, 0)),
         "3948 bytes follow the last table"},
        {"cut body, header matching it", WithLength(n - 3, cut), "table EntityData_UITextsCfg"},
        {"empty", {}, "too"},
        {"three bytes", {3, 0, 0}, "too"},
    };
    engine::LogCapture quiet;
    for (const Case& c : cases) {
        for (const bool viaPath : {false, true}) {
            // Needed before every load: rows left by the "exact" case would make the later checks
            // for an empty table fail.
            ConfigManager::ResetAll();
            std::string error;
            if (viaPath) {
                Write(c.file);
                error = LoadPath();
            } else {
                try {
                    // Takes the whole file with its header, unlike DeserializeData, which starts
                    // at the first table.
                    ConfigManager::DeserializeFile(c.file);
                } catch (const ConfigError& e) {
                    error = e.what();
                }
            }
            const std::string where = std::string(c.name) + (viaPath ? " (path)" : " (memory)");
            // Only the "exact" case gets here. Its row must be found, and the search for an error
            // text is skipped.
            if (c.fragment.empty()) {
                EXPECT_EQ(error, "") << where;
                EXPECT_NE(EntityData_UITextsCfgMgr::Instance().GetDataByID(1), nullptr) << where;
                continue;
            }
            EXPECT_NE(error.find(c.fragment), std::string::npos) << where << ": " << error;
            // The table has to be empty only when the header was refused. A fault found later,
            // such as leftover bytes, comes after tables have been read.
            if (error.find("no table was read") != std::string::npos) {
                EXPECT_EQ(EntityData_UITextsCfgMgr::Instance().GetDataByID(1), nullptr) << where;
            }
        }
    }
}

// The damaged files of the hostile-input set: each is refused with a line that says why.
TEST_F(ConfigManagerTest, HostileFilesFailCleanly) {
    // HALVORNIX_SOURCE_DIR has to be defined by the build; the path does not depend on the folder
    // the test is started from.
    const std::filesystem::path dir =
        std::filesystem::path(HALVORNIX_SOURCE_DIR) / "tests" / "data" / "hostile";
    const struct {
        const char* file;
        const char* fragment;
    } cases[] = {
        {"config-zero-filled.data", "says 0 body bytes but 4092 follow it"},
        {"config-truncated.data", "body bytes but 1020 follow it"},
        {"config-truncated-relabelled.data", "end of data"},
    };
    engine::LogCapture quiet;
    for (const auto& c : cases) {
        ConfigManager::ResetAll();
        std::string error;
        try {
            ConfigManager::LoadConfig((dir / c.file).string());
        } catch (const ConfigError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.file << ": " << error;
    }
}

TEST_F(LoadConfigTest, FileFaults) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* fragment;
    } cases[] = {
        {"empty file", {}, "too few for the 4-byte body length"},
        {"two bytes", {1, 0}, "too few for the 4-byte body length"},
    };
    for (const Case& c : cases) {
        ConfigManager::ResetAll();
        Write(c.file);
        const std::string error = LoadPath();
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.name << ": " << error;
    }
    // Takes away the file of the last case, so that the next load finds nothing at the path.
    std::filesystem::remove(path_);
    EXPECT_NE(LoadPath().find("cannot open"), std::string::npos);
    // A folder (like a device or a pipe) is not read at all.
    std::filesystem::create_directory(path_);
    EXPECT_NE(LoadPath().find("not a regular file"), std::string::npos);
    std::filesystem::remove(path_);
}

}  // namespace
}  // namespace hx
