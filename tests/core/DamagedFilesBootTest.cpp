// The booted game over damaged files that are not its records' text: a setting of an unknown
// value kind, a write-ahead log of another database beside the save, a database of other tables
// in its place, a data folder that cannot be written, a house template missing from the game's
// files. Each costs only what is damaged: the save's records read as the shipped save holds them
// (the player at the farm house 1002, its 29 blocks built, the tutorial's "gamestart" complete),
// and the player is told once.
#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BootFixture.h"
#include "core/SaveNotice.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/storage/KeyValueStore.h"
#include "progression/GuideManager.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;
constexpr const char* kSave = "farm-and-fishery-at-work.json";

class DamagedFilesBoot : public BootFixture {
  protected:
    fs::path Folder() const { return dataDir / "data"; }
    fs::path StoreFile() const { return Folder() / engine::KeyValueStore::kDefaultFileName; }
    void WriteShippedSave() {
        WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/" + kSave);
    }
    void Sql(const fs::path& file, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_close(db);
    }
    // Boots over the data folder as it is and runs the game for the seconds headless.
    int Run(double seconds) {
        MakeApp(seconds);
        return GameBoot::Run(*app, *runtime);
    }
    // The shipped save's records as the game holds them after the start.
    static void ExpectTheShippedSave() {
        GameData& data = GameDataManager::Instance().GetGameData();
        EXPECT_FALSE(data.isFirstLogin);
        EXPECT_EQ(data.playerInfo.MaxHouseId(), 1002);
        HouseInfo* farm = data.islandInfo.GetHouse(1002);
        ASSERT_NE(farm, nullptr);
        EXPECT_GE(farm->BuildIndex(), 29);
        EXPECT_TRUE(GuideManager::Instance().GuideInfo.CompleteModule["gamestart"]);
    }
    static void ExpectToldOnce(const std::string& iPart) {
        ASSERT_EQ(SaveNotice::Told().size(), 1u);
        EXPECT_NE(SaveNotice::Told().front().find(iPart), std::string::npos)
            << SaveNotice::Told().front();
    }
};

// A setting row of a value kind this version does not know (kind 5 on the music switch) costs
// that row: the save is read, the setting starts from its default, its bytes are kept.
TEST_F(DamagedFilesBoot, ASettingOfAnUnknownKindCostsThatSettingOnly) {
    WriteShippedSave();
    Sql(StoreFile(), "UPDATE kv SET kind = 5 WHERE key = 'KEY_AUDIO_MANAGER_MUSIC_ON'");
    ASSERT_EQ(Run(3.0), 0);
    ExpectTheShippedSave();
    ExpectToldOnce("KEY_AUDIO_MANAGER_MUSIC_ON");
    EndRun();
    engine::KeyValueStore store(Folder());
    EXPECT_TRUE(store.UnreadableRows().empty());
    const auto kept = store.KeysWithPrefix("KEY_AUDIO_MANAGER_MUSIC_ON.corrupt");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(store.GetString(kept.front()), "1");
}

// A write-ahead log of another database beside the save is kept aside; the save is read.
TEST_F(DamagedFilesBoot, ALogOfAnotherDatabaseIsKeptAsideAndTheSaveRead) {
    WriteShippedSave();
    const fs::path other = dataDir / "other";
    fs::create_directories(other);
    {
        engine::KeyValueStore stranger(other);
        stranger.SetString("PlayerDataInfo", "{}");
        ASSERT_TRUE(stranger.Flush());
        fs::copy_file(stranger.Path().string() + "-wal", StoreFile().string() + "-wal");
    }
    ASSERT_EQ(Run(3.0), 0);
    ExpectTheShippedSave();
    ExpectToldOnce("the log of another database");
}

// A database of other tables where the save goes is no save to write a new game into: it is
// kept aside, told, and a new game starts in a new file.
TEST_F(DamagedFilesBoot, ADatabaseOfOtherTablesIsKeptAsideBeforeANewGame) {
    fs::create_directories(Folder());
    Sql(StoreFile(), "CREATE TABLE orders (id TEXT PRIMARY KEY); INSERT INTO orders VALUES ('a')");
    ASSERT_EQ(Run(3.0), 0);
    EXPECT_TRUE(GameDataManager::Instance().GetGameData().isFirstLogin);
    ExpectToldOnce("could not be read, so a new game starts");
    EndRun();
    EXPECT_EQ(SetAsideStores(Folder()).size(), 1u);
}

// A data folder that cannot be written: the save is read and played, and the player is told
// once that progress cannot be saved; the headless run ends with 3 and the file is untouched.
TEST_F(DamagedFilesBoot, AReadOnlyDataFolderPlaysTheSaveAndSaysOnceThatNothingIsSaved) {
    WriteShippedSave();
    if (!hxtest::MakeReadOnly(Folder(), true)) {
        hxtest::MakeReadOnly(Folder(), false);
        GTEST_SKIP() << "this file system lets the process write any folder";
    }
    const std::string before = [this] {
        std::ifstream in(StoreFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const int code = Run(70.0);
    hxtest::MakeReadOnly(Folder(), false);
    EXPECT_EQ(code, SaveNotice::kSaveFailedExitCode);
    ExpectTheShippedSave();
    ExpectToldOnce(SaveNotice::kCannotSave);
    EndRun();
    std::ifstream in(StoreFile(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

// The game's own files without the farm house's template: the player is told which file, the
// game goes on with the island's screen, and the headless run does not end as a success.
TEST_F(DamagedFilesBoot, AMissingHouseTemplateIsToldByItsFile) {
    const fs::path assets = dataDir / "assets";
    const fs::path shipped = HALVORNIX_ASSETS_DIR;
    fs::create_directories(assets / "bundles" / "doghouse4_prefab");
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() != "bundles") {
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        }
    }
    for (const auto& entry : fs::directory_iterator(shipped / "bundles")) {
        if (entry.path().filename() != "doghouse4_prefab") {
            fs::create_directory_symlink(entry.path(),
                                         assets / "bundles" / entry.path().filename());
        }
    }
    for (const auto& entry : fs::directory_iterator(shipped / "bundles" / "doghouse4_prefab")) {
        if (entry.path().filename() != "farmprefab.json") {
            fs::create_symlink(entry.path(),
                               assets / "bundles" / "doghouse4_prefab" / entry.path().filename());
        }
    }
    WriteShippedSave();
    MakeApp(5.0, assets.string());
    const int code = GameBoot::Run(*app, *runtime);
    EXPECT_EQ(code, SaveNotice::kGameFileMissingExitCode);
    ExpectToldOnce("bundles/doghouse4_prefab/FarmPrefab");
    EXPECT_NE(UIMgr::GetPanel("UIMenu"), nullptr);
    EXPECT_EQ(GameDataManager::Instance().GetGameData().playerInfo.MaxHouseId(), 1002);
}

}  // namespace
}  // namespace hx::testing
