// The event record's resource-station points: recorded once per floor and type, read back from
// the saved text with their positions.
#include <gtest/gtest.h>

#include "data/save/EventDataInfo.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace hx::test {
namespace {

ResourceStationPoint Points(int floor, ResourceStationType type, std::vector<glm::vec3> at) {
    ResourceStationPoint p;
    p.FloorNo = floor;
    p.Type = type;
    p.Points = std::move(at);
    return p;
}

TEST(EventDataInfoTest, FloorPointsAreRecordedOncePerFloorAndType) {
    EventDataInfo record;
    EXPECT_TRUE(record.UnlockResourcePoints().empty());
    EXPECT_FALSE(record.IsFloorResourcePointsInfoExist(0, ResourceStationType::STONE));
    const ResourceStationPoint stones = Points(0, ResourceStationType::STONE, {{1, 0, 2}});
    record.AddFloorResourcePoints(&stones);
    EXPECT_TRUE(record.IsFloorResourcePointsInfoExist(0, ResourceStationType::STONE));
    EXPECT_FALSE(record.IsFloorResourcePointsInfoExist(0, ResourceStationType::WOOD));
    EXPECT_FALSE(record.IsFloorResourcePointsInfoExist(1, ResourceStationType::STONE));

    engine::LogCapture log;
    const ResourceStationPoint again = Points(0, ResourceStationType::STONE, {{9, 9, 9}});
    record.AddFloorResourcePoints(&again);
    record.AddFloorResourcePoints(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "AddFloorResourcePoints():该层资源点信息已经保存!!(FloorNo:0 Type:2)"),
              1);
    ASSERT_EQ(record.UnlockResourcePoints().size(), 1u);
    EXPECT_EQ(record.UnlockResourcePoints()[0].Points[0], glm::vec3(1, 0, 2));
}

TEST(EventDataInfoTest, RecordedPointsReadBackFromTheSavedText) {
    EventDataInfo record;
    const ResourceStationPoint stones =
        Points(2, ResourceStationType::STONE, {{-7.0f, 0.0f, -2.0f}, {-6.5f, -10.0f, 2.25f}});
    const ResourceStationPoint trees = Points(0, ResourceStationType::WOOD, {});
    record.AddFloorResourcePoints(&stones);
    record.AddFloorResourcePoints(&trees);
    const std::string text = engine::json::ToJson(record);
    EXPECT_NE(text.find(R"("Points":[{"x":-7.0,"y":0.0,"z":-2.0},{"x":-6.5,"y":-10.0,"z":2.25}])"),
              std::string::npos)
        << text;
    EventDataInfo read;
    ASSERT_TRUE(engine::json::FromJson(text, read)) << text;
    ASSERT_EQ(read.UnlockResourcePoints().size(), 2u);
    EXPECT_EQ(read.UnlockResourcePoints()[0].FloorNo, 2);
    EXPECT_EQ(read.UnlockResourcePoints()[0].Type, ResourceStationType::STONE);
    EXPECT_EQ(read.UnlockResourcePoints()[0].Points, stones.Points);
    EXPECT_TRUE(read.UnlockResourcePoints()[1].Points.empty());
    EXPECT_EQ(engine::json::ToJson(read), text);
}

}  // namespace
}  // namespace hx::test
