// The HUD button to the management screen, with a badge while a build card of the newest house
// can be claimed and paid and the builder is free.
#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace hx {

class ManagementBtn : public engine::Component {
  public:
    engine::Handle<engine::ui::Image> img_redPoint;
    engine::Handle<engine::ui::Image> notGetImg;
    engine::Handle<engine::ui::Image> canGetImg;

    void InitializeView();
    // Refreshes the badge from the newest house's next card, the builder and the gold.
    void OnRefreshBtnUI();
    void OnBuildIndexChange() { OnRefreshBtnUI(); }
    void OnClick();

    template <class V>
    void Reflect(V& v) {
        v.Field("img_redPoint", img_redPoint);
        v.Field("notGetImg", notGetImg);
        v.Field("canGetImg", canGetImg);
    }

  protected:
    // Left unset in the template, the children of these names are taken.
    void Awake() override;
    // A button made after the load finished binds itself at once.
    void Start() override;
    void OnDestroy() override;

  private:
    bool _viewReady = false;
};

}  // namespace hx
