/*
 * Computes each curve in closed form after settling both ends first, so no formula's rounding
 * shows at 0 or 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) {  // also catches NaN
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuart: {
            if (t < 0.5f) {
                return 8.0f * t * t * t * t;
            }
            // Mirrors the first half: t = 0.75 gives u = 0.25 and 1 - 8 * 0.00390625 = 0.96875.
            const float u = 1.0f - t;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::OutSine:
            return std::sin(0.5f * kPi * t);
        case Ease::InQuad:
            return t * t;
    }
    // A value outside the enumerators ends up here as linear progress.
    return t;
}

}  // namespace engine
