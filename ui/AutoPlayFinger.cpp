#include "ui/AutoPlayFinger.h"

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"

namespace hx {

std::shared_ptr<AutoPlayFinger> AutoPlayFinger::Attach(engine::App& app, bool ownInput) {
    auto finger = std::make_shared<AutoPlayFinger>();
    if (ownInput) {
        finger->own_ = std::make_unique<engine::Input>(finger.get());
    }
    // The hook holds the finger as long as the app runs frames.
    app.AddHook(engine::FramePhase::Input, [finger] { finger->BeginFrame(); });
    return finger;
}

AutoPlayFinger::~AutoPlayFinger() = default;

void AutoPlayFinger::BeginFrame() {
    if (own_ != nullptr) {
        own_->BeginFrame();
        return;
    }
    // The window's input is made when its window opens; the finger joins it on its first frame.
    engine::Input& current = engine::Input::Current();
    if (&current != joined_ && current.Source() != this) {
        inner_ = current.Source();
        current.SetSource(this);
        joined_ = &current;
    }
}

void AutoPlayFinger::Tap(glm::vec2 at) {
    frames_.push_back({engine::InputEvent::MouseDown(engine::MouseButton::Left, at)});
    frames_.push_back({engine::InputEvent::MouseUp(engine::MouseButton::Left, at)});
    // A frame with nothing held, so the next gesture starts from a release.
    frames_.emplace_back();
}

void AutoPlayFinger::Drag(glm::vec2 from, glm::vec2 to) {
    frames_.push_back({engine::InputEvent::MouseDown(engine::MouseButton::Left, from)});
    for (int i = 1; i <= kDragSteps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kDragSteps);
        frames_.push_back({engine::InputEvent::MouseMove(from + (to - from) * t)});
    }
    frames_.push_back({engine::InputEvent::MouseUp(engine::MouseButton::Left, to)});
    frames_.emplace_back();
}

void AutoPlayFinger::Poll(std::vector<engine::InputEvent>& out) {
    if (inner_ != nullptr) {
        inner_->Poll(out);
    }
    if (frames_.empty()) {
        return;
    }
    for (engine::InputEvent& e : frames_.front()) {
        out.push_back(std::move(e));
    }
    frames_.pop_front();
}

}  // namespace hx
