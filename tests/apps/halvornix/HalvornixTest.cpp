// Runs the built executable and checks its output and exit code.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

class HalvornixTest : public ::testing::Test {
  protected:
    std::filesystem::path dataDir;

    void SetUp() override {
        char pattern[] = "/tmp/halvornix-apps-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    RunResult Exec(const std::string& args) {
        std::string cmd = std::string(HALVORNIX_BIN_DIR) + "/halvornix --data-dir '" +
                          dataDir.string() + "' " + args + " 2>&1";
        RunResult r;
        FILE* p = popen(cmd.c_str(), "r");
        if (p == nullptr) {
            return r;
        }
        std::array<char, 4096> buf{};
        std::size_t n = 0;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) {
            r.output.append(buf.data(), n);
        }
        int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
};

TEST_F(HalvornixTest, HeadlessRunsTheGivenFramesAndReportsThem) {
    RunResult r = Exec("--headless --frames 90");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.rfind("frames=90", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("seconds=3.000"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
}

TEST_F(HalvornixTest, SimulatedSecondsBecomeFrames) {
    RunResult r = Exec("--headless --seconds 2");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.rfind("frames=60 seconds=2.000", 0), 0u) << r.output;
}

TEST_F(HalvornixTest, WithoutHeadlessItOpensTheWindow) {
    // Without a display the window opens on SDL's offscreen driver.
    RunResult r = Exec("--frames 3 --verbose");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[Frontend] window"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("frames=3 "), std::string::npos) << r.output;
}

TEST_F(HalvornixTest, ScreenshotWritesAPortraitPng) {
    const std::filesystem::path png = dataDir / "shot.png";
    RunResult r = Exec("--screenshot '" + png.string() + "' --frames 3");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("frames=3 "), std::string::npos) << r.output;
    // The PNG signature, then the IHDR chunk: width and height as big-endian 32-bit numbers.
    std::ifstream in(png, std::ios::binary);
    std::array<unsigned char, 24> head{};
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(head.data()), head.size())) << r.output;
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), head.begin()));
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    EXPECT_EQ(be32(16), 750);
    EXPECT_EQ(be32(20), 1334);

    RunResult bad = Exec("--screenshot '" + (dataDir / "missing" / "x.png").string() + "'");
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("halvornix: cannot write the screenshot"), std::string::npos)
        << bad.output;
}

TEST_F(HalvornixTest, BadFlagsAreAnErrorWithUsage) {
    for (const char* args :
         {"--bogus", "--frames", "--frames ten", "stray", "--screenshot", "--width 0"}) {
        RunResult r = Exec(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("usage: halvornix"), std::string::npos) << args << r.output;
    }
    RunResult help = Exec("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    EXPECT_NE(help.output.find("--screenshot FILE"), std::string::npos) << help.output;
}

}  // namespace
