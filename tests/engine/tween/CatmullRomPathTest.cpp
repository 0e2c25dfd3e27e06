#include "engine/tween/CatmullRomPath.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using engine::CatmullRomPath;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CatmullRomPath, PassesThroughEveryWayPointAndEndsExactlyOnTheLast) {
    const std::vector<glm::vec3> points = {
        {0.1f, 0.0f, 0.0f}, {1.3f, 2.0f, -0.7f}, {3.0f, 1.1f, 4.2f}, {-2.7f, 5.3f, 1.9f}};
    const CatmullRomPath path(points);
    EXPECT_EQ(path.SegmentCount(), 3);
    EXPECT_EQ(path.Resolution(), 10);
    for (int s = 0; s < 3; ++s) {
        ExpectNear(path.SegmentPoint(s, 0.0f), points[static_cast<std::size_t>(s)], 1e-5f);
        ExpectNear(path.SegmentPoint(s, 1.0f), points[static_cast<std::size_t>(s + 1)], 1e-5f);
    }
    EXPECT_EQ(path.PointAt(1.0f), points.back());
    EXPECT_EQ(path.PointAt(0.0f), points.front());
    // The sampled length is at least the straight distance between the way points.
    float chords = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        chords += glm::distance(points[i - 1], points[i]);
    }
    EXPECT_GE(path.Length(), chords - 1e-4f);
}

TEST(CatmullRomPath, MovesAtEvenSpeedAlongUnevenlySpacedPoints) {
    // Way points with very uneven gaps (one stretch is eight times another): equal steps of the
    // fraction cover equal distances, within what 10 samples per segment can resolve.
    const CatmullRomPath path({{0, 0, 0}, {0.5f, 1, 0}, {8, 3, 1}, {9, 0, -2}});
    constexpr int kSteps = 100;
    const float expected = path.Length() / kSteps;
    glm::vec3 previous = path.PointAt(0.0f);
    for (int i = 1; i <= kSteps; ++i) {
        const glm::vec3 p = path.PointAt(static_cast<float>(i) / kSteps);
        EXPECT_NEAR(glm::distance(previous, p), expected, expected * 0.2f) << "step " << i;
        previous = p;
    }
    // On a straight line with even gaps the curve is the line itself.
    const CatmullRomPath line({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(line.Length(), 10.0f, 1e-4f);
    ExpectNear(line.PointAt(0.25f), {2.5f, 0.0f, 0.0f}, 1e-4f);
}

TEST(CatmullRomPath, DegenerateInputs) {
    const CatmullRomPath empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.PointAt(0.5f), glm::vec3(0.0f));
    const CatmullRomPath single({{1, 2, 3}});
    EXPECT_EQ(single.PointAt(0.5f), glm::vec3(1, 2, 3));
    EXPECT_EQ(single.Length(), 0.0f);
    const CatmullRomPath same({{1, 1, 1}, {1, 1, 1}});
    EXPECT_EQ(same.PointAt(0.3f), glm::vec3(1, 1, 1));
}

}  // namespace
