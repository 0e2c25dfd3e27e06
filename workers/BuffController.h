// Boost rules. For now only the wake-up of resting workers, which the player record calls when
// spirit is full again: workers read the rest state from the player record, so waking them is
// announcing the changed rest state.
#pragma once

namespace hx {

class BuffController {
  public:
    // Wakes every resting worker.
    static void AwakeAllWorkers();
};

}  // namespace hx
