// A tween along a Catmull-Rom path of 3D way points, at even speed, through a position getter and
// setter (the caller decides whether they read the local or the world position). When the
// current position differs from the first way point, the path starts from the current position.
// With a look-ahead, an orientation callback receives the direction towards the point that lies
// that fraction of the path further on.
#pragma once

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace engine {

struct PathOptions {
    int resolution = CatmullRomPath::kDefaultResolution;
    // Fraction of the path (0..1) to look ahead; no value: the orientation is left alone.
    std::optional<float> lookAhead;
};

class PathTween : public Tween {
  public:
    using Getter = std::function<glm::vec3()>;
    using Setter = std::function<void(const glm::vec3&)>;
    // Receives a direction of travel (not normalised, never zero).
    using Orienter = std::function<void(const glm::vec3& direction)>;

    PathTween(Getter getter, Setter setter, std::vector<glm::vec3> wayPoints, float duration,
              PathOptions options = {}, Orienter orient = {});

    float LoopDuration() const override { return duration_; }
    // The path in use; empty until the tween started.
    const CatmullRomPath& Path() const { return path_; }

  protected:
    void OnStartup() override;
    void ApplyAt(int loop, double loopPos) override;

  private:
    Getter getter_;
    Setter setter_;
    Orienter orient_;
    std::vector<glm::vec3> wayPoints_;
    PathOptions options_;
    CatmullRomPath path_;
    float duration_;
};

}  // namespace engine
