// The feature-unlock popup: the features a level unlocks, one line each, and a button that
// closes it. Least form until the overlays are built: the lines name the features.
#pragma once

#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/const/ConstValue.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hx {

class UIUnlockLayerData : public PanelData {
  public:
    std::vector<FuncUnLockType> unlockTypes;
};

class UIUnlockLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIUnlockLayer";

    // The name of a feature as the player reads it.
    static std::string FeatureName(FuncUnLockType iType);
    std::string ListText() const;
    void PressClose() { CloseSelf(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    engine::Handle<engine::ui::Text> txt_list;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_ok;
};

}  // namespace hx
