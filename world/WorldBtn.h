// The HUD button to the world map; in the event scene it first loads the own island and opens
// the map after the load. Its red point shows while a newly unlocked exploration waits to be
// seen.
#pragma once

#include "core/BtnItem.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"

namespace hx {

class WorldBtn : public BtnItem {
  public:
    engine::Handle<engine::ui::Button> btn_world;
    engine::Handle<engine::GameObject> point;

    void InitializeView();
    void ShowPoint() override;
    void HidePoint() override;
    void OnClick();

    template <class V>
    void Reflect(V& v) {
        BtnItem::Reflect(v);
        v.Field("btn_world", btn_world);
        v.Field("point", point);
    }

  protected:
    // Left unset in the template, the button on its own object and the child "point" are taken.
    void Awake() override;
    void Start() override { InitializeView(); }
    void OnDestroy() override;
};

}  // namespace hx
