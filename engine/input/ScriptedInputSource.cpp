#include "engine/input/ScriptedInputSource.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {
// A script further ahead than this is a mistake in the test, not a plan.
constexpr int kMaxFramesAhead = 100000;
}  // namespace

ScriptedInputSource& ScriptedInputSource::Queue(InputEvent event, int frame) {
    if (frame < 0 || frame > kMaxFramesAhead) {
        Log::Error("[ScriptedInputSource] refused an event for frame " + std::to_string(frame));
        return *this;
    }
    const auto index = static_cast<std::size_t>(frame);
    if (frames_.size() <= index) {
        frames_.resize(index + 1);
    }
    frames_[index].push_back(std::move(event));
    return *this;
}

void ScriptedInputSource::Poll(std::vector<InputEvent>& out) {
    if (frames_.empty()) {
        return;
    }
    for (auto& e : frames_.front()) {
        out.push_back(std::move(e));
    }
    frames_.pop_front();
}

}  // namespace engine
