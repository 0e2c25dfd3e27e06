// The cloud cover for a scene change: an animated cloud closes over the screen (the clip
// "Effect_cloud" played backwards at double speed), the opener's callback runs once the screen
// is covered, and HideCloud plays the clip forwards to uncover the screen and close the panel.
// A common service: no feature opens it at present.
#pragma once

#include <functional>
#include <memory>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace hx {

class UICloudLayerData : public PanelData {
  public:
    std::function<void()> callback;  // run when the screen is fully covered
};

class UICloudLayer : public Panel {
  public:
    static constexpr const char* NAME = "UICloudLayer";
    static constexpr const char* kClip = "Effect_cloud";

    // Covers the screen, then runs the record's callback.
    void ShowCloud();
    // Uncovers the screen, then closes the panel.
    void HideCloud();
    void InitializeView() { ShowCloud(); }

    engine::Animator* Cloud() const { return Effect_cloud.Get(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    float ClipLength() const;

    std::shared_ptr<UICloudLayerData> _info;
    engine::Handle<engine::Animator> Effect_cloud;
    engine::Handle<engine::GameObject> img_mask;
    engine::RoutineId _showWait{};
    engine::RoutineId _hideWait{};
};

}  // namespace hx
