// The configpack tool, run from the build's bin folder: build then dump reproduces every
// cell of every sheet, check passes on the shipped sheets and names the row of a dangling
// id, and bad sheets are refused without writing a file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/config/ConfigFieldKind.h"
#include "data/config/ConfigTables.h"
#include "tools/configpack/ConfigSheetPacker.h"
#include "tools/configpack/CsvReader.h"

namespace hx {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kSheets = fs::path(HALVORNIX_SOURCE_DIR) / "content" / "config";
const fs::path kTool = fs::path(HALVORNIX_BIN_DIR) / "configpack";

std::string Quoted(const fs::path& p) {
    std::string out(1, '\'');
    out.append(p.string());
    out.push_back('\'');
    return out;
}

struct RunResult {
    int status = -1;
    std::string output;
};

// Runs the tool with arguments (paths of our own temp folders) and collects stdout+stderr.
RunResult RunTool(const std::string& arguments) {
    RunResult result;
    std::string command = Quoted(kTool);
    command.append(" ").append(arguments).append(" 2>&1");
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class ConfigPackToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("hx_configpack_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A copy of the shipped sheets that a test may break.
    fs::path CopySheets() {
        const fs::path copy = dir_ / "sheets";
        fs::create_directories(copy);
        for (const auto& entry : fs::directory_iterator(kSheets)) {
            if (entry.path().extension() == ".csv")
                fs::copy_file(entry.path(), copy / entry.path().filename());
        }
        return copy;
    }
    static void Replace(const fs::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const std::size_t at = s.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        std::ofstream(file, std::ios::trunc) << s;
    }
    fs::path dir_;
};

template <class T>
struct JsonValue {
    static T Get(const Json& j) {
        if constexpr (std::is_same_v<T, float>) {
            return static_cast<float>(j.get<double>());
        } else {
            return j.get<T>();
        }
    }
};
template <class T>
struct JsonValue<std::vector<T>> {
    static std::vector<T> Get(const Json& j) {
        std::vector<T> out;
        for (const Json& item : j)
            out.push_back(JsonValue<T>::Get(item));
        return out;
    }
};
template <class K, class V>
struct JsonValue<OrderedMap<K, V>> {
    static OrderedMap<K, V> Get(const Json& j) {
        OrderedMap<K, V> out;
        for (const auto& [key, value] : j.items()) {
            if constexpr (std::is_same_v<K, std::string>) {
                out.Insert(key, JsonValue<V>::Get(value));
            } else {
                out.Insert(std::stoi(key), JsonValue<V>::Get(value));
            }
        }
        return out;
    }
};

// Compares one dumped row with its sheet row, field by field, in declared order.
struct RowCompare {
    const CsvRow& sheet;
    const Json& dumped;
    const std::string& table;
    std::size_t column = 0;
    int mismatches = 0;
    template <class T>
    void Field(std::string_view name, T&) {
        const std::string key(name);
        const auto position = std::next(dumped.begin(), static_cast<std::ptrdiff_t>(column));
        EXPECT_EQ(position.key(), key) << table << ": fields out of order";
        const T expected = ConfigFieldKind<T>::FromCell(sheet.cells.at(column));
        const T got = JsonValue<T>::Get(dumped.at(key));
        if (!(expected == got)) {
            ++mismatches;
            ADD_FAILURE() << table << " line " << sheet.line << " " << key << ": cell '"
                          << sheet.cells[column] << "' dumped as " << dumped.at(key).dump();
        }
        ++column;
    }
    template <class G, class S>
    void Property(std::string_view, G&&, S&&) {}
};

TEST_F(ConfigPackToolTest, BuildThenDumpReproducesEveryCell) {
    const fs::path data = dir_ / "Config.data";
    const RunResult build = RunTool("build " + Quoted(kSheets) + " -o " + Quoted(data));
    ASSERT_EQ(build.status, 0) << build.output;
    const RunResult dump = RunTool("dump " + Quoted(data) + " --json");
    ASSERT_EQ(dump.status, 0) << dump.output;
    std::istringstream lines(dump.output);
    std::string line;
    std::size_t tables = 0, cells = 0;
    ForEachConfigTable([&]<class Mgr>() {
        const std::string table(Mgr::TableName);
        ASSERT_TRUE(std::getline(lines, line)) << table;
        const Json j = Json::parse(line);
        ASSERT_EQ(j.at("table"), table);
        const std::vector<CsvRow> sheet = CsvReader::ReadFile(kSheets / (table + ".csv"));
        const Json& rows = j.at("rows");
        ASSERT_EQ(rows.size() + 1, sheet.size()) << table;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            typename Mgr::RowType scratch;
            RowCompare compare{sheet[r + 1], rows[r], table};
            scratch.Reflect(compare);
            cells += compare.column;
        }
        ++tables;
    });
    EXPECT_EQ(tables, 36u);
    EXPECT_GT(cells, 5000u);
    // The text dump prints every table too.
    const RunResult text = RunTool("dump " + Quoted(data));
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.output.find("EntityData_UITextsCfg ("), std::string::npos);
}

TEST_F(ConfigPackToolTest, DumpOfATruncatedFileFailsWithOneClearError) {
    const fs::path data = dir_ / "Config.data";
    ASSERT_EQ(RunTool("build " + Quoted(kSheets) + " -o " + Quoted(data)).status, 0);
    fs::resize_file(data, fs::file_size(data) / 2);
    const RunResult dump = RunTool("dump " + Quoted(data) + " --json");
    EXPECT_NE(dump.status, 0);
    EXPECT_NE(dump.output.find("[ConfigManager]"), std::string::npos) << dump.output;
    EXPECT_NE(dump.output.find(", field "), std::string::npos) << dump.output;
}

TEST_F(ConfigPackToolTest, CheckPassesOnTheShippedSheets) {
    const RunResult check = RunTool("check " + Quoted(kSheets));
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST_F(ConfigPackToolTest, CheckNamesTheRowOfADanglingId) {
    const fs::path sheets = CopySheets();
    // The third house (line 4) names a farm land that does not exist.
    const std::vector<CsvRow> rows = CsvReader::ReadFile(sheets / "EntityData_HouseCfg.csv");
    ASSERT_EQ(rows[3].cells[0], "1003");
    const std::size_t farm = 24;
    ASSERT_EQ(ConfigSheetPacker::FieldNames<EntityData_HouseCfg>()[farm], "FarmLandIDs");
    Replace(sheets / "EntityData_HouseCfg.csv", ",1002,1003,1001,-20", ",1002,9999,1001,-20");
    const RunResult check = RunTool("check " + Quoted(sheets));
    EXPECT_NE(check.status, 0);
    EXPECT_NE(check.output.find(
                  "EntityData_HouseCfg.csv:4: EntityData_HouseCfg 1003: FarmLandIDs names 9999"),
              std::string::npos)
        << check.output;
}

TEST_F(ConfigPackToolTest, CheckFindsRepeatedKeysAndStepGaps) {
    const fs::path sheets = CopySheets();
    Replace(sheets / "EntityData_UITextsCfg.csv", "\n2,", "\n1,");
    Replace(sheets / "EntityData_BuildingResStepReqCfg.csv", "1002,1001,4;7,", "1002,1001,5;7,");
    const RunResult check = RunTool("check " + Quoted(sheets));
    EXPECT_NE(check.status, 0);
    EXPECT_NE(
        check.output.find("EntityData_UITextsCfg.csv:2: EntityData_UITextsCfg 1: key repeats"),
        std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("house 1001: blocks 4 to 4 have no step row"), std::string::npos)
        << check.output;
}

TEST_F(ConfigPackToolTest, BuildRefusesBadSheetsAndWritesNothing) {
    struct Case {
        const char* name;
        const char* file;
        std::string from, to;
        std::string message;
    } cases[] = {
        {"renamed header", "EntityData_IslandCfg.csv", "ID,Name,Descrip", "ID,Nme,Descrip",
         "EntityData_IslandCfg.csv:1: column 2 of the header is 'Nme', the table's field is "
         "'Name'"},
        {"bad integer", "EntityData_IslandCfg.csv", "\n1002,", "\n10x2,",
         "EntityData_IslandCfg.csv:3: column 1 (ID, int32): malformed integer '10x2'"},
        {"empty float list", "EntityData_TestCfg.csv", "0.5;1;-2.25", "",
         "EntityData_TestCfg.csv:2: column 7 (Vec2, float list): malformed float ''"},
        {"short row", "EntityData_SystemCfg.csv", "InitBricks,50,0", "InitBricks,50",
         "EntityData_SystemCfg.csv:5: row has 2 cells, the table has 3 fields"},
        {"text the reader would trim", "EntityData_UITextsCfg.csv", "\n1,OK", "\n1,\"\"\"OK\"\"\"",
         "EntityData_UITextsCfg.csv:2: column 2 (TipText, string): text begins or ends with"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_ / "sheets");
        const fs::path sheets = CopySheets();
        Replace(sheets / c.file, c.from, c.to);
        const fs::path data = dir_ / "out.data";
        const RunResult build = RunTool("build " + Quoted(sheets) + " -o " + Quoted(data));
        EXPECT_NE(build.status, 0) << c.name;
        EXPECT_NE(build.output.find(c.message), std::string::npos)
            << c.name << ": " << build.output;
        EXPECT_FALSE(fs::exists(data)) << c.name;
    }
    fs::remove(dir_ / "sheets" / "EntityData_TipsCfg.csv");
    const RunResult missing =
        RunTool("build " + Quoted(dir_ / "sheets") + " -o " + Quoted(dir_ / "out.data"));
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.output.find("EntityData_TipsCfg.csv: cannot open"), std::string::npos)
        << missing.output;
}

TEST(CsvReaderTest, QuotingAndLineBreaks) {
    const auto rows = CsvReader::Parse(
        "\xEF\xBB\xBF"
        "a,b\r\n\"x, y\",\"say \"\"hi\"\"\"\n\n\"two\nlines\",\n",
        "t.csv");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"x, y", "say \"hi\""}));
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"two\nlines", ""}));
    EXPECT_EQ(rows[2].line, 4);
    EXPECT_THROW(CsvReader::Parse("a,\"open\n", "t.csv"), ConfigError);
    EXPECT_THROW(CsvReader::Parse("a,b\"c\n", "t.csv"), ConfigError);
}

}  // namespace
}  // namespace hx
