// Opening a store finds what is not its own and costs only that: a database of something else
// (tables, but not the store's), a write-ahead log of another database beside the file, a row of
// a value kind this version does not know, a folder that cannot be written.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/DatabaseFile.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::StoreErrorCode;

using StoreOpeningTest = hxtest::StorageTest;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
}

KeyValueStore::Options SetAside() {
    KeyValueStore::Options options;
    options.setAsideDamaged = true;
    return options;
}

// A store holding the player's values, closed as the game closes it.
void WriteSave(const fs::path& folder) {
    KeyValueStore store(folder);
    ASSERT_TRUE(store.IsOpen()) << store.LastError().message;
    store.SetString("PlayerDataInfo", "{\"Gem\":77}");
    store.SetInt("KEY_AUDIO_MANAGER_MUSIC_ON", 1);
    store.SetInt("KEY_AUDIO_MANAGER_SOUND_ON", 0);
    ASSERT_TRUE(store.Flush());
}

void ExpectSave(const KeyValueStore& store) {
    EXPECT_EQ(store.GetString("PlayerDataInfo"), "{\"Gem\":77}");
    EXPECT_EQ(store.GetInt("KEY_AUDIO_MANAGER_MUSIC_ON", -1), 1);
    EXPECT_EQ(store.GetInt("KEY_AUDIO_MANAGER_SOUND_ON", -1), 0);
}

// A database with tables but not the store's kv table is not taken for a first start (which
// would make the kv table in it and start a new game over it): it is damaged, and set aside
// when asked.
TEST_F(StoreOpeningTest, ADatabaseOfOtherTablesIsNoStore) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
        Exec(db, "CREATE TABLE orders (id TEXT PRIMARY KEY, state TEXT)");
        Exec(db, "INSERT INTO orders VALUES ('a', 'paid')");
        sqlite3_close(db);
    }
    const std::string before = ReadBytes(DbPath());
    {
        KeyValueStore store(folder_);
        EXPECT_FALSE(store.IsOpen());
        EXPECT_EQ(store.LastError().code, StoreErrorCode::Damaged);
        EXPECT_NE(store.LastError().message.find("orders"), std::string::npos)
            << store.LastError().message;
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(ReadBytes(DbPath()), before);
    KeyValueStore store(folder_, SetAside());
    ASSERT_TRUE(store.IsOpen()) << store.LastError().message;
    ASSERT_FALSE(store.SetAsidePath().empty());
    EXPECT_EQ(ReadBytes(store.SetAsidePath()), before);
    EXPECT_EQ(engine::DatabaseFile::Damage(store.SetAsidePath()), "");
}

// A write-ahead log beside the file that another database wrote (left there by a copy, a
// restore, another program) is not applied over the save: it is kept aside and the file is
// read as it is.
TEST_F(StoreOpeningTest, AStrayLogOfAnotherDatabaseIsKeptAsideAndTheSaveRead) {
    struct Case {
        const char* name;
        bool ofAnotherStore;  // else of another program's database
    } cases[] = {{"another program's database", false}, {"another store", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        WriteSave(folder_);
        const fs::path other = folder_.string() + "-other";
        fs::remove_all(other);
        fs::create_directories(other);
        const fs::path log = fs::path(DbPath().string() + "-wal");
        // The other database's log, taken while it is open (so it still holds its commits).
        if (c.ofAnotherStore) {
            KeyValueStore stranger(other);
            stranger.SetString("PlayerDataInfo", "{\"Gem\":1}");
            ASSERT_TRUE(stranger.Flush());
            fs::copy_file(stranger.Path().string() + "-wal", log);
        } else {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((other / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
            Exec(db, "PRAGMA journal_mode=WAL");
            Exec(db, "PRAGMA wal_autocheckpoint=0");
            Exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY, kind INTEGER, value)");
            Exec(db, "INSERT INTO kv VALUES ('PlayerDataInfo', 2, 'other')");
            fs::copy_file(other / "prefs.sqlite3-wal", log);
            sqlite3_close(db);
        }
        const std::string stray = ReadBytes(log);
        {
            KeyValueStore store(folder_, SetAside());
            ASSERT_TRUE(store.IsOpen()) << store.LastError().message;
            ExpectSave(store);
            EXPECT_TRUE(store.SetAsidePath().empty());
            ASSERT_FALSE(store.SetAsideLogPath().empty());
            EXPECT_EQ(ReadBytes(store.SetAsideLogPath()), stray);
            store.SetInt("KEY_AUDIO_MANAGER_SOUND_ON", 1);
            ASSERT_TRUE(store.Flush());
        }
        KeyValueStore again(folder_);
        EXPECT_TRUE(again.SetAsideLogPath().empty());
        EXPECT_EQ(again.GetString("PlayerDataInfo"), "{\"Gem\":77}");
        EXPECT_EQ(again.GetInt("KEY_AUDIO_MANAGER_SOUND_ON", -1), 1);
        fs::remove_all(other);
    }
}

// The store's own log, left by a game that was killed after a save, is read with its commits.
TEST_F(StoreOpeningTest, TheStoresOwnLogIsReadWithItsCommits) {
    WriteSave(folder_);
    const fs::path copy = folder_.string() + "-copy";
    fs::remove_all(copy);
    {
        KeyValueStore store(folder_);
        store.SetString("PlayerDataInfo", "{\"Gem\":78}");
        ASSERT_TRUE(store.Flush());
        // As a kill leaves it: the file and its log, the log not folded in.
        fs::create_directories(copy);
        fs::copy_file(store.Path(), copy / "prefs.sqlite3");
        fs::copy_file(store.Path().string() + "-wal", copy / "prefs.sqlite3-wal");
    }
    KeyValueStore store(copy, SetAside());
    ASSERT_TRUE(store.IsOpen()) << store.LastError().message;
    EXPECT_TRUE(store.SetAsideLogPath().empty());
    EXPECT_TRUE(store.SetAsidePath().empty());
    EXPECT_EQ(store.GetString("PlayerDataInfo"), "{\"Gem\":78}");
    fs::remove_all(copy);
}

// A row whose value kind this version does not know costs that row: the other values are
// read, the row reads as missing, and set aside its bytes are kept under the backup key.
TEST_F(StoreOpeningTest, AValueOfAnUnknownKindCostsThatRowOnly) {
    WriteSave(folder_);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
        Exec(db, "UPDATE kv SET kind = 5 WHERE key = 'KEY_AUDIO_MANAGER_MUSIC_ON'");
        sqlite3_close(db);
    }
    {
        KeyValueStore store(folder_, SetAside());
        ASSERT_TRUE(store.IsOpen()) << store.LastError().message;
        EXPECT_TRUE(store.SetAsidePath().empty());
        EXPECT_EQ(store.GetString("PlayerDataInfo"), "{\"Gem\":77}");
        EXPECT_FALSE(store.HasKey("KEY_AUDIO_MANAGER_MUSIC_ON"));
        EXPECT_EQ(store.GetInt("KEY_AUDIO_MANAGER_SOUND_ON", -1), 0);
        ASSERT_EQ(store.UnreadableRows().size(), 1u);
        EXPECT_EQ(store.UnreadableRows()[0].key, "KEY_AUDIO_MANAGER_MUSIC_ON");
        EXPECT_EQ(store.UnreadableRows()[0].kind, 5);
        EXPECT_EQ(store.UnreadableRows()[0].value, "1");
        store.SetAsideRow("KEY_AUDIO_MANAGER_MUSIC_ON", "KEY_AUDIO_MANAGER_MUSIC_ON.corrupt1");
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store(folder_);
    EXPECT_TRUE(store.UnreadableRows().empty());
    EXPECT_EQ(store.GetString("KEY_AUDIO_MANAGER_MUSIC_ON.corrupt1"), "1");
}

// A folder that cannot be written: the save is read (its log too), and every flush is refused
// with the reason, so the game plays and says that progress cannot be saved.
TEST_F(StoreOpeningTest, AReadOnlyFolderIsReadAndNeverWritten) {
    WriteSave(folder_);
    const fs::path copy = folder_.string() + "-copy";
    {
        // The last save's commit is still in the log, as a kill leaves it.
        KeyValueStore store(folder_);
        store.SetString("PlayerDataInfo", "{\"Gem\":78}");
        ASSERT_TRUE(store.Flush());
        fs::remove_all(copy);
        fs::create_directories(copy);
        fs::copy_file(store.Path(), copy / "prefs.sqlite3");
        fs::copy_file(store.Path().string() + "-wal", copy / "prefs.sqlite3-wal");
    }
    fs::remove_all(folder_);
    fs::rename(copy, folder_);
    if (!hxtest::MakeReadOnly(folder_, true)) {
        hxtest::MakeReadOnly(folder_, false);
        GTEST_SKIP() << "this file system lets the process write any folder";
    }
    const std::string before = ReadBytes(DbPath());
    {
        KeyValueStore store(folder_, SetAside());
        EXPECT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.ReadOnly());
        EXPECT_TRUE(store.SetAsidePath().empty());
        EXPECT_EQ(store.GetString("PlayerDataInfo"), "{\"Gem\":78}");
        store.SetInt("KEY_AUDIO_MANAGER_SOUND_ON", 1);
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(store.LastError().code, StoreErrorCode::Io);
        EXPECT_NE(store.LastError().message.find("cannot be written"), std::string::npos)
            << store.LastError().message;
    }
    EXPECT_EQ(ReadBytes(DbPath()), before);
    hxtest::MakeReadOnly(folder_, false);
}

}  // namespace
