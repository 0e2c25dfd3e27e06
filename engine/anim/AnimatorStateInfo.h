// What a layer of an animator is playing.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string name;      // empty when nothing plays (no controller, or no such layer)
    std::string clipName;  // empty for a state without a clip
    // Seconds of the state's clip.
    float length = 0.0f;
    // Time in the state over the clip length: 0 at the start, 1 at the end of the first pass;
    // it goes on growing (looping clips: the whole part counts the passes).
    float normalizedTime = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
