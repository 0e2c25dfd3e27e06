// Input events from an SDL window. The window owner passes every SDL event to Feed (events of
// other kinds are ignored); Poll hands the translated ones to Input once a frame. SDL's
// top-left window coordinates become bottom-left screen pixels; window size changes update
// Screen.
#pragma once

#include <vector>

#include "engine/input/InputSource.h"

union SDL_Event;

namespace engine {

class SdlInputSource : public InputSource {
  public:
    // The window's size in pixels (also taken from size-change events).
    void SetWindowSize(int width, int height);

    // Translates one SDL event; false when it is not an input event.
    bool Feed(const SDL_Event& event);
    void Poll(std::vector<InputEvent>& out) override;

    static KeyCode TranslateKey(int sdlKeycode);

  private:
    glm::vec2 FromWindow(float x, float y) const { return {x, static_cast<float>(height_) - y}; }

    int width_ = 0;
    int height_ = 0;
    std::vector<InputEvent> pending_;
};

}  // namespace engine
