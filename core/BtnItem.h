// The base of the HUD buttons: whether the button's feature has been shown unlocked, and the
// two virtual operations that show or hide its red point (empty here; each button decides).
#pragma once

#include "engine/scene/Component.h"

namespace hx {

class BtnItem : public engine::Component {
  public:
    bool bShowUnlock = false;

    virtual void ShowPoint() {}
    virtual void HidePoint() {}

    template <class V>
    void Reflect(V& v) {
        v.Field("bShowUnlock", bShowUnlock);
    }
};

}  // namespace hx
