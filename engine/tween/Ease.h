// Easing curves: map a tween's normalised time (0..1) to its normalised progress.
#pragma once

namespace engine {

enum class Ease { Linear, OutQuad, InOutQuart, OutCirc, InOutSine, OutSine, InQuad };

// Progress of the curve at t. Times outside 0..1 are clamped, so 0 gives exactly 0 and 1 exactly 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
