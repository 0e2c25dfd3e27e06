// The drifting-box pickup floating over the island. Least form: the pickup itself comes with the
// bonus pickups; Init records that the board asked for it (outside the event scene), so that it
// can start once it exists.
#pragma once

namespace hx {

class DriftingBox {
  public:
    // Outside the event scene: the drifting box is wanted from now on.
    static void Init();
    static bool Requested() { return requested_; }
    static void Reset() { requested_ = false; }

  private:
    static inline bool requested_ = false;
};

}  // namespace hx
