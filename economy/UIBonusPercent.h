// The island screen's bonus balloon: once the AirDrop hint point has been reached it waits
// DropBoxInterval seconds, then flies across for the length of its clip; a tap opens the float
// box (or, for a high-value player who still sees ads, the float box with the no-ads offer),
// whose closing starts the next wait. A tutorial pauses it; the end of its steps resumes it.
#pragma once

#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace hx {

class UIBonusPercentData : public PanelData {};

class UIBonusPercent : public Panel, public IBaseUI, public IBtnUI {
  public:
    static constexpr const char* NAME = "UIBonusPercent";
    static constexpr float kPausedDelta = 999999.0f;

    float delta = 0.0f;
    float age = 0.0f;
    float maxAge = 10.0f;
    std::string animationClipName = "UIBonusPercent_2";
    bool bPlay = false;
    bool bVaild = false;

    void SetDelta();
    void Pause();
    void Resume();
    void UnlockBonus();
    void OnClick();
    // The balloon, as a tap presses it.
    void PressBalloon();
    bool BalloonShown() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void Update() override;

  private:
    void ShowBalloon(bool iShow);

    engine::Animator* animator = nullptr;
    engine::GameObject* btn_bonus = nullptr;
    engine::ui::Button* img_balloon = nullptr;
};

}  // namespace hx
