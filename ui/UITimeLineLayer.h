// The cut-scene player of the tutorial: plays the named cut scenes one after another, each
// through a full-screen raw image that shows the cut scene's own camera picture, hides the house
// while the opening ("TimeLineGo") runs over the world-scene object, offers a skip button and
// closes after the last one. The tutorial step ends once the panel is gone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

namespace engine {
class AssetLoader;
class GameObject;
}  // namespace engine

namespace hx {

class TimeLine2UiControl;

class UITimeLineLayerData : public PanelData {
  public:
    // The tutorial step's whole parameter; kept for the record, not read by the panel.
    std::string TimelineGoName;
    // The cut-scene templates to play, in order.
    std::vector<std::string> TimeLineGoList;

    // The record of a step parameter: the parameter and its parts at ';'.
    static std::shared_ptr<UITimeLineLayerData> FromParam(const std::string& iParam);
};

class UITimeLineLayer : public Panel, public IGuideChecker {
  public:
    static constexpr const char* NAME = "UITimeLineLayer";
    static constexpr const char* kBundle = "timelinego_prefab";
    static constexpr const char* kOpening = "TimeLineGo";
    static constexpr const char* kWorldScene = "WorldScenePrefab";

    // The step counts as done only once the panel no longer exists.
    bool CheckGuideStepEnd() override { return false; }

    // Loads and plays one entry; an empty name ends the entry at once.
    void LoadTimeline(const std::string& iName);
    // Ends the current entry: the next one loads, or the panel closes after the last.
    void OnTimelineEnd();
    // The skip button: closes the panel at once, whatever plays.
    void PressNext() { CloseSelf(); }

    bool IsPlaying = false;
    int TimeLineIndex() const { return timeLineIndex; }
    engine::GameObject* TimelineGO() const { return timelineGO.Get(); }
    engine::GameObject* WorldGO() const { return worldGO.Get(); }
    TimeLine2UiControl* Control() const;
    engine::ui::RawImage* TimelineView() const { return timelineView.Get(); }
    engine::ui::Button* NextButton() const { return btn_next.Get(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnClose() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    engine::Routine LoadWorldScene();
    engine::Routine InitTimeline(engine::Handle<engine::GameObject> iInstance);
    void OnTimelineLoaded(const std::string& iName, bool iOk, const engine::AssetPtr& iAsset);
    void DestroyControlObject();
    // The cut scene's own canvases only carry the picture this panel shows: they draw beneath
    // the panel and take no taps, so the skip button stays on top in every cut scene.
    void KeepUnderPanel(engine::GameObject& iInstance);

    engine::Handle<engine::ui::RawImage> timelineView;
    engine::Handle<engine::ui::Button> btn_next;
    std::vector<std::string> _list;
    int timeLineIndex = 0;
    engine::Handle<engine::Component> timelineControl;
    engine::Handle<engine::GameObject> timelineGO;
    engine::Handle<engine::GameObject> worldGO;
    bool needResumeMergeUi = false;
    engine::RoutineId InitTimelineCor{};
    std::unique_ptr<engine::AssetLoader> mResLoad;
    // The main camera's animator, held still while a cut scene plays and let go afterwards.
    engine::Handle<engine::Animator> _cameraAnimator;
};

}  // namespace hx
