// The offline earnings panel: the gold earned while away and the minutes counted against the
// maximum, with three ways to collect it once: as it is (close), doubled after a rewarded
// video, or tripled for OFFLINE_COST_GEM gems. The amount is the offline gold not yet
// collected, which the earnings keep beside the offline stamp until this panel pays it.
#pragma once

#include <memory>
#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace hx {

class UIOffLineLayerData : public PanelData {
  public:
    std::string gold;
    int min = 0;
    int maxMin = 120;
    int actMinute = 0;
};

class UIOffLineLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UIOffLineLayer";

    // Shows a new amount (a later settlement while the panel is open adds to it).
    void ShowData(const UIOffLineLayerData& iData);
    // The buttons, as a click presses them.
    void PressClose();
    void PressAdGet();
    void PressGemGet();
    void PressHelp();
    // True while a video or a gem payment is being answered: the buttons do nothing then.
    bool Waiting() const { return _waiting; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    // Pays the uncollected gold times the multiplier once, then closes.
    void Pay(int iMultiplier);
    void ShowVideoButton();

    UIOffLineLayerData _shown;
    bool _paid = false;
    bool _waiting = false;
    // Lives as long as the panel: answers that come after it closed find it gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    engine::Handle<engine::ui::Text> txt_gold;
    engine::Handle<engine::ui::Image> img_progress;
    engine::Handle<engine::ui::Text> txt_time;
    engine::Handle<engine::ui::Text> txt_maxTime1;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_adGet;
    engine::Handle<engine::ui::Button> btn_adEnable;
    engine::Handle<engine::ui::Button> btn_gemGet;
    engine::Handle<engine::ui::Button> btn_help;
    engine::Handle<engine::GameObject> layer_help;
};

}  // namespace hx
