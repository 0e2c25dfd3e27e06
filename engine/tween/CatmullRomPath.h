// A Catmull-Rom spline through a list of 3D way points, sampled for constant-speed travel.
// The curve passes through every way point; the end tangents come from mirrored phantom points.
// Each segment is sampled at `resolution` points to measure arc length, so PointAt(fraction)
// moves at an even speed along the whole path.
#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class CatmullRomPath {
  public:
    static constexpr int kDefaultResolution = 10;

    CatmullRomPath() = default;
    explicit CatmullRomPath(std::vector<glm::vec3> wayPoints, int resolution = kDefaultResolution);

    const std::vector<glm::vec3>& WayPoints() const { return wayPoints_; }
    int Resolution() const { return resolution_; }
    int SegmentCount() const;
    // Length of the sampled path (sum of the sample chords).
    float Length() const { return length_; }
    bool Empty() const { return wayPoints_.empty(); }

    // The point at a fraction 0..1 of the path's length (clamped). 1 gives exactly the last way
    // point, 0 exactly the first.
    glm::vec3 PointAt(float fraction) const;
    // The curve point of one segment (from way point `segment` to `segment + 1`) at parameter
    // u in 0..1, without arc-length correction.
    glm::vec3 SegmentPoint(int segment, float u) const;

  private:
    glm::vec3 Control(int index) const;

    std::vector<glm::vec3> wayPoints_;
    int resolution_ = kDefaultResolution;
    // Arc length from the start to each sample point: index s * resolution + k is sample k of
    // segment s; the last entry is the end of the path (size SegmentCount() * resolution + 1).
    std::vector<float> cumulative_;
    float length_ = 0.0f;
};

}  // namespace engine
