// A tween of one value (float, 3- or 4-vector, rotation) through a getter and a setter.
// The start value is read when the tween first leaves its delay; the end value is fixed at
// creation or, for tweens such as look-at, worked out at that same moment.
#pragma once

#include "engine/tween/Tween.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <utility>

namespace engine {

inline float TweenInterpolate(float a, float b, float k) {
    return a + (b - a) * k;
}
inline glm::vec3 TweenInterpolate(const glm::vec3& a, const glm::vec3& b, float k) {
    return a + (b - a) * k;
}
inline glm::vec4 TweenInterpolate(const glm::vec4& a, const glm::vec4& b, float k) {
    return a + (b - a) * k;
}
// Rotations take the shortest way between the two orientations.
inline glm::quat TweenInterpolate(const glm::quat& a, const glm::quat& b, float k) {
    if (k <= 0.0f) {
        return a;
    }
    const glm::quat to = glm::dot(a, b) < 0.0f ? -b : b;
    if (k >= 1.0f) {
        return to;
    }
    return glm::normalize(glm::slerp(a, to, k));
}

template <class T>
class ValueTween : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Works out the end value from the start value, when the tween starts.
    using EndResolver = std::function<T(const T& start)>;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(end),
          duration_(duration > 0.0f ? duration : 0.0f) {}
    ValueTween(Getter getter, Setter setter, EndResolver resolveEnd, float duration)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          resolveEnd_(std::move(resolveEnd)),
          duration_(duration > 0.0f ? duration : 0.0f) {}

    float LoopDuration() const override { return duration_; }
    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

  protected:
    void OnStartup() override {
        if (getter_) {
            start_ = getter_();
        }
        if (resolveEnd_) {
            end_ = resolveEnd_(start_);
        }
    }
    void ApplyAt(int loop, double loopPos) override {
        const float k = EaseValue(ease_, static_cast<float>(DirectedFraction(loop, loopPos)));
        if (setter_) {
            setter_(TweenInterpolate(start_, end_, k));
        }
    }

  private:
    Getter getter_;
    Setter setter_;
    EndResolver resolveEnd_;
    T start_{};
    T end_{};
    float duration_;
};

using FloatTween = ValueTween<float>;
using Vector3Tween = ValueTween<glm::vec3>;
using Vector4Tween = ValueTween<glm::vec4>;
using RotationTween = ValueTween<glm::quat>;

}  // namespace engine
