// The shipped configuration against the shipped houses: every house row names a template of its
// own id, its brick total matches, the build steps cover exactly the house's blocks and the
// checker finds nothing with the real block counts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/config/ConfigManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_SceneWaterInfoCfgMgr.h"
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

TEST(HouseConfigTest, ShippedRowsMatchTheShippedHouses) {
    SheetIndex index;
    ASSERT_TRUE(LoadShippedSheets(index));

    std::map<int32_t, int32_t> blockCounts;
    std::map<int, housebuild::HouseOutput> houses;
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
        ASSERT_TRUE(housebuild::BuildHouse(housebuild::Json::parse(text.str()), house, &error))
            << error;
        blockCounts[house.houseId] = static_cast<int32_t>(house.blocks.size());
        houses[house.houseId] = std::move(house);
    }
    ASSERT_EQ(houses.size(), 10u);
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
        for (const auto& block : house->second.blocks) {
            water += block.tag == "Watering" ? 1 : 0;
        }
        EXPECT_EQ(row->Total, house->second.BrickCount() + 20 * water);
        const auto steps = HouseController::GetTotalStepsByHouseId(id);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front()->StepRange[0], 0);
        EXPECT_EQ(steps.back()->StepRange[1], static_cast<int>(house->second.blocks.size()) - 1);
    }
    EXPECT_EQ(waterRows, 2);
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

}  // namespace
}  // namespace hx
