// Runs the built executable and checks its output and exit code.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/net/ScriptedServer.h"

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

    // Runs the game with the arguments; a prefix runs before it in the same shell (limits).
    RunResult Exec(const std::string& args, const std::string& prefix = "") {
        std::string cmd = prefix + std::string(HALVORNIX_BIN_DIR) + "/halvornix --data-dir '" +
                          dataDir.string() + "' " + args + " 2>&1";
        if (!prefix.empty()) {
            cmd = "bash -c \"" + cmd + "\"";
        }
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

std::string ReadText(const std::filesystem::path& file);

// The request lines of the embedded server's log: path and account, in log order.
std::vector<std::pair<std::string, std::string>> Requests(const std::string& log) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::size_t at = 0;
    while ((at = log.find(" \"", at)) != std::string::npos) {
        const std::size_t end = log.find('"', at + 2);
        const std::size_t user = log.find("user=", end);
        const std::size_t userEnd = log.find(' ', user);
        if (end == std::string::npos || user == std::string::npos) {
            break;
        }
        lines.emplace_back(log.substr(at + 2, end - at - 2),
                           log.substr(user + 5, userEnd - user - 5));
        at = end;
    }
    return lines;
}

TEST_F(HalvornixTest, TheGameRunsItsOwnServerWhenNoneIsNamed) {
    // The login and its follow-ups take real time (loopback HTTP, the server's database), so
    // the run is on the wall clock: simulated frames run as fast as the CPU allows and could
    // end before a loaded machine has answered. Fifteen seconds is far more than a login
    // needs, and ends before the game's first timed request (in the third minute of play).
    std::string firstUser;
    for (int run = 0; run < 2; ++run) {
        RunResult r = Exec("--headless --realtime --seconds 15");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // Nothing went wrong: the run lasted its time (a loaded machine runs fewer frames).
        double seconds = 0;
        ASSERT_EQ(std::sscanf(r.output.c_str(), "frames=%*d seconds=%lf", &seconds), 1) << r.output;
        EXPECT_GE(seconds, 15.0) << r.output;
        EXPECT_TRUE(std::filesystem::exists(dataDir / "server.sqlite3"));
        const std::string log = ReadText(dataDir / "server.log");
        auto requests = Requests(log);
        // This run's lines: after the last "listening" line.
        const std::size_t start = log.rfind("listening on http://127.0.0.1:");
        ASSERT_NE(start, std::string::npos) << log;
        requests = Requests(log.substr(start));
        ASSERT_FALSE(requests.empty()) << log;
        EXPECT_EQ(requests[0].first, "user/login") << log;
        const std::string user = requests[0].second;
        EXPECT_NE(user, "0");
        if (run == 0) {
            firstUser = user;
        } else {
            EXPECT_EQ(user, firstUser);  // the same install is the same player
        }
        // Each follow-up of the login once, for the logged-in player.
        for (const char* path :
             {"activity/invite", "activity/inviteList", "user/setInfo", "rank/global",
              "user/abtest", "public/config ", "event/getEventListComplex"}) {
            int seen = 0;
            for (const auto& [p, u] : requests) {
                if (p == path) {
                    ++seen;
                    EXPECT_EQ(u, user) << path;
                }
            }
            EXPECT_EQ(seen, 1) << path << "\n" << log;
        }
        EXPECT_EQ(requests.size(), 8u) << log;
        EXPECT_NE(log.find("stopped after"), std::string::npos);
    }
}

TEST_F(HalvornixTest, AServerThatCannotBeUsedLeavesTheGameOffline) {
    struct Case {
        std::string server;
        const char* says;  // nullptr: nothing on the command line's account
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(hx::testing::ClosedPort()) + "/", nullptr},
        {"http://game.example.org/", "plain http:// is refused"},
        {"not-a-url", "is not http:// or https://"},
    };
    for (const Case& c : cases) {
        RunResult r = Exec("--headless --seconds 10 --server '" + c.server + "'");
        EXPECT_EQ(r.exitCode, 0) << c.server << r.output;
        EXPECT_NE(r.output.find("frames=300 "), std::string::npos) << r.output;
        if (c.says != nullptr) {
            EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
            EXPECT_EQ(r.output.rfind("halvornix: ", 0), 0u) << r.output;  // the first line says it
        }
        // No server of its own when one is named.
        EXPECT_FALSE(std::filesystem::exists(dataDir / "server.sqlite3")) << c.server;
    }
}

TEST_F(HalvornixTest, BadFlagsAreAnErrorWithUsage) {
    for (const char* args :
         {"--bogus", "--frames", "--frames ten", "stray", "--screenshot", "--width 0"}) {
        RunResult r = Exec(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("usage: halvornix"), std::string::npos) << args << r.output;
    }
    // A flag's forgotten value: the next flag is not taken for it, and no folder is made.
    RunResult forgotten = Exec("--data-dir --verbose --headless --frames 1");
    EXPECT_EQ(forgotten.exitCode, 2) << forgotten.output;
    EXPECT_NE(forgotten.output.find("halvornix: --data-dir needs a value DIR, not \"--verbose\""),
              std::string::npos)
        << forgotten.output;
    EXPECT_FALSE(std::filesystem::exists("--verbose"));
    RunResult help = Exec("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    EXPECT_NE(help.output.find("--screenshot FILE"), std::string::npos) << help.output;
}

// A flag's value is its whole text, in its range; anything else is one line and exit code 2.
TEST_F(HalvornixTest, AFlagsValueIsItsWholeTextInItsRange) {
    for (const char* args :
         {"--house 1001abc", "--house 1e9", "--house 0", "--house -1", "--house 99999999999",
          "--house 1001 --built NaN", "--house 1001 --built inf", "--house 1001 --built -1",
          "--house 1001 --built 2", "--house 1001 --built 0.5x", "--built 0.5 --house x"}) {
        RunResult r = Exec(std::string("--headless --frames 1 ") + args);
        EXPECT_EQ(r.exitCode, 2) << args << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << r.output;
        EXPECT_EQ(r.output.rfind("halvornix: --", 0), 0u) << args << r.output;
    }
}

// The JSON of the run's "status " line (null when there is none or it does not parse).
nlohmann::json StatusOf(const std::string& output) {
    const std::size_t at = output.find("\nstatus ");
    if (at == std::string::npos) {
        return nullptr;
    }
    const std::size_t begin = at + std::string("\nstatus ").size();
    const std::size_t end = output.find('\n', begin);
    return nlohmann::json::parse(output.substr(begin, end - begin), nullptr, false);
}

// Every headless run ends with its status line, with the same keys whatever it played; the
// clock starts at --start-time, and --auto-play plays the new save's tutorial.
TEST_F(HalvornixTest, AHeadlessRunEndsWithItsStatusLine) {
    RunResult r = Exec("--headless --seconds 5 --start-time 2000000000");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json status = StatusOf(r.output);
    ASSERT_TRUE(status.is_object()) << r.output;
    for (const char* key :
         {"loaded",         "seconds",    "unixTime", "gold",         "accumulatedGold",
          "gems",           "bricks",     "level",    "island",       "maxIsland",
          "house",          "buildIndex", "blocks",   "nextStepCost", "housesFinished",
          "finishedHouses", "board",      "workers",  "income",       "incomeShown",
          "tutorial",       "autoPlay"}) {
        EXPECT_TRUE(status.contains(key)) << key << " in " << status.dump();
    }
    EXPECT_EQ(status["seconds"], 5.0);
    EXPECT_NEAR(status["unixTime"].get<double>(), 2000000005.0, 1.0);
    EXPECT_EQ(status["house"], 1001);
    EXPECT_EQ(status["gold"], "10");
    EXPECT_EQ(status["autoPlay"]["on"], false);
    EXPECT_TRUE(status["board"]["tokens"].is_object());

    RunResult played = Exec("--headless --auto-play --seconds 150");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json after = StatusOf(played.output);
    ASSERT_TRUE(after.is_object()) << played.output;
    EXPECT_EQ(after["autoPlay"]["on"], true);
    EXPECT_GT(after["autoPlay"]["actions"].get<int>(), 5);
    EXPECT_EQ(after["tutorial"], nlohmann::json::array({"gamestart"}));
    EXPECT_GT(after["workers"].get<int>(), 0);

    for (const char* bad : {"--start-time abc", "--start-time -5", "--start-time 10x"}) {
        RunResult refused = Exec(std::string("--headless --frames 1 ") + bad);
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_NE(refused.output.find("--start-time takes a Unix time"), std::string::npos)
            << refused.output;
    }
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A data folder that cannot be written, made so that it holds for root too: folders stand where
// the save file and the lock file go. The game runs, says each once, and exits with 3.
TEST_F(HalvornixTest, AnUnwritableDataFolderIsSaidOnceAndTheRunEndsWith3) {
    std::filesystem::create_directories(dataDir / "prefs.sqlite3");
    std::filesystem::create_directories(dataDir / "halvornix.lock");
    const std::string closed = "http://127.0.0.1:" + std::to_string(hx::testing::ClosedPort());
    RunResult r = Exec("--headless --seconds 70 --server " + closed);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_EQ(Count(r.output, "halvornix: The data folder cannot be locked ("), 1) << r.output;
    EXPECT_EQ(Count(r.output, "halvornix: Progress cannot be saved: "), 1) << r.output;
    EXPECT_EQ(Count(r.output, "is kept"), 0) << r.output;
    EXPECT_NE(r.output.find("frames=2100 "), std::string::npos) << r.output;
}

// A full disk (every write fails: a file size limit of 0, SIGXFSZ ignored): a fresh start says
// so without claiming a save was kept; over an earlier save the file stays as it was.
TEST_F(HalvornixTest, AFullDiskIsSaidAsItIs) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(hx::testing::ClosedPort());
    const std::string full = "trap '' XFSZ; ulimit -f 0; exec ";
    RunResult fresh = Exec("--headless --seconds 5 --server " + closed, full);
    EXPECT_EQ(fresh.exitCode, 3) << fresh.output;
    EXPECT_EQ(Count(fresh.output, "halvornix: Progress cannot be saved: "), 1) << fresh.output;
    EXPECT_EQ(Count(fresh.output, "is kept"), 0) << fresh.output;
    EXPECT_EQ(Count(fresh.output, "previous save"), 0) << fresh.output;

    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    RunResult first = Exec("--headless --seconds 5 --server " + closed);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string saved = ReadBytes(dataDir / "prefs.sqlite3");
    ASSERT_FALSE(saved.empty());
    RunResult later = Exec("--headless --seconds 70 --server " + closed, full);
    EXPECT_EQ(later.exitCode, 3) << later.output;
    EXPECT_EQ(Count(later.output, "halvornix: Progress cannot be saved: "), 1) << later.output;
    EXPECT_EQ(ReadBytes(dataDir / "prefs.sqlite3"), saved);
    RunResult again = Exec("--headless --seconds 5 --server " + closed);
    EXPECT_EQ(again.exitCode, 0) << again.output;
}

// A screenshot that cannot be written whole (a full disk: no file may grow) is one line and a
// failed run, and leaves no cut picture behind.
TEST_F(HalvornixTest, AScreenshotOntoAFullDiskIsAFailureAndLeavesNoPicture) {
    const std::filesystem::path png = dataDir / "shot.png";
    RunResult r = Exec("--screenshot '" + png.string() + "' --house 1001", "ulimit -f 0; exec ");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(Count(r.output, "halvornix: cannot write the screenshot"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "cannot write PNG"), 1) << r.output;
    EXPECT_FALSE(std::filesystem::exists(png));
}

// A file-size limit, with the signal it sends left as it is: the game is not killed, it says that
// progress cannot be saved and ends with 3; a screenshot run whose saves failed writes its
// picture and ends with 3 too.
TEST_F(HalvornixTest, AFileSizeLimitIsAFailedSaveNotAKill) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(hx::testing::ClosedPort());
    RunResult limited = Exec("--headless --seconds 5 --server " + closed, "ulimit -f 0; exec ");
    EXPECT_EQ(limited.exitCode, 3) << limited.output;
    EXPECT_EQ(Count(limited.output, "halvornix: Progress cannot be saved: "), 1) << limited.output;

    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir / "prefs.sqlite3");  // no save can be made
    const std::filesystem::path png = dataDir / "shot.png";
    RunResult shot = Exec("--screenshot '" + png.string() + "' --seconds 3 --server " + closed);
    EXPECT_EQ(shot.exitCode, 3) << shot.output;
    EXPECT_TRUE(std::filesystem::exists(png)) << shot.output;
}

// Offline play for ten minutes of the clock (three rank refreshes): the unreachable server and
// the missing friend list are each said once, and no retry is logged as an error.
TEST_F(HalvornixTest, OfflinePlayIsSaidOnce) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(hx::testing::ClosedPort());
    RunResult r = Exec("--headless --seconds 600 --server " + closed);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Count(r.output, closed + " cannot be reached ("), 1) << r.output;
    EXPECT_EQ(Count(r.output, "PullEventRankData()"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "RetryUrl"), 0) << r.output;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lock of the data folder, taken the way the game takes it; -1 when another process has it.
int TryLock(const std::filesystem::path& dir) {
    const int fd = ::open((dir / "halvornix.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    return fd;
}

// Two games on one data folder: while one runs (or anything else holds its lock) a second one
// refuses with one line and exit code 1; once the first has ended, however it ended, the data
// folder is free again.
TEST_F(HalvornixTest, ASecondGameOnOneDataFolderRefusesToStart) {
    const int held = TryLock(dataDir);
    ASSERT_GE(held, 0);
    RunResult refused = Exec("--headless --frames 30");
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_EQ(refused.output, "halvornix: the data folder " + dataDir.string() +
                                  " is in use by another running game\n");
    ::close(held);

    // A running game holds it, and names its process.
    const std::string cmd = std::string(HALVORNIX_BIN_DIR) + "/halvornix --data-dir '" +
                            dataDir.string() +
                            "' --headless --realtime --seconds 6 >/dev/null 2>&1";
    FILE* first = popen(cmd.c_str(), "r");
    ASSERT_NE(first, nullptr);
    // Wait for its process id in the lock file (written once it holds the lock), without
    // taking the lock, which would make the game itself the second one.
    bool locked = false;
    for (int i = 0; i < 500 && !locked; ++i) {
        locked = !ReadText(dataDir / "halvornix.lock").empty();
        if (!locked) {
            ::usleep(10000);
        }
    }
    ASSERT_TRUE(locked);
    EXPECT_LT(TryLock(dataDir), 0);
    RunResult second = Exec("--headless --frames 30");
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("is in use by another running game (process "), std::string::npos)
        << second.output;
    EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
    const int status = pclose(first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    // A holder killed outright leaves the folder free.
    std::filesystem::remove(dataDir / "halvornix.lock");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = TryLock(dataDir);
        if (fd < 0 || ::write(fd, "held\n", 5) != 5) {
            ::_exit(3);
        }
        ::pause();
        ::_exit(0);
    }
    for (int i = 0; i < 500 && ReadText(dataDir / "halvornix.lock").empty(); ++i) {
        ::usleep(10000);
    }
    EXPECT_LT(TryLock(dataDir), 0);
    ::kill(child, SIGKILL);
    int childStatus = 0;
    ::waitpid(child, &childStatus, 0);
    EXPECT_TRUE(WIFSIGNALED(childStatus));
    RunResult after = Exec("--headless --frames 30");
    EXPECT_EQ(after.exitCode, 0) << after.output;
}

}  // namespace

namespace {

// Counts the pixels of a PNG that are neither sky nor island grass, i.e. what stands on the
// island (the house and its props), in the rows between top and bottom.
int BuiltPixels(const std::filesystem::path& png, int top, int bottom, int* width, int* height) {
    int channels = 0;
    unsigned char* px = stbi_load(png.string().c_str(), width, height, &channels, 3);
    if (px == nullptr) {
        return -1;
    }
    auto near = [](const unsigned char* p, int r, int g, int b) {
        return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < 40;
    };
    int count = 0;
    for (int y = top; y < std::min(bottom, *height); ++y) {
        for (int x = 0; x < *width; ++x) {
            const unsigned char* p = px + 3 * (y * *width + x);
            if (!near(p, 135, 199, 235) && !near(p, 112, 185, 80)) {
                ++count;
            }
        }
    }
    stbi_image_free(px);
    return count;
}

}  // namespace

// The house debug view: house 1001 half built shows clearly more than the bare plot, and a
// whole house more again.
TEST_F(HalvornixTest, HouseViewShowsTheHouseGrowing) {
    int counts[3] = {};
    const char* fractions[3] = {"0", "0.5", "1"};
    for (int i = 0; i < 3; ++i) {
        const std::filesystem::path png = dataDir / (std::string("house") + fractions[i] + ".png");
        RunResult r =
            Exec("--screenshot '" + png.string() + "' --house 1001 --built " + fractions[i]);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        int w = 0;
        int h = 0;
        counts[i] = BuiltPixels(png, 300, 1100, &w, &h);
        ASSERT_EQ(w, 750);
        ASSERT_EQ(h, 1334);
    }
    EXPECT_GT(counts[1], counts[0] + 20000) << counts[0] << " " << counts[1];
    EXPECT_GT(counts[2], counts[1]) << counts[1] << " " << counts[2];

    RunResult bad = Exec("--screenshot '" + (dataDir / "x.png").string() + "' --house 4242");
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("no house 4242"), std::string::npos) << bad.output;
}

// The booted game after five seconds: the loading panel is gone and the top bar (with its house
// block) stands at the top of the screen over the sky. The player is past the opening tutorial,
// whose dialog would dim the screen.
TEST_F(HalvornixTest, BootedGameShowsTheTopBar) {
    const std::string load = std::string("python3 '") + HALVORNIX_SOURCE_DIR +
                             "/scripts/load-save' '" + HALVORNIX_SOURCE_DIR +
                             "/tests/data/saves/past-gamestart.json' '" + dataDir.string() + "'";
    ASSERT_EQ(std::system(load.c_str()), 0) << load;
    const std::filesystem::path png = dataDir / "boot.png";
    RunResult r = Exec("--screenshot '" + png.string() + "' --seconds 5");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int w = 0;
    int h = 0;
    const int topBar = BuiltPixels(png, 0, 100, &w, &h);
    ASSERT_EQ(w, 750);
    EXPECT_GT(topBar, 750 * 100 * 9 / 10);  // the bar covers the sky there
    const int sky = 750 * 80 - BuiltPixels(png, 300, 380, &w, &h);
    // Below it the sky shows between the HUD's button columns (each 88 px along an edge): no
    // loading panel.
    EXPECT_GT(sky, 750 * 80 * 7 / 10);
}
