// The wake-up panel: the workers' shared spirit as a bar, whether they rest, and two ways to
// wake them at once (a rewarded video, or 3 gems): the spirit is filled to its maximum, the
// rest ends and every worker goes back to work. Opened by name through the panel manager.
#pragma once

#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class UIAwakeWorkerLayerData : public PanelData {};

class UIAwakeWorkerLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIAwakeWorkerLayer";
    static constexpr int gem = 3;

    // The fill sprite: [0] while the workers rest, [1] while they work.
    std::vector<std::string> sprites;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(sprites);
    }

    // Wakes every worker: spirit at its maximum, the rest over, the board's workers back at work.
    static void AwakeWorkers();

    // Press the buttons as a click would.
    void PressClose();
    void PressAdGet();
    void PressGemGet();

    float Fill() const;
    std::string InfoText() const;
    std::string FillSprite() const;
    bool RestShown() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnClose() override;

  private:
    void Refresh();

    std::shared_ptr<UIAwakeWorkerLayerData> mPrivateData;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_adGet;
    engine::Handle<engine::ui::Text> txt_info;
    engine::Handle<engine::ui::Button> btn_gemGet;
    engine::Handle<engine::ui::Text> txt_gem;
    engine::Handle<engine::ui::Image> img_restProgress;
    engine::Handle<engine::ui::Image> img_rest;
};

}  // namespace hx
