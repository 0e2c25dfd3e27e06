// Where Input gets its events from: the window (SdlInputSource) or a script (tests).
#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Appends the events of the frame that begins now, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
