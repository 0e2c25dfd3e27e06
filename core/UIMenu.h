// The HUD menu: the name of the house being built and its build progress.
#pragma once

#include "core/Panel.h"
#include "core/PanelMarkers.h"
#include "world/PanelParticleExtension.h"

namespace engine::ui {
class Text;
}

namespace hx {

class UIMenu : public Panel, public IBaseUI, public IPanelParticleEffect {
  public:
    static constexpr const char* NAME = "UIMenu";

  protected:
    void InitUI(const UIDataPtr& iData) override;
    // Receives the flights addressed to it; opens the buy button beside the merge board.
    void RegisterUIEvent() override;
    void OnShow() override { Refresh(); }
    void Update() override { Refresh(); }

  private:
    void Refresh();
    engine::ui::Text* _houseName = nullptr;
    engine::ui::Text* _progress = nullptr;
};

}  // namespace hx
