// The nrbfdump program: JSON on stdout for every test file, one "error:" line and exit 1 on a
// stream it cannot read.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "NrbfTestFiles.h"

namespace {

struct DumpRun {
    // Stays at -1 when the program did not exit normally, for instance when a signal ended it. A
    // crash therefore matches neither expected code, 0 or 1.
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    // Inserting an empty buffer sets the fail bit of the string stream, but str() still returns
    // "", which is what the tests expect for silent output.
    text << file.rdbuf();
    return text.str();
}

class NrbfDump : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("nrbfdump-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the program through the shell with each stream sent to its own file. Both files are
    // overwritten on every call, so one test can run it repeatedly.
    DumpRun Dump(const std::string& file) {
        const std::filesystem::path out = dir_ / "out.txt";
        const std::filesystem::path err = dir_ / "err.txt";
        std::ostringstream command;
        command << "'" << HALVORNIX_BIN_DIR << "/nrbfdump' '" << file << "' >'" << out.string()
                << "' 2>'" << err.string() << "'";
        int status = std::system(command.str().c_str());
        DumpRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Slurp(out);
        run.err = Slurp(err);
        return run;
    }

    std::filesystem::path dir_;
};

TEST_F(NrbfDump, PrintsEveryTestFileAsJson) {
    for (const std::string& name : nrbftest::TestFileNames()) {
        SCOPED_TRACE(name);
        DumpRun run = Dump(nrbftest::TestDataDir() + "/" + name);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(run.err.empty());
        // The ordered variant keeps members in the sequence they were printed, so the comparison
        // covers their order too.
        nlohmann::ordered_json printed = nlohmann::ordered_json::parse(run.out);
        EXPECT_EQ(printed, nrbftest::ToJson(nrbftest::TestFile(name)));
    }
}

TEST_F(NrbfDump, UnreadableStreamPrintsOneErrorLineAndExitsOne) {
    // Keeps only the first 700 bytes, so the file must be longer than that and its stream must end
    // later, or the cut copy would still be readable.
    std::vector<std::uint8_t> bytes = nrbftest::TestFile("game_data.dat");
    const std::filesystem::path cut = dir_ / "cut.dat";
    {
        // The inner block closes the file, so its bytes are on disk before the program opens it.
        std::ofstream file(cut, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), 700);
    }
    for (const std::string& file : {cut.string(), (dir_ / "missing.dat").string()}) {
        SCOPED_TRACE(file);
        DumpRun run = Dump(file);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.empty());
        // rfind with start position 0 can match only at the very beginning of the text.
        EXPECT_EQ(run.err.rfind("error:", 0), 0u) << run.err;
        // Must come before the newline check: for empty text size() - 1 wraps to npos, which is
        // also what find returns, so that check would pass.
        ASSERT_FALSE(run.err.empty());
        // The first newline is the last character, hence exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

}  // namespace
