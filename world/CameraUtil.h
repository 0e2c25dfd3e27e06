// Swings the house scene's main camera toward a point of interest (a focus), back again, and
// resets it. While a focus is on (ConstValue::ISCAMERA_FOCUS) the scene's pan and pinch are off.
// The first focus saves the camera's world pose; later focuses before a resume keep it, so a
// resume returns to the pose before the first focus. Tween ids are global: "camera_looktrans"
// (the look-at turn), "camera_look" (the focus's field of view) and "reset_camera" (the resume).
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/tween/Ease.h"

namespace engine {
class SceneCamera;
class Transform;
}  // namespace engine

namespace hx {

class CameraUtil {
  public:
    using Callback = std::function<void()>;

    static inline glm::vec3 camPosition{0.0f};
    static inline glm::vec3 camRotation{0.0f};
    static inline glm::vec3 initialCamPosition{0.0f};
    static inline glm::vec3 initialCamRotation{0.0f};
    static inline float defaultFov = 10.0f;
    static inline float distanceFov = 5.0f;

    // Reads the main camera's start pose and field of view (10 without an active main camera)
    // and forgets any saved focus pose.
    static void InitDefaultParam();
    // World-position and world-rotation tweens of trans (the rotation the shortest way); the
    // callback runs when the rotation tween completes.
    static void ZoomTo(engine::Transform* trans, glm::vec3 aimPos, glm::vec3 rotation,
                       float duration, engine::Ease ease, const char* id, Callback callBack);
    // Focus: turns the camera to face endPos and narrows its field of view by fov degrees (-1:
    // by distanceFov). Nothing in the event scene.
    static void LookAtTrans(engine::SceneCamera* camera, glm::vec3 endPos, float duration,
                            float fov, engine::Ease ease, Callback callback = {});
    // Swings the camera back to the saved pose and field of view. At the default field of view,
    // or with no pose saved by a focus, nothing moves, but the focus flag is cleared and the
    // callback runs once.
    static void ResumeCamera(engine::SceneCamera* camera, float duration, engine::Ease ease,
                             Callback callback = {});
    // Ends a focus over dt seconds (the camera stops following the builder).
    static void ResetCamera(float dt);
    // Puts the camera back to its start pose at once.
    static void ResetCameraImmediate();
    // Whether any UI lies under the mouse (primary pointer) position.
    static bool IsPointerOverGameObject();

    // Program start values (tests).
    static void Reset();
};

}  // namespace hx
