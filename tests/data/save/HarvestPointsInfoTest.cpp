// The saved harvest record of a house: its exact saved form inside the house record, points
// that are not what they should be kept through a load and a save, and the lookups.
#include "data/save/HarvestPointsInfo.h"

#include <gtest/gtest.h>

#include "data/save/HouseInfo.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace hx::test {
namespace {

TEST(HarvestPointsInfoRecordTest, ItIsSavedInsideTheHouseRecordInTheKeyOrderAndReadBackAsIs) {
    HouseInfo house;
    house.HouseId(1003);
    HarvestPointsInfo& info = house.GetHarvestPointsInfo();
    EXPECT_EQ(info.houseId, 1003);
    info.FishPoints.push_back({1, 5002, 4002, 1767000000, HarvestType::Fish});
    info.FarmPoints.push_back({0, 5001, 4001, 1767000100, HarvestType::Farm});
    info.FarmPoints.push_back({0, 5001, 4001, 5, HarvestType::Farm});      // an index saved twice
    info.TourPoints.push_back({2, 0, 0, 0, static_cast<HarvestType>(7)});  // an unknown kind
    const std::string text = engine::json::ToJson(info);
    EXPECT_EQ(text,
              R"({"houseId":1003,"FishPoints":[{"Index":1,"WorkerId":5002,"EntityId":4002,)"
              R"("BeginTime":1767000000,"Type":2}],"FarmPoints":[{"Index":0,"WorkerId":5001,)"
              R"("EntityId":4001,"BeginTime":1767000100,"Type":1},{"Index":0,"WorkerId":5001,)"
              R"("EntityId":4001,"BeginTime":5,"Type":1}],"TourPoints":[{"Index":2,)"
              R"("WorkerId":0,"EntityId":0,"BeginTime":0,"Type":7}]})");

    // Inside the house record, read into a fresh one: every point as it was saved.
    const std::string houseText = engine::json::ToJson(house);
    EXPECT_NE(houseText.find(R"("HarvestPointsInfo":{"houseId":1003,"FishPoints")"),
              std::string::npos);
    HouseInfo read;
    ASSERT_TRUE(engine::json::FromJson(houseText, read));
    EXPECT_EQ(read.HouseId(), 1003);
    EXPECT_EQ(engine::json::ToJson(read.GetHarvestPointsInfo()), text);
}

TEST(HarvestPointsInfoRecordTest, LookupsFindTheFirstPointOfAnIndexAndWarnWhenThereIsNone) {
    engine::LogCapture log;
    HarvestPointsInfo info;
    info.FarmPoints = {{3, 5001, 4001, 10, HarvestType::Farm},
                       {3, 5009, 4009, 20, HarvestType::Farm}};
    info.FishPoints = {{0, 5002, 4002, 10, HarvestType::Fish}, {1, 0, 0, 0, HarvestType::None}};
    ASSERT_NE(info.GetFarmBlockInfo(3), nullptr);
    EXPECT_EQ(info.GetFarmBlockInfo(3)->WorkerId, 5001);
    EXPECT_EQ(info.GetTourPointInfo(0), nullptr);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "GetTourPointInfo():不存在该存档信息！(Index:0/0)"),
        1);
    EXPECT_EQ(info.GetFishPointInfo(5), nullptr);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "GetFishPointInfo():不存在该存档信息！(Index:5/2)"),
        1);
    struct Case {
        int index;
        int fish;
        bool exists;
    };
    for (const Case& c :
         {Case{0, 4002, true}, Case{0, 4001, false}, Case{1, 0, false}, Case{2, 4002, false}}) {
        EXPECT_EQ(info.IsFishInfoExist(c.index, c.fish), c.exists) << c.index << " " << c.fish;
    }
    EXPECT_TRUE(info.IsCropExist(3));
    EXPECT_FALSE(info.IsCropExist(0));
    // The cleared fishing point and the second point of farm index 3 work no guest.
    EXPECT_EQ(info.GetHouseSpecialWork(), 2);
    EXPECT_TRUE(HarvestPointsInfo::ClearPoint(info.GetFarmBlockInfo(3)));
    EXPECT_FALSE(info.IsCropExist(3));
    EXPECT_EQ(info.GetHouseSpecialWork(), 1);
}

}  // namespace
}  // namespace hx::test
