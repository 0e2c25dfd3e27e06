/*
 * Exercises a store of typed values kept in an SQLite file: writes gather in memory, a flush or a
 * background save carries them to the file, and another store opened on the same folder shows what
 * arrived there. Many tests therefore keep a store in an inner block, so that its destructor has
 * run before the next one opens. The later tests damage the file, lock it from a second connection
 * or block its path, then check the error code, the log and what became of the file and the
 * pending writes.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/engine/storage/StorageSample.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace {

using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogLevel;
using engine::StoreErrorCode;

// Binary mode keeps every byte as it is, so two results can be compared for an untouched file. A
// path that cannot be opened gives an empty string, not a failure.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream closes on return, so the bytes are out of its buffer
// before a caller opens a store on the file.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// With a busy timeout of 0, a lock held by another connection is reported at once instead of being
// waited out.
KeyValueStore::Options NoWait() {
    KeyValueStore::Options options;
    options.busyTimeoutMs = 0;
    return options;
}

using KeyValueStoreTest = hxtest::StorageTest;

TEST_F(KeyValueStoreTest, CreatesTheFolderAndFile) {
    // Neither level is made here: opening the store has to create both, and the file too, before
    // any value is set.
    auto nested = folder_ / "a" / "b";
    KeyValueStore store(nested);
    ASSERT_TRUE(store.IsOpen()) << store.LastError().message;
    EXPECT_EQ(store.Path(), nested / "prefs.sqlite3");
    EXPECT_TRUE(std::filesystem::exists(store.Path()));
}

TEST_F(KeyValueStoreTest, TypedValuesSurviveReopen) {
    // Each case is stored under three keys, so "max" becomes i.max, f.max and s.max, and the three
    // types never replace each other.
    struct Case {
        const char* key;
        int i;
        float f;
        std::string s;
    };
    // The limits of int and float, the infinity and the smallest subnormal would show a store that
    // narrows, clamps or rounds. The text of 100000 bytes is far larger than one database page.
    const Case cases[] = {
        {"zero", 0, 0.0f, ""},
        {"negative", -1, -0.0f, "-"},
        {"max", std::numeric_limits<int>::max(), std::numeric_limits<float>::max(), "max"},
        {"min", std::numeric_limits<int>::min(), std::numeric_limits<float>::lowest(), "min"},
        {"inf", 7, std::numeric_limits<float>::infinity(), hxtest::kSampleText},
        {"tiny", 8, std::numeric_limits<float>::denorm_min(), std::string(100000, 'x')},
        {"\xe4\xb8\xad key with spaces", 9, 0.1f, "\xe4\xb8\xad\xe6\x96\x87"},
        {"", 10, 1.5f, "the empty key"},
    };
    {
        KeyValueStore store(folder_);
        ASSERT_TRUE(store.IsOpen());
        for (const auto& c : cases) {
            std::string k = c.key;
            store.SetInt("i." + k, c.i);
            store.SetFloat("f." + k, c.f);
            store.SetString("s." + k, c.s);
        }
        ASSERT_TRUE(store.Flush()) << store.LastError().message;
        EXPECT_EQ(store.PendingCount(), 0u);
    }
    KeyValueStore store(folder_);
    ASSERT_TRUE(store.IsOpen());
    for (const auto& c : cases) {
        std::string k = c.key;
        SCOPED_TRACE(k);
        // 42 is none of the stored numbers, so a lost key cannot pass for one that was read.
        EXPECT_EQ(store.GetInt("i." + k, 42), c.i);
        float f = store.GetFloat("f." + k, 42.0f);
        EXPECT_EQ(f, c.f);
        // -0.0f == 0.0f holds, so only the sign bit tells whether minus zero came back as such.
        EXPECT_EQ(std::signbit(f), std::signbit(c.f));
        EXPECT_EQ(store.GetString("s." + k, "default"), c.s);
    }
}

// NaN differs even from itself, so it cannot join the table above, which compares with EXPECT_EQ.
// SQLite also turns a NaN bound as a floating-point value into NULL, so the key's presence is
// checked as well as its value.
TEST_F(KeyValueStoreTest, NanSurvivesReopen) {
    {
        KeyValueStore store(folder_);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store(folder_);
    EXPECT_TRUE(store.HasKey("nan"));
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
}

TEST_F(KeyValueStoreTest, MissingKeysAndOtherTypesGiveTheDefault) {
    KeyValueStore store(folder_);
    // Nothing is flushed in this test, so the rules for types and defaults are checked on values
    // that are still pending.
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "text");

    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetFloat("missing", 1.25f), 1.25f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");

    // A key read as another type than it holds gives the default, never a conversion.
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetInt("string", -1), -1);
    // Not even int to float is converted, though 5 would fit exactly.
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "d"), "d");

    // Setting another type replaces the value and its type.
    store.SetString("int", "now text");
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetString("int"), "now text");
}

TEST_F(KeyValueStoreTest, WritesReachTheFileOnlyOnFlush) {
    KeyValueStore writer(folder_);
    writer.SetInt("a", 1);
    writer.SetString("b", "two");
    EXPECT_EQ(writer.GetInt("a"), 1);  // visible to the writer at once
    // The count is of changed keys: here a and b.
    EXPECT_EQ(writer.PendingCount(), 2u);
    {
        // A second store on the same folder has no part in the writer's memory, so it sees what
        // the file holds and nothing more.
        KeyValueStore reader(folder_);
        EXPECT_FALSE(reader.HasKey("a"));
        EXPECT_FALSE(reader.HasKey("b"));
    }
    ASSERT_TRUE(writer.Flush());
    KeyValueStore reader(folder_);
    EXPECT_EQ(reader.GetInt("a"), 1);
    EXPECT_EQ(reader.GetString("b"), "two");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllPersist) {
    {
        KeyValueStore store(folder_);
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        store.SetInt("later", 3);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("drop");
        // Deleting a key that does not exist is no error: the flush below must still succeed.
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("drop"));
        // The file still holds 2 at this point, so the pending deletion has to hide it from reads.
        EXPECT_EQ(store.GetInt("drop", -1), -1);
        ASSERT_TRUE(store.Flush());
    }
    {
        KeyValueStore store(folder_);
        EXPECT_TRUE(store.HasKey("keep"));
        EXPECT_FALSE(store.HasKey("drop"));
        // A key set and deleted before a flush never reaches the file.
        store.SetInt("transient", 9);
        store.DeleteKey("transient");
        ASSERT_TRUE(store.Flush());
        store.DeleteAll();
        // Order within a batch counts: DeleteAll clears what came before it, and this later key
        // must survive in the same flush.
        store.SetInt("after", 4);
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store(folder_);
    EXPECT_FALSE(store.HasKey("keep"));
    EXPECT_FALSE(store.HasKey("later"));
    EXPECT_FALSE(store.HasKey("transient"));
    EXPECT_EQ(store.GetInt("after"), 4);
}

TEST_F(KeyValueStoreTest, SettingAValueItHoldsChangesNothing) {
    KeyValueStore store(folder_);
    store.SetInt("int", 5);
    store.SetFloat("zero", 0.0f);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("text", hxtest::kSampleText);
    ASSERT_TRUE(store.Flush());
    // pending is the number of keys that should wait after the set: 0 when value and type are
    // already held, 1 otherwise.
    struct Case {
        const char* what;
        void (*set)(KeyValueStore&);
        std::size_t pending;
    };
    // Sameness goes by type and exact value, not by ==: NaN counts as equal to itself, and minus
    // zero as different from zero. The cases share one store and run in order, so "the int as a
    // float" meets the int 6 that "another int" left.
    const Case cases[] = {
        {"the same int", [](KeyValueStore& s) { s.SetInt("int", 5); }, 0},
        {"the same NaN",
         [](KeyValueStore& s) { s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()); }, 0},
        {"the same text", [](KeyValueStore& s) { s.SetString("text", hxtest::kSampleText); }, 0},
        {"another int", [](KeyValueStore& s) { s.SetInt("int", 6); }, 1},
        {"minus zero for zero", [](KeyValueStore& s) { s.SetFloat("zero", -0.0f); }, 1},
        {"the int as a float", [](KeyValueStore& s) { s.SetFloat("int", 5.0f); }, 1},
        {"the text one byte shorter",
         [](KeyValueStore& s) {
             s.SetString("text", hxtest::kSampleText.substr(0, hxtest::kSampleText.size() - 1));
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(store);
        EXPECT_EQ(store.PendingCount(), c.pending);
        // Empties the batch, so that the next case's count starts from 0.
        ASSERT_TRUE(store.Flush());
    }
    // Deleted and set back before a flush: the key is written again, never lost.
    store.DeleteKey("int");
    // 5.0f is just what the file holds, left by "the int as a float". Compared with the file
    // alone, this set would look needless and the pending deletion would win.
    store.SetFloat("int", 5.0f);
    EXPECT_EQ(store.PendingCount(), 1u);
    ASSERT_TRUE(store.Flush());
    KeyValueStore reader(folder_);
    EXPECT_EQ(reader.GetFloat("int"), 5.0f);
    EXPECT_TRUE(std::signbit(reader.GetFloat("zero")));
    EXPECT_EQ(reader.GetString("text").size(), hxtest::kSampleText.size() - 1);
}

TEST_F(KeyValueStoreTest, TheWriterFoldsTheLogIntoTheFileAndLosesNothing) {
    KeyValueStore store(folder_);
    EXPECT_FALSE(store.CheckpointDue());
    // Each flush logs every page it changed: 400 rounds of 20 KB would grow the log to some
    // 10 MB, but the writer folds it into the file once it passes kCheckpointPages.
    const auto log = std::filesystem::path(store.Path().string() + "-wal");
    std::uintmax_t largestLog = 0;
    constexpr int kRounds = 400;
    for (int round = 1; round <= kRounds; ++round) {
        for (int i = 0; i < 20; ++i) {
            // The round number in front makes each value differ from the one before; an unchanged
            // value would not be written, and the log would not grow.
            store.SetString("key." + std::to_string(i),
                            std::to_string(round) + std::string(900, 'c'));
        }
        ASSERT_TRUE(store.Flush());
        std::error_code ec;
        // The peak over all rounds is kept, since the size after the last round alone could miss a
        // log that had grown too far earlier.
        largestLog = std::max(largestLog, std::filesystem::file_size(log, ec));
    }
    // Without this lower bound, the upper one would also pass if the rounds had hardly written to
    // the log.
    EXPECT_GT(largestLog, 1000u * 1024u) << "the rounds should have grown the log";
    // The limit is the checkpoint threshold in pages of 4096 bytes, plus 200 pages, some 800 KB,
    // for what is logged before a fold takes effect.
    EXPECT_LT(largestLog, (KeyValueStore::kCheckpointPages + 200u) * 4096u);
    {
        // Another connection reads the latest values, from the log or the file.
        KeyValueStore reader(folder_);
        EXPECT_EQ(reader.GetString("key.0"), std::to_string(kRounds) + std::string(900, 'c'));
    }
    // Asked for, a checkpoint runs at once.
    EXPECT_TRUE(store.Checkpoint());
    EXPECT_FALSE(store.CheckpointDue());
    store.SetInt("after", 1);
    ASSERT_TRUE(store.Flush());
    KeyValueStore reader(folder_);
    // key.19 was last written before the checkpoint and "after" was written after it; a reader has
    // to find both.
    EXPECT_EQ(reader.GetString("key.19"), std::to_string(kRounds) + std::string(900, 'c'));
    EXPECT_EQ(reader.GetInt("after"), 1);
}

TEST_F(KeyValueStoreTest, BackgroundSavesLandWholeAndInOrder) {
    // Declared outside the block so that it outlives the store, whose callbacks append to it.
    std::vector<std::pair<int, StoreErrorCode>> outcomes;
    {
        KeyValueStore store(folder_);
        for (int gen = 1; gen <= 60; ++gen) {
            hxtest::FillGeneration(store, 50, gen);
            // gen is captured by value, because the loop may have moved on by the time the outcome
            // is delivered.
            ASSERT_TRUE(store.FlushInBackground([gen, &outcomes](const engine::StoreError& e) {
                outcomes.emplace_back(gen, e.code);
            }));
            // Called while saves may still be in flight: whichever call delivers an outcome, the
            // order must hold.
            store.Poll();
        }
        EXPECT_TRUE(store.WaitForWrites());
        EXPECT_EQ(store.SavesInFlight(), 0u);
        EXPECT_EQ(store.PendingCount(), 0u);
    }
    // Each save reports once, even when a later generation has already replaced its values.
    ASSERT_EQ(outcomes.size(), 60u);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i].first, static_cast<int>(i) + 1) << "outcomes out of order";
        EXPECT_EQ(outcomes[i].second, StoreErrorCode::None);
    }
    KeyValueStore reader(folder_);
    EXPECT_EQ(reader.GetInt("generation"), 60);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(reader.GetString("key." + std::to_string(i)), hxtest::GenerationValue(60, i));
    }
}

TEST_F(KeyValueStoreTest, DestructorWaitsForTheSaveInFlight) {
    {
        // No Poll or WaitForWrites follows: leaving the block is the only thing that waits, so the
        // destructor alone has to see both batches into the file.
        KeyValueStore store(folder_);
        hxtest::FillGeneration(store, 200, 7);
        ASSERT_TRUE(store.FlushInBackground());
        store.SetInt("after", 8);  // pending only: the destructor hands it over too
    }
    KeyValueStore reader(folder_);
    EXPECT_EQ(reader.GetInt("generation"), 7);
    EXPECT_EQ(reader.GetString("key.199"), hxtest::GenerationValue(7, 199));
    EXPECT_EQ(reader.GetInt("after"), 8);
}

TEST_F(KeyValueStoreTest, DestructorFlushesPendingWrites) {
    {
        KeyValueStore store(folder_);
        store.SetInt("unflushed", 3);
    }
    KeyValueStore store(folder_);
    // A missing key would give 0 here, so 3 can only have come from the file.
    EXPECT_EQ(store.GetInt("unflushed"), 3);
}

TEST_F(KeyValueStoreTest, ValuesWrittenByAnotherProcessAreRead) {
    // The exit status comes first: the reads below mean nothing unless the helper finished its
    // writing.
    ASSERT_EQ(hxtest::RunHelper({"write-sample", folder_.string()}), 0);
    KeyValueStore store(folder_);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetInt("int.max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("int.min"), std::numeric_limits<int>::min());
    // 0.1f has no exact binary form, so plain equality asks for the very same float back.
    EXPECT_EQ(store.GetFloat("float"), 0.1f);
    EXPECT_EQ(store.GetString("text"), hxtest::kSampleText);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "d"), "");
}

// Builds a database with enough rows to span many pages.
void WriteManyRows(const std::filesystem::path& folder) {
    // The store closes on return, before the callers read the file's raw bytes. SQLite by default
    // folds the write-ahead log into the file when the last connection closes; rows still in the
    // log would be missing from those bytes.
    KeyValueStore store(folder);
    // 2000 rows of 200 bytes make some 400 KB, about a hundred pages of 4096 bytes.
    for (int i = 0; i < 2000; ++i) {
        store.SetString("row." + std::to_string(i), std::string(200, 'r'));
    }
    ASSERT_TRUE(store.Flush());
}

// apply leaves a damaged file at the given path. name becomes part of the test's name, where
// GoogleTest takes only letters, digits and underscores.
struct Damage {
    const char* name;
    void (*apply)(const std::filesystem::path& db);
};

// GoogleTest finds this through the namespace of Damage, so the two must stay together; without it
// a failing parameter would be printed as raw bytes.
void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

// The header case passes its length of 16 explicitly, since the header text ends in a zero byte
// that a conversion from a plain C string would drop.
const Damage kDamages[] = {
    // SQLite takes a file shorter than its header for a new database and writes over it.
    {"OneByte", [](const std::filesystem::path& db) { WriteBytes(db, "x"); }},
    {"HeaderOnly",
     [](const std::filesystem::path& db) { WriteBytes(db, std::string("SQLite format 3\0", 16)); }},
    {"RandomBytes",
     [](const std::filesystem::path& db) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 random(12345);
         std::string bytes(16384, '\0');
         for (char& c : bytes) {
             c = static_cast<char>(random());
         }
         WriteBytes(db, bytes);
     }},
    {"Truncated",
     [](const std::filesystem::path& db) {
         WriteManyRows(db.parent_path());
         std::string bytes = ReadBytes(db);
         // The first third still begins with an intact header, while pages that the header counts
         // are gone.
         WriteBytes(db, bytes.substr(0, bytes.size() / 3));
     }},
    {"GarbledPages",
     [](const std::filesystem::path& db) {
         WriteManyRows(db.parent_path());
         std::string bytes = ReadBytes(db);
         // The scrambling starts at byte 8192, the third page, and stops halfway through the file,
         // so opening has to look past the header to notice it.
         std::mt19937 random(777);
         // Leave the header page alone; scramble pages in the middle of the table.
         for (std::size_t i = 4096 * 2; i < bytes.size() / 2; ++i) {
             bytes[i] = static_cast<char>(random());
         }
         WriteBytes(db, bytes);
     }},
};

// Joins the storage fixture with a parameter: each TEST_P below runs once for every entry of
// kDamages.
class DamagedStoreTest : public hxtest::StorageTest,
                         public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsAClearErrorAndTheFileIsLeftAlone) {
    GetParam().apply(DbPath());
    // Read after the damage and before the store opens, so that the comparison at the end covers
    // everything the store does.
    const std::string before = ReadBytes(DbPath());
    LogCapture log;
    {
        KeyValueStore store(folder_);
        EXPECT_FALSE(store.IsOpen());
        EXPECT_EQ(store.LastError().code, StoreErrorCode::Damaged) << store.LastError().message;
        EXPECT_FALSE(store.LastError().message.empty());
        EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 1);
        // Writes are refused rather than stored over the player's damaged file.
        store.SetInt("new", 1);
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(store.LastError().code, StoreErrorCode::Damaged);
    }
    // Compared once the store is gone: its destructor flushes pending writes, and that must not
    // touch the file either.
    EXPECT_EQ(ReadBytes(DbPath()), before);
}

// GoogleTest expands the parameters when the tests are set up at start, so the TEST_P that follows
// this line gets them too.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedStoreTest, SetAsideKeepsTheFileUnderATimeStampAndMakesANewStore) {
    GetParam().apply(DbPath());
    // A log left beside the damaged file goes with it: a new database must not replay it.
    WriteBytes(folder_ / "prefs.sqlite3-wal", "old log");
    const std::string before = ReadBytes(DbPath());
    KeyValueStore::Options options;
    options.setAsideDamaged = true;
    {
        LogCapture log;
        KeyValueStore store(folder_, options);
        ASSERT_TRUE(store.IsOpen()) << store.LastError().message;
        // The truncated and garbled files were made from a store that held row.1, so finding it
        // here would mean that old content was taken over.
        EXPECT_FALSE(store.HasKey("row.1"));
        const std::filesystem::path kept = store.SetAsidePath();
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.parent_path(), folder_);
        // Only the start of the name is compared, because the rest depends on the time of the run.
        EXPECT_EQ(kept.filename().string().rfind("prefs.sqlite3.damaged-", 0), 0u) << kept;
        EXPECT_EQ(ReadBytes(kept), before);
        // The log's name is the new file name plus "-wal", so the damaged file and its log still
        // belong together for SQLite.
        EXPECT_EQ(ReadBytes(kept.string() + "-wal"), "old log");
        EXPECT_EQ(log.Count(LogLevel::Error, "kept as " + kept.string()), 1);
        store.SetInt("new", 1);
        ASSERT_TRUE(store.Flush()) << store.LastError().message;
    }
    // The same option again, on a file that is now sound: it must be opened in place, with nothing
    // set aside.
    KeyValueStore store(folder_, options);
    EXPECT_EQ(store.GetInt("new"), 1);
    EXPECT_TRUE(store.SetAsidePath().empty());
}

TEST_F(KeyValueStoreTest, AnEmptyFileIsAnEmptyStoreUnlessDamagedFilesAreSetAside) {
    WriteBytes(DbPath(), "");
    {
        KeyValueStore store(folder_);
        ASSERT_TRUE(store.IsOpen()) << store.LastError().message;
        EXPECT_TRUE(store.SetAsidePath().empty());
    }
    // The first store may have written to the file, so the second half starts from a newly made
    // one.
    std::filesystem::remove(DbPath());
    WriteBytes(DbPath(), "");
    KeyValueStore::Options options;
    options.setAsideDamaged = true;
    KeyValueStore store(folder_, options);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.SetAsidePath().empty());
    // A folder in the file's place is not a file to set aside: it stays an error.
    std::filesystem::create_directories(folder_ / "other" / "prefs.sqlite3");
    // The option is set here too, yet the outcome must be Io and not Damaged, with the folder left
    // where it is.
    KeyValueStore blocked(folder_ / "other", options);
    EXPECT_FALSE(blocked.IsOpen());
    EXPECT_EQ(blocked.LastError().code, StoreErrorCode::Io) << blocked.LastError().message;
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "other" / "prefs.sqlite3"));
}

// Another connection that holds an exclusive lock on the file.
class ExclusiveLock {
  public:
    // The lock belongs to a connection of its own, so it stands against the store's. The result is
    // kept in rc_ because GoogleTest's ASSERT macros cannot be used in a constructor; a test asks
    // Held() before it relies on the lock.
    explicit ExclusiveLock(const std::filesystem::path& db) {
        sqlite3_open(db.string().c_str(), &db_);
        char* error = nullptr;
        rc_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, &error);
        sqlite3_free(error);
    }
    // The lock lasts as long as the object, so a test sets its span with a block. Nothing was
    // written in the transaction, so the rollback only ends it.
    ~ExclusiveLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // A copy would roll back and close the same handle a second time.
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    bool Held() const { return rc_ == SQLITE_OK; }

  private:
    sqlite3* db_ = nullptr;
    // Starts as an error, so Held() is true only after BEGIN EXCLUSIVE has succeeded.
    int rc_ = SQLITE_ERROR;
};

TEST_F(KeyValueStoreTest, LockedAtOpenIsAClearError) {
    {
        KeyValueStore store(folder_);
        store.SetInt("saved", 11);
        ASSERT_TRUE(store.Flush());
    }
    {
        // Declared before the store and so destroyed after it: the store also closes against the
        // lock, and the refused 0 has no way into the file, which must still give 11 at the end.
        ExclusiveLock lock(DbPath());
        ASSERT_TRUE(lock.Held());
        LogCapture log;
        KeyValueStore store(folder_, NoWait());
        EXPECT_FALSE(store.IsOpen());
        EXPECT_EQ(store.LastError().code, StoreErrorCode::Locked) << store.LastError().message;
        EXPECT_NE(store.LastError().message.find("locked"), std::string::npos);
        EXPECT_EQ(log.Count(LogLevel::Error, "locked"), 1);
        // Not an empty store: nothing is reported as present, and nothing can be saved.
        EXPECT_FALSE(store.HasKey("saved"));
        store.SetInt("saved", 0);
        EXPECT_FALSE(store.Flush());
    }
    KeyValueStore store(folder_);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetInt("saved"), 11);
}

TEST_F(KeyValueStoreTest, LockedFlushKeepsThePendingBatchForLater) {
    // Opened before the lock is taken, so it is the flush that meets the lock and not the opening.
    KeyValueStore store(folder_, NoWait());
    ASSERT_TRUE(store.IsOpen());
    store.SetInt("a", 1);
    store.SetString("b", "two");
    {
        ExclusiveLock lock(DbPath());
        ASSERT_TRUE(lock.Held());
        LogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(store.LastError().code, StoreErrorCode::Locked);
        EXPECT_EQ(log.Count(LogLevel::Error, "nothing stored"), 1);
        EXPECT_EQ(store.PendingCount(), 2u);
        EXPECT_EQ(store.GetInt("a"), 1);
    }
    {
        // The lock is gone, but the batch does not go out by itself: it waits for the next flush.
        KeyValueStore reader(folder_);
        EXPECT_FALSE(reader.HasKey("a"));
    }
    // The same batch is stored without being set again, and the success clears the earlier error.
    ASSERT_TRUE(store.Flush()) << store.LastError().message;
    EXPECT_EQ(store.LastError().code, StoreErrorCode::None);
    KeyValueStore reader(folder_);
    EXPECT_EQ(reader.GetInt("a"), 1);
    EXPECT_EQ(reader.GetString("b"), "two");
}

TEST_F(KeyValueStoreTest, ABackgroundSaveDoesNotWaitForTheWrite) {
    // The writer waits up to a minute for the lock another connection holds; the thread that
    // saves does not wait at all.
    KeyValueStore::Options options;
    options.busyTimeoutMs = 60000;
    KeyValueStore store(folder_, options);
    ASSERT_TRUE(store.IsOpen());
    bool stored = false;
    {
        // Taken after the store has opened, since opening would itself have to wait for the lock.
        ExclusiveLock lock(DbPath());
        ASSERT_TRUE(lock.Held());
        store.SetInt("a", 1);
        ASSERT_TRUE(store.FlushInBackground(
            [&stored](const engine::StoreError& e) { stored = e.code == StoreErrorCode::None; }));
        // Handed over and not written: the lock is still held.
        EXPECT_EQ(store.SavesInFlight(), 1u);
        // The batch now belongs to the writer and no longer counts as pending, yet reads must
        // still find its value, which the file does not have.
        EXPECT_EQ(store.PendingCount(), 0u);
        EXPECT_EQ(store.GetInt("a"), 1);
        // With the write still waiting there is no outcome to deliver, and Poll must return
        // without waiting for one.
        store.Poll();
        EXPECT_FALSE(stored);
    }
    // The lock ended with the block, so the writer gets through well within its minute.
    EXPECT_TRUE(store.WaitForWrites());
    EXPECT_TRUE(stored);
    KeyValueStore reader(folder_);
    EXPECT_EQ(reader.GetInt("a"), 1);
}

TEST_F(KeyValueStoreTest, AFailedSaveLandsWithTheNextOneNeverAfterIt) {
    KeyValueStore store(folder_, NoWait());
    ASSERT_TRUE(store.IsOpen());
    std::vector<StoreErrorCode> outcomes;
    const auto note = [&outcomes](const engine::StoreError& e) { outcomes.push_back(e.code); };
    {
        ExclusiveLock lock(DbPath());
        ASSERT_TRUE(lock.Held());
        LogCapture log;
        store.SetInt("first", 1);
        // True means only that the batch was handed over. The failure shows in WaitForWrites,
        // which has to be called inside this block: once the lock is gone, the write could
        // succeed.
        ASSERT_TRUE(store.FlushInBackground(note));
        EXPECT_FALSE(store.WaitForWrites());
        EXPECT_EQ(store.LastError().code, StoreErrorCode::Locked);
        EXPECT_EQ(log.Count(LogLevel::Error, "nothing stored"), 1);
        // The failed save's key counts as pending until a later save stores it.
        EXPECT_EQ(store.PendingCount(), 1u);
    }
    // The second save changes another key only; it lands together with the first one.
    store.SetInt("second", 2);
    ASSERT_TRUE(store.FlushInBackground(note));
    EXPECT_TRUE(store.WaitForWrites());
    // The first save keeps its one outcome, Locked; it is not reported again when its key is
    // stored along with the second.
    EXPECT_EQ(outcomes,
              (std::vector<StoreErrorCode>{StoreErrorCode::Locked, StoreErrorCode::None}));
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_EQ(store.LastError().code, StoreErrorCode::None);
    KeyValueStore reader(folder_);
    EXPECT_EQ(reader.GetInt("first"), 1);
    EXPECT_EQ(reader.GetInt("second"), 2);
}

TEST_F(KeyValueStoreTest, UnusableFolderIsAnIoError) {
    // A plain file stands where a parent folder is needed, so the folder cannot be created.
    WriteBytes(folder_ / "file", "not a folder");
    LogCapture log;
    KeyValueStore store(folder_ / "file" / "sub");
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.LastError().code, StoreErrorCode::Io);
    // Counted without a text to match, so a second error of any wording would fail the test.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
