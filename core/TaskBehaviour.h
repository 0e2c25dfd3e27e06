// The component that runs the delayed calls of WaitTimeManager as its routines.
#pragma once

#include "engine/scene/Component.h"

namespace hx {

class TaskBehaviour : public engine::Component {};

}  // namespace hx
