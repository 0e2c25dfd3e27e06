// The shipped configuration against the shipped houses: every house row names a template of its
// own id, its brick total matches, the build steps cover exactly the house's blocks and the
// checker finds nothing with the real block counts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/config/ConfigManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_SceneWaterInfoCfgMgr.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "tools/configpack/ConfigChecker.h"
#include "tools/configpack/ConfigSheetPacker.h"
#include "tools/housebuild/HouseBuilder.h"
#include "world/HouseController.h"

namespace hx {
namespace {

namespace fs = std::filesystem;

// Packs the shipped sheets and loads them as the game reads them.
bool LoadShippedSheets(SheetIndex& index) {
    ConfigManager::ResetAll();
    const std::vector<uint8_t> bytes = ConfigSheetPacker::PackDirectory(
        (fs::path(HALVORNIX_SOURCE_DIR) / "content" / "config").string(), &index);
    if (bytes.size() <= 4) {
        return false;
    }
    ConfigManager::DeserializeData(std::span<const uint8_t>(bytes).subspan(4));
    return true;
}

// Expands every shipped house design, by house id; false (with a failure) when one is faulty.
bool BuildShippedHouses(std::map<int, housebuild::HouseOutput>& oHouses) {
    for (const auto& entry :
         fs::directory_iterator(fs::path(HALVORNIX_SOURCE_DIR) / "content" / "houses")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        housebuild::HouseOutput house;
        std::string error;
        if (!housebuild::BuildHouse(housebuild::Json::parse(text.str()), house, &error)) {
            ADD_FAILURE() << entry.path() << ": " << error;
            return false;
        }
        const int id = house.houseId;
        oHouses[id] = std::move(house);
    }
    return true;
}

TEST(HouseConfigTest, ShippedRowsMatchTheShippedHouses) {
    SheetIndex index;
    ASSERT_TRUE(LoadShippedSheets(index));

    std::map<int32_t, int32_t> blockCounts;
    std::map<int, housebuild::HouseOutput> houses;
    ASSERT_TRUE(BuildShippedHouses(houses));
    for (const auto& [id, house] : houses) {
        blockCounts[id] = static_cast<int32_t>(house.sceneBlocks.size());
    }
    ASSERT_EQ(houses.size(), 13u);
    EXPECT_EQ(ConfigChecker::Check(index, blockCounts), std::vector<std::string>{});

    int waterRows = 0;
    for (const auto& [id, row] : EntityData_SceneWaterInfoCfgMgr::Instance().Dict()) {
        ++waterRows;
        bool named = false;
        for (const auto& [houseId, house] : houses) {
            named = named || house.name == row->Name;
        }
        EXPECT_TRUE(named) << row->Name;
    }
    for (const auto& [id, row] : EntityData_HouseCfgMgr::Instance().Dict()) {
        SCOPED_TRACE(id);
        auto house = houses.find(id);
        ASSERT_NE(house, houses.end());
        EXPECT_EQ(row->SourceName, house->second.name);
        int water = 0;
        for (const auto& block : house->second.sceneBlocks) {
            water += block.tag == "Watering" ? 1 : 0;
        }
        EXPECT_EQ(row->Total, house->second.SceneBrickCount() + 20 * water);
        const auto steps = HouseController::GetTotalStepsByHouseId(id);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front()->StepRange[0], 0);
        EXPECT_EQ(steps.back()->StepRange[1],
                  static_cast<int>(house->second.sceneBlocks.size()) - 1);
        // No step of the event tower spans two floors, so that each floor's end is a step's.
        if (row->Tag == 1) {
            EXPECT_EQ(house->second.sceneBlocks.size(), 360u);
            for (const auto& step : steps) {
                EXPECT_EQ(step->StepRange[0] / 10, step->StepRange[1] / 10) << step->ID;
            }
        }
    }
    EXPECT_EQ(waterRows, 2);
    ConfigManager::ResetAll();
}

// How many of the house's scene blocks unlock a place of the kind (their names begin with it).
int NamedBlocks(const housebuild::HouseOutput& iHouse, const std::string& iPrefix) {
    int n = 0;
    for (const auto& block : iHouse.sceneBlocks) {
        n += block.name.rfind(iPrefix, 0) == 0 ? 1 : 0;
    }
    return n;
}

// The template's placement indexes of a farm land or fishery list, in list order.
std::vector<int> PlaceIndexes(const housebuild::HouseOutput& iHouse, const std::string& iField) {
    for (const auto& component : iHouse.houseTemplate["components"]) {
        if (component["type"] == "DogHouseController") {
            return component["fields"][iField].get<std::vector<int>>();
        }
    }
    return {};
}

// The tour spot markers under wayPoints/TourSpot.
std::size_t TourSpotMarkers(const housebuild::HouseOutput& iHouse) {
    for (const auto& child : iHouse.houseTemplate["children"]) {
        if (child["name"] != "wayPoints") {
            continue;
        }
        for (const auto& way : child["children"]) {
            if (way["name"] == "TourSpot") {
                return way.contains("children") ? way["children"].size() : 0u;
            }
        }
    }
    return 0;
}

// The ids of a ';'-separated list.
std::vector<std::string> Ids(const std::string& iList) {
    std::vector<std::string> out;
    std::stringstream in(iList);
    for (std::string id; std::getline(in, id, ';');) {
        if (!id.empty()) {
            out.push_back(id);
        }
    }
    return out;
}

std::vector<int> Counting(std::size_t iCount) {
    std::vector<int> out;
    for (std::size_t i = 0; i < iCount; ++i) {
        out.push_back(static_cast<int>(i));
    }
    return out;
}

TEST(HouseConfigTest, EveryListedWorkPlaceHasItsBlockAndItsPositionFromIndexZero) {
    SheetIndex index;
    ASSERT_TRUE(LoadShippedSheets(index));
    std::map<int, housebuild::HouseOutput> houses;
    ASSERT_TRUE(BuildShippedHouses(houses));
    for (const auto& [id, row] : EntityData_HouseCfgMgr::Instance().Dict()) {
        SCOPED_TRACE(id);
        const housebuild::HouseOutput& house = houses.at(id);
        const std::size_t farms = Ids(row->FarmLandIDs).size();
        const std::size_t fishes = Ids(row->FisheryIDs).size();
        const std::size_t tours = Ids(row->TourIDs).size();
        // Each id of a list is the place of that index: a block of the house unlocks it and the
        // template places it, the first place at index 0. (The event tower's places stand at
        // the blocks that unlock them: twelve of each, one every three floors.)
        EXPECT_EQ(NamedBlocks(house, "farmland"), static_cast<int>(farms));
        EXPECT_EQ(NamedBlocks(house, "fishingspot"), static_cast<int>(fishes));
        EXPECT_EQ(NamedBlocks(house, "checkin"), static_cast<int>(tours));
        if (row->Tag == 1) {
            EXPECT_EQ(farms, 12u);
            EXPECT_EQ(fishes, 12u);
            EXPECT_EQ(tours, 12u);
            continue;
        }
        const std::vector<int> farm = PlaceIndexes(house, "FarmLandPos.BlockPosInfos.Index");
        const std::vector<int> fish = PlaceIndexes(house, "FisheryPos.Points.Index");
        ASSERT_GE(farm.size(), farms);
        ASSERT_GE(fish.size(), fishes);
        EXPECT_EQ(std::vector<int>(farm.begin(), farm.begin() + static_cast<std::ptrdiff_t>(farms)),
                  Counting(farms));
        EXPECT_EQ(
            std::vector<int>(fish.begin(), fish.begin() + static_cast<std::ptrdiff_t>(fishes)),
            Counting(fishes));
        EXPECT_GE(TourSpotMarkers(house), tours);
    }
    // The farm house carries two farm blocks, three fishing points and two tour spots.
    const auto farmHouse = EntityData_HouseCfgMgr::Instance().GetDataByID(1002);
    ASSERT_NE(farmHouse, nullptr);
    EXPECT_EQ(Ids(farmHouse->FarmLandIDs).size(), 2u);
    EXPECT_EQ(Ids(farmHouse->FisheryIDs).size(), 3u);
    EXPECT_EQ(Ids(farmHouse->TourIDs).size(), 2u);
    EXPECT_EQ(PlaceIndexes(houses.at(1002), "FarmLandPos.BlockPosInfos.Index"),
              (std::vector<int>{0, 1}));
    EXPECT_EQ(PlaceIndexes(houses.at(1002), "FisheryPos.Points.Index"),
              (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(TourSpotMarkers(houses.at(1002)), 2u);
    ConfigManager::ResetAll();
}

// The event house's step rows must cover its tower: 36 floors of ten blocks, no more, no fewer.
TEST(HouseConfigTest, TheEventHousesStepsMustCoverTheWholeTower) {
    SheetIndex index;
    ASSERT_TRUE(LoadShippedSheets(index));
    const auto steps = HouseController::GetTotalStepsByHouseId(1110);
    ASSERT_FALSE(steps.empty());
    EntityData_BuildingResStepReqCfg& last = *steps.back();
    const int end = last.StepRange[1];
    EXPECT_EQ(end, 359);
    struct Case {
        int lastBlock;
        const char* problem;  // nullptr: accepted
    };
    for (const Case& c : {Case{359, nullptr}, Case{358, "cover blocks 0 to 358, the house has 360"},
                          Case{364, "cover blocks 0 to 364, the house has 360"}}) {
        last.StepRange[1] = c.lastBlock;
        std::string found;
        for (const std::string& problem : ConfigChecker::Check(index)) {
            if (problem.find("house 1110") != std::string::npos) {
                found += problem + "\n";
            }
        }
        if (c.problem == nullptr) {
            EXPECT_EQ(found, "");
        } else {
            EXPECT_NE(found.find(c.problem), std::string::npos) << found;
        }
    }
    last.StepRange[1] = end;
    ConfigManager::ResetAll();
}

TEST(HouseConfigTest, CameraBordersMustBeThreeNumbersWithMinimaBelowMaxima) {
    SheetIndex index;
    ASSERT_TRUE(LoadShippedSheets(index));
    auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(1001);
    ASSERT_NE(row, nullptr);
    EntityData_HouseCfg& house = *row;
    struct Case {
        std::vector<float> min;
        std::vector<float> max;
        const char* problem;  // nullptr: accepted
    };
    const Case cases[] = {
        {{-20, 0, -20}, {20, 30, 20}, nullptr},
        {{-5, -5, -5}, {-5, -5, -5}, nullptr},  // a fixed axis is allowed
        {{-20, 0}, {20, 30, 20}, "must be three numbers"},
        {{-20, 0, -20}, {20, 30, 20, 1}, "must be three numbers"},
        {{}, {}, "must be three numbers"},
        {{30, 0, -20}, {20, 30, 20}, "above CameraBorderMax on x"},
        {{-20, 0, 25}, {20, 30, 20}, "above CameraBorderMax on y"},
    };
    for (const Case& c : cases) {
        house.CameraBorderMin = c.min;
        house.CameraBorderMax = c.max;
        std::string found;
        for (const std::string& problem : ConfigChecker::Check(index)) {
            if (problem.find("CameraBorder") != std::string::npos) {
                found += problem + "\n";
            }
        }
        if (c.problem == nullptr) {
            EXPECT_EQ(found, "") << c.min.size();
        } else {
            EXPECT_NE(found.find(c.problem), std::string::npos) << found;
            EXPECT_NE(found.find("1001"), std::string::npos) << found;
        }
    }
    ConfigManager::ResetAll();
}

TEST(HouseConfigTest, AnAchievementCostMustBeAWholeNumberOfGold) {
    SheetIndex index;
    ASSERT_TRUE(LoadShippedSheets(index));
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(101);
    ASSERT_NE(row, nullptr);
    struct Case {
        const char* need;
        bool accepted;
    };
    for (const Case& c : {Case{"800", true}, Case{"12a", false}, Case{"", false}, Case{"-5", false},
                          Case{"1.5", false}}) {
        row->Need = c.need;
        std::string found;
        for (const std::string& problem : ConfigChecker::Check(index)) {
            if (problem.find("whole number of gold") != std::string::npos) {
                found += problem + "\n";
            }
        }
        EXPECT_EQ(found.empty(), c.accepted) << c.need << ": " << found;
        EXPECT_TRUE(c.accepted || found.find("101") != std::string::npos) << found;
    }
    ConfigManager::ResetAll();
}

// Every shipped house carries the ornament controller: the raccoon template of the ornament
// bundle, and show paths that name way-point groups of the house with a path and a drop point.
TEST(HouseConfigTest, EveryHouseCarriesTheOrnamentShow) {
    std::map<int, housebuild::HouseOutput> houses;
    ASSERT_TRUE(BuildShippedHouses(houses));
    ASSERT_FALSE(houses.empty());
    auto find = [](const housebuild::Json& root, const std::string& path) {
        const housebuild::Json* node = &root;
        std::stringstream parts(path);
        for (std::string part; node != nullptr && std::getline(parts, part, '/');) {
            const housebuild::Json* next = nullptr;
            if (node->contains("children")) {
                for (const auto& child : node->at("children")) {
                    if (child["name"] == part) {
                        next = &child;
                    }
                }
            }
            node = next;
        }
        return node;
    };
    for (const auto& [id, house] : houses) {
        SCOPED_TRACE(id);
        const housebuild::Json* fields = nullptr;
        for (const auto& component : house.houseTemplate["components"]) {
            if (component["type"] == "OrnamentController") {
                fields = &component["fields"];
            }
        }
        ASSERT_NE(fields, nullptr);
        EXPECT_EQ((*fields)["raccon"], "Raccoon");
        EXPECT_EQ((*fields)["racconBundle"], "ornament_prefab");
        ASSERT_GE((*fields)["wayPoints"].size(), 2u);  // the show walks the second path
        for (const auto& ref : (*fields)["wayPoints"]) {
            const housebuild::Json* show = find(house.houseTemplate, ref["ref"]);
            ASSERT_NE(show, nullptr) << ref;
            EXPECT_GE((*show)["children"].size(), 2u) << ref;
        }
    }
}

}  // namespace
}  // namespace hx
