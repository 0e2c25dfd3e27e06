// Hostile saves: records with members this version does not read, a store without the marker
// and the player record, repairs that drop saved entries, boards far larger than the level's,
// and saved values at the edges of their types. Each load ends in a repaired state with the
// stored text kept under a backup key, never in a silently smaller save.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>

#include "SaveTestSupport.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace hx::test {
namespace {

class HostileSave : public SaveFixture {
  protected:
    // A save as a first start writes it, with a few values that differ from the defaults.
    void FirstStart() {
        Data().UnserializeData();
        Data().playerInfo.Gem(77);
        Data().playerInfo._goldV2 = "12345";
        Data().otherInfo.NormalChestCount = 9;
        ASSERT_TRUE(Data().SavePlayerDataInfo());
    }
    // Backup key -> text of the key's backups with the suffix.
    std::map<std::string, std::string> Backups(const std::string& key, const std::string& suffix) {
        std::map<std::string, std::string> found;
        for (const std::string& k : store_->KeysWithPrefix(key + suffix)) {
            found[k] = store_->GetString(k);
        }
        return found;
    }
    static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
        return text;
    }
    static std::string Board(int slots, int firstItem) {
        WarPlatformInfo board;
        for (int i = 0; i < slots; ++i) {
            PlatformUnitInfo slot;
            slot.Index = i;
            slot.ItemId = i < 3 ? firstItem + i : -1;
            board.unitInfoList.push_back(slot);
        }
        return engine::json::ToJson(board);
    }
};

// One changed byte in a member name: the value keeps its default (as the lenient reader always
// did), and the text is kept once under "<key>.unknown<time>" with the member named.
TEST_F(HostileSave, ARenamedMemberKeepsTheRecordsTextOnceAndTheRestIsRead) {
    struct Case {
        const char* key;
        const char* member;
        const char* renamed;
        const char* path;  // as the error line names it
        std::function<void(GameData&)> check;
    } cases[] = {
        {"PlayerDataInfo", "\"_goldV2\"", "\"_goldW2\"", "_goldW2",
         [](GameData& d) {
             EXPECT_EQ(d.playerInfo._goldV2, PlayerDataInfo()._goldV2);
             EXPECT_EQ(d.playerInfo.Gem(), 77);
         }},
        {"IslandInfo", "\"LastEarnedTime\"", "\"LastEarnedTimf\"",
         "houseInfoList[0].LastEarnedTimf",
         [](GameData& d) { EXPECT_EQ(d.islandInfo.houseInfoList.size(), 7u); }},
        {"OtherDataInfo", "\"NormalChestCount\"", "\"NormalChestCounu\"", "NormalChestCounu",
         [](GameData& d) { EXPECT_EQ(d.otherInfo.NormalChestCount, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store_->DeleteAll();
        FirstStart();
        const std::string changed = Replaced(store_->GetString(c.key), c.member, c.renamed);
        Store(c.key, changed);
        {
            engine::LogCapture log;
            Load();
            c.check(Data());
            EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string("record \"") + c.key +
                                                             "\" holds members this version "
                                                             "does not read (" +
                                                             c.path + ")"),
                      1);
        }
        auto kept = Backups(c.key, ".unknown");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept.begin()->second, changed);
        // Loaded again before a save: the same text is not kept twice, nor said twice.
        {
            engine::LogCapture log;
            Load();
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "holds members"), 0);
        }
        EXPECT_EQ(Backups(c.key, ".unknown").size(), 1u);
        // The save writes the record as this version knows it; the next load finds nothing.
        ASSERT_TRUE(Data().SavePlayerDataInfo());
        Load();
        EXPECT_EQ(Backups(c.key, ".unknown").size(), 1u);
        EXPECT_EQ(store_->GetString(c.key).find(c.renamed), std::string::npos);
    }
}

// Without the first-login marker and the player record the store is taken for a first start;
// the records it still holds are kept before the new game's defaults replace them.
TEST_F(HostileSave, AMissingMarkerAndPlayerRecordKeepTheOtherRecordsBeforeTheNewGame) {
    FirstStart();
    Data().otherInfo.NormalChestCount = 5;
    Data().exploreDataInfo.ExploreTicket(4);
    ASSERT_TRUE(Data().SavePlayerDataInfo());
    store_->DeleteKey("Halvornix_FirstLogin");
    store_->DeleteKey("PlayerDataInfo");
    std::map<std::string, std::string> before;
    for (const std::string& key : GameData::StorageKeys()) {
        if (store_->HasKey(key)) {
            before[key] = store_->GetString(key);
        }
    }
    ASSERT_EQ(before.size(), GameData::StorageKeys().size() - 1);
    engine::LogCapture log;
    Load();
    EXPECT_TRUE(Data().isFirstLogin);
    EXPECT_EQ(Data().otherInfo.NormalChestCount, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "the first-login marker and the player record "
                        "are missing"),
              1);
    Restart();
    for (const auto& [key, text] : before) {
        auto kept = Backups(key, ".beforefirststart");
        ASSERT_EQ(kept.size(), 1u) << key;
        EXPECT_EQ(kept.begin()->second, text) << key;
    }
    // The new game's records replaced the old ones; the backups hold what was there.
    EXPECT_NE(store_->GetString("OtherDataInfo"), before["OtherDataInfo"]);
}

// Every repair of the load that drops saved entries (or brings values into range) keeps the
// stored text first, under "<key>.beforerepair<time>".
TEST_F(HostileSave, RepairsThatDropSavedEntriesKeepTheStoredTextFirst) {
    struct Case {
        const char* name;
        const char* key;
        std::function<std::string()> text;
        std::function<void(GameData&)> check;
    };
    const std::vector<Case> cases = {
        {"a house not in the tables", "IslandInfo",
         [] {
             IslandInfo islands;
             for (int id : {1001, 4242}) {
                 HouseInfo h;
                 h.HouseId(id);
                 islands.houseInfoList.push_back(h);
             }
             return engine::json::ToJson(islands);
         },
         [](GameData& d) { EXPECT_EQ(d.islandInfo.GetHouse(4242), nullptr); }},
        {"islands without house records", "IslandInfo",
         [] {
             IslandInfo islands;
             islands.DicIslandData[1001].Gold = "999";
             return engine::json::ToJson(islands);
         },
         [](GameData& d) { EXPECT_NE(d.islandInfo.DicIslandData[1001].Gold, "999"); }},
        {"a shop unit of a worker not in the tables", "ShopInfo",
         [] {
             ShopInfo shop;
             shop.unitInfoList.push_back(ShopUnitInfo{0, 7777, 3, "1"});
             return engine::json::ToJson(shop);
         },
         [](GameData& d) { EXPECT_EQ(d.shopInfo()->GetShopUnitInfoById(7777), nullptr); }},
        {"a guest not in the tables", "SpecialGuestInfo",
         [] {
             SpecialGuestInfo guests;
             GuestInfo gone;
             gone.Id(6666);
             guests.guestInfoDict[6666] = gone;
             return engine::json::ToJson(guests);
         },
         [](GameData& d) { EXPECT_FALSE(d.specialGuestInfo.guestInfoDict.contains(6666)); }},
        {"a second Facebook icon", "PlayerDataInfo",
         [] {
             PlayerDataInfo player;
             for (int id : {1, 2}) {
                 AvatarIconData icon;
                 icon.Id = id;
                 icon.Type = AvatarIconType::FaceBook;
                 player.AvatarIcons().All.push_back(icon);
             }
             return engine::json::ToJson(player);
         },
         [](GameData& d) { EXPECT_EQ(d.playerInfo.AvatarIcons().All.size(), 1u); }},
        {"a board from before islands with 30 slots", "WarPlatformInfo",
         [] { return Board(30, 1001); },
         [](GameData& d) { EXPECT_EQ(d.warPlatform().unitInfoList.size(), 4u); }},
        {"waiting items of a board without slots", "WarPlatformInfo",
         [] {
             WarPlatformInfo board;
             board.tempItemList.push_back({1002, BOXType::Normal});
             return engine::json::ToJson(board);
         },
         [](GameData& d) { EXPECT_TRUE(d.warPlatform().tempItemList.empty()); }},
        {"a negative chest wait", "OtherDataInfo",
         [] {
             OtherDataInfo other;
             other.NormalChestWaitTime = INT_MIN;
             return engine::json::ToJson(other);
         },
         [](GameData& d) { EXPECT_EQ(d.otherInfo.NormalChestWaitTime, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_->DeleteAll();
        const std::string text = c.text();
        Store(c.key, text);
        engine::LogCapture log;
        Load();
        c.check(Data());
        EXPECT_GE(log.Count(engine::LogLevel::Error, std::string("record \"") + c.key + "\": "), 1);
        auto kept = Backups(c.key, ".beforerepair");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept.begin()->second, text);
        ASSERT_TRUE(Data().SavePlayerDataInfo());
        Restart();
        EXPECT_EQ(Backups(c.key, ".beforerepair").size(), 1u);
    }
}

// Items on an event's board are emptied when there is no saved board from before islands: the
// player record that holds the event is kept first.
TEST_F(HostileSave, EmptiedEventBoardsKeepThePlayerRecordFirst) {
    PlayerDataInfo player;
    EventDataInfo& event = player.EventDatas["12_1600000000"];
    event.NoticeBeginTime = 1000;
    event.BeginTime = 1000;
    event.EndTime = INT_MAX;
    event.RewardDeadLine = INT_MAX;
    PlatformUnitInfo slot;
    slot.Index = 0;
    slot.ItemId = 1003;
    event.MergeItemsInfo.unitInfoList.push_back(slot);
    const std::string text = engine::json::ToJson(player);
    Store("PlayerDataInfo", text);
    Load();
    EXPECT_EQ(Data().playerInfo.EventDatas["12_1600000000"].MergeItemsInfo.unitInfoList[0].ItemId,
              -1);
    auto kept = Backups("PlayerDataInfo", ".beforerepair");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.begin()->second, text);
}

// A board of 100,000 slots (the game laid every one of them out, and hung) is cut to the slot
// count of the player's level at load: the first slot of each index stays, with its item; the
// stored text is kept.
TEST_F(HostileSave, AHundredThousandSlotBoardIsCutToTheLevelsSlotCount) {
    FirstStart();
    Data().playerInfo.UserLevel(2);  // 6 slots
    ASSERT_TRUE(Data().SavePlayerDataInfo());
    Restart();
    IslandInfo islands;
    ASSERT_TRUE(engine::json::FromJson(store_->GetString("IslandInfo"), islands));
    WarPlatformInfo huge;
    ASSERT_TRUE(engine::json::FromJson(Board(100000, 1001), huge));
    // A repeated index: the first one stays.
    PlatformUnitInfo repeated;
    repeated.Index = 1;
    repeated.ItemId = 1009;
    huge.unitInfoList.insert(huge.unitInfoList.begin() + 3, repeated);
    islands.DicIslandData[1001].MergeItemsInfo = huge;
    const std::string islandText = engine::json::ToJson(islands);
    Store("IslandInfo", islandText);
    const std::string legacyText = Board(100000, 1001);
    Store("WarPlatformInfo", legacyText);
    Load();
    for (WarPlatformInfo* board :
         {&Data().islandInfo.DicIslandData[1001].MergeItemsInfo, &Data().warPlatform()}) {
        ASSERT_EQ(board->unitInfoList.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(board->unitInfoList[static_cast<std::size_t>(i)].Index, i);
        }
        EXPECT_EQ(board->unitInfoList[1].ItemId, 1002);
        EXPECT_EQ(board->unitInfoList[2].ItemId, 1003);
    }
    ASSERT_EQ(Backups("IslandInfo", ".beforerepair").size(), 1u);
    EXPECT_EQ(Backups("IslandInfo", ".beforerepair").begin()->second, islandText);
    ASSERT_EQ(Backups("WarPlatformInfo", ".beforerepair").size(), 1u);
    EXPECT_EQ(Backups("WarPlatformInfo", ".beforerepair").begin()->second, legacyText);
}

// Saved values at the edges of their types are brought into their ranges at load (the record's
// text kept first); values inside their ranges are left alone and make no backup.
TEST_F(HostileSave, SavedValuesAtTheEdgesOfTheirTypesAreBroughtIntoRange) {
    struct Case {
        const char* name;
        const char* key;
        std::function<std::string(int)> text;
        std::function<int(GameData&)> read;
        int stored;
        int loaded;
    };
    auto explore = [](std::function<void(ExploreDataInfo&, int)> set) {
        return [set](int v) {
            ExploreDataInfo e;
            e.ExploreTicket(0);
            set(e, v);
            return engine::json::ToJson(e);
        };
    };
    auto player = [](std::function<void(PlayerDataInfo&, int)> set) {
        return [set](int v) {
            PlayerDataInfo p;
            set(p, v);
            return engine::json::ToJson(p);
        };
    };
    auto timer = explore([](ExploreDataInfo& e, int v) { e.RecoverTicketTime(v); });
    auto tickets = explore([](ExploreDataInfo& e, int v) { e.ExploreTicket(v); });
    auto total = player([](PlayerDataInfo& p, int v) { p.TotalTimeLength = v; });
    auto today = player([](PlayerDataInfo& p, int v) { p.TodayTimeLength = v; });
    auto level = player([](PlayerDataInfo& p, int v) { p.UserLevel(v); });
    auto eventMinutes =
        player([](PlayerDataInfo& p, int v) { p.EventDatas["1_1"].TotalEventTimeLength = v; });
    auto chest = [](int v) {
        OtherDataInfo o;
        o.NormalChestWaitTime = v;
        return engine::json::ToJson(o);
    };
    auto readTimer = [](GameData& d) { return d.exploreDataInfo.RecoverTicketTime(); };
    auto readTickets = [](GameData& d) { return d.exploreDataInfo.ExploreTicket(); };
    auto readTotal = [](GameData& d) { return d.playerInfo.TotalTimeLength; };
    auto readToday = [](GameData& d) { return d.playerInfo.TodayTimeLength; };
    auto readLevel = [](GameData& d) { return d.playerInfo.UserLevel(); };
    auto readEvent = [](GameData& d) {
        return d.playerInfo.EventDatas["1_1"].TotalEventTimeLength;
    };
    auto readChest = [](GameData& d) { return d.otherInfo.NormalChestWaitTime; };
    const int top = ConstValue::RECOVER_EXPLORE_TICKET_TIME - 1;
    const std::vector<Case> cases = {
        {"ticket timer at the top of int", "ExploreDataInfo", timer, readTimer, INT_MAX, top},
        {"ticket timer at the bottom of int", "ExploreDataInfo", timer, readTimer, INT_MIN, 0},
        {"ticket timer -1", "ExploreDataInfo", timer, readTimer, -1, 0},
        {"ticket timer at its last second", "ExploreDataInfo", timer, readTimer, top, top},
        {"tickets at the bottom of int", "ExploreDataInfo", tickets, readTickets, INT_MIN, 0},
        {"tickets at the top of int", "ExploreDataInfo", tickets, readTickets, INT_MAX, INT_MAX},
        {"total minutes at the bottom", "PlayerDataInfo", total, readTotal, INT_MIN, 0},
        {"total minutes at the top", "PlayerDataInfo", total, readTotal, INT_MAX, INT_MAX},
        {"today's minutes -1", "PlayerDataInfo", today, readToday, -1, 0},
        {"level at the bottom of int", "PlayerDataInfo", level, readLevel, INT_MIN, 1},
        {"level 0", "PlayerDataInfo", level, readLevel, 0, 1},
        {"an event's minutes at the bottom", "PlayerDataInfo", eventMinutes, readEvent, INT_MIN, 0},
        {"chest wait at the bottom of int", "OtherDataInfo", chest, readChest, INT_MIN, 0},
        {"chest wait at the top of int", "OtherDataInfo", chest, readChest, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_->DeleteAll();
        const std::string text = c.text(c.stored);
        Store(c.key, text);
        Load();
        EXPECT_EQ(c.read(Data()), c.loaded);
        auto kept = Backups(c.key, ".beforerepair");
        if (c.loaded == c.stored) {
            EXPECT_TRUE(kept.empty());
        } else {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept.begin()->second, text);
        }
    }
}

// What a failed save says is true: "the last save is kept" only where there is one.
TEST_F(HostileSave, AFailedSaveSaysWhetherASaveIsKept) {
    // A store that cannot be written at all: a folder in the file's place.
    StorageUtil::SetStore(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / engine::KeyValueStore::kDefaultFileName);
    OpenStore();
    ASSERT_FALSE(store_->IsOpen());
    {
        engine::LogCapture log;
        Data().UnserializeData();
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "is kept"), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot be used"), 1);
    }
}

}  // namespace
}  // namespace hx::test
