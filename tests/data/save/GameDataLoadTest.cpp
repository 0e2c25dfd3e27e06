// Start-up: first start, second start, returning players, broken records, earlier versions,
// failing saves, and the cloud copy.
#include <gtest/gtest.h>

#include <fstream>

#include "SaveTestSupport.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonText.h"

namespace hx::test {
namespace {

// Runs whole start-ups of GameData against a key-value store and checks both what is in memory and
// what was written. Tests that plant records put raw text into store_, then either call Restart()
// and UnserializeData(), or Load() alone, before reading Data() again. Values set in memory before
// a restart therefore count as saved if they come back after it. The cloud tests at the end also
// pass state through the global CLOUND_SERVER_DATA and the flag needLoadCloudData, which
// CheckNeedUpdateCloudData() works with.
class GameDataLoad : public SaveFixture {};

TEST_F(GameDataLoad, FirstStartWritesMarkerAndDefaultsAndSecondStartLoadsThem) {
    Data().UnserializeData();
    EXPECT_TRUE(Data().isFirstLogin);
    EXPECT_TRUE(Data().isLoadKeyChar);
    EXPECT_EQ(store_->GetString("Halvornix_FirstLogin"), "true");
    // No save has been called yet, so the load itself must have written a record for each storage
    // key.
    for (const std::string& key : GameData::StorageKeys()) {
        EXPECT_TRUE(store_->HasKey(key)) << key;
    }
    ASSERT_EQ(QelSdk::LoggedEvents().size(), 1u);
    EXPECT_EQ(QelSdk::LoggedEvents()[0].first, "first_login");
    // Kept for the comparison after the restart: a second start has to load this name, not make up
    // another.
    const std::string name = Data().playerInfo.UserName();
    EXPECT_EQ(Data().islandInfo.houseInfoList.size(), 7u);
    EXPECT_EQ(Data().islandInfo.DicIslandData.size(), 2u);
    EXPECT_TRUE(Data().playerInfo.SkipResaveGuideInfo);
    EXPECT_FALSE(StorageUtil::ReloadCloudData());
    EXPECT_FALSE(Data().playerInfo.NeedReloadData);
    Data().playerInfo.Gem(77);
    ASSERT_TRUE(Data().SavePlayerDataInfo());

    Restart();
    Data().UnserializeData();
    EXPECT_FALSE(Data().isFirstLogin);
    EXPECT_EQ(Data().playerInfo.UserName(), name);
    EXPECT_EQ(Data().playerInfo.Gem(), 77);
    EXPECT_FALSE(Data().playerInfo.NeedReloadData);
    // The list held first_login before Restart(), so an empty list shows that it was started
    // afresh and that a second start logs no event.
    EXPECT_TRUE(QelSdk::LoggedEvents().empty());
}

TEST_F(GameDataLoad, RecordsWithoutMarkerAreAReturningPlayer) {
    PlayerDataInfo player;
    player.Gem(42);
    // The player record alone is enough to make this a returning player; the marker is left out on
    // purpose.
    ASSERT_TRUE(StorageUtil::SetObj("PlayerDataInfo", player, true));
    Restart();
    Data().UnserializeData();
    EXPECT_FALSE(Data().isFirstLogin);
    EXPECT_EQ(Data().playerInfo.Gem(), 42);
    ASSERT_TRUE(Data().SavePlayerDataInfo());
    // Checked after a save, so this holds that the marker is there by then, not that the load
    // wrote it.
    EXPECT_EQ(store_->GetString("Halvornix_FirstLogin"), "true");
}

// The tutorial's progress: the older separate keys are read into the record once, the record
// is what later runs load, and an unreadable record loads as a new one.
TEST_F(GameDataLoad, GuideProgressMigratesFromOlderKeysOnceAndAnUnreadableRecordIsNew) {
    Data().UnserializeData();
    // A first start leaves this flag true, which marks the older keys as already dealt with. It
    // has to be false in the stored record for the next load to read them.
    Data().playerInfo.SkipResaveGuideInfo = false;
    ASSERT_TRUE(Data().SavePlayerDataInfo());
    // A save of an earlier version: the guide's progress only under the older keys.
    store_->DeleteKey("GuideInfo");
    store_->SetInt("CompleteModulegamestart", 1);
    store_->SetInt("Guide_CompleteStep_energyfull", 2);
    store_->SetString("Guide_DoingStep_energyfull", "three");  // not a number: skipped
    Load();
    GuideManager& guide = GuideManager::Instance();
    EXPECT_TRUE(guide.IsCompleteModule("gamestart"));
    // The next step is the last completed one plus one: the older key says 2, so 3.
    EXPECT_EQ(guide.GetNextStep("energyfull"), 3);
    // The skipped text leaves no step in progress, so the module does not count as started
    // although it has completed steps.
    EXPECT_FALSE(guide.IsModuleStart("energyfull"));
    EXPECT_TRUE(Data().playerInfo.SkipResaveGuideInfo);

    // Progress made since stays: the older keys are not read again.
    guide.CompleteStep("energyfull", 5);
    ASSERT_TRUE(Data().SavePlayerDataInfo());
    Load();
    // Step 5 was completed, so the next is 6; taking the older key's 2 again would give 3.
    EXPECT_EQ(GuideManager::Instance().GetNextStep("energyfull"), 6);
    EXPECT_TRUE(GuideManager::Instance().IsCompleteModule("gamestart"));

    // The text breaks off inside the array, so it cannot be parsed at all.
    store_->SetString("GuideInfo", "{\"CompleteModule\": [1, 2");
    Load();
    // Progress is not rebuilt from the older keys either: a module without progress has next step
    // 0, and no module is current.
    EXPECT_FALSE(GuideManager::Instance().IsCompleteModule("gamestart"));
    EXPECT_EQ(GuideManager::Instance().GetNextStep("energyfull"), 0);
    EXPECT_EQ(GuideManager::Instance().GetCurrentModule(), "");
}

TEST_F(GameDataLoad, BrokenRecordLoadsAsDefaultsAndKeepsItsText) {
    Data().UnserializeData();
    Restart();
    // Broken twice: the closing brace is absent and the count is a word. The record below is
    // well-formed JSON with just a value of the wrong type.
    const std::string broken = R"({"_storageKey":"OtherDataInfo","NormalChestCount":"three")";
    store_->SetString("OtherDataInfo", broken);
    store_->SetString("ExploreDataInfo", R"({"ExploreTicket":"x"})");
    ASSERT_TRUE(store_->Flush());
    Restart();
    engine::LogCapture log;
    Data().UnserializeData();
    EXPECT_EQ(Data().otherInfo.NormalChestCount, 3);
    EXPECT_EQ(Data().exploreDataInfo.ExploreTicket(), 10);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "读取配置错误, key = OtherDataInfo"), 1);
    // This save replaces the broken record, so the backup has to live under a key of its own to
    // outlast it.
    ASSERT_TRUE(Data().SavePlayerDataInfo());
    Restart();
    const std::string now = std::to_string(TimeUtil::GetTimeStamp());
    // The backup key is the record's key, ".corrupt" and the Unix time.
    bool found = false;
    // The backup was made some moments before the clock was read, so the six seconds up to now are
    // tried: for 1000, the keys ending in 995 to 1000.
    for (long long t = std::stoll(now) - 5; t <= std::stoll(now); ++t) {
        const std::string key = "OtherDataInfo.corrupt" + std::to_string(t);
        if (store_->HasKey(key)) {
            EXPECT_EQ(store_->GetString(key), broken);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(GameDataLoad, EarlierVersionSaveIsRepairedNotReplaced) {
    // A player record written before "NeedReloadData" existed, with the old gold members.
    store_->SetString("Halvornix_FirstLogin", "true");
    store_->SetString(
        "PlayerDataInfo",
        R"({"_storageKey":"PlayerDataInfo","Gold":"999","UserLevel":2,"Gem":5,"NoMoreAds":true,"MaxHouseId":1002})");
    ASSERT_TRUE(store_->Flush());
    Restart();
    Data().UnserializeData();
    // The absent member is read as a reload still being due, unlike in a new save, where the flag
    // is false.
    EXPECT_TRUE(Data().playerInfo.NeedReloadData);
    EXPECT_FALSE(StorageUtil::ReloadCloudData());
    EXPECT_FALSE(StorageUtil::needLoadCloudData);
    EXPECT_EQ(Data().playerInfo.Gem(), 5);
    EXPECT_TRUE(Data().playerInfo.NoMoreAds);
    Restart();
    Data().UnserializeData();
    // The test calls no save between the two starts, yet the flag is now cleared and the old level
    // kept.
    EXPECT_FALSE(Data().playerInfo.NeedReloadData);
    EXPECT_EQ(Data().playerInfo.UserLevel(), 2);
    // Just the player record was planted; the houses come from the defaults filled in around it.
    EXPECT_EQ(Data().islandInfo.houseInfoList.size(), 7u);
}

TEST_F(GameDataLoad, SaveFailureIsReportedNotSuccess) {
    // StorageUtil has to let go of the store before it is destroyed, or it would be left with a
    // dangling pointer.
    StorageUtil::SetStore(nullptr);
    store_.reset();
    std::filesystem::create_directories(dir_);
    {
        // The inner scope closes the stream, so the text is on disk before OpenStore() reads the
        // file.
        std::ofstream f(dir_ / engine::KeyValueStore::kDefaultFileName);
        f << "this is not a database";
    }
    OpenStore();
    ASSERT_FALSE(store_->IsOpen());
    engine::LogCapture log;
    EXPECT_FALSE(Data().SavePlayerDataInfo());
    EXPECT_GE(log.Count(engine::LogLevel::Error, "SavePlayerDataInfo()"), 1);
}

TEST_F(GameDataLoad, SnapshotRoundTripsThroughTheDebugKeys) {
    Data().UnserializeData();
    Data().playerInfo.Gem(11);
    // The snapshot takes the gems from memory: 11 has not been saved to the normal records at this
    // point.
    ASSERT_TRUE(StorageUtil::SaveCurLocalData("save_record1"));
    Data().playerInfo.Gem(12);
    ASSERT_TRUE(Data().SavePlayerDataInfo());
    StorageUtil::LoadSavedLocalData("save_record1");
    EXPECT_EQ(Data().playerInfo.Gem(), 11);
    EXPECT_FALSE(StorageUtil::needLoadCloudData);
    // The ordinary save last held 12, so reading 11 after the restart shows that loading a
    // snapshot also rewrites the stored records.
    Restart();
    Data().UnserializeData();
    EXPECT_EQ(Data().playerInfo.Gem(), 11);
}

// The board holds the slot count of the player's level on every island: a level reached on one
// island gives the board of the island travelled to next the same slots at once, not only at
// the next start.
TEST_F(GameDataLoad, ALevelUpGrowsTheBoardOfEveryIsland) {
    Data().UnserializeData();
    ASSERT_EQ(Data().islandInfo.DicIslandData.size(), 2u);
    for (auto& [id, island] : Data().islandInfo.DicIslandData) {
        ASSERT_EQ(island.MergeItemsInfo.unitInfoList.size(), 4u) << id;
    }
    // Setting the level is the whole trigger: 4 slots become 6 at level 2 and 8 at level 3, with
    // no load or save in between.
    for (const auto& [level, slots] : {std::pair{2, 6u}, std::pair{3, 8u}}) {
        Data().playerInfo.UserLevel(level);
        for (auto& [id, island] : Data().islandInfo.DicIslandData) {
            const std::vector<PlatformUnitInfo>& board = island.MergeItemsInfo.unitInfoList;
            ASSERT_EQ(board.size(), slots) << "island " << id << " at level " << level;
            for (std::size_t i = 0; i < board.size(); ++i) {
                // Added slots must continue the numbering, so at level 2 the new positions 4 and 5
                // carry the indexes 4 and 5.
                EXPECT_EQ(board[i].Index, static_cast<int>(i));
            }
        }
    }
}

// Cloud records replace local ones when the cloud player's level is strictly higher; an equal or
// lower level changes nothing.
class CloudCopy : public SaveFixture {
  protected:
    // A cloud text holding a player of the given level (and gems), and an island record.
    static std::string CloudText(int level, int gems) {
        PlayerDataInfo player;
        player.UserLevel(level);
        player.Gem(gems);
        IslandInfo island;
        engine::json::Document doc = engine::json::Document::object();
        // ToJson gives text, so each record sits in the document as a string holding JSON, not as
        // a nested object.
        doc["PlayerDataInfo"] = engine::json::ToJson(player);
        doc["IslandInfo"] = engine::json::ToJson(island);
        return engine::json::JsonText::Write(doc, 2);
    }
};

TEST_F(CloudCopy, HigherLevelReplacesAfterBackingUpLocalRecords) {
    Data().UnserializeData();
    Data().playerInfo.UserLevel(1);
    Data().playerInfo.Gem(3);
    ASSERT_TRUE(Data().SavePlayerDataInfo());
    const std::string localPlayer = store_->GetString("PlayerDataInfo");

    ConstValue::CLOUND_SERVER_DATA = CloudText(2, 50);
    {
        // The cloud text is the player's whole save: the log shows its size and the levels only.
        const std::string size = std::to_string(ConstValue::CLOUND_SERVER_DATA.size());
        engine::LogCapture log;
        StorageUtil::CheckNeedUpdateCloudData();
        // This pattern matches a player record printed by itself, with plain quotes; the next one
        // matches the outer document, where the quotes inside a record are escaped.
        EXPECT_FALSE(log.Contains("\"Gem\""));
        EXPECT_FALSE(log.Contains("PlayerDataInfo\":"));
        EXPECT_TRUE(log.Contains(size + " bytes"));
        EXPECT_TRUE(log.Contains("cloud level 2"));
    }
    EXPECT_EQ(Data().playerInfo.Gem(), 50);
    EXPECT_EQ(Data().playerInfo.UserLevel(), 2);
    EXPECT_FALSE(StorageUtil::needLoadCloudData);
    bool backedUp = false;
    const long long now = TimeUtil::GetTimeStamp();
    for (long long t = now - 5; t <= now; ++t) {
        const std::string key = "PlayerDataInfo.beforecloud" + std::to_string(t);
        if (store_->HasKey(key)) {
            // The backup must equal the stored text from before the check, with level 1 and 3
            // gems.
            EXPECT_EQ(store_->GetString(key), localPlayer);
            backedUp = true;
        }
    }
    EXPECT_TRUE(backedUp);
    // The cloud records are now the local save.
    Restart();
    Data().UnserializeData();
    EXPECT_EQ(Data().playerInfo.Gem(), 50);
}

TEST_F(CloudCopy, EqualLevelAndBadTextLeaveTheLocalSave) {
    Data().UnserializeData();
    Data().playerInfo.UserLevel(2);
    Data().playerInfo.Gem(3);
    ASSERT_TRUE(Data().SavePlayerDataInfo());
    struct Case {
        std::string text;
        // True where an error line with "refused" is expected; a valid copy that merely loses on
        // level is passed over without one.
        bool refused;
    };
    const std::vector<Case> cases = {
        {CloudText(2, 99), false},
        {CloudText(1, 99), false},
        {"not json", true},
        {"[1,2]", true},
        {R"({"IslandInfo":"{}"})", true},
        {R"({"PlayerDataInfo":"{\"UserLevel\":\"high\"}"})", true},
        {R"({"PlayerDataInfo":17})", true},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so an error from one text is not counted for the next.
        engine::LogCapture log;
        ConstValue::CLOUND_SERVER_DATA = c.text;
        StorageUtil::CheckNeedUpdateCloudData();
        EXPECT_EQ(Data().playerInfo.Gem(), 3) << c.text;
        EXPECT_FALSE(StorageUtil::needLoadCloudData);
        // Compares both ways: a bad text has to log the error, and a valid one must not.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "refused") > 0, c.refused) << c.text;
    }
}

}  // namespace
}  // namespace hx::test
