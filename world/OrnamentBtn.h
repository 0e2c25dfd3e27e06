// The HUD button to the ornaments editor of the shown house, with a badge while an owned
// ornament of the house is still flagged new.
#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace hx {

class OrnamentBtn : public engine::Component {
  public:
    static constexpr const char* kPanel = "UIOrnamentsLayer";

    engine::Handle<engine::ui::Button> btn_ornaments;
    engine::Handle<engine::ui::Image> img_redPoint;

    // Binds the click and the refresh on "OnGetNewOrnament", then refreshes.
    void InitializeView();
    // Shows the badge while an ornament of the current house is flagged new.
    void OnRefreshBtnUI();
    // Opens the editor with the current house's row.
    void OnClick();

    template <class V>
    void Reflect(V& v) {
        v.Field("btn_ornaments", btn_ornaments);
        v.Field("img_redPoint", img_redPoint);
    }

  protected:
    // Left unset in the template, the button is the object's own and the badge its child
    // "img_redPoint".
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool _viewReady = false;
};

}  // namespace hx
