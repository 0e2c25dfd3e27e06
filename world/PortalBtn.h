// The HUD button to the island choice, locked until a second island can be chosen.
#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace hx {

class PortalBtn : public engine::Component {
  public:
    engine::Handle<engine::ui::Button> btn;
    engine::Handle<engine::GameObject> img_lock;

    void InitializeView();
    void UpdateUI();
    void OnClick();

    template <class V>
    void Reflect(V& v) {
        v.Field("btn", btn);
        v.Field("img_lock", img_lock);
    }

  protected:
    // Left unset in the template, the button on its own object and the child "img_lock" are
    // taken.
    void Awake() override;
};

}  // namespace hx
