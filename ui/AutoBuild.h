// The debug stand-in for the player's build tap (--auto-build): once a second, when the builder
// stands by at the workbench and the gold covers the next build step, it claims that step as
// the quick-build card's claim does (the cost paid, the step reserved, "OnPlayerStartWork").
#pragma once

#include "engine/scene/Component.h"

namespace hx {

class AutoBuild : public engine::Component {
  public:
    // Set from the command line before the game boots.
    static inline bool Enabled = false;
    // Makes the driver when enabled (kept across house loads); none otherwise.
    static AutoBuild* Install();
    // One check: true when a step was claimed.
    static bool ClaimNextStep();

  protected:
    void Update() override;

  private:
    float _elapsed = 0.0f;
};

}  // namespace hx
