// The new-worker panel: celebrates a worker the player never had before with the two halves of
// the merged worker, the new worker's portrait, name, speed and gold per second. Either button
// closes it; closing puts the new worker's box reward on the board (from level 3) and may ask
// for an interstitial. A tutorial step waiting for it ends once it is gone.
#pragma once

#include <string>
#include <utility>

#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"

namespace engine::ui {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace engine::ui

namespace hx {

class UIUnlockWorkManLayerData : public PanelData {
  public:
    int id = 0;
    int origin = 0;
};

class UIUnlockWorkManLayer : public Panel, public IBaseUI, public IGuideChecker {
  public:
    static constexpr const char* NAME = "UIUnlockWorkManLayer";
    static constexpr float kFadeTime = 0.5f;

    // True once the panel has been destroyed (the tutorial step that waits for it ends).
    bool CheckGuideStepEnd() override { return destroyed_; }
    // Both buttons run the closing sequence, once.
    void PressClose();
    // Whether a panel of this class is still in the scene: the step-checker object outlives it.
    static bool StepDone() { return !alive_; }

    const UIUnlockWorkManLayerData& Input() const { return data_; }
    std::string NameText() const;
    std::string SpeedText() const;
    std::string EarnText() const;
    const std::string& FirstReward() const { return gold; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void RegisterUIEvent() override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    void Fill();
    void GiveBoxes();

    engine::ui::Text* txt_name = nullptr;
    engine::ui::Text* txt_speed = nullptr;
    engine::ui::Text* txt_earn = nullptr;
    engine::ui::Image* img_icon = nullptr;
    engine::ui::Button* btn_close = nullptr;
    engine::ui::Button* btn_adGet = nullptr;
    UIUnlockWorkManLayerData data_;
    std::string gold = "0";
    std::pair<int, int> cacheRtWh{0, 0};
    bool closing_ = false;
    bool destroyed_ = false;
    static inline bool alive_ = false;
};

}  // namespace hx
