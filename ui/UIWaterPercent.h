// A water gauge over a world position: a filled bar and its percentage.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

struct UIWaterPercentData : PanelData {
    float recordWaterPercent = 0.0f;  // 0 to 1
    glm::vec3 waterPosition{0.0f};
};

class UIWaterPercent : public Panel, public IBaseUI, public ITipUI {
  public:
    static constexpr const char* NAME = "UIWaterPercent";

    void OnUpdatePercent(float iFraction);
    // The fraction times 100, rounded down, and "%".
    static std::string PercentText(float iFraction);

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    engine::Handle<engine::GameObject> pnl_water;
    engine::Handle<engine::ui::Image> img_percent;
    engine::Handle<engine::ui::Text> lbl_percent;
};

}  // namespace hx
