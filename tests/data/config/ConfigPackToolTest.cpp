// The configpack tool, run from the build's bin folder: build then dump reproduces every
// cell of every sheet, check passes on the shipped sheets and names the row of a dangling
// id, and bad sheets are refused without writing a file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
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

// The shipped sheets are only read through this path. A test that edits a sheet first copies it
// into its own temp folder and works there.
const fs::path kSheets = fs::path(HALVORNIX_SOURCE_DIR) / "content" / "config";
const fs::path kTool = fs::path(HALVORNIX_BIN_DIR) / "configpack";

// popen hands the command to a shell, which splits on spaces, so a path is wrapped in single
// quotes to arrive as one argument: /tmp/a b is sent as '/tmp/a b'.
std::string Quoted(const fs::path& p) {
    std::string out(1, '\'');
    out.append(p.string());
    out.push_back('\'');
    return out;
}

// status keeps -1 when the tool could not be started or did not exit normally. As -1 also
// satisfies a plain "not 0" expectation, the tests that expect a refusal also look for its message
// in output.
struct RunResult {
    int status = -1;
    std::string output;
};

// Runs the tool with arguments (paths of our own temp folders) and collects stdout+stderr.
RunResult RunTool(const std::string& arguments) {
    RunResult result;
    std::string command = Quoted(kTool);
    // Both streams go into one pipe, so a test can look for a message without knowing whether the
    // tool wrote it to stdout or stderr.
    command.append(" ").append(arguments).append(" 2>&1");
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    std::size_t n = 0;
    // The pipe is drained to its end before pclose waits for the process; a tool with more output
    // than the pipe can hold would otherwise block on its write. Appending by count keeps NUL
    // bytes that the output may hold.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not an exit code. The exit code may only be taken from it
    // after a normal exit; an end by signal is reported as -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Gives each test an empty folder of its own in dir_, made before the test body and removed after
// it. Sheets, data files and layouts that tests write go below dir_, so the source tree stays
// unchanged.
class ConfigPackToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep tests apart when several run at once, in
        // one process after another or in parallel processes.
        dir_ = fs::temp_directory_path() /
               ("hx_configpack_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an interrupted run could have the same name.
        // Removing a path that does not exist is not an error.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A copy of the shipped sheets that a test may break.
    fs::path CopySheets() {
        // The copy goes to the same place on each call, and copy_file throws if its target exists.
        // A test that copies more than once must therefore remove dir_/sheets first, as the loops
        // over cases below do.
        const fs::path copy = dir_ / "sheets";
        fs::create_directories(copy);
        for (const auto& entry : fs::directory_iterator(kSheets)) {
            if (entry.path().extension() == ".csv")
                fs::copy_file(entry.path(), copy / entry.path().filename());
        }
        return copy;
    }
    // Changes only the first match in the raw text, not a parsed cell, so callers include
    // neighbouring cells or a leading line break in the pattern to hit the row they mean. The
    // function returns void because the ASSERT macros need that.
    static void Replace(const fs::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const std::size_t at = s.find(from);
        // A pattern that no longer occurs means the shipped sheet has changed and the test's edit
        // must be updated. The assert leaves only this function: the calling test is marked failed
        // but runs on with the unedited file.
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        // The whole text is already in s, so truncating the file loses nothing. The unnamed stream
        // closes at the end of the statement, which puts the new text on disk before the tool is
        // started.
        std::ofstream(file, std::ios::trunc) << s;
    }
    fs::path dir_;
};

// Turns a dumped JSON value back into the field's C++ type, so that RowCompare can compare typed
// values instead of text. This general form serves single values; the two specialisations below
// call back into JsonValue for their elements.
template <class T>
struct JsonValue {
    static T Get(const Json& j) {
        // The number is read as a double and narrowed to float once, because the comparison with
        // the value parsed from the cell is exact, without a tolerance.
        if constexpr (std::is_same_v<T, float>) {
            return static_cast<float>(j.get<double>());
        } else {
            return j.get<T>();
        }
    }
};
// Converts element by element through JsonValue, so a list of lists or of floats follows the same
// rules as a single value. An empty JSON array gives an empty list.
template <class T>
struct JsonValue<std::vector<T>> {
    static std::vector<T> Get(const Json& j) {
        std::vector<T> out;
        for (const Json& item : j)
            out.push_back(JsonValue<T>::Get(item));
        return out;
    }
};
// Rebuilds a map from a JSON object. The ordered JSON type keeps the members in the order they
// were dumped, so entries are inserted in that order.
template <class K, class V>
struct JsonValue<OrderedMap<K, V>> {
    static OrderedMap<K, V> Get(const Json& j) {
        OrderedMap<K, V> out;
        for (const auto& [key, value] : j.items()) {
            // JSON object keys are text, so a map with a key type other than string gets its key
            // through stoi: "12" becomes 12. A key that is not a number throws and fails the test.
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
    // These are references, not copies: the sheet row, the dumped row and the table name must
    // outlive the comparison.
    const CsvRow& sheet;
    const Json& dumped;
    const std::string& table;
    // Serves as the index of the next cell while the fields are visited and as the number of
    // compared fields afterwards: a row with 3 fields leaves it at 3, which the test adds to its
    // cell total.
    std::size_t column = 0;
    int mismatches = 0;
    // Called by the row type's Reflect for a field, in declared order. The unnamed argument only
    // supplies the type T; its value is neither read nor written.
    template <class T>
    void Field(std::string_view name, T&) {
        const std::string key(name);
        // Finds the member at this position in the dumped object rather than by name, so that a
        // dump with the right names in the wrong order is also noticed. This works because the
        // ordered JSON type does not sort its keys.
        const auto position = std::next(dumped.begin(), static_cast<std::ptrdiff_t>(column));
        EXPECT_EQ(position.key(), key) << table << ": fields out of order";
        // The cell is parsed to the field's type first, so two spellings of one value count as
        // equal. at() throws if the sheet row has fewer cells than the table has fields.
        const T expected = ConfigFieldKind<T>::FromCell(sheet.cells.at(column));
        const T got = JsonValue<T>::Get(dumped.at(key));
        if (!(expected == got)) {
            ++mismatches;
            ADD_FAILURE() << table << " line " << sheet.line << " " << key << ": cell '"
                          << sheet.cells[column] << "' dumped as " << dumped.at(key).dump();
        }
        ++column;
    }
    // Does nothing and leaves column alone, so what Reflect passes here takes up no cell and later
    // fields stay lined up with their columns.
    template <class G, class S>
    void Property(std::string_view, G&&, S&&) {}
};

// A round trip through the tool: sheets are built into one data file, the file is dumped as JSON,
// and the result is compared with the sheets read directly by CsvReader.
TEST_F(ConfigPackToolTest, BuildThenDumpReproducesEveryCell) {
    const fs::path data = dir_ / "Config.data";
    const RunResult build = RunTool("build " + Quoted(kSheets) + " -o " + Quoted(data));
    ASSERT_EQ(build.status, 0) << build.output;
    const RunResult dump = RunTool("dump " + Quoted(data) + " --json");
    ASSERT_EQ(dump.status, 0) << dump.output;
    std::istringstream lines(dump.output);
    std::string line;
    std::size_t tables = 0, cells = 0;
    // The JSON dump holds one object per line, in the order in which ForEachConfigTable visits the
    // tables, so each visit takes the next line. An ASSERT in this lambda leaves only the lambda;
    // the skipped table is then also missing from the count checked at the end.
    ForEachConfigTable([&]<class Mgr>() {
        const std::string table(Mgr::TableName);
        ASSERT_TRUE(std::getline(lines, line)) << table;
        const Json j = Json::parse(line);
        ASSERT_EQ(j.at("table"), table);
        const std::vector<CsvRow> sheet = CsvReader::ReadFile(kSheets / (table + ".csv"));
        const Json& rows = j.at("rows");
        // The sheet's first row is its header, which the dump leaves out. Dumped row r therefore
        // belongs to sheet row r + 1, and a sheet with 10 data rows is read as 11.
        ASSERT_EQ(rows.size() + 1, sheet.size()) << table;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // An empty row that exists only so that Reflect can be called on it; the values
            // compared come from the sheet and the dump.
            typename Mgr::RowType scratch;
            RowCompare compare{sheet[r + 1], rows[r], table};
            scratch.Reflect(compare);
            cells += compare.column;
        }
        ++tables;
    });
    // The two totals guard against a pass in which little was compared, for example when tables
    // were skipped. The table count is exact and must follow a table added or removed; the cell
    // count is only a lower bound, so sheets may gain rows.
    EXPECT_EQ(tables, 36u);
    EXPECT_GT(cells, 5000u);
    // The text dump prints every table too.
    const RunResult text = RunTool("dump " + Quoted(data));
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.output.find("EntityData_UITextsCfg ("), std::string::npos);
}

// Cuts the data file in two ways to reach two separate checks: first the stored length disagrees
// with the file size, then the length is made to agree so that reading goes on into the tables.
TEST_F(ConfigPackToolTest, DumpOfATruncatedFileFailsWithOneClearError) {
    const fs::path data = dir_ / "Config.data";
    ASSERT_EQ(RunTool("build " + Quoted(kSheets) + " -o " + Quoted(data)).status, 0);
    const std::uintmax_t half = fs::file_size(data) / 2;
    fs::resize_file(data, half);
    const RunResult dump = RunTool("dump " + Quoted(data) + " --json");
    EXPECT_NE(dump.status, 0);
    EXPECT_NE(dump.output.find("[ConfigManager]"), std::string::npos) << dump.output;
    EXPECT_NE(dump.output.find("the length header says"), std::string::npos) << dump.output;
    // With a header that matches the cut body, the table reader names where the data ends.
    {
        // Opening for both reading and writing keeps the existing body, where an output-only
        // stream would empty the file. The braces around this block close the stream before the
        // tool reads the file again.
        std::fstream file(data, std::ios::binary | std::ios::in | std::ios::out);
        // The header is 4 bytes, low byte first, and counts the bytes after itself. A file cut to
        // 1000 bytes needs 996, which is 0x3E4 and is stored as E4 03 00 00.
        const auto length = static_cast<uint32_t>(half - 4);
        const char header[4] = {static_cast<char>(length), static_cast<char>(length >> 8),
                                static_cast<char>(length >> 16), static_cast<char>(length >> 24)};
        file.write(header, 4);
    }
    const RunResult relabelled = RunTool("dump " + Quoted(data) + " --json");
    EXPECT_NE(relabelled.status, 0);
    // The wording now has to name a field, which shows that the error came from reading a table
    // and not from the length check again.
    EXPECT_NE(relabelled.output.find(", field "), std::string::npos) << relabelled.output;
}

// The baseline for the tests that edit sheets: as the unedited sheets pass, a problem reported
// there comes from the edit.
TEST_F(ConfigPackToolTest, CheckPassesOnTheShippedSheets) {
    const RunResult check = RunTool("check " + Quoted(kSheets));
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST_F(ConfigPackToolTest, CheckNamesTheRowOfADanglingId) {
    const fs::path sheets = CopySheets();
    // The third house (line 4) names a farm land that does not exist.
    const std::vector<CsvRow> rows = CsvReader::ReadFile(sheets / "EntityData_HouseCfg.csv");
    // Row 0 is the header, so index 3 is the third house. Checking its id first makes a reordered
    // sheet fail here, with a clear cause, and not in the search for the message.
    ASSERT_EQ(rows[3].cells[0], "1003");
    // A zero-based column index. The next assert ties it to the field name, so a column inserted
    // before it is noticed.
    const std::size_t farm = 24;
    ASSERT_EQ(ConfigSheetPacker::FieldNames<EntityData_HouseCfg>()[farm], "FarmLandIDs");
    // The cells around the farm land id are part of the pattern, since 1003 alone also occurs as
    // an id elsewhere in the sheet. Only that one cell changes, to 9999.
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
    // The line break ties the pattern to the start of a row; without it "2," would also match
    // inside 12, or in another column. The row with id 2 becomes a second row with id 1.
    Replace(sheets / "EntityData_UITextsCfg.csv", "\n2,", "\n1,");
    // The row covered blocks 4 to 7 and now starts at 5, which leaves block 4 without a row. The
    // gap is reported as a range, hence "blocks 4 to 4".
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

TEST_F(ConfigPackToolTest, CheckFindsBadStationRows) {
    const fs::path sheets = CopySheets();
    // Two sheets are broken in one run, and both messages are expected: check has to go on after
    // its first problem. Hp gets a letter after its number, and the weight of pile 1101 drops from
    // 3 to 0, just below what is allowed.
    Replace(sheets / "EntityData_BuildingResBundleCfg.csv", "1101,1,1,1,3,", "1101,1,1,1,3x,");
    Replace(sheets / "EntityData_BuildingResStepReqCfg.csv", "1101;3|1201;2", "1101;0|1201;2");
    const RunResult check = RunTool("check " + Quoted(sheets));
    EXPECT_NE(check.status, 0);
    EXPECT_NE(check.output.find("EntityData_BuildingResBundleCfg 1101: Hp must be a whole number"),
              std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("ResDistributionList weight of pile 1101 must be above 0"),
              std::string::npos)
        << check.output;
}

TEST_F(ConfigPackToolTest, CheckFindsBoardRowsTheMergeBoardCannotUse) {
    const fs::path sheets = CopySheets();
    // The reward token 1002 is swapped for 9999, an id without a row in the sheet, while the
    // amount after it stays as it was.
    Replace(sheets / "EntityData_ManCfg.csv", ",1002;2,", ",9999;2,");
    // Changes the thirteenth cell of player 1 from 4 to 11, one above the limit of 10 that the
    // message names. The long pattern is needed to reach that cell, as a lone 4 could match
    // anywhere.
    Replace(sheets / "EntityData_PlayerCfg.csv", "\n1,Player_01,1,160,2.55,1.18,1,1,0.98,2,0,0,4,",
            "\n1,Player_01,1,160,2.55,1.18,1,1,0.98,2,0,0,11,");
    const RunResult check = RunTool("check " + Quoted(sheets));
    EXPECT_NE(check.status, 0);
    EXPECT_NE(check.output.find("EntityData_ManCfg 1005: BoxReward token 9999 is not in "
                                "EntityData_ManCfg"),
              std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("EntityData_PlayerCfg 1: GridNum 11 is above 10"),
              std::string::npos)
        << check.output;
}

TEST_F(ConfigPackToolTest, CheckFindsMissionsThatCanNeverBeFinished) {
    const fs::path sheets = CopySheets();
    const fs::path missions = sheets / "EntityData_MissionCfg.csv";
    // Each of these three edits breaks another rule: mission 1 asks for a progress of 5 where its
    // type allows 1, mission 2 gets type 6, which never progresses, and mission 3 gets reward 99,
    // which is no chest type.
    Replace(missions, "\n1,1,1004,1,", "\n1,1,1004,5,");
    Replace(missions, "\n2,2,1002,1,", "\n2,6,1002,1,");
    Replace(missions, "\n3,3,0,3,1,0,", "\n3,3,0,3,1,99,");
    // Only five daily rows left.
    std::ifstream in(missions);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 can match only at the start of the line, so it tests for a prefix.
        // The comma belongs to it, so that 2006 does not also match a longer id such as 20061.
        if (line.rfind("2006,", 0) != 0 && line.rfind("2007,", 0) != 0 &&
            line.rfind("2008,", 0) != 0) {
            kept += line + "\n";
        }
    }
    // The same file is rewritten next, so the reader is closed first; the lines to keep are
    // already in memory.
    in.close();
    std::ofstream(missions) << kept;
    const RunResult check = RunTool("check " + Quoted(sheets));
    EXPECT_NE(check.status, 0);
    for (const char* problem :
         {"EntityData_MissionCfg 1: a newbie mission of Type 1 needs Progress 1",
          "EntityData_MissionCfg 2: a newbie mission of Type 6 never progresses",
          "EntityData_MissionCfg 3: RwdID 99 is not a chest type",
          "needs at least 6 daily missions (ID 2000 and above), has 5"}) {
        EXPECT_NE(check.output.find(problem), std::string::npos) << problem << "\n" << check.output;
    }
}

// A small tutorial table whose rows each break one rule the engine relies on, beside rows
// that keep them; only the breaking rows are named.
TEST_F(ConfigPackToolTest, CheckFindsTutorialRowsTheEngineCannotRun) {
    // The other sheets stay as shipped, so ids in the tutorial rows, such as token 1001 in row 10,
    // are looked up in real tables.
    const fs::path sheets = CopySheets();
    const fs::path layouts = dir_ / "layouts";
    fs::create_directories(layouts);
    // The only layout in the folder given to check. Rows 3 and 12 both refer to UIShopLayer, but
    // only row 3 uses the plain name; row 12 puts a relative path before it and must be reported.
    std::ofstream(layouts / "UIShopLayer.json") << "{}";
    // Replaces the copied sheet with 16 rows. Rows are grouped by StepCondition: row 13 starts
    // energyfull, so row 14 returns to gamestart too late and is reported, while row 15 follows
    // its own group and is not. Row 16 returns to energyfull in the same way as row 14.
    std::ofstream(sheets / "EntityData_GuideCfg.csv")
        << "ID,module,StepCondition,StepEndCondition,stepSeqId,needSave,stepOpType,param,operate\n"
           "1,a,gamestart,OnDialogClose,1,0,dialog,Guide_Text,TRUE\n"
           "2,a,gamestart,OnMergeItem,2,0,drag,GuidePos_MergeDrag,mergeDrag-0-1;useDrag-2\n"
           "3,a,gamestart,,3,0,openPanel,UIShopLayer,False;anything\n"
           "4,a,gamestart,,4,0,highlight,btn_buy,\n"
           "5,a,gamestart,,5,0,click,x,buy;1001\n"
           "6,a,gamestart,,6,0,click,x,mergeDrag-x-1\n"
           "7,a,gamestart,,7,0,click,x,useDrag-0-1\n"
           "8,a,gamestart,,8,0,dropItem,abc,\n"
           "9,a,gamestart,,9,0,dropBox,99999,\n"
           "10,a,gamestart,,10,0,dropBox,1001,\n"
           "11,a,gamestart,,11,0,waitChecker,UINoSuchLayer,\n"
           "12,a,gamestart,,12,0,closePanel,../ui/UIShopLayer,\n"
           "13,b,energyfull,,1,0,sendMsg,OnGuideCallBrickFire,\n"
           "14,a,gamestart,,13,0,dialog,Guide_Text,\n"
           "15,a,gamestart,,14,0,dialog,Guide_Text,\n"
           "16,b,energyfull,,2,0,dialog,Guide_Text,\n";
    const RunResult check = RunTool("check " + Quoted(sheets) + " --layouts " + Quoted(layouts));
    EXPECT_NE(check.status, 0);
    // Pairs of row id and message. The operate cell is split at semicolons and each entry is
    // judged alone, so row 5 with buy;1001 appears twice: 10 bad rows give 11 messages.
    const std::pair<const char*, const char*> expected[] = {
        {"4", "stepOpType \"highlight\" is not a step kind"},
        {"5", "operate entry 'buy' names no board move"},
        {"5", "operate entry '1001' names no board move"},
        {"6", "operate entry 'mergeDrag-x-1' needs 2 decimal slot indexes after mergeDrag"},
        {"7", "operate entry 'useDrag-0-1' needs 1 decimal slot index after useDrag"},
        {"8", "dropItem param \"abc\" is not a token id"},
        {"9", "dropBox param 99999 is not a token in EntityData_ManCfg"},
        {"11", "waitChecker names panel \"UINoSuchLayer\", which has no layout"},
        {"12", "closePanel names panel \"../ui/UIShopLayer\", which has no layout"},
        {"14", "module \"gamestart\" has rows before this one that are not next to it"},
        {"16", "module \"energyfull\" has rows before this one that are not next to it"},
    };
    for (const auto& [id, what] : expected) {
        // The space before the id and the colon after it make the match exact: a message about row
        // 14 does not count as one about row 4.
        const std::string line = std::string("EntityData_GuideCfg ") + id + ": " + what;
        EXPECT_NE(check.output.find(line), std::string::npos) << line << "\n" << check.output;
    }
    // One line per rule broken: the rows that keep the rules are not named, and a module out of
    // place is reported once, at its first stray row.
    for (const char* fine :
         {"EntityData_GuideCfg 1:", "EntityData_GuideCfg 2:", "EntityData_GuideCfg 3:",
          "EntityData_GuideCfg 10:", "EntityData_GuideCfg 13:", "EntityData_GuideCfg 15:"}) {
        EXPECT_EQ(check.output.find(fine), std::string::npos) << fine << "\n" << check.output;
    }
    // The exact total also catches reports that the two loops do not look for, including any about
    // the other sheets. It must change together with the list of expected messages.
    EXPECT_NE(check.output.find("configpack check: 11 problem(s)"), std::string::npos)
        << check.output;
}

TEST_F(ConfigPackToolTest, BuildRefusesBadSheetsAndWritesNothing) {
    // One edit and the message it must cause. In the last case the tripled quotes are CSV quoting:
    // the cell reads as "OK" with the quotes as part of its text, which is what the tool refuses.
    // The short row loses its final ,0 and so has 2 cells for 3 fields.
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
        // Starts from unbroken sheets again, so that the edit of one case cannot cause the message
        // of the next. The removal is also needed because CopySheets does not overwrite files.
        fs::remove_all(dir_ / "sheets");
        const fs::path sheets = CopySheets();
        Replace(sheets / c.file, c.from, c.to);
        const fs::path data = dir_ / "out.data";
        const RunResult build = RunTool("build " + Quoted(sheets) + " -o " + Quoted(data));
        EXPECT_NE(build.status, 0) << c.name;
        EXPECT_NE(build.output.find(c.message), std::string::npos)
            << c.name << ": " << build.output;
        // No case may leave a data file behind, so the path can be shared: a file written by one
        // case would still be there and fail the later ones too.
        EXPECT_FALSE(fs::exists(data)) << c.name;
    }
    // Reuses the folder of the last case, whose text sheet is still broken. The check below
    // therefore looks only for the message about the removed sheet.
    fs::remove(dir_ / "sheets" / "EntityData_TipsCfg.csv");
    const RunResult missing =
        RunTool("build " + Quoted(dir_ / "sheets") + " -o " + Quoted(dir_ / "out.data"));
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.output.find("EntityData_TipsCfg.csv: cannot open"), std::string::npos)
        << missing.output;
}

// What check refuses, build refuses too, and then writes nothing; sheets that are not plain
// files of a sane size are refused before they are read.
TEST_F(ConfigPackToolTest, BuildAndCheckRefuseTheSameSheets) {
    using Edit = std::function<void(const fs::path&)>;
    // Makes an edit to be run later, once the case has its own copy of the sheets. The strings are
    // captured by value because the parameters are gone by the time the edit runs.
    auto replace = [](const char* file, std::string from, std::string to) -> Edit {
        return [=](const fs::path& sheets) { Replace(sheets / file, from, to); };
    };
    // The int32 cases put values at the edge where further arithmetic leaves the type. A star
    // level id is Level + AvatarID x 100, so 6001 and level 1 give 600101, but -2147483648 x 100
    // no longer fits 32 bits. Likewise, the block after 2147483647 has no int32 number. The NUL
    // case gives its string an explicit length, since construction from a plain char pointer stops
    // at the first NUL.
    const struct {
        const char* name;
        Edit edit;
        std::string message;
    } cases[] = {
        {"duplicate id", replace("EntityData_UITextsCfg.csv", "\n2,", "\n1,"),
         "EntityData_UITextsCfg.csv:2: EntityData_UITextsCfg 1: key repeats the row at line 2"},
        {"negative id", replace("EntityData_UITextsCfg.csv", "\n2,", "\n-2,"),
         "EntityData_UITextsCfg.csv:3: EntityData_UITextsCfg -2: id -2 is negative"},
        {"id padded with a space", replace("EntityData_UITextsCfg.csv", "\n2,", "\n 2,"),
         "EntityData_UITextsCfg 2: id cell ' 2' is not written plainly"},
        {"id padded with a zero", replace("EntityData_UITextsCfg.csv", "\n2,", "\n02,"),
         "EntityData_UITextsCfg 2: id cell '02' is not written plainly"},
        {"id with a plus sign", replace("EntityData_UITextsCfg.csv", "\n2,", "\n+2,"),
         "EntityData_UITextsCfg 2: id cell '+2' is not written plainly"},
        {"crop id padded", replace("EntityData_CropsCfg.csv", "\n201,2,", "\n201, 2,"),
         "EntityData_CropsCfg 201/2: id cell ' 2' is not written plainly"},
        {"text key padded", replace("EntityData_SystemCfg.csv", "InitBricks,", "InitBricks ,"),
         "EntityData_SystemCfg InitBricks : key cell 'InitBricks ' is empty or has spaces"},
        {"header-only sheet",
         [](const fs::path& sheets) {
             // The header is taken from the sheet itself and joined with commas again, so the case
             // stays valid when columns change. It is read before the file is truncated.
             const std::vector<CsvRow> rows =
                 CsvReader::ReadFile(sheets / "EntityData_TipsCfg.csv");
             std::string header;
             for (const std::string& cell : rows[0].cells)
                 header += (header.empty() ? "" : ",") + cell;
             std::ofstream(sheets / "EntityData_TipsCfg.csv", std::ios::trunc) << header << "\n";
         },
         "EntityData_TipsCfg.csv: EntityData_TipsCfg: the sheet has a header and no rows"},
        {"embedded NUL",
         replace("EntityData_UITextsCfg.csv", "\n2,Cancel", std::string("\n2,Can\0cel", 11)),
         "EntityData_UITextsCfg.csv:3: column 2 (TipText, string): the cell holds a NUL byte"},
        {"multi-line cell", replace("EntityData_UITextsCfg.csv", "\n2,Cancel", "\n2,\"Can\ncel\""),
         "EntityData_UITextsCfg.csv:3: column 2 (TipText, string): the cell holds a line break"},
        {"star level id at the int32 edge",
         replace("EntityData_SpecialGuestLvlUpCfg.csv", "\n600101,6001,", "\n600101,-2147483648,"),
         "EntityData_SpecialGuestLvlUpCfg 600101: ID must be Level + AvatarID x 100"},
        {"step range to the int32 edge",
         replace("EntityData_BuildingResStepReqCfg.csv", "\n1001,1001,0;3,",
                 "\n1001,1001,0;2147483647,"),
         "overlapping the row before (which ends at 2147483647)"},
        {"a pipe for a sheet",
         [](const fs::path& sheets) {
             // mkfifo fails if the path exists, so the sheet goes first. Opening a pipe without a
             // writer for reading blocks, so a tool that did not look at the file type beforehand
             // would hang here instead of failing.
             fs::remove(sheets / "EntityData_TipsCfg.csv");
             ASSERT_EQ(::mkfifo((sheets / "EntityData_TipsCfg.csv").c_str(), 0600), 0);
         },
         "EntityData_TipsCfg.csv: not a regular file"},
        {"a sheet of 17 MB",
         [](const fs::path& sheets) {
             // Growing the file fills it with zero bytes up to 17825792, past the limit of
             // 16777216. The size has to be refused first, as the message about it is the one
             // expected.
             fs::resize_file(sheets / "EntityData_TipsCfg.csv", 17u << 20);
         },
         "EntityData_TipsCfg.csv: larger than 16777216 bytes, too large for a sheet"},
        {"a cell of 70,000 bytes",
         [](const fs::path& sheets) {
             // Appends a row, so the rows before it stay valid; its text of 70000 bytes exceeds
             // the 65536 allowed for a cell.
             std::ofstream(sheets / "EntityData_UITextsCfg.csv", std::ios::app)
                 << "99," << std::string(70000, 'x') << "\n";
         },
         "cell longer than 65536 bytes"},
    };
    for (const auto& c : cases) {
        // Adds the case name to failures reported inside the loop, including those from asserts in
        // Replace, which do not know the case.
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "sheets");
        const fs::path sheets = CopySheets();
        // The edit runs once and both commands then read the same folder, so the same message is
        // expected from check and from build.
        c.edit(sheets);
        const RunResult check = RunTool("check " + Quoted(sheets));
        EXPECT_NE(check.status, 0);
        EXPECT_NE(check.output.find(c.message), std::string::npos) << check.output;
        const fs::path data = dir_ / "out.data";
        const RunResult build = RunTool("build " + Quoted(sheets) + " -o " + Quoted(data));
        EXPECT_NE(build.status, 0);
        EXPECT_NE(build.output.find(c.message), std::string::npos) << build.output;
        EXPECT_FALSE(fs::exists(data));
    }
}

// A copy of the shipped sheets, layouts and language file in the shape of the content folder,
// so check and build find the layouts and the English texts beside the sheets.
fs::path CopyContent(const fs::path& dir) {
    const fs::path content = fs::path(HALVORNIX_SOURCE_DIR) / "content";
    const fs::path copy = dir / "content";
    // Clears the copy of an earlier case, so the function can be called repeatedly with the same
    // folder, unlike CopySheets.
    fs::remove_all(copy);
    fs::create_directories(copy / "config");
    for (const auto& entry : fs::directory_iterator(content / "config")) {
        if (entry.path().extension() == ".csv")
            fs::copy_file(entry.path(), copy / "config" / entry.path().filename());
    }
    fs::copy(content / "ui", copy / "ui", fs::copy_options::recursive);
    fs::copy(content / "localization", copy / "localization", fs::copy_options::recursive);
    // Of the effects only this folder is copied. Its parent folders are created first, because a
    // recursive copy creates the target folder but not missing folders above it.
    const fs::path paths = fs::path("effects") / "bundles" / "tourlist_path_anim";
    fs::create_directories(copy / paths);
    fs::copy(content / paths, copy / paths, fs::copy_options::recursive);
    return copy;
}

// Binary mode keeps the bytes as they are, so a file that is read, edited and written back differs
// only in the edit.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drops every line of a file that begins with prefix.
void DropLines(const fs::path& file, const std::string& prefix) {
    std::stringstream in(ReadText(file));
    std::string out;
    std::string line;
    int dropped = 0;
    while (std::getline(in, line)) {
        // The prefix decides how much goes: "5008," removes only the row with that id, while
        // "5008" without a comma also removes ids that begin with it, such as 500801.
        if (line.rfind(prefix, 0) == 0) {
            ++dropped;
            continue;
        }
        out += line + "\n";
    }
    // With no line removed, the case would run on unbroken content, so a prefix that matches
    // nothing is itself a failure.
    ASSERT_GT(dropped, 0) << prefix;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << out;
}

// Every reference between the sheets, the layouts, the product list and the English texts: each
// kind of broken reference is named by check and refused by build, which then writes nothing.
TEST_F(ConfigPackToolTest, CheckAndBuildRefuseReferencesTheGameCannotKeep) {
    using Edit = std::function<void(const fs::path&)>;
    // These edits receive the root of the copied content, not the sheet folder, because some of
    // them change layouts, texts or paths. Each message names both sides of the broken reference
    // or the file that lacks it.
    const struct {
        const char* name;
        Edit edit;
        std::string message;
    } cases[] = {
        {"a build reward that is the gem item, not a board token",
         [](const fs::path& c) {
             Replace(c / "config" / "EntityData_achievementCfg.csv", ",2,1001,5,800,",
                     ",2,2,5,800,");
         },
         "EntityData_achievementCfg 101: RwdID names 2, not a worker token of the merge board"},
        {"a build reward of the other board",
         [](const fs::path& c) {
             Replace(c / "config" / "EntityData_achievementCfg.csv", ",2,1001,5,800,",
                     ",2,10001,5,800,");
         },
         "EntityData_achievementCfg 101: RwdID names 10001, a worker of the timed event's board, "
         "not of house 1001's"},
        {"a pack's guest missing from the guest sheet",
         [](const fs::path& c) {
             // The guest leaves both sheets, so no level-up rows stay behind for a guest that is
             // gone and the pack's reference is what remains broken.
             DropLines(c / "config" / "EntityData_SpecialGuestInfoCfg.csv", "5008,");
             DropLines(c / "config" / "EntityData_SpecialGuestLvlUpCfg.csv", "5008");
         },
         "product 3002 (Legendary pack) grants guest 5008, not in EntityData_SpecialGuestInfoCfg"},
        {"a pack's guest without level-up rows",
         [](const fs::path& c) {
             // The prefix has no comma because level-up ids are the guest id x 100 plus the level:
             // 600701 and its followers all begin with 6007. The guest's own row stays.
             DropLines(c / "config" / "EntityData_SpecialGuestLvlUpCfg.csv", "6007");
         },
         "EntityData_SpecialGuestInfoCfg 6007: product 3001 (Novice islanders pack) grants guest "
         "6007, which has no level 1 row"},
        {"a gem pack label fixed in the layout",
         [](const fs::path& c) {
             const fs::path file = c / "ui" / "UIInvestLayer.json";
             std::string text = ReadText(file);
             // The search goes first to the button and from there to the next empty text, so
             // labels of earlier buttons are passed over. This relies on the label standing after
             // the button's name in the layout.
             const std::size_t button = text.find("\"btn_gem_1001\"");
             ASSERT_NE(button, std::string::npos);
             const std::size_t label = text.find("\"text\": \"\"", button);
             ASSERT_NE(label, std::string::npos);
             // 10 is the length of the empty text entry being replaced. The doubled backslash
             // writes a JSON escape into the file, which the expected message shows as the decoded
             // sign. The label now says 60 where the product grants 30.
             text.replace(label, 10, "\"text\": \"\\u25c6 60\"");
             std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
         },
         "UIInvestLayer.json: btn_gem_1001 states \"\u25c6 60\"; product 1001 grants 30 gems for "
         "$0.99"},
        {"a worker that earns nothing",
         [](const fs::path& c) {
             const fs::path file = c / "config" / "EntityData_ManCfg.csv";
             std::string text = ReadText(file);
             // Finds the row by its first two cells, then its end, then the last comma before that
             // end. Whatever number stands in the last cell, the Gold column, is replaced by 0, so
             // the case does not depend on the shipped value.
             const std::size_t row = text.find("\n10001,1,");
             ASSERT_NE(row, std::string::npos);
             const std::size_t end = text.find('\n', row + 1);
             const std::size_t last = text.rfind(',', end);
             text.replace(last, end - last, ",0");
             std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
         },
         "EntityData_ManCfg 10001: Gold \"0\" is not a gold per second above 0"},
        {"a text key without an English text",
         [](const fs::path& c) {
             // Relies on the language file keeping one entry per line, indented by two spaces; the
             // prefix includes the indent, and its closing quote and colon keep longer keys out.
             DropLines(c / "localization" / "English.json", "  \"Avatar_Man_1\":");
         },
         "EntityData_AvatarCfg 11: avatarName \"Avatar_Man_1\" has no text in English.json"},
        {"a text key of a house without an English text",
         [](const fs::path& c) {
             DropLines(c / "localization" / "English.json", "  \"House_Name_1002\":");
         },
         "EntityData_HouseCfg 1002: Name \"House_Name_1002\" has no text in English.json"},
        {"a house without its drifting box's path",
         [](const fs::path& c) {
             // This case removes the path file, while the next one keeps its file and changes the
             // name inside it. The two are told apart by the endings "(no file)" and "(it names
             // itself otherwise)".
             fs::remove(c / "effects" / "bundles" / "tourlist_path_anim" /
                        "h1009_DriftingPath.json");
         },
         "EntityData_HouseCfg 1009: IconName \"h1009\" has no drifting-box path "
         "h1009_DriftingPath in tourlist_path_anim (no file)"},
        {"a tour spot's path that names another clip",
         [](const fs::path& c) {
             Replace(c / "effects" / "bundles" / "tourlist_path_anim" / "h1002_Path2.json",
                     "\"h1002_Path2\"", "\"h1002_Path1\"");
         },
         "EntityData_HouseCfg 1002: tour spot 2 (TourIDs 1002) has no path h1002_Path2 in "
         "tourlist_path_anim (it names itself otherwise)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that only one reference is broken at a time.
        const fs::path content = CopyContent(dir_);
        c.edit(content);
        const RunResult check = RunTool("check " + Quoted(content / "config"));
        EXPECT_NE(check.status, 0);
        EXPECT_NE(check.output.find(c.message), std::string::npos) << check.output;
        const fs::path data = dir_ / "out.data";
        const RunResult build =
            RunTool("build " + Quoted(content / "config") + " -o " + Quoted(data));
        EXPECT_NE(build.status, 0);
        EXPECT_NE(build.output.find(c.message), std::string::npos) << build.output;
        EXPECT_FALSE(fs::exists(data));
    }
    // The shipped content, copied whole, passes.
    const fs::path content = CopyContent(dir_);
    // Shows that the copy is complete: if a needed folder were left out, the cases above could be
    // refused for that and not for their edit.
    const RunResult check = RunTool("check " + Quoted(content / "config"));
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST(CsvReaderTest, QuotingAndLineBreaks) {
    // The byte order mark stands in a literal of its own because a hex escape takes as many hex
    // digits as follow: with the a of "a,b" directly behind it, \xBF would be read as \xBFa.
    const auto rows = CsvReader::Parse(
        "\xEF\xBB\xBF"
        "a,b\r\n\"x, y\",\"say \"\"hi\"\"\"\n\n\"two\nlines\",\n",
        "t.csv");
    // The blank third line gives no row, so three rows remain. The mark at the start is dropped as
    // well, or the first cell would not equal "a".
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"x, y", "say \"hi\""}));
    EXPECT_EQ(rows[1].line, 2);
    // A line break inside quotes belongs to the cell, and the comma at the end of the row opens
    // one more cell, which is empty.
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"two\nlines", ""}));
    EXPECT_EQ(rows[2].line, 4);
    // Two malformed inputs: a quote still open at the end of the text, and a quote inside a cell
    // that did not begin with one. Both throw instead of yielding a guessed cell.
    EXPECT_THROW(CsvReader::Parse("a,\"open\n", "t.csv"), ConfigError);
    EXPECT_THROW(CsvReader::Parse("a,b\"c\n", "t.csv"), ConfigError);
}

}  // namespace
}  // namespace hx
