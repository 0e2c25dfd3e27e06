// Mix-in for components that take animation events: the component registers a handler per
// event function name, and the animator on the same object calls it when a clip passes the
// event's time.
//
//     class Walker : public Component, public AnimationEventReceiver {
//         void Awake() override {
//             RegisterEvent("OnFootStep", [this](const AnimationEvent& e) { Step(e.intParameter);
//             });
//         }
//     };
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/AnimationEvent.h"

namespace engine {

class AnimationEventReceiver {
  public:
    using Handler = std::function<void(const AnimationEvent&)>;

    virtual ~AnimationEventReceiver() = default;

    // Sets (or replaces) the handler of a function name; an empty handler removes it.
    void RegisterEvent(std::string functionName, Handler handler);
    void UnregisterEvent(std::string_view functionName);
    bool HandlesEvent(std::string_view functionName) const;

    // Calls the handler of the event's function name; false when there is none.
    bool ReceiveAnimationEvent(const AnimationEvent& event);

  private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace engine
