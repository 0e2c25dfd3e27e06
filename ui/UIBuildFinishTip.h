// The finished-stage tip: for 3 seconds after a build stage is finished it names the stage,
// the gold bonus the stage adds and the reward boxes it gives; opening it hands the pending
// stage boxes to the merge board. The house build service opens it after every finished step.
#pragma once

#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

struct UIBuildFinishTipData : PanelData {};

class UIBuildFinishTip : public Panel {
  public:
    static constexpr const char* NAME = "UIBuildFinishTip";
    static constexpr float kShowSeconds = 3.0f;

    // Seconds left before the tip closes itself.
    float aniTime = kShowSeconds;

    // The stage the tip shows: the house's first stage still to reach, minus 1; its last
    // stage when every stage is reached. 0 or less for none.
    static int FinishedStageId(int iHouseId);
    // The stage shown by the last opening, 0 when none was shown.
    int ShownStageId() const { return _shownStage; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void Update() override;

  private:
    void StartAnim();

    engine::Handle<engine::ui::Text> SceneName;
    engine::Handle<engine::ui::Text> txt_goldBuffNum;
    engine::Handle<engine::ui::Text> txt_BoxCnt;
    engine::Handle<engine::ui::Image> img_iconBG;
    engine::Handle<engine::GameObject> Right;
    int _shownStage = 0;
};

}  // namespace hx
