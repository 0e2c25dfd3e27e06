// The top bar: the player's level, gold and gems, refreshed every frame while it is open.
#pragma once

#include "core/Panel.h"
#include "core/PanelMarkers.h"

namespace engine::ui {
class Text;
}

namespace hx {

class UITopLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UITopLayer";

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnShow() override { Refresh(); }
    void Update() override { Refresh(); }

  private:
    void Refresh();
    engine::ui::Text* _gold = nullptr;
    engine::ui::Text* _gem = nullptr;
    engine::ui::Text* _level = nullptr;
};

}  // namespace hx
