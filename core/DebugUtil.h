// The small speed and build panel of the debug tools: four buttons of 100 x 100 units at x = 0
// (y = 250, 350, 450, 550) on the debug canvas: finish the newest house, time scale 7, time
// scale 1, and 100 more building materials. Made only with the debug tools on.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace hx {

class DebugUtil : public engine::Component {
  public:
    static constexpr const char* NAME = "DebugUtil";
    static constexpr float kButtonSize = 100.0f;

    // The labels of the buttons, top to bottom.
    static const std::vector<std::string>& ButtonLabels();
    // Runs the button of that label; false for a label the panel does not have.
    static bool Press(const std::string& iLabel);

    // Finishes the newest house ("Finished():GetNewestHouse Failed!!" without one).
    static void Finished();

  protected:
    void Awake() override;
};

}  // namespace hx
