// The share button of the house preview and photo panels: the house's share text goes to the
// system share sheet, the house is added to the saved list of shared houses, and the panel's
// one-time reward of 3 gems is paid when its flag is still set. Presses while the share sheet
// is still up (until the host confirms or kShareWait seconds pass) do nothing.
#pragma once

#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"

namespace hx {

class Panel;

class HouseShare {
  public:
    static constexpr int kShareGems = 3;
    static constexpr float kShareWait = 2.0f;

    // Whether the house stands in the saved list of shared houses.
    static bool IsShared(int iHouseId);

    // A bus listener of the panel clears the busy state when the host confirms a share; it goes
    // with the panel's other registrations.
    void Listen(const Panel* iOwner);
    // The share of the current house (tag: the panel's name, for the log line). False when a
    // share is still waiting.
    bool Share(const char* iTag, bool& ioReward, engine::GameObject* iLayerReward);
    // Counts the wait down (the panel's Update, unscaled seconds).
    void Tick(float iSeconds);
    bool Busy() const { return wait_ > 0.0f; }

  private:
    float wait_ = 0.0f;
};

}  // namespace hx
