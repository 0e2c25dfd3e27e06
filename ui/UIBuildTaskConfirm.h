// The build task card: a task's name, gold text and icon with a claim and a close button, both
// of which close it. When it goes it starts the player character's work ("OnPlayerStartWork").
// A tutorial step shown with it waits until the card is gone.
#pragma once

#include <string>

#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace hx {

struct UIBuildTaskConfirmData : PanelData {
    std::string name;
    std::string gold;
    std::string sprite;  // a sprite name of the sprite registry
};

class UIBuildTaskConfirm : public Panel, public IGuideChecker {
  public:
    static constexpr const char* NAME = "UIBuildTaskConfirm";

    bool CheckGuideStepEnd() override { return false; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    engine::Handle<engine::ui::Text> txt_name;
    engine::Handle<engine::ui::Text> txt_goldBuffNum;
    engine::Handle<engine::ui::Image> img_icon;
};

}  // namespace hx
