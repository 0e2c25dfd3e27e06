// A range of floats (min, max): the tuning ranges of the scene and panel effects.
#pragma once

namespace hx {

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

}  // namespace hx
