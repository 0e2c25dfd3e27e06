// The rate-us popup: congratulates the player once, early in the game (the loading service
// opens it at house 1002), and asks for a store rating. Either answer pays 10 gems once; "like"
// plays its sound and opens the store's rating page after the popup has closed.
#pragma once

#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hx {

class UICongratsLayerData : public PanelData {};

class UICongratsLayer : public Panel, public IGuideChecker {
  public:
    static constexpr const char* NAME = "UICongratsLayer";
    static constexpr int RWARD_GEM_NUM = 10;

    void PressNo();
    void PressLike();
    std::string GemCountText() const;
    // A tutorial step waits until the popup is gone.
    bool CheckGuideStepEnd() override { return false; }

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    // Pays the gems and closes; false when an answer was already given.
    bool Answer();

    engine::Handle<engine::ui::Text> gemCount;
    engine::Handle<engine::ui::Button> btn_no;
    engine::Handle<engine::ui::Button> btn_like;
    bool answered_ = false;
};

}  // namespace hx
