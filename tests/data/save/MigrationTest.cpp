// Repairs and migrations run on every load, as tables of cases.
#include <gtest/gtest.h>

#include <map>

#include "SaveTestSupport.h"
#include "engine/json/Json.h"

namespace hx::test {
namespace {

// Checks that old or damaged save data comes out repaired. The load tests follow one path: build
// records, turn them into JSON, put the text in the store, call Load, then look at the live data.
// The avatar and achievement tests skip the store and run one repair directly on records in
// memory. Config tables are shared state that the repairs read, so a test that needs its own rows
// loads them before it triggers the repair.
class Migration : public SaveFixture {};

TEST_F(Migration, IslandMigrationCases) {
    struct Case {
        const char* name;
        // The stored progress value that decides the outcome: with 1002, house 1001 counts as
        // finished and the player is on island 1001; with 1005, houses 1001 to 1004 are finished
        // and the island is 1002.
        int maxHouseId;
        // True when the save already holds a record for island 1001. Its gold of "10" must then
        // survive, although the player record still says "555".
        bool hasIsland1001;
        int expectIsland;
        std::vector<int> finishedHouses;  // state completed
        const char* expectGold1001;
        bool marked;  // houses below MaxHouseId are marked finished
    };
    // Steps covering several blocks each: house 1001 has 11 blocks, 1002 6, 1003 3, 1004 5.
    const std::map<int, int> blocks = {{1001, 11}, {1002, 6}, {1003, 3}, {1004, 5}};
    // Both ends of a step range are block indices and count as part of it. House 1001 has 0-3, 4-7
    // and 8-10, so 4 + 4 + 3 = 11 blocks, which is the BuildIndex a finished house must show.
    // Counting steps instead would give 3.
    auto range = [](int id, int house, int first, int last) {
        EntityData_BuildingResStepReqCfg r = Step(id, house);
        r.StepRange = {first, last};
        return r;
    };
    StandardTables()
        .Set<EntityData_BuildingResStepReqCfgMgr>({range(1, 1001, 0, 3), range(2, 1001, 4, 7),
                                                   range(3, 1001, 8, 10), range(4, 1002, 0, 5),
                                                   range(5, 1003, 0, 2), range(6, 1004, 0, 4)})
        .Load();
    const std::vector<Case> cases = {
        {"legacy save, first island", 1002, false, 1001, {1001}, "555", true},
        {"legacy save, second island", 1005, false, 1002, {1001, 1002, 1003, 1004}, "555", true},
        {"island kept, house on no island",
         9999,
         true,
         1001,
         {1001, 1002, 1003, 1004, 1005, 1006},
         "10",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so records of the previous case must go before the next are
        // written.
        store_->DeleteAll();
        PlayerDataInfo player;
        player._goldV2 = "555";
        player.MaxHouseId(c.maxHouseId);
        player.OfflineTime(1234);
        player.MaxItemId(1003);
        std::string text = engine::json::ToJson(player);
        Store("PlayerDataInfo", text);
        IslandInfo islands;
        // Just house 1001 is saved; the other houses checked below have to be added by the load.
        HouseInfo h;
        h.HouseId(1001);
        islands.houseInfoList.push_back(h);
        // Without this entry the island map is saved empty, which is what makes the load treat the
        // save as a legacy one and move the player's values to island 1001.
        if (c.hasIsland1001) {
            islands.DicIslandData[1001].Gold = "10";
        }
        Store("IslandInfo", engine::json::ToJson(islands));
        WarPlatformInfo board;
        PlatformUnitInfo slot;
        slot.Index = 0;
        slot.ItemId = 1002;
        board.unitInfoList.push_back(slot);
        board.tempItemList.emplace_back(1009, BOXType::Bonus);
        Store("WarPlatformInfo", engine::json::ToJson(board));
        Load();
        EXPECT_EQ(Data().otherInfo.IslandId, c.expectIsland);
        EXPECT_EQ(Data().otherInfo.MaxIslandId, c.expectIsland);
        // Asserted before the map is indexed, because operator[] would insert a missing island and
        // hide its absence.
        ASSERT_EQ(Data().islandInfo.DicIslandData.size(), 2u);
        IslandData& first = Data().islandInfo.DicIslandData[1001];
        EXPECT_EQ(first.Gold, c.expectGold1001);
        // The second island starts with its own "10"; the legacy "555" goes to the first island
        // alone.
        EXPECT_EQ(Data().islandInfo.DicIslandData[1002].Gold, "10");
        // Legacy saves only: offline time, highest item and the old board, including its waiting
        // item 1009, must arrive on island 1001. The waiting items must not be copied to island
        // 1002 as well.
        if (!c.hasIsland1001) {
            EXPECT_EQ(first.OfflineTime, 1234);
            EXPECT_EQ(first.MaxItemId, 1003);
            ASSERT_GE(first.MergeItemsInfo.unitInfoList.size(), 1u);
            EXPECT_EQ(first.MergeItemsInfo.unitInfoList[0].ItemId, 1002);
            ASSERT_EQ(first.MergeItemsInfo.tempItemList.size(), 1u);
            EXPECT_EQ(first.MergeItemsInfo.tempItemList[0].first, 1009);
            EXPECT_EQ(Data().islandInfo.DicIslandData[1002].MergeItemsInfo.tempItemList.size(), 0u);
        }
        EXPECT_EQ(first.ShopInfo.unitInfoList.size(), 3u);
        // One slot was saved and four are expected, so the load also fills the board up to the
        // slot count.
        EXPECT_EQ(first.MergeItemsInfo.unitInfoList.size(), 4u);
        for (int id : {1001, 1002, 1003, 1004, 1005, 1006}) {
            HouseInfo* house = Data().islandInfo.GetHouse(id);
            ASSERT_NE(house, nullptr);
            // Build state and BuildIndex are checked apart. In the third case all six houses read
            // completed, yet their BuildIndex stays 0 because marked is false.
            const bool finished = std::find(c.finishedHouses.begin(), c.finishedHouses.end(), id) !=
                                  c.finishedHouses.end();
            // A migrated earlier house reads finished: BuildIndex at its block count.
            const auto count = blocks.find(id);
            EXPECT_EQ(house->BuildIndex(),
                      finished && c.marked && count != blocks.end() ? count->second : 0)
                << id;
            EXPECT_EQ(Data().GetHouseBuildState(id),
                      finished ? HouseBuildState::completed : HouseBuildState::invlide)
                << id;
        }
    }
}

// Saves a mix of known and unknown IDs for houses, shop units and guests. Entries without a table
// row must vanish, table rows missing from the save must be added, and known entries must be kept
// or corrected.
TEST_F(Migration, RepairsAgainstTheTables) {
    IslandInfo islands;
    for (int id : {1001, 4242}) {
        HouseInfo h;
        h.HouseId(id);
        islands.houseInfoList.push_back(h);
    }
    Store("IslandInfo", engine::json::ToJson(islands));
    ShopInfo shop;
    shop.unitInfoList.push_back(ShopUnitInfo{0, 1001, 2, "150"});
    // The stored price "1" does not match the tables and must read "200" after the load, while
    // unit 1001 keeps "150". Unit 7777 has no row and must be dropped.
    shop.unitInfoList.push_back(ShopUnitInfo{1, 1002, 0, "1"});
    shop.unitInfoList.push_back(ShopUnitInfo{2, 7777, 0, "1"});
    Store("ShopInfo", engine::json::ToJson(shop));
    SpecialGuestInfo guests;
    GuestInfo unlocked;
    unlocked.Id(5001);
    unlocked.Lock(false);
    // WorkHouses is keyed by island after the load: the entry saved under key 0 is expected under
    // 1001, with house 1002 unchanged.
    unlocked.WorkHouses[0] = 1002;
    guests.guestInfoDict[5001] = unlocked;
    GuestInfo gone;
    gone.Id(6666);
    guests.guestInfoDict[6666] = gone;
    Store("SpecialGuestInfo", engine::json::ToJson(guests));
    Load();

    struct HouseCase {
        int id;
        bool present;
    };
    for (const HouseCase& c :
         std::vector<HouseCase>{{1001, true}, {1006, true}, {1110, true}, {4242, false}}) {
        EXPECT_EQ(Data().islandInfo.GetHouse(c.id) != nullptr, c.present) << c.id;
    }
    ShopInfo* routed = Data().shopInfo();
    ASSERT_NE(routed, nullptr);
    struct UnitCase {
        int id;
        bool present;
        const char* price;
    };
    for (const UnitCase& c : std::vector<UnitCase>{
             {1001, true, "150"}, {1002, true, "200"}, {1003, true, "300"}, {7777, false, ""}}) {
        // The shop was saved as a record of its own, but with no island data in the save its units
        // are looked for in island 1001.
        ShopUnitInfo* unit =
            Data().islandInfo.DicIslandData[1001].ShopInfo.GetShopUnitInfoById(c.id);
        EXPECT_EQ(unit != nullptr, c.present) << c.id;
        if (unit != nullptr) {
            EXPECT_EQ(unit->Price, c.price) << c.id;
        }
    }
    auto& dict = Data().specialGuestInfo.guestInfoDict;
    EXPECT_FALSE(dict.contains(6666));
    ASSERT_TRUE(dict.contains(5001));
    ASSERT_TRUE(dict.contains(5002));
    EXPECT_EQ(dict[5001].Level(), 1);
    EXPECT_EQ(dict[5001].ExpLevel(), 1);
    EXPECT_FALSE(dict[5001].NeedPlayStarUpEffect());
    EXPECT_EQ(dict[5001].WorkHouses[1001], 1002);
    // Guest 5002 was not in the save, so it is added from the table, and a guest added this way
    // starts locked.
    EXPECT_TRUE(dict[5002].Lock());
    EXPECT_EQ(Data().playerInfo.Collections.size(), 0u);
}

TEST_F(Migration, AvatarRepairCases) {
    Tables t = StandardTables();
    // The repair looks icons up in the loaded avatar table, so these two rows must be in place
    // before it runs.
    t.Set<EntityData_AvatarCfgMgr>(
        {Avatar(1, "p1.png", "P1", 0, 1), Avatar(2, "p2.png", "P2", 0, 1)});
    t.Load();
    struct Case {
        const char* name;
        std::vector<AvatarIconData> icons;
        std::vector<int> expectIds;
        int expectSelected;
    };
    auto icon = [](int id, std::optional<std::string> path, std::optional<std::string> name,
                   AvatarIconType type, bool selected, bool newStruct) {
        AvatarIconData d;
        d.Id = id;
        d.Path = std::move(path);
        d.IconName = std::move(name);
        d.Type = type;
        d.Selected = selected;
        d.IsNewStruct = newStruct;
        return d;
    };
    // The old icon has ID -1 and no path, and carries the file name "p2.png" in IconName, which
    // leads to row 2. With nothing selected, icon 1 is chosen although 7 comes first, because 7 is
    // not of type Player. Of two FaceBook icons the first stays, even though the second was the
    // selected one, and the selection moves to it.
    const std::vector<Case> cases = {
        {"old icon filled from the table",
         {icon(-1, std::nullopt, "p2.png", AvatarIconType::Player, true, false)},
         {2},
         2},
        {"nothing selected selects first player icon",
         {icon(7, "x", "x", AvatarIconType::Normal, false, true),
          icon(1, "p1.png", "P1", AvatarIconType::Player, false, true)},
         {7, 1},
         1},
        {"second facebook icon removed",
         {icon(9000000, "a", std::nullopt, AvatarIconType::FaceBook, false, true),
          icon(9000001, "b", std::nullopt, AvatarIconType::FaceBook, true, true)},
         {9000000},
         9000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarIconsDataInfo info;
        info.All = c.icons;
        GameData::FixedOldUserAvatarIconsData(info);
        std::vector<int> ids;
        for (const auto& i : info.All) {
            ids.push_back(i.Id);
        }
        // Compares whole lists, so the repair must also keep the order of the icons that remain.
        EXPECT_EQ(ids, c.expectIds);
        ASSERT_NE(info.GetCurAvatarIconData(), nullptr);
        EXPECT_EQ(info.GetCurAvatarIconData()->Id, c.expectSelected);
    }
}

// The player-level table is keyed by ID (the player level); its Level column is not read, so
// a Level column unlike the key changes neither the clamp nor the slot count.
TEST_F(Migration, LevelAboveTableGivesLastLevelAndItsSlotCount) {
    struct Case {
        const char* name;
        std::vector<EntityData_PlayerCfg> levels;
        int stored;
        int level;
        std::size_t slots;
    };
    // The swapped columns tell the two lookups apart. For stored level 2, the key gives 6 slots,
    // while a search by the Level column would find the first row and give 4. For stored level 9,
    // the last key is 3, while the highest Level value is only 2.
    const std::vector<Case> cases = {
        {"above the table", {Level(1, 1, 4), Level(2, 2, 6), Level(3, 3, 8)}, 9, 3, 8},
        {"Level column unlike the key, above",
         {Level(1, 2, 4), Level(2, 1, 6), Level(3, 0, 8)},
         9,
         3,
         8},
        {"Level column unlike the key, inside",
         {Level(1, 2, 4), Level(2, 1, 6), Level(3, 0, 8)},
         2,
         2,
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_->DeleteAll();
        StandardTables().Load();
        PlayerDataInfo player;
        std::string text = engine::json::ToJson(player);
        // Patches the level into the finished text. The 13 characters replaced are exactly
        // "UserLevel":1 with its quotes, so this relies on a new record having level 1; if the
        // text were not found, replace would throw.
        text.replace(text.find("\"UserLevel\":1"), 13, "\"UserLevel\":" + std::to_string(c.stored));
        StandardTables().Set<EntityData_PlayerCfgMgr>(c.levels).Load();
        Store("PlayerDataInfo", text);
        Load();
        EXPECT_EQ(Data().playerInfo.UserLevel(), c.level);
        EXPECT_EQ(Data().warPlatform().unitInfoList.size(), c.slots);
        // The board of the other island follows the same clamped level, not just the one in use.
        EXPECT_EQ(Data().islandInfo.DicIslandData[1002].MergeItemsInfo.unitInfoList.size(),
                  c.slots);
    }
}

TEST_F(Migration, AchievementMultiplierRebuiltFromReachedAchievements) {
    PlayerDataInfo& player = Data().playerInfo;
    // With no island records, achievements and multiplier are read from the player record itself,
    // so the -1 set below is the value the getter sees.
    Data().islandInfo.DicIslandData.clear();
    player.AchieveDic({{1, 1}, {2, 1}, {3, 0}});
    // -1 marks the multiplier as not yet computed. The getter then multiplies the values of
    // reached achievements: 1.5 * 1.25 = 1.875. Achievement 3 has state 0 and adds nothing.
    player._goldBuffAchieveV2 = -1.0f;
    EXPECT_FLOAT_EQ(player.GetGoldBuffAchieve(), 1.5f * 1.25f);
}

}  // namespace
}  // namespace hx::test
