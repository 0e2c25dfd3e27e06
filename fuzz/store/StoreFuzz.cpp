// Feeds arbitrary bytes to the key-value store as its file: the input is the database file,
// optionally followed by a write-ahead log (a four-byte little-endian length of the file comes
// first, then the file, then the log). The store opens it (setting a damaged file or a log of
// another database aside, or not), reads what it can, and a flush either lands or is refused:
// nothing crashes, and a store that opened reads back what it flushed.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hx-fuzz-store-" + std::to_string(::getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every damaged input says so in a line; the fuzzer's output stays readable without them.
    engine::Log::SetWriter([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    std::filesystem::create_directories(Folder(), ec);
    std::uint32_t fileSize = 0;
    if (size >= 4) {
        std::memcpy(&fileSize, data, 4);
        data += 4;
        size -= 4;
    }
    const std::size_t dbBytes = std::min<std::size_t>(fileSize, size);
    const bool setAside = (fileSize & 0x80000000u) != 0;
    Write(Folder() / engine::KeyValueStore::kDefaultFileName, data, dbBytes);
    if (size > dbBytes) {
        Write(Folder() / (std::string(engine::KeyValueStore::kDefaultFileName) + "-wal"),
              data + dbBytes, size - dbBytes);
    }
    engine::KeyValueStore::Options options;
    options.setAsideDamaged = setAside;
    options.busyTimeoutMs = 0;
    {
        engine::KeyValueStore store(Folder(), options);
        for (const std::string& key : store.KeysWithPrefix("")) {
            (void)store.GetString(key);
            (void)store.GetInt(key);
        }
        for (const auto& row : store.UnreadableRows()) {
            store.SetAsideRow(row.key, row.key + ".corrupt");
        }
        store.SetString("fuzz", "value");
        if (store.Flush()) {
            Check(store.GetString("fuzz") == "value");
        }
    }
    std::filesystem::remove_all(Folder(), ec);
    return 0;
}
