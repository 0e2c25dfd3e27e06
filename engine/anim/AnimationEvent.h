// An event placed at a time of an animation clip: when the clip's playback passes that time, the
// animator sends it to the components of its object (see AnimationEventReceiver).
#pragma once

#include <string>

namespace engine {

struct AnimationEvent {
    // Seconds into the clip.
    float time = 0.0f;
    // The name of the receiving method ("OnFootStep").
    std::string functionName;
    // Optional arguments; a handler reads the one it expects.
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
    // Filled when sent: the clip and state that were playing.
    std::string clipName;
    std::string stateName;
};

}  // namespace engine
