// Route data: the same-position test, the stand-point sets and the per-block routes.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tasks/Routes.h"

namespace hx::test {
namespace {

// Checks the route data as plain values, with no app or scene. At places a point on the ground
// plane, and Queue puts three of them at x = 0, 1 and 2, so an expected way can be written as a
// list of x values. The lookups answer pointers into the bound's own Points, which is why tests
// compare them with element addresses and leave the vector alone while a pointer is in use.
StandByPoint At(float x, float z, int count = 0, int index = 0) {
    StandByPoint p;
    p.Index = index;
    p.Count = count;
    p.Position = glm::vec3(x, 0.0f, z);
    return p;
}

// Three points on a line, the queue order.
RouteBound Queue(int c0, int c1, int c2) {
    RouteBound b;
    b.Points = {At(0, 0, c0, 0), At(1, 0, c1, 1), At(2, 0, c2, 2)};
    return b;
}

TEST(RoutesTest, SamePositionIsAtMostFiveHundredthsApartHorizontally) {
    struct Case {
        glm::vec3 other;
        bool same;
    };
    // The limit applies to the horizontal length, not to each axis: (0.03, 0.04) has length 0.05
    // and matches, while (0.036, 0.036) has about 0.0509 and does not. Height is ignored, so a
    // point 9 above still matches.
    const Case cases[] = {
        {{0.05f, 0, 0}, true},  {{0.0501f, 0, 0}, false},  {{0, 0, 0.05f}, true},
        {{0.0, 9, 0.0f}, true}, {{0.03f, 0, 0.04f}, true}, {{0.036f, 0, 0.036f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouteBound::isSamePos(glm::vec3(0.0f), c.other), c.same)
            << c.other.x << " " << c.other.y << " " << c.other.z;
    }
    EXPECT_TRUE(RouteBound::isSamePos(glm::vec3(10.0f, 0, 0), glm::vec3(10.05f, 3, 0)));
}

TEST(RoutesTest, IdlePosScansFromTheLastLeastCountedPoint) {
    // Points 1 and 2 tie at count 0 and the later one wins when random is false.
    RouteBound b = Queue(2, 0, 0);
    EXPECT_EQ(b.GetIdlePos(false), &b.Points[2]);
    // A random pick may be either of the tied points. Repeated draws make it likely that a wrong
    // pick of point 0, with count 2, would show.
    for (int i = 0; i < 20; ++i) {
        StandByPoint* p = b.GetIdlePos(true);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p == &b.Points[1] || p == &b.Points[2]);
    }
    // No point has count 0 here, so the least count, 1 at index 1, wins. With a single candidate
    // the random flag makes no difference.
    RouteBound busy = Queue(3, 1, 2);
    EXPECT_EQ(busy.GetIdlePos(false), &busy.Points[1]);
    EXPECT_EQ(busy.GetIdlePos(true), &busy.Points[1]);
}

TEST(RoutesTest, IdlePosOnAnEmptyBoundAnswersNothingAtOnce) {
    RouteBound empty;
    for (bool random : {false, true}) {
        // The capture lives inside the loop, so each mode must log the error exactly once by
        // itself.
        engine::LogCapture log;
        EXPECT_EQ(empty.GetIdlePos(random), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "GetIdlePos():没有找到闲置点!!!"), 1);
    }
}

TEST(RoutesTest, ApplyTakesTheExtentAndEmptyGivesTheOrigin) {
    RouteBound b;
    // x spans -1 to 3 and z spans -2 to 2, giving the centre (1, 0). With heights 0 and 2 the
    // origin's y becomes 1, but the radius is half the diagonal of the 4 by 4 ground extent, about
    // 2.83, without the height.
    b.Points = {At(-1, -2), At(3, 2)};
    b.Points[1].Position.y = 2.0f;
    b.Apply();
    EXPECT_EQ(b.Origin, glm::vec3(1.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(b.Radius, glm::length(glm::vec2(4, 4)) * 0.5f);
    RouteBound empty;
    // Stale values go in first, so the zeros below must come from Apply and not from the defaults.
    empty.Origin = glm::vec3(5.0f);
    empty.Radius = 3.0f;
    empty.Apply();
    EXPECT_EQ(empty.Origin, glm::vec3(0.0f));
    EXPECT_EQ(empty.Radius, 0.0f);
}

TEST(RoutesTest, RouteWayIntoAndOutOfTheSet) {
    RouteBound b = Queue(0, 0, 0);
    struct Case {
        glm::vec3 from;
        bool enter;
        std::vector<float> xs;
    };
    // Entering runs from point 0 up to the point at the given position; leaving runs from that
    // point to the last. A position that matches no point gives only the first point on entering
    // and the whole set on leaving.
    const Case cases[] = {
        {{1, 0, 0}, true, {0, 1}},
        {{1, 0, 0}, false, {1, 2}},
        {{9, 0, 9}, true, {0}},
        {{9, 0, 9}, false, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        const std::vector<StandByPoint> way = b.GetRouteWay(c.from, c.enter);
        std::vector<float> xs;
        for (const StandByPoint& p : way) {
            xs.push_back(p.Position.x);
            // The way does not carry over the queue's indices: the points at x = 1 and 2 have
            // Index 1 and 2 in the set but 0 here.
            EXPECT_EQ(p.Count, 0);
            EXPECT_EQ(p.Index, 0);
        }
        EXPECT_EQ(xs, c.xs) << c.from.x << " enter " << c.enter;
    }
    RouteBound empty;
    EXPECT_TRUE(empty.GetRouteWay(glm::vec3(0), true).empty());
    EXPECT_TRUE(empty.GetRouteWay(glm::vec3(0), false).empty());
}

TEST(RoutesTest, BestRouteWayKeepsTheDestinationsSideNearestFirst) {
    RouteBound b;
    // Origin at (0, 0, 5): a set ahead of a worker at the origin of the world.
    b.Points = {At(2, 5), At(-2, 5), At(1, 2), At(3, 9)};
    // Set by hand because Apply would put the origin at the middle of the extent, (0.5, 0, 5.5).
    b.Origin = glm::vec3(0, 0, 5);
    // The destination lies on the +x side of the origin, so (-2, 5) drops out. (3, 9) is left out
    // too; it is about 9.5 from the start, against 5.8 for the destination.
    const std::vector<StandByPoint> way = b.GetBestRouteWay(glm::vec3(0.0f), glm::vec3(3, 0, 5));
    ASSERT_EQ(way.size(), 2u);
    EXPECT_EQ(way[0].Position, glm::vec3(1, 0, 2));
    EXPECT_EQ(way[1].Position, glm::vec3(2, 0, 5));
    EXPECT_LT(way[0].Distance, way[1].Distance);
    // With start and destination equal, the way is still not empty: it holds that one position,
    // which is not a point of the set.
    const std::vector<StandByPoint> here =
        b.GetBestRouteWay(glm::vec3(1, 0, 1), glm::vec3(1, 0, 1));
    ASSERT_EQ(here.size(), 1u);
    EXPECT_EQ(here[0].Position, glm::vec3(1, 0, 1));
}

TEST(RoutesTest, LeaveNeverGoesBelowZeroAndClosestPrefersTheLater) {
    RouteBound b = Queue(0, 2, 0);
    // Point 0 already has count 0 and stays there, point 1 goes from 2 to 1, and x = 7 matches no
    // point.
    b.Leave(glm::vec3(0.0f));
    b.Leave(glm::vec3(1.0f, 0, 0));
    b.Leave(glm::vec3(7.0f, 0, 0));
    EXPECT_EQ(b.Points[0].Count, 0);
    EXPECT_EQ(b.Points[1].Count, 1);
    // 1.5 is equally far from points 1 and 2, so the later one is taken.
    EXPECT_EQ(b.GetClosestPos(glm::vec3(1.5f, 0, 0)), &b.Points[2]);
    EXPECT_TRUE(b.IsPointExist(glm::vec3(2.04f, 0, 0)));
    EXPECT_FALSE(b.IsPointExist(glm::vec3(2.5f, 0, 0)));
    // Equal distances answer 1; a first point farther away than the second answers 0.
    EXPECT_EQ(b.DistanceCompare(glm::vec3(0.0f), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)), 1);
    EXPECT_EQ(b.DistanceCompare(glm::vec3(0.0f), glm::vec3(2, 0, 0), glm::vec3(0, 0, 1)), 0);
    RouteBound empty;
    EXPECT_EQ(empty.GetClosestPos(glm::vec3(0.0f)), nullptr);
}

TEST(RoutesTest, BlockRoutesTakeTheFirstEntryAndWarnWithoutOne) {
    Routes r;
    r.Ways = {{4, {glm::vec3(1, 0, 0)}}, {4, {glm::vec3(2, 0, 0)}}};
    const std::vector<glm::vec3>* way = r.GetRouteWayByBlockIndex(4);
    ASSERT_NE(way, nullptr);
    // The answer points into Ways, so it must not be used after Clear.
    EXPECT_EQ(way, &r.Ways[0].Points);
    engine::LogCapture log;
    EXPECT_EQ(r.GetRouteWayByBlockIndex(5), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "(Block:5)"), 1);
    r.HinderPoints.push_back({{glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)}});
    r.WorkShopBounds.Front.Points = {At(0, 0)};
    // Clear empties the ways and the workshop bounds but keeps the hinder points.
    r.Clear();
    EXPECT_TRUE(r.Ways.empty());
    EXPECT_TRUE(r.WorkShopBounds.Front.Points.empty());
    EXPECT_EQ(r.HinderPoints.size(), 1u);
}

TEST(RoutesTest, AFreshWayLeavesNoPosition) {
    MoveWay way;
    EXPECT_EQ(way.LastPosIndex, -1);
    EXPECT_EQ(way.PosIndex, 0);
    EXPECT_EQ(way.WorkShop, nullptr);
    EXPECT_TRUE(way.Points.empty());
}

}  // namespace
}  // namespace hx::test
