// State of a resource station: absent, standing, or felled with its pile waiting.
#pragma once

namespace hx {

enum class ResourceWorkState : int { NONE = -1, RECOVER = 0, COLLECT = 1 };

}  // namespace hx
