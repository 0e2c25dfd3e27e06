// The event scene's screen, opened by the HUD menu whenever the event scene is loaded: the time
// left in the running event's phase, the up and down buttons that move the camera to the top
// of the event house or to the floor being built (each fades in while it has somewhere to go)
// and the event's buttons (collect-all, ranking, task, floor missions).
#pragma once

#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class EventDataInfo;

class UIEventData : public PanelData {};

class UIEvent : public Panel {
  public:
    static constexpr const char* NAME = "UIEvent";
    // The camera rig's height at the top of the event house.
    static constexpr float kTopY = 12.26f;
    // The camera moves and the buttons' fades take this long.
    static constexpr float kMoveSeconds = 0.8f;
    static constexpr float kFadeSeconds = 0.8f;
    static constexpr const char* kCameraTweenId = "CameraMoveTrans";

    // The time label: the seconds to the start, the end or the reward deadline by phase.
    void UpdateTime();
    // Fades the up (down) button's image in for true, out for false.
    void CheckShowBtnUpLayer(bool iShow);
    void CheckShowBtnDownLayer(bool iShow);
    // The up and down buttons' actions: the camera rig to the top, or to the floor being built.
    void OnScrollToTop();
    void OnScrollToBottom();
    // Tweens the camera rig's height to the target (event scene only).
    static void OnCameraScrollMove(float iTargetY);

    // The running event's record, looked up until found (null without one).
    EventDataInfo* eventData();
    engine::ui::Button* UpButton() const { return btn_up.Get(); }
    engine::ui::Button* DownButton() const { return btn_down.Get(); }
    std::string TimeText() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void RegisterUIEvent() override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    engine::Routine UpdateEverySecond();
    void Fade(engine::ui::Button* iButton, float& ioTarget, bool iShow);

    engine::Handle<engine::ui::Button> btn_up;
    engine::Handle<engine::ui::Button> btn_down;
    engine::Handle<engine::ui::Text> txt_time;
    engine::Handle<engine::ui::Text> txt_title;
    std::string _eventKey;
    // The alpha each button is fading to (-1: none yet).
    float _upTarget = -1.0f;
    float _downTarget = -1.0f;
};

}  // namespace hx
