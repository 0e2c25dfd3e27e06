/*
 * Gives a cut-scene a temporary render texture the size of the screen and ties its director to the
 * dialog events. Awake finds the director and subscribes, Start runs the routine that points the
 * raw image and the cameras at the texture, and OnDestroy undoes this before giving the texture
 * back.
 */
#include "core/TimeLine2UiControl.h"

#include "core/EventListenerManager.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"

namespace hx {

void TimeLine2UiControl::Awake() {
    // Reflect does not list this field, so unless code has set it, the director is taken from the
    // same object.
    if (!TimelineDirector) {
        TimelineDirector = GetGameObject()->GetComponent<engine::Director>();
    }
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener("CloseTimeLineDialog", this, EventListenerManager::Callback([this] {
                             if (engine::Director* director = TimelineDirector.Get()) {
                                 director->Play();
                             }
                         }));
    bus.AddEventListener("OpenTimeLineDialog", this, EventListenerManager::Callback([this] {
                             if (engine::Director* director = TimelineDirector.Get()) {
                                 director->Pause();
                             }
                         }));
}

void TimeLine2UiControl::Start() {
    StartRoutine(SetUpTexture());
}

engine::Routine TimeLine2UiControl::SetUpTexture() {
    const engine::Screen& screen = engine::Screen::Instance();
    timelineRT = engine::RenderTexture::GetTemporary(screen.Width(), screen.Height(), 32);
    if (engine::ui::RawImage* image = TimeLineRawImg.Get()) {
        image->SetRenderTexture(timelineRT.Get());
    }
    bool listed = false;
    for (const auto& camera : TimelineCamera) {
        if (engine::SceneCamera* c = camera.Get()) {
            c->SetTargetTexture(timelineRT.Get());
            listed = true;
        }
    }
    // A filled list keeps the main camera out, even when none of its handles resolves any more.
    if (listed || !TimelineCamera.empty()) {
        co_return;
    }
    // No camera of its own: the main camera draws the cut-scene once it exists.
    co_await engine::Until{[] { return engine::SceneCamera::Main() != nullptr; }};
    engine::SceneCamera* main = engine::SceneCamera::Main();
    // Remembered because the main camera may be another one by the time OnDestroy has to detach
    // the texture.
    _mainCamera = main;
    main->SetTargetTexture(timelineRT.Get());
    if (NeedZoomCamera) {
        EventListenerManager::Instance().Trigger("OnCameraZoomTo", {true});
    }
}

// Cameras that SetUpTexture may have redirected: the live listed ones or, with an empty list, the
// remembered main camera.
std::vector<engine::SceneCamera*> TimeLine2UiControl::DrawingCameras() const {
    std::vector<engine::SceneCamera*> cameras;
    for (const auto& camera : TimelineCamera) {
        if (engine::SceneCamera* c = camera.Get()) {
            cameras.push_back(c);
        }
    }
    if (TimelineCamera.empty()) {
        if (engine::SceneCamera* main = _mainCamera.Get()) {
            cameras.push_back(main);
        }
    }
    return cameras;
}

void TimeLine2UiControl::OnDestroy() {
    if (engine::ui::RawImage* image = TimeLineRawImg.Get()) {
        image->SetRenderTexture(nullptr);
    }
    for (engine::SceneCamera* camera : DrawingCameras()) {
        // A camera that has since been given another target keeps it. Detaching comes before the
        // release, so none of these cameras is left drawing into a returned texture.
        if (camera->TargetTexture() == timelineRT.Get()) {
            camera->SetTargetTexture(nullptr);
        }
    }
    EventListenerManager::Instance().RemoveEventListener(this);
    if (engine::RenderTexture* texture = timelineRT.Get()) {
        engine::RenderTexture::ReleaseTemporary(texture);
    }
    timelineRT.Reset();
}

}  // namespace hx
