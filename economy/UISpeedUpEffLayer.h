// The speed-up's two effect overlays: UISpeedUpEffLayer flashes in when a boost is bought and
// closes after 3 s; UISpeedUpGoldEffLayer stays open while a boost runs and closes itself on
// AddSpeedUpEnd.
#pragma once

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/routine/Routine.h"

namespace hx {

class UISpeedUpEffLayerData : public PanelData {};
class UISpeedUpGoldEffLayerData : public PanelData {};

class UISpeedUpEffLayer : public Panel {
  public:
    static constexpr const char* NAME = "UISpeedUpEffLayer";
    static constexpr float kSeconds = 3.0f;

  protected:
    void OnOpen(const UIDataPtr& iData) override;

  private:
    engine::Routine Play();
};

class UISpeedUpGoldEffLayer : public Panel {
  public:
    static constexpr const char* NAME = "UISpeedUpGoldEffLayer";

  protected:
    void RegisterUIEvent() override;
    void OnClose() override;
};

}  // namespace hx
