// The weak-guide pointer of the tutorial (a hand pointing at what to tap next). Until the HUD
// brings the pointer, there is none to hide.
#pragma once

namespace hx {

class UIWeakGuideClick {
  public:
    // Hides the pointer when its panel is open; with no pointer panel yet, nothing is shown.
    static void HideWeakGuide() {}
};

}  // namespace hx
