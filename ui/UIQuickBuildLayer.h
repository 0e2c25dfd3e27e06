// The quick-build board: the next build step of the newest house as one build card. It slides
// in, hides the HUD button panels while it is open and shows them again when it goes; its close
// button is accepted from the first frame after opening until closing starts, and closing slides
// it out before the panel closes.
#pragma once

#include "core/Panel.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"

namespace engine {
class Animator;
}

namespace hx {

class UIBuildItem;

class UIQuickBuildLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIQuickBuildLayer";
    static constexpr const char* kAppear = "UIOrnamentsLayer_appear";

    UIBuildItem* Item() const { return item.Get(); }
    // The close button as a click would press it.
    void PressClose();
    bool CloseAccepted() const { return bClick; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    engine::Routine Opening();
    engine::Routine Closing();
    void PlayAppear(float iSpeed, float iFrom);

    engine::Handle<UIBuildItem> item;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::ui::Button> btn_close;
    bool bClick = false;
};

}  // namespace hx
