/*
 * Keeps one handler per function name in a map and passes an incoming event to the one stored
 * under its name.
 */
#include "engine/anim/AnimationEventReceiver.h"

namespace engine {

void AnimationEventReceiver::RegisterEvent(std::string functionName, Handler handler) {
    // Keeps empty handlers out of the map: ReceiveAnimationEvent calls what it finds, and calling
    // an empty std::function throws.
    if (!handler) {
        UnregisterEvent(functionName);
        return;
    }
    handlers_[std::move(functionName)] = std::move(handler);
}

void AnimationEventReceiver::UnregisterEvent(std::string_view functionName) {
    if (auto it = handlers_.find(functionName); it != handlers_.end()) {
        handlers_.erase(it);
    }
}

bool AnimationEventReceiver::HandlesEvent(std::string_view functionName) const {
    return handlers_.find(functionName) != handlers_.end();
}

bool AnimationEventReceiver::ReceiveAnimationEvent(const AnimationEvent& event) {
    auto it = handlers_.find(event.functionName);
    if (it == handlers_.end()) {
        return false;
    }
    // A copy: the handler may register or remove handlers while it runs.
    Handler handler = it->second;
    handler(event);
    return true;
}

}  // namespace engine
