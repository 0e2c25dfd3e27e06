// An input source for tests: events are queued for a given frame ahead and handed out one frame
// per Poll. Frame 0 is the frame of the next Poll, 1 the one after, and so on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInputSource : public InputSource {
  public:
    ScriptedInputSource& Queue(InputEvent event, int frame = 0);

    ScriptedInputSource& MouseMove(glm::vec2 p, int frame = 0) {
        return Queue(InputEvent::MouseMove(p), frame);
    }
    ScriptedInputSource& MouseDown(glm::vec2 p, int frame = 0, MouseButton b = MouseButton::Left) {
        return Queue(InputEvent::MouseDown(b, p), frame);
    }
    ScriptedInputSource& MouseUp(glm::vec2 p, int frame = 0, MouseButton b = MouseButton::Left) {
        return Queue(InputEvent::MouseUp(b, p), frame);
    }
    // Down in `frame`, up in the frame after.
    ScriptedInputSource& Click(glm::vec2 p, int frame = 0) {
        MouseDown(p, frame);
        return MouseUp(p, frame + 1);
    }
    ScriptedInputSource& Wheel(glm::vec2 delta, int frame = 0) {
        return Queue(InputEvent::Wheel(delta), frame);
    }
    ScriptedInputSource& KeyDown(KeyCode k, int frame = 0) {
        return Queue(InputEvent::KeyDown(k), frame);
    }
    ScriptedInputSource& KeyUp(KeyCode k, int frame = 0) {
        return Queue(InputEvent::KeyUp(k), frame);
    }
    ScriptedInputSource& Text(std::string utf8, int frame = 0) {
        return Queue(InputEvent::TextInput(std::move(utf8)), frame);
    }
    ScriptedInputSource& TouchDown(std::int64_t finger, glm::vec2 p, int frame = 0) {
        return Queue(InputEvent::Touch(InputEvent::Type::TouchDown, finger, p), frame);
    }
    ScriptedInputSource& TouchMove(std::int64_t finger, glm::vec2 p, int frame = 0) {
        return Queue(InputEvent::Touch(InputEvent::Type::TouchMove, finger, p), frame);
    }
    ScriptedInputSource& TouchUp(std::int64_t finger, glm::vec2 p, int frame = 0) {
        return Queue(InputEvent::Touch(InputEvent::Type::TouchUp, finger, p), frame);
    }

    // Frames that still hold events (the last one with events counts, empty ones before it too).
    std::size_t PendingFrames() const { return frames_.size(); }
    void Clear() { frames_.clear(); }

    void Poll(std::vector<InputEvent>& out) override;

  private:
    std::deque<std::vector<InputEvent>> frames_;
};

}  // namespace engine
