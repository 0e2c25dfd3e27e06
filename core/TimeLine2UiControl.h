// Shows a cut-scene inside a panel: its cameras draw into a screen-sized render texture that a
// raw image shows, and the cut-scene pauses on "OpenTimeLineDialog" and plays on on
// "CloseTimeLineDialog". With no camera listed, the main camera draws into the texture once it
// exists (and "OnCameraZoomTo" true is raised when NeedZoomCamera is set).
#pragma once

#include <vector>

#include "engine/anim/Director.h"
#include "engine/base/Object.h"
#include "engine/camera/RenderTexture.h"
#include "engine/camera/SceneCamera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/RawImage.h"

namespace hx {

class TimeLine2UiControl : public engine::Component {
  public:
    static constexpr const char* NAME = "TimeLine2UiControl";

    bool NeedZoomCamera = true;
    std::vector<engine::Handle<engine::SceneCamera>> TimelineCamera;
    engine::Handle<engine::ui::RawImage> TimeLineRawImg;
    engine::Handle<engine::Director> TimelineDirector;

    engine::RenderTexture* Texture() const { return timelineRT.Get(); }

    template <class V>
    void Reflect(V& v) {
        v.Field("NeedZoomCamera", NeedZoomCamera);
        v.Field("TimelineCamera", TimelineCamera);
        v.Field("TimeLineRawImg", TimeLineRawImg);
    }

  protected:
    void Awake() override;
    // The texture is set up at the first frame, once the fields are set.
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine SetUpTexture();
    std::vector<engine::SceneCamera*> DrawingCameras() const;

    engine::Handle<engine::RenderTexture> timelineRT;
    engine::Handle<engine::SceneCamera> _mainCamera;
};

}  // namespace hx
