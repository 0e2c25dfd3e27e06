// Islands over a table fixture: which houses each island holds, where a house lies, the
// island order, unlocking and the portal.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "tests/world/WorldFixture.h"
#include "world/IslandImage.h"

namespace hx::test {
namespace {

// Checks the island lookups against tables small enough to work out by hand: 15 normal houses are
// dealt out in order to islands 1001 to 1004, which ask for 5, 4, 6 and 0 of them. Answers come
// through the IslandController singleton, which combines these tables with the saved record
// reached through Data(). Tests write the record's island and house fields directly and then read
// the controller. Tables and record are global state, so the world is reset on both sides of a
// test and the config managers after it.
class IslandControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetWorld();
        std::vector<EntityData_HouseCfg> houses;
        for (int id = 1; id <= 15; ++id) {
            houses.push_back(HouseRow(id));
        }
        // Counting the second 7 again, or moving it to the end, would shift the later runs: island
        // 1002 would no longer hold 6, 7, 8, 9.
        houses.push_back(HouseRow(7));                            // a repeated key keeps its place
        // The event house lands between 3 and 4, inside the first island's run. If it were
        // counted, island 1001 would hold 1, 2, 3, 100, 4.
        houses.insert(houses.begin() + 3, HouseRow(100, "", 1));  // event houses are never counted
        // 5 + 4 + 6 uses up all 15 normal houses, so nothing is left over when island 1004 is
        // reached.
        Tables()
            .Set<EntityData_HouseCfgMgr>(houses)
            .Set<EntityData_IslandCfgMgr>(
                {Island(1001, 5), Island(1002, 4), Island(1003, 6), Island(1004, 0)})
            .Load();
    }
    void TearDown() override {
        ResetWorld();
        ConfigManager::ResetAll();
    }
    // Keeps the order in which the container yields its houses, so the comparisons check order as
    // well as membership.
    static std::vector<int> Ids(int island) {
        std::vector<int> ids;
        for (const auto& [id, row] : IslandController::Instance().GetIslandContainHouses(island)) {
            ids.push_back(id);
        }
        return ids;
    }
    GameData& Data() { return GameDataManager::Instance().GetGameData(); }
};

TEST_F(IslandControllerTest, IslandsTakeTheirRunOfNormalHouses) {
    EXPECT_EQ(Ids(1001), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Ids(1002), (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ(Ids(1003), (std::vector<int>{10, 11, 12, 13, 14, 15}));
    IslandController& islands = IslandController::Instance();
    EXPECT_EQ(islands.GetIslandMinHouseId(1002), 6);
    EXPECT_EQ(islands.GetCurIslandMaxHouseId(1002), 9);
    int island = 0;
    int index = 0;
    // This overload searches for the island itself and writes both results; the one taking an
    // island id answers for that island alone. House 8 is the third of 6, 7, 8, 9, which gives
    // index 2.
    EXPECT_TRUE(islands.GetIslandHouseIndex(8, island, index));
    EXPECT_EQ(island, 1002);
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(islands.GetIslandHouseIndex(8, 1002, &index));
    EXPECT_EQ(index, 2);
    // A failed lookup overwrites the index with -1 instead of leaving the 2 from the call before.
    EXPECT_FALSE(islands.GetIslandHouseIndex(8, 1001, &index));
    EXPECT_EQ(index, -1);
    // House 100 is in the house table but belongs to no island, so both results become -1.
    EXPECT_FALSE(islands.GetIslandHouseIndex(100, island, index));
    EXPECT_EQ(island, -1);
    EXPECT_EQ(index, -1);
}

TEST_F(IslandControllerTest, IslandWithoutHousesHoldsNoneAndHasNoFirstOrLastHouse) {
    // HouseNum 0 and an id not in the table: no houses (not every remaining house).
    for (int island : {1004, 4711}) {
        SCOPED_TRACE(island);
        EXPECT_TRUE(Ids(island).empty());
        // A new capture on each pass keeps the messages of 1004 from satisfying the checks for
        // 4711.
        engine::LogCapture capture;
        EXPECT_EQ(IslandController::Instance().GetIslandMinHouseId(island), -1);
        EXPECT_EQ(IslandController::Instance().GetCurIslandMaxHouseId(island), -1);
        EXPECT_TRUE(capture.Contains(
            "GetIslandMinHouseId():岛屿的房屋信息有问题(id:" + std::to_string(island) + ")"));
        EXPECT_TRUE(capture.Contains("GetCurIslandMaxHouseId():岛屿的房屋信息有问题"));
    }
}

TEST_F(IslandControllerTest, LastIslandHasNoNextAndCannotBeUnlocked) {
    const auto table = IslandController::IslandTable();
    EXPECT_EQ(IslandController::GetNextIsland(1001, table), 1002);
    // The last island and an unknown id both come back unchanged, so a result equal to the
    // argument means there is no next island.
    EXPECT_EQ(IslandController::GetNextIsland(1004, table), 1004);
    EXPECT_EQ(IslandController::GetNextIsland(4711, table), 4711);

    Data().otherInfo.IslandId = 1004;
    Data().otherInfo.MaxIslandId = 1004;
    Data().playerInfo.MaxHouseId(15);
    // The next island of 1004 is 1004 itself, which is already the highest unlocked one. The
    // refusal must also leave the house under construction at 15.
    EXPECT_FALSE(
        IslandController::Instance().UnlockIsland(IslandController::GetNextIsland(1004, table)));
    EXPECT_EQ(Data().playerInfo.MaxHouseId(), 15);
}

TEST_F(IslandControllerTest, UnlockingMakesTheFirstHouseTheOneUnderConstruction) {
    IslandController& islands = IslandController::Instance();
    Data().otherInfo.IslandId = 0;
    // This read also writes: the island id of 0 is replaced and MaxIslandId follows, as the next
    // line checks.
    EXPECT_EQ(islands.GetCurIslandId(), 1001);  // a new record is raised to the first island
    EXPECT_EQ(Data().otherInfo.MaxIslandId, 1001);
    EXPECT_FALSE(islands.CanClickPartol());
    EXPECT_EQ(islands.GetUnlockedIslandCnt(), 1);
    Data().playerInfo.MaxHouseId(5);
    EXPECT_FALSE(islands.UnlockIsland(1001));
    EXPECT_TRUE(islands.UnlockIsland(1002));
    // House 6 is the first house of island 1002. The unlock moves the house to build but leaves
    // the shown island at 1001.
    EXPECT_EQ(Data().playerInfo.MaxHouseId(), 6);
    EXPECT_EQ(Data().otherInfo.IslandId, 1001);
    EXPECT_TRUE(islands.CanClickPartol());
    EXPECT_EQ(islands.GetUnlockedIslandCnt(), 2);
    // The house under construction is now 6, past the end of island 1001, so the answer is held at
    // that island's last house, 5.
    EXPECT_EQ(islands.GetIslandBuildHouseId(1001), 5);
    Data().playerInfo.MaxHouseId(12);
    EXPECT_EQ(islands.GetIslandBuildHouseId(1001), 5);
    // House 12 lies within 10 to 15 and is returned as it is, although island 1003 has not been
    // unlocked here.
    EXPECT_EQ(islands.GetIslandBuildHouseId(1003), 12);
    // An island without houses is refused rather than making -1 the house to build.
    EXPECT_FALSE(islands.UnlockIsland(1004));
    EXPECT_EQ(Data().playerInfo.MaxHouseId(), 12);
    EXPECT_EQ(Data().otherInfo.MaxIslandId, 1002);
}

TEST_F(IslandControllerTest, WeatherFollowsTheShownIsland) {
    const std::pair<int, std::string> cases[] = {
        {1001, "Sunny"}, {1002, "Rain"}, {1003, "Snow"}, {1004, ""}};
    for (const auto& [island, word] : cases) {
        Data().otherInfo.IslandId = island;
        // The word is read right after the id changes, so a value kept from the previous island
        // would fail here.
        EXPECT_EQ(IslandController::Instance().GetCurIslandWeather(), word);
    }
}

// The island picture shows the current island's sprite whenever it is enabled; an island
// without one keeps the picture it had.
TEST_F(IslandControllerTest, TheIslandPictureFollowsTheCurrentIslandWhenShown) {
    engine::SimulatedClock clock{1'000'000.0, 0};
    engine::Time time{clock};
    engine::Scene scene{time};
    engine::GameObject* go = scene.CreateObject("picture");
    auto* image = go->AddComponent<engine::ui::Image>();
    Data().otherInfo.IslandId = 1002;
    // Added last because it picks its sprite as soon as it is enabled, with no frame in between:
    // the Image and the island id must already be there.
    go->AddComponent<IslandImage>();
    EXPECT_EQ(image->SpriteName(), "IslandIcon/island_1002");
    // Island 1004 comes right after 1001 because it has no sprite, so the picture must still show
    // island_1001.
    for (const auto& [island, sprite] :
         std::vector<std::pair<int, std::string>>{{1003, "IslandIcon/island_1003"},
                                                  {1001, "IslandIcon/island_1001"},
                                                  {1004, "IslandIcon/island_1001"}}) {
        const std::string shown = image->SpriteName();
        go->SetActive(false);
        Data().otherInfo.IslandId = island;
        EXPECT_EQ(image->SpriteName(), shown);  // hidden, it waits for the next showing
        go->SetActive(true);
        EXPECT_EQ(image->SpriteName(), sprite) << island;
    }
}

}  // namespace
}  // namespace hx::test
