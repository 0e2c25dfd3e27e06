// The quick-build panel, opened by a tap on the workbench: the cost of the house's next build
// step and a build button that, when the step can be claimed (gold enough, the builder free, a
// step left), pays the gold, reserves the step and sets the builder to work.
#pragma once

#include <optional>
#include <string>

#include "core/Panel.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class UIQuickBuildLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIQuickBuildLayer";

    // Why the step cannot be claimed now, none when it can.
    static std::optional<std::string> WhyNot();
    // Claims the next step when it can be claimed: pays its gold, reserves it and sets the
    // builder to work. False, nothing changed, otherwise.
    static bool ClaimStep();
    // Press the buttons as a click would.
    void PressBuild();
    void PressClose();
    std::string CostText() const;
    std::string StateText() const;
    bool BuildEnabled() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnClose() override;

  private:
    void Refresh();

    engine::Handle<engine::ui::Text> txt_cost;
    engine::Handle<engine::ui::Text> txt_state;
    engine::Handle<engine::ui::Image> img_icon;
    engine::Handle<engine::ui::Button> btn_build;
    engine::Handle<engine::ui::Button> btn_close;
};

}  // namespace hx
