// Scales its object for screens taller than the design (750 x 1334): by the height the design
// width would need at the screen's proportions over the design height. Screens of the design's
// proportions or wider leave it as it is.
#pragma once

#include "engine/scene/Component.h"

namespace hx {

class UIAdapterUtil : public engine::Component {
  public:
    // The factor for a screen of that size (1 when it is not taller than the design).
    static float ScaleFor(int iScreenWidth, int iScreenHeight);

  protected:
    void Start() override;
};

}  // namespace hx
