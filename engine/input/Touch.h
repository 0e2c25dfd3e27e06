// One finger on the screen as Input reports it for the current frame.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// Began: first frame down; Moved / Stationary: held, moved or not since the last frame;
// Ended: lifted (reported for exactly one frame, then the touch is gone).
enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    std::int64_t fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // change since the last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
