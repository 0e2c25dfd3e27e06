// The player's spirit gauge over a world position: the normal or the resting bar, filled by
// the spirit left, and its percentage. It follows "OnUpdateSpiritPercent".
#pragma once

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

struct UISpiritPercentData : PanelData {
    glm::vec3 position{0.0f};
};

class UISpiritPercent : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UISpiritPercent";

    // The spirit left as a fraction of the most; 0 when the most is 0 or less.
    static float Fraction();
    void Refresh();

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void RegisterUIEvent() override;

  private:
    engine::Handle<engine::GameObject> pnl_spirit;
    engine::Handle<engine::ui::Image> img_percent_normal;
    engine::Handle<engine::ui::Image> img_percent_rest;
    engine::Handle<engine::ui::Text> lbl_percent;
};

}  // namespace hx
