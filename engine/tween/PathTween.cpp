/*
 * Builds the spline when the tween first plays, then at each step turns loop time into eased
 * progress, moves the position there and, if asked, reports a heading. The getter is read only in
 * OnStartup, so later moves by others do not reshape the path.
 */
#include "engine/tween/PathTween.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>

namespace engine {

namespace {
constexpr float kSamePoint = 1e-4f;
}

PathTween::PathTween(Getter getter, Setter setter, std::vector<glm::vec3> wayPoints, float duration,
                     PathOptions options, Orienter orient)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      orient_(std::move(orient)),
      wayPoints_(std::move(wayPoints)),
      options_(options),
      duration_(duration > 0.0f ? duration : 0.0f) {}

void PathTween::OnStartup() {
    std::vector<glm::vec3> points;
    points.reserve(wayPoints_.size() + 1);
    if (getter_) {
        const glm::vec3 current = getter_();
        // A start within the tolerance adds no point, which avoids a tiny first segment.
        if (wayPoints_.empty() || glm::distance(current, wayPoints_.front()) > kSamePoint) {
            points.push_back(current);
        }
    }
    points.insert(points.end(), wayPoints_.begin(), wayPoints_.end());
    path_ = CatmullRomPath(std::move(points), options_.resolution);
}

void PathTween::ApplyAt(int loop, double loopPos) {
    if (path_.Empty()) {
        return;
    }
    const float f = EaseValue(ease_, static_cast<float>(DirectedFraction(loop, loopPos)));
    const glm::vec3 position = path_.PointAt(f);
    if (setter_) {
        setter_(position);
    }
    if (!orient_ || !options_.lookAhead || path_.Length() <= 0.0f) {
        return;
    }
    // The floor keeps a look-ahead of 0 from comparing a point with itself.
    const float ahead = std::clamp(*options_.lookAhead, 0.0001f, 1.0f);
    glm::vec3 direction;
    if (PlaysBackward(loop)) {
        // Backward loops look towards smaller fractions. With ahead = 0.1 and f = 0.05 there is no
        // room left, so the heading runs from 0.1 to 0.
        direction = f - ahead >= 0.0f ? path_.PointAt(f - ahead) - position
                                      : path_.PointAt(0.0f) - path_.PointAt(ahead);
    } else if (f + ahead <= 1.0f) {
        direction = path_.PointAt(f + ahead) - position;
    } else {
        // Near the end: keep the heading of the last stretch.
        direction = path_.PointAt(1.0f) - path_.PointAt(1.0f - ahead);
    }
    if (glm::length(direction) > kSamePoint) {
        orient_(direction);
    }
}

}  // namespace engine
