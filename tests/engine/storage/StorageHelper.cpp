// A small program the storage tests start as a separate process.
//   write-sample FOLDER        writes the sample values and flushes them
//   fill FOLDER COUNT GEN [checkpoint]
//                              sets COUNT keys to values of generation GEN, prints "ready",
//                              flushes, prints "flushed", with "checkpoint" folds the log into
//                              the file, prints "done", then waits to be killed (at most 30 s)
//   saves FOLDER COUNT FIRST   prints "ready", then hands over saves in the background, one
//                              generation after another from FIRST (COUNT keys each), and
//                              prints "stored GEN" as each save's outcome says stored, until
//                              killed (at most 30 s)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StorageSample.h"

namespace {

void Say(const char* text) {
    ssize_t ignored = write(STDOUT_FILENO, text, std::strlen(text));
    (void)ignored;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "write-sample") == 0) {
        engine::KeyValueStore store(argv[2]);
        if (!store.IsOpen()) {
            return 2;
        }
        hxtest::WriteSample(store);
        return store.Flush() ? 0 : 3;
    }
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "fill") == 0) {
        engine::KeyValueStore store(argv[2]);
        if (!store.IsOpen()) {
            return 2;
        }
        const int count = std::atoi(argv[3]);
        const int gen = std::atoi(argv[4]);
        const bool checkpoint = argc == 6 && std::strcmp(argv[5], "checkpoint") == 0;
        hxtest::FillGeneration(store, count, gen);
        Say("ready\n");
        if (!store.Flush()) {
            return 3;
        }
        Say("flushed\n");
        if (checkpoint && !store.Checkpoint()) {
            return 4;
        }
        Say("done\n");
        std::this_thread::sleep_for(std::chrono::seconds(30));
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "saves") == 0) {
        engine::KeyValueStore store(argv[2]);
        if (!store.IsOpen()) {
            return 2;
        }
        const int count = std::atoi(argv[3]);
        const int first = std::atoi(argv[4]);
        Say("ready\n");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int gen = first; std::chrono::steady_clock::now() < end; ++gen) {
            hxtest::FillGeneration(store, count, gen);
            store.FlushInBackground([gen](const engine::StoreError& e) {
                if (e.code == engine::StoreErrorCode::None) {
                    char line[32];
                    std::snprintf(line, sizeof line, "stored %d\n", gen);
                    Say(line);
                }
            });
            store.Poll();
        }
        return 0;
    }
    return 1;
}
