// The camera button: toggles the house camera between its two zoom views ("OnCameraZoomTo")
// and shows the icon of the view it switches to; "OnSwitchCameraIcon" sets the icon.
#pragma once

#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace hx {

struct UICameraBtnLayerData : PanelData {};

class UICameraBtnLayer : public Panel, public IBaseUI, public IBtnUI {
  public:
    static constexpr const char* NAME = "UICameraBtnLayer";

    // The two icons: the first while the camera is in its first view.
    std::vector<std::string> sprites;
    bool bNormalCam = true;

    void SetIcon(bool iFirst);
    void PressCamera();
    std::string ShownIcon() const;

    template <class V>
    void Reflect(V& v) {
        v.Field("sprites", sprites);
    }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void RegisterUIEvent() override;

  private:
    engine::Handle<engine::ui::Image> img_icon;
};

}  // namespace hx
