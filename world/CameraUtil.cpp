/*
 * Animates the scene camera between its resting view and a focused one with named tweens.
 * InitDefaultParam records the resting pose and field of view that the other calls measure
 * against, so it has to run once a main camera is active. LookAtTrans turns and narrows the view
 * and saves the pose to come back to; ResumeCamera tweens to that pose and then forgets it, while
 * ResetCameraImmediate jumps to the recorded start pose. All state is static, so callers share a
 * single focus.
 */
#include "world/CameraUtil.h"

#include "core/WaitTimeManager.h"
#include "data/const/ConstValue.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

engine::SceneCamera* ActiveMain() {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    return camera != nullptr && camera->GetGameObject()->ActiveInHierarchy() ? camera : nullptr;
}

// An exactly zero vector doubles as the mark for "nothing saved". Callers test position and
// rotation together, so a camera at the origin still counts as saved when it is turned.
bool IsZero(const glm::vec3& v) {
    return v == glm::vec3(0.0f);
}

engine::TweenHandle FovTween(engine::SceneCamera* camera, float end, float duration) {
    // The tween holds a handle because the camera may be destroyed while it runs; the getter then
    // gives 0 and the setter does nothing.
    engine::Handle<engine::SceneCamera> cam(camera);
    return engine::TweenManager::Instance().Float(
        [cam] {
            engine::SceneCamera* c = cam.Get();
            return c != nullptr ? c->FieldOfView() : 0.0f;
        },
        [cam](float f) {
            if (engine::SceneCamera* c = cam.Get()) {
                c->SetFieldOfView(f);
            }
        },
        end, duration, camera);
}

}  // namespace

void CameraUtil::Reset() {
    camPosition = camRotation = initialCamPosition = initialCamRotation = glm::vec3(0.0f);
    defaultFov = 10.0f;
    distanceFov = 5.0f;
}

void CameraUtil::InitDefaultParam() {
    if (engine::SceneCamera* camera = ActiveMain()) {
        defaultFov = camera->FieldOfView();
        engine::Transform* t = camera->GetTransform();
        initialCamPosition = t->LocalPosition();
        initialCamRotation = t->LocalEulerAngles();
    } else {
        // Only the field of view falls back; the recorded start pose keeps its earlier values.
        defaultFov = 10.0f;
    }
    camPosition = glm::vec3(0.0f);
    camRotation = glm::vec3(0.0f);
}

void CameraUtil::ZoomTo(engine::Transform* trans, glm::vec3 aimPos, glm::vec3 rotation,
                        float duration, engine::Ease ease, const char* id, Callback callBack) {
    if (trans == nullptr) {
        return;
    }
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    tweens.Move(trans, aimPos, duration).SetEase(ease).SetId(id);
    // Both tweens share one id and duration, so a single Kill(id) stops the pair, and the callback
    // hangs on one of them so that it runs once.
    tweens.Rotate(trans, rotation, duration).SetEase(ease).SetId(id).OnComplete([callBack] {
        if (callBack) {
            callBack();
        }
    });
}

void CameraUtil::LookAtTrans(engine::SceneCamera* camera, glm::vec3 endPos, float duration,
                             float fov, engine::Ease /*ease*/, Callback callback) {
    // The callback does not run on this early return.
    if (camera == nullptr || BuildingManager::Instance().isEventScene) {
        return;
    }
    if (fov == -1.0f) {
        fov = distanceFov;
    }
    ConstValue::ISCAMERA_FOCUS = true;
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    // A running resume or an earlier turn would keep writing the same transform and pull against
    // the new turn. The resume's field of view tween carries "reset_camera" too, so it stops as
    // well.
    tweens.Kill("reset_camera");
    tweens.Kill("camera_looktrans");
    tweens.LookAt(camera->GetTransform(), endPos, duration)
        .SetId("camera_looktrans")
        .OnComplete([callback] {
            if (callback) {
                callback();
            }
        });
    // World values are saved because ResumeCamera hands them to ZoomTo, which tweens in world
    // space.
    if (IsZero(camPosition) && IsZero(camRotation)) {
        if (engine::SceneCamera* main = engine::SceneCamera::Main()) {
            camPosition = main->GetTransform()->Position();
            camRotation = main->GetTransform()->EulerAngles();
        }
    }
    // With defaultFov 10, a fov of -1 becomes distanceFov 5 and gives a target of 5; a fov of 3
    // gives 7.
    const float target = defaultFov - fov;
    if (camera->FieldOfView() != target) {
        FovTween(camera, target, duration).SetId("camera_look");
    }
}

void CameraUtil::ResumeCamera(engine::SceneCamera* camera, float duration, engine::Ease /*ease*/,
                              Callback callback) {
    if (camera == nullptr) {
        return;
    }
    // Not focused (the default field of view, or no pose saved by a focus: a zoom alone changes
    // the field of view): nothing to swing back, but the focus flag must not stay on (it would
    // keep pan and pinch off for good) and the caller's continuation still runs.
    if (camera->FieldOfView() == defaultFov || (IsZero(camPosition) && IsZero(camRotation))) {
        ConstValue::ISCAMERA_FOCUS = false;
        if (callback) {
            callback();
        }
        return;
    }
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    tweens.Kill("camera_looktrans");
    tweens.Kill("reset_camera");
    // The saved pose is cleared only when the swing has ended, so a half-way pose is not taken for
    // the one to return to.
    ZoomTo(camera->GetTransform(), camPosition, camRotation, duration, engine::Ease::Linear,
           "reset_camera", [callback] {
               ConstValue::ISCAMERA_FOCUS = false;
               if (callback) {
                   callback();
               }
               camPosition = glm::vec3(0.0f);
               camRotation = glm::vec3(0.0f);
           });
    FovTween(camera, defaultFov, duration).SetId("reset_camera");
}

void CameraUtil::ResetCamera(float dt) {
    if (BuildingManager::Instance().isEventScene) {
        return;
    }
    if (hx::Player* player = WorkersFactory::Instance().Player.Get()) {
        player->interruptCameraFocus(true);
    }
    if (engine::SceneCamera* camera = ActiveMain()) {
        ResumeCamera(camera, dt, engine::Ease::Linear);
        // Clears the flag by time as well, independent of the resume's completion callback.
        WaitTimeManager::WaitTime(dt, [] { ConstValue::ISCAMERA_FOCUS = false; });
    }
}

void CameraUtil::ResetCameraImmediate() {
    if (hx::Player* player = WorkersFactory::Instance().Player.Get()) {
        player->lockCamera(false);
    }
    // Stopped first, or a running turn or resume would overwrite the pose set below on its next
    // step.
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    tweens.Kill("camera_looktrans");
    tweens.Kill("reset_camera");
    if (engine::SceneCamera* camera = engine::SceneCamera::Main()) {
        engine::Transform* t = camera->GetTransform();
        camera->SetFieldOfView(defaultFov);
        t->SetLocalPosition(initialCamPosition);
        // The start pose is local to the parent, so the parent has to return to the world origin
        // too; otherwise its offset would stay in the view.
        if (engine::Transform* rig = t->Parent()) {
            rig->SetPosition(glm::vec3(0.0f));
        }
        t->SetLocalEulerAngles(initialCamRotation);
    }
    ConstValue::ISCAMERA_FOCUS = false;
}

bool CameraUtil::IsPointerOverGameObject() {
    engine::ui::EventSystem* system = engine::ui::EventSystem::Current();
    if (system == nullptr) {
        return false;
    }
    return !system->RaycastAll(engine::Input::Current().MousePosition()).empty();
}

}  // namespace hx
