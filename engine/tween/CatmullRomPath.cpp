/*
 * Builds a table of arc lengths once in the constructor, then answers PointAt by searching that
 * table and turning the distance into a segment and a parameter. SegmentPoint evaluates the curve
 * for both steps, with Control supplying the points beyond the ends. Way points, resolution and
 * table must stay in step, because a table index encodes segment and sample.
 */
#include "engine/tween/CatmullRomPath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> wayPoints, int resolution)
    : wayPoints_(std::move(wayPoints)), resolution_(std::max(1, resolution)) {
    const int segments = SegmentCount();
    cumulative_.assign(1, 0.0f);
    if (segments == 0) {
        return;
    }
    cumulative_.reserve(static_cast<std::size_t>(segments * resolution_ + 1));
    glm::vec3 previous = wayPoints_.front();
    float total = 0.0f;
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= resolution_; ++k) {
            // The last sample takes the way point itself, so rounding in the polynomial cannot
            // shift it.
            const glm::vec3 p = k == resolution_
                                    ? wayPoints_[static_cast<std::size_t>(s + 1)]
                                    : SegmentPoint(s, static_cast<float>(k) / resolution_);
            total += glm::distance(previous, p);
            cumulative_.push_back(total);
            previous = p;
        }
    }
    length_ = total;
}

int CatmullRomPath::SegmentCount() const {
    return wayPoints_.size() < 2 ? 0 : static_cast<int>(wayPoints_.size()) - 1;
}

glm::vec3 CatmullRomPath::Control(int index) const {
    const int last = static_cast<int>(wayPoints_.size()) - 1;
    if (index < 0) {
        // The second point is mirrored through the first: x = 1 and x = 3 give -1. This needs at
        // least two way points, which SegmentPoint ensures.
        return 2.0f * wayPoints_[0] - wayPoints_[1];
    }
    if (index > last) {
        return 2.0f * wayPoints_[static_cast<std::size_t>(last)] -
               wayPoints_[static_cast<std::size_t>(last - 1)];
    }
    return wayPoints_[static_cast<std::size_t>(index)];
}

glm::vec3 CatmullRomPath::SegmentPoint(int segment, float u) const {
    if (wayPoints_.empty()) {
        return glm::vec3(0.0f);
    }
    if (wayPoints_.size() == 1) {
        return wayPoints_[0];
    }
    segment = std::clamp(segment, 0, SegmentCount() - 1);
    const glm::vec3 p0 = Control(segment - 1);
    const glm::vec3 p1 = Control(segment);
    const glm::vec3 p2 = Control(segment + 1);
    const glm::vec3 p3 = Control(segment + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0 this reduces to p1 and at u = 1 to p2, so neighbouring segments meet at their
    // shared way point.
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

glm::vec3 CatmullRomPath::PointAt(float fraction) const {
    if (wayPoints_.empty()) {
        return glm::vec3(0.0f);
    }
    if (!(fraction > 0.0f)) {
        return wayPoints_.front();
    }
    if (fraction >= 1.0f || wayPoints_.size() == 1) {
        return wayPoints_.back();
    }
    if (length_ <= 0.0f) {
        // Every way point in one place: move through them by parameter instead of distance.
        const float x = fraction * static_cast<float>(SegmentCount());
        const int segment = std::min(static_cast<int>(x), SegmentCount() - 1);
        return SegmentPoint(segment, x - static_cast<float>(segment));
    }
    const float distance = fraction * length_;
    // First sample whose arc length reaches the distance.
    const auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), distance);
    // The search skips entry 0, so sample is at least 1 and sample - 1 is a valid index; the min
    // covers a search that runs off the end.
    const auto sample = static_cast<int>(std::min<std::ptrdiff_t>(
        it - cumulative_.begin(), static_cast<std::ptrdiff_t>(cumulative_.size()) - 1));
    const float before = cumulative_[static_cast<std::size_t>(sample - 1)];
    const float after = cumulative_[static_cast<std::size_t>(sample)];
    const float within = after > before ? (distance - before) / (after - before) : 0.0f;
    // With resolution 10, sample 13 gives segment 1 and k = 2; halfway between the two samples, u
    // = (2 + 0.5) / 10 = 0.25.
    const int segment = (sample - 1) / resolution_;
    const int k = (sample - 1) % resolution_;
    const float u = (static_cast<float>(k) + within) / static_cast<float>(resolution_);
    return SegmentPoint(segment, u);
}

}  // namespace engine
