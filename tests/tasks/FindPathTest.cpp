// The obstacle path finder: crossings, corner walks, both detours and the shorter one, and an
// end that no detour reaches.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tasks/FindPathUtils.h"

namespace hx::test {
namespace {

using Poly = std::vector<glm::vec3>;

// Corners run (x0,z0), (x1,z0), (x1,z1), (x0,z1). The order matters, because corner and edge
// numbers follow it.
Poly Square(float x0, float z0, float x1, float z1) {
    return {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
}

// Drops the height; the y of each result holds the z of the point.
std::vector<glm::vec2> Flat(const std::vector<glm::vec3>& path) {
    std::vector<glm::vec2> out;
    for (const glm::vec3& p : path) {
        out.emplace_back(p.x, p.z);
    }
    return out;
}

TEST(FindPathTest, NoObstaclesGiveTheStraightWay) {
    const auto path = FindPathUtils::FindRandomPath({0, 1, 0}, {4, 1, 3}, {});
    EXPECT_EQ(path, (std::vector<glm::vec3>{{0, 1, 0}, {4, 1, 3}}));
}

TEST(FindPathTest, SquareFromTheMiddleGoesLeftOnATie) {
    const std::vector<Poly> polys = {Square(-1, -1, 1, 1)};
    const auto both = FindPathUtils::FindPathXZ({-3, 0, 0}, {3, 0, 0}, polys);
    ASSERT_EQ(both.size(), 2u);
    // The first path is the left detour, along z = -1, and the second the right one, along z = 1.
    EXPECT_EQ(Flat(both[0]), (std::vector<glm::vec2>{{-3, 0}, {-1, -1}, {1, -1}, {3, 0}}));
    EXPECT_EQ(Flat(both[1]), (std::vector<glm::vec2>{{-3, 0}, {-1, 1}, {1, 1}, {3, 0}}));
    // Each slanted leg spans 2 by 1, so it measures the root of 5; the side of the square between
    // them adds 2.
    const float length = 2.0f + 2.0f * std::sqrt(5.0f);
    EXPECT_NEAR(FindPathUtils::GetDistanceByList(both[0]), length, 1e-5f);
    // Both detours are equally long, and the tie goes to the first.
    EXPECT_EQ(FindPathUtils::FindRandomPath({-3, 0, 0}, {3, 0, 0}, polys), both[0]);
}

TEST(FindPathTest, SquareFromOffCentreTakesTheShorterRight) {
    const std::vector<Poly> polys = {Square(-1, -1, 1, 1)};
    const auto both = FindPathUtils::FindPathXZ({-3, 0, 0.5f}, {3, 0, 0}, polys);
    // Starting at z = 0.5, the left way is 2.5 + 2 + 2.24 = 6.74 and the right way 2.06 + 2 + 2.24
    // = 6.30, so the second path wins.
    EXPECT_NEAR(FindPathUtils::GetDistanceByList(both[0]), 6.74f, 0.01f);
    EXPECT_NEAR(FindPathUtils::GetDistanceByList(both[1]), 6.30f, 0.01f);
    const auto best = FindPathUtils::FindRandomPath({-3, 0, 0.5f}, {3, 0, 0}, polys);
    EXPECT_EQ(best, both[1]);
}

TEST(FindPathTest, TouchingACornerOrRunningAlongAnEdgeIsNotBlocked) {
    const Block square({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    struct Case {
        glm::vec2 a, b;
    };
    // In turn: a segment ending on a corner, one running along the whole lower edge, and one that
    // grazes the corner (-1,-1) in passing.
    const Case cases[] = {{{-3, -3}, {-1, -1}}, {{-3, -1}, {3, -1}}, {{-2, 0}, {2, -4}}};
    for (const Case& c : cases) {
        EXPECT_FALSE(square.CheckCross(c.a, c.b).IsCross()) << c.a.x << "," << c.a.y;
    }
    const CrossResult through = square.CheckCross({-3, 0}, {3, 0});
    EXPECT_TRUE(through.IsCross());
    // The segment enters through the side x = -1, which joins corner 3 to corner 0 and so has
    // index 3. The distance runs from the start to that side: from x = -3 to x = -1 is 2.
    EXPECT_EQ(through.CrossIndex(), 3);
    EXPECT_FLOAT_EQ(through.CrossDistance(), 2.0f);
}

TEST(FindPathTest, CornersAreNumberedAroundThePolygon) {
    const Block square({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Indices wrap both ways over the four corners: 5 gives corner 1, and -5 gives corner 3. The
    // negative cases matter because the C++ remainder of -5 by 4 is -1, not 3.
    const std::pair<int, glm::vec2> cases[] = {
        {0, {0, 0}},  {3, {0, 1}},  {4, {0, 0}},  {5, {1, 0}},
        {-1, {0, 1}}, {-4, {0, 0}}, {-5, {0, 1}},
    };
    for (const auto& [i, p] : cases) {
        EXPECT_EQ(square.GetPoint(i), p) << i;
    }
}

TEST(FindPathTest, EveryPointHasTheStartsHeight) {
    const std::vector<Poly> polys = {Square(-1, -1, 1, 1), Square(2, -3, 3, 3)};
    // The end is given at height 7, yet even the last point must come back at 2.5.
    for (const auto& path : FindPathUtils::FindPathXZ({-3, 2.5f, 0.2f}, {5, 7, 0}, polys)) {
        for (const glm::vec3& p : path) {
            EXPECT_EQ(p.y, 2.5f);
        }
    }
}

TEST(FindPathTest, TwoObstaclesInARowAreBothPassed) {
    const std::vector<Poly> polys = {Square(-1, -1, 1, 1), Square(2, -2, 3, 2)};
    const auto path = FindPathUtils::FindRandomPath({-3, 0, 0.1f}, {5, 0, 0}, polys);
    // Start, end and at least two corners between them.
    ASSERT_GE(path.size(), 4u);
    EXPECT_EQ(path.front(), glm::vec3(-3, 0, 0.1f));
    EXPECT_EQ(path.back(), glm::vec3(5, 0, 0));
    // No leg of the walk passes through either obstacle.
    std::vector<Block> blocks;
    for (const Poly& p : polys) {
        blocks.emplace_back(Flat(p));
    }
    // Checks every leg against both obstacles. Legs that touch a corner or follow a side pass,
    // since CheckCross does not count those as crossings.
    for (std::size_t i = 1; i < path.size(); ++i) {
        for (const Block& b : blocks) {
            EXPECT_FALSE(
                b.CheckCross({path[i - 1].x, path[i - 1].z}, {path[i].x, path[i].z}).IsCross())
                << "leg " << i;
        }
    }
}

TEST(FindPathTest, AnEndNoDetourReachesGivesTheStraightWayWithOneWarning) {
    struct Case {
        const char* what;
        std::vector<Poly> polys;
        glm::vec3 end;
    };
    // A ring of four walls around the end, and an end inside a polygon.
    const std::vector<Poly> ring = {Square(4, -2.5f, 5, 2.5f), Square(8, -2.5f, 9, 2.5f),
                                    Square(3.5f, 2, 9.5f, 3), Square(3.5f, -3, 9.5f, -2)};
    const Case cases[] = {
        {"inside", {Square(-1, -1, 1, 1)}, {0, 0, 0}},
        {"enclosed", ring, {6.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        const auto path = FindPathUtils::FindRandomPath({-3, 0, 0.3f}, c.end, c.polys);
        // The fallback is just start and end, even though that line runs into an obstacle.
        EXPECT_EQ(path, (std::vector<glm::vec3>{{-3, 0, 0.3f}, c.end}));
        // One warning for the whole call, not one per failed detour.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "walking straight"), 1);
    }
}

// A length needs a pair of points, so an empty list and a single point both give 0.
TEST(FindPathTest, DistanceOfFewerThanTwoPointsIsZero) {
    EXPECT_EQ(FindPathUtils::GetDistanceByList({}), 0.0f);
    EXPECT_EQ(FindPathUtils::GetDistanceByList({{1, 2, 3}}), 0.0f);
}

}  // namespace
}  // namespace hx::test
