// A helper process fills a large batch and is killed with SIGKILL at varied moments of its
// flush, and of the checkpoint that folds the write-ahead log into the file afterwards. Every
// time, the file must hold either the whole previous generation or the whole new one, a flush
// that returned must never be lost, and the file must open cleanly.
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StorageSample.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

// 2,000 keys of about 120 bytes each: a batch of some 250 KB, many pages.
constexpr int kKeys = 2000;
constexpr int kKills = 50;
// Kills go on past kKills (up to this many) until some have cut a commit short: on a loaded
// machine the spread of delays measured from the first flush can miss for a while.
constexpr int kMaxKills = 300;

struct Outcome {
    bool flushed = false;        // the helper said its flush returned
    bool done = false;           // ... and its checkpoint too, when it made one
    bool logLeft = false;        // the write-ahead log held pages when the helper died
    Clock::duration fillTime{};  // ready -> done, when waited for
};

// Reads one line from the pipe (blocking); false at end of file.
bool ReadLine(int fd, std::string& line) {
    line.clear();
    char c;
    while (true) {
        ssize_t n = read(fd, &c, 1);
        if (n <= 0) {
            return false;
        }
        if (c == '\n') {
            return true;
        }
        line.push_back(c);
    }
}

class KeyValueStoreKillTest : public hxtest::StorageTest {
  protected:
    // Starts a helper writing generation gen (then checkpointing, when asked), kills it `delay`
    // after it reports "ready" (or after "done" when waitForDone), and reports what happened.
    Outcome FillAndKill(int gen, bool checkpoint, Clock::duration delay, bool waitForDone) {
        Outcome outcome;
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        std::vector<std::string> args = {"fill", folder_.string(), std::to_string(kKeys),
                                         std::to_string(gen)};
        if (checkpoint) {
            args.push_back("checkpoint");
        }
        pid_t pid = hxtest::StartHelper(args, fds[1]);
        close(fds[1]);
        EXPECT_GT(pid, 0);
        std::string line;
        EXPECT_TRUE(ReadLine(fds[0], line));
        EXPECT_EQ(line, "ready");
        auto ready = Clock::now();
        if (waitForDone) {
            while (ReadLine(fds[0], line) && line != "done") {
            }
            EXPECT_EQ(line, "done");
            outcome.fillTime = Clock::now() - ready;
        } else {
            std::this_thread::sleep_for(delay);
        }
        kill(pid, SIGKILL);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the helper failed with status " << status;
        if (waitForDone) {
            outcome.flushed = outcome.done = true;
        } else {
            // Whatever the helper wrote before it died is still in the pipe.
            while (ReadLine(fds[0], line)) {
                outcome.flushed = outcome.flushed || line == "flushed";
                outcome.done = outcome.done || line == "done";
            }
        }
        close(fds[0]);
        std::error_code ec;
        const auto log = folder_ / (std::string(engine::KeyValueStore::kDefaultFileName) + "-wal");
        outcome.logLeft = std::filesystem::exists(log) && std::filesystem::file_size(log, ec) > 0;
        return outcome;
    }

    // The generation the whole file holds, or -1 when it is mixed or broken.
    int StoredGeneration() {
        engine::KeyValueStore store(folder_);
        EXPECT_TRUE(store.IsOpen()) << store.LastError().message;
        int gen = store.GetInt("generation", -1);
        for (int i = 0; i < kKeys; ++i) {
            if (store.GetString("key." + std::to_string(i)) != hxtest::GenerationValue(gen, i)) {
                ADD_FAILURE() << "key " << i << " does not belong to generation " << gen;
                return -1;
            }
        }
        EXPECT_EQ(store.PendingCount(), 0u);
        return gen;
    }
};

TEST_F(KeyValueStoreKillTest, KillDuringFlushOrCheckpointLeavesAllOldOrAllNew) {
    // Generation 1 lands fully and tells how long a flush and a checkpoint take here.
    Outcome first = FillAndKill(1, true, {}, true);
    ASSERT_EQ(StoredGeneration(), 1);
    const auto fillTime = first.fillTime;

    int current = 1;
    int keptOld = 0;
    int tookNew = 0;
    int midTransaction = 0;
    int duringCheckpoint = 0;
    for (int k = 0; k < kMaxKills && (k < kKills || keptOld == 0 || midTransaction == 0); ++k) {
        const int gen = current + 1;
        const bool checkpoint = k % 2 == 1;
        // Delays spread from 0 to twice a flush and checkpoint, in a fixed scrambled order.
        const int step = (k * 17) % kKills;  // repeats after kKills
        const auto delay = fillTime * step / (kKills / 2);
        Outcome outcome = FillAndKill(gen, checkpoint, delay, false);
        const int stored = StoredGeneration();
        ASSERT_TRUE(stored == current || stored == gen)
            << "kill " << k << ": stored generation " << stored << ", expected " << current
            << " or " << gen;
        if (outcome.flushed) {
            ASSERT_EQ(stored, gen) << "kill " << k << ": a completed flush was lost";
        }
        // Pages in the log and the old generation stored: the kill cut a commit short.
        midTransaction += outcome.logLeft && stored == current ? 1 : 0;
        duringCheckpoint += checkpoint && outcome.flushed && !outcome.done ? 1 : 0;
        if (stored == gen) {
            ++tookNew;
            current = gen;
        } else {
            ++keptOld;
        }
    }
    RecordProperty("kept_old", keptOld);
    RecordProperty("took_new", tookNew);
    RecordProperty("mid_transaction", midTransaction);
    RecordProperty("during_checkpoint", duringCheckpoint);
    // The kills must really have hit flushes: some left an interrupted transaction behind.
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(midTransaction, 0);
}

// Saves handed over in the background one after another, the saving process killed at varied
// moments: the file holds one whole generation, never older than the last one reported stored.
TEST_F(KeyValueStoreKillTest, KillDuringBackgroundSavesLosesOnlyUnreportedSaves) {
    constexpr int kSaveKeys = 200;
    int current = 0;  // the generation the file holds
    int advanced = 0;
    for (int k = 0; k < 30; ++k) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = hxtest::StartHelper(
            {"saves", folder_.string(), std::to_string(kSaveKeys), std::to_string(current + 1)},
            fds[1]);
        close(fds[1]);
        ASSERT_GT(pid, 0);
        std::string line;
        ASSERT_TRUE(ReadLine(fds[0], line));
        ASSERT_EQ(line, "ready");
        std::this_thread::sleep_for(std::chrono::milliseconds((k * 7) % 31));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        int reported = current;
        while (ReadLine(fds[0], line)) {
            if (line.rfind("stored ", 0) == 0) {
                reported = std::max(reported, std::stoi(line.substr(7)));
            }
        }
        close(fds[0]);
        engine::KeyValueStore store(folder_);
        ASSERT_TRUE(store.IsOpen()) << store.LastError().message;
        const int gen = store.GetInt("generation", 0);
        ASSERT_GE(gen, reported) << "kill " << k << ": a save reported stored was lost";
        for (int i = 0; i < kSaveKeys && gen > 0; ++i) {
            ASSERT_EQ(store.GetString("key." + std::to_string(i)), hxtest::GenerationValue(gen, i))
                << "kill " << k << ": key " << i << " is not of generation " << gen;
        }
        advanced += gen > current ? 1 : 0;
        current = gen;
    }
    EXPECT_GT(advanced, 0);
}

}  // namespace
