// A helper process fills a large batch and is killed with SIGKILL at varied moments of its
// flush. Every time, the file must hold either the whole previous generation or the whole new
// one, and it must open cleanly.
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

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

struct Outcome {
    bool done = false;            // the helper said its flush returned
    bool journalLeft = false;     // a hot journal was left: the kill hit an open transaction
    Clock::duration flushTime{};  // ready -> done, when done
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
    // Starts a helper writing generation gen, kills it `delay` after it reports "ready"
    // (or after "done" when delay is negative), and reports what happened.
    Outcome FillAndKill(int gen, Clock::duration delay, bool waitForDone) {
        Outcome outcome;
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_t pid = hxtest::StartHelper(
            {"fill", folder_.string(), std::to_string(kKeys), std::to_string(gen)}, fds[1]);
        close(fds[1]);
        EXPECT_GT(pid, 0);
        std::string line;
        EXPECT_TRUE(ReadLine(fds[0], line));
        EXPECT_EQ(line, "ready");
        auto ready = Clock::now();
        if (waitForDone) {
            EXPECT_TRUE(ReadLine(fds[0], line));
            EXPECT_EQ(line, "done");
            outcome.flushTime = Clock::now() - ready;
        } else {
            std::this_thread::sleep_for(delay);
        }
        kill(pid, SIGKILL);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the helper failed with status " << status;
        if (!waitForDone) {
            // Whatever the helper wrote before it died is still in the pipe.
            outcome.done = ReadLine(fds[0], line) && line == "done";
        } else {
            outcome.done = true;
        }
        close(fds[0]);
        outcome.journalLeft = std::filesystem::exists(
            folder_ / (std::string(engine::KeyValueStore::kDefaultFileName) + "-journal"));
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

TEST_F(KeyValueStoreKillTest, KillDuringFlushLeavesAllOldOrAllNew) {
    // Generation 1 lands fully and tells how long one flush takes here.
    Outcome first = FillAndKill(1, {}, true);
    ASSERT_EQ(StoredGeneration(), 1);
    const auto flushTime = first.flushTime;

    int current = 1;
    int keptOld = 0;
    int tookNew = 0;
    int midTransaction = 0;
    for (int k = 0; k < kKills; ++k) {
        const int gen = current + 1;
        // Delays spread from 0 to twice a flush's length, in a fixed scrambled order.
        const int step = (k * 17) % kKills;
        const auto delay = flushTime * step / (kKills / 2);
        Outcome outcome = FillAndKill(gen, delay, false);
        midTransaction += outcome.journalLeft ? 1 : 0;
        const int stored = StoredGeneration();
        ASSERT_TRUE(stored == current || stored == gen)
            << "kill " << k << ": stored generation " << stored << ", expected " << current
            << " or " << gen;
        if (outcome.done) {
            ASSERT_EQ(stored, gen) << "kill " << k << ": a completed flush was lost";
        }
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
    // The kills must really have hit flushes: some left an interrupted transaction behind.
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(midTransaction, 0);
}

}  // namespace
