// The route data of house designs: workshop queues with their indexes, obstacle polygons of any
// corner count, per-block routes around the house, the workbench's stand and coin points, and
// the designs the house builder refuses with the house and the list named.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "tools/housebuild/HouseBuilder.h"

namespace hx {
namespace {

namespace fs = std::filesystem;
using housebuild::Json;

// The smallest design that exercises each kind of route data; a fresh copy per call lets a test
// spoil its own. The first obstacle is given as four numbers, min x, min z, max x, max z, and the
// second as a list of five corners. The stack at z = 4 lies behind the first obstacle as seen from
// the queues at z = -6.
Json Design() {
    return {{"name", "RouteHouse"},
            {"houseId", 9002},
            {"blocks", Json::array({{{"kind", "floor"}, {"min", {-1, -1}}, {"max", {1, 1}}},
                                    {{"kind", "stack"}, {"at", {0, 0, 4}}, {"count", 2}}})},
            {"routes",
             {{"born", {0, 0, -8}},
              {"hinder", Json::array({Json::array({-2, -2, 2, 2}),
                                      Json::array({{5, 5}, {7, 5}, {8, 6}, {7, 7}, {5, 7}})})},
              {"front", Json::array({{{"index", 0}, {"at", {-3, 0, -6}}},
                                     {{"index", 1}, {"at", {-4, 0, -6}}}})},
              {"left", Json::array({{{"index", 0}, {"at", {-7, 0, -6}}}})}}},
            {"workbench", {{"at", {-5, 0, -5}}, {"born", {-5, 0, -6}}}}};
}

// The fields sit in the first component of the template's root, under flat dotted keys such as
// "Routes.Ways.BlockIndex". The result refers into house, which must outlive it.
const Json& Fields(const housebuild::HouseOutput& house) {
    return house.houseTemplate["components"][0]["fields"];
}

// Looks through direct children and returns null when the name is not found. The "children" key is
// checked first because a lookup on a const node cannot create it. The pointer refers into node.
const Json* Child(const Json& node, const std::string& name) {
    if (!node.contains("children")) {
        return nullptr;
    }
    for (const Json& c : node["children"]) {
        if (c["name"] == name) {
            return &c;
        }
    }
    return nullptr;
}

TEST(HouseRoutesDesignTest, QueuesPolygonsAndRoutesReachTheTemplate) {
    housebuild::HouseOutput house;
    std::string error;
    ASSERT_TRUE(housebuild::BuildHouse(Design(), house, &error)) << error;
    const Json& f = Fields(house);
    // A queue is stored as parallel lists, Index and Position, so entry 1 of both describes the
    // same place.
    EXPECT_EQ(f["Routes.WorkShopBounds.Front.Index"], Json::array({0, 1}));
    EXPECT_EQ(f["Routes.WorkShopBounds.Front.Position"][1], Json::array({-4.0, 0.0, -6.0}));
    EXPECT_EQ(f["Routes.WorkShopBounds.Left.Index"], Json::array({0}));
    // The four-number form is expanded into four corners, while the explicit polygon keeps its
    // five.
    EXPECT_EQ(f["Routes.HinderPoints"][0].size(), 4u);
    EXPECT_EQ(f["Routes.HinderPoints"][1].size(), 5u);
    // Every block has a route from the head of the builder's queue; the stack behind the house
    // is reached around the house's corners, never through it.
    ASSERT_EQ(f["Routes.Ways.BlockIndex"], Json::array({0, 1}));
    // Points runs parallel to BlockIndex, so entry 1 is the route to the stack. It starts at the
    // front entry with index 1, at (-4, 0, -6).
    const Json& behind = f["Routes.Ways.Points"][1];
    EXPECT_EQ(behind.front(), Json::array({-4.0, 0.0, -6.0}));
    // Three points mean at least one turn between start and end, which a straight line to the
    // stack would not have.
    EXPECT_GE(behind.size(), 3u);
    for (const Json& p : behind) {
        const float x = p[0].get<float>();
        const float z = p[2].get<float>();
        // The first obstacle spans -2 to 2 in x and z. The comparison is strict, so a route may
        // touch its corners and edges.
        EXPECT_FALSE(std::abs(x) < 2.0f && std::abs(z) < 2.0f) << x << "," << z;
    }
}

TEST(HouseRoutesDesignTest, TheWorkbenchCarriesStandAndCoinPoints) {
    housebuild::HouseOutput house;
    std::string error;
    ASSERT_TRUE(housebuild::BuildHouse(Design(), house, &error)) << error;
    const Json* bench = Child(house.houseTemplate, "Workbench");
    ASSERT_NE(bench, nullptr);
    const Json& fields = (*bench)["components"][0]["fields"];
    // The design sets no such value, so the builder supplies the 5 itself.
    EXPECT_EQ(fields["RefreshFloorCount"], 5);
    // References are paths that start with the workbench's own name, not paths relative to it.
    EXPECT_EQ(fields["PlayerStandPos"]["ref"], "Workbench/PlayerStandPos");
    EXPECT_EQ(fields["WorkerStandPos"]["ref"], "Workbench/WorkerStandPos");
    const Json* coins = Child(*bench, "ResourcePoint_Ani");
    ASSERT_NE(coins, nullptr);
    EXPECT_NE(Child(*coins, "Resource"), nullptr);
    // The builder stands at the head of its queue: (-4, 0, -6) relative to the workbench.
    EXPECT_EQ((*Child(*bench, "PlayerStandPos"))["position"], Json::array({1.0, 0.0, -1.0}));
}

TEST(HouseRoutesDesignTest, EventResourcePointsBecomeMarkersUnderTheWorkbench) {
    Json design = Design();
    // The design gives these points in house coordinates, under lower-case keys that become the
    // nodes "Stones" and "Trees".
    design["workbench"]["eventResourcePoints"] = {
        {"stones", Json::array({{-7, 0, -2}, {-6, 0, 2}})}, {"trees", Json::array({{5, 0, -5}})}};
    housebuild::HouseOutput house;
    std::string error;
    ASSERT_TRUE(housebuild::BuildHouse(design, house, &error)) << error;
    const Json* bench = Child(house.houseTemplate, "Workbench");
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ((*bench)["components"][0]["fields"]["EventResourcePoints"]["ref"],
              "Workbench/EventResourcePoints");
    const Json* points = Child(*bench, "EventResourcePoints");
    ASSERT_NE(points, nullptr);
    const Json* stones = Child(*points, "Stones");
    const Json* trees = Child(*points, "Trees");
    ASSERT_NE(stones, nullptr);
    ASSERT_NE(trees, nullptr);
    ASSERT_EQ((*stones)["children"].size(), 2u);
    // Relative to the workbench at (-5, 0, -5).
    EXPECT_EQ((*stones)["children"][1]["position"], Json::array({-1.0, 0.0, 7.0}));
    EXPECT_EQ((*trees)["children"].size(), 1u);

    // A house without them has no markers.
    ASSERT_TRUE(housebuild::BuildHouse(Design(), house, &error)) << error;
    // The output object still held the previous house, so this also shows that a second build
    // replaces what was there.
    EXPECT_EQ(Child(*Child(house.houseTemplate, "Workbench"), "EventResourcePoints"), nullptr);
    // A point that is not three numbers is refused, naming the list and the point.
    design["workbench"]["eventResourcePoints"]["stones"][1] = Json::array({1, 2});
    EXPECT_FALSE(housebuild::BuildHouse(design, house, &error));
    EXPECT_NE(error.find("workbench.eventResourcePoints.stones[1]"), std::string::npos) << error;
}

// Each case damages one spot of a design that otherwise builds, so the refusal can be put down to
// that spot.
TEST(HouseRoutesDesignTest, BadRouteDataIsRefusedNamingTheList) {
    struct Case {
        const char* what;
        // Receives a fresh design for each case, so the damage does not add up from one case to
        // the next.
        std::function<void(Json&)> spoil;
        // Searched for as a part of the error, which may carry more text around it.
        const char* message;
    };
    const Case cases[] = {
        {"index not its position", [](Json& d) { d["routes"]["front"][1]["index"] = 2; },
         "routes.front[1]: index 2 is not its queue position 1"},
        {"no index", [](Json& d) { d["routes"]["left"][0].erase("index"); },
         "routes.left[0]: an integer \"index\" is expected"},
        {"two corners",
         [](Json& d) {
             // Two corners enclose no area, so the list is refused even though its numbers are
             // valid.
             d["routes"]["hinder"][1] = Json::array({{0, 0}, {1, 1}});
         },
         "routes.hinder[1]: a polygon needs at least three corners"},
        {"not a number", [](Json& d) { d["routes"]["front"][0]["at"][0] = std::nan(""); },
         "routes.front[0].at: a finite number is expected"},
        {"unknown block",
         [](Json& d) {
             // The design has just blocks 0 and 1, so 7 refers to nothing.
             d["routes"]["ways"] = Json::array({{{"block", 7}, {"points", Json::array()}}});
         },
         "routes.ways[0].block"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json design = Design();
        c.spoil(design);
        housebuild::HouseOutput house;
        std::string error;
        EXPECT_FALSE(housebuild::BuildHouse(design, house, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Runs the builder over the design files themselves, so a design that it refuses fails here under
// its file name.
TEST(HouseRoutesDesignTest, EveryShippedHouseHasBothQueues) {
    int houses = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(HALVORNIX_SOURCE_DIR) / "content" / "houses")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        housebuild::HouseOutput house;
        std::string error;
        ASSERT_TRUE(housebuild::BuildHouse(Json::parse(text.str()), house, &error)) << error;
        const Json& f = Fields(house);
        EXPECT_GE(f["Routes.WorkShopBounds.Front.Index"].size(), 1u);
        EXPECT_GE(f["Routes.WorkShopBounds.Left.Index"].size(), 1u);
        // One route per block, as in the small design above.
        EXPECT_EQ(f["Routes.Ways.BlockIndex"].size(), house.blocks.size());
        ++houses;
    }
    // Without this count an empty folder would pass, since the loop would have nothing to check.
    // Adding or removing a design means changing the number.
    EXPECT_EQ(houses, 13);
}

}  // namespace
}  // namespace hx
