// The kind of work a house block needs.
#pragma once

namespace hx {

enum class WorkStage : int { Idle = 0, Build = 1, Pothling = 2, Watering = 3 };

}  // namespace hx
