// The auto-player's finger: taps and drags as the left mouse button (finger 0 under touch
// emulation), handed to the input the game reads one frame at a time, so the UI's event system
// and the scene's tap tests see them exactly as a player's. Headless runs have no input of their
// own: the finger then brings one. In a window it joins the window's events (the window's source
// is polled first, the finger's events follow in the same frame).
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputSource.h"

namespace engine {
class App;
class Input;
}  // namespace engine

namespace hx {

class AutoPlayFinger : public engine::InputSource {
  public:
    // Frames of a drag between its press and its release.
    static constexpr int kDragSteps = 6;

    // Adds the finger's Input-phase hook to the app. ownInput: make an input and run its frames
    // (headless); otherwise the finger joins whichever input is current when the frames run.
    static std::shared_ptr<AutoPlayFinger> Attach(engine::App& app, bool ownInput);

    AutoPlayFinger() = default;
    ~AutoPlayFinger() override;
    AutoPlayFinger(const AutoPlayFinger&) = delete;
    AutoPlayFinger& operator=(const AutoPlayFinger&) = delete;

    // A gesture is still under way (its events are not all handed out).
    bool Busy() const { return !frames_.empty(); }
    // Press and release at the screen point (pixels, origin bottom-left).
    void Tap(glm::vec2 at);
    // Press at from, move in steps to to, release there.
    void Drag(glm::vec2 from, glm::vec2 to);

    // The events of the frame that begins now: the joined source's first, then the finger's.
    void Poll(std::vector<engine::InputEvent>& out) override;

  private:
    // Once a frame before the input polls: runs the own input's frame, or joins the current one.
    void BeginFrame();

    std::deque<std::vector<engine::InputEvent>> frames_;
    std::unique_ptr<engine::Input> own_;
    engine::Input* joined_ = nullptr;
    engine::InputSource* inner_ = nullptr;
};

}  // namespace hx
