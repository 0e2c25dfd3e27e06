// Puts a panel element (isUI) or a 3D effect at a sorting order: a fixed one (order), or, with
// IsRelative, order above the nearest canvas around it, applied once on the first late update
// after it starts. Without a canvas around it, a relative order is reported to the server once.
#pragma once

#include "engine/scene/Component.h"

namespace hx {

class UIDepth : public engine::Component {
  public:
    int order = 0;
    bool isUI = true;
    bool IsRelative = false;
    bool hasSet = false;

    template <class V>
    void Reflect(V& v) {
        v.Field("order", order);
        v.Field("isUI", isUI);
        v.Field("IsRelative", IsRelative);
    }

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    void SetRendererOrder(int iOrder);
};

}  // namespace hx
