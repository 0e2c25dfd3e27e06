// The world view's camera moved by touch: one finger pans it (0.075 world units per pixel, the
// vertical pan divided by the screen's height-to-width ratio), two fingers move it forward and
// back along its view within [-40, 60] of its place at binding. CameraMoveControl, on the camera,
// applies the pans and refuses to let the point the camera looks at wander more than 160 units
// from its default point (moves back toward it are still accepted). The world-view panel binds
// the camera with SetTarget and asks GetMovingState before it takes a tap for a click. Touches
// are read only on devices that report touch support.
#pragma once

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class SceneCamera;
class Transform;
}  // namespace engine

namespace hx {

enum class TouchMovingType { None = 0, Begin = 1, Moving = 2, End = 3 };

class CameraMoveControl : public engine::Component {
  public:
    static constexpr float kMaxLookDistance = 160.0f;

    bool NeedDamp = false;
    glm::vec3 targetPosition{0.0f};
    float damping = 5.0f;
    // The default look point: the child "defaultpos", or the parent.
    glm::vec3 defaultPos{0.0f};
    float sinXAngle = 0.0f;

    // The look point of a camera position: where the view ray meets the parent's height (the
    // position itself for a camera looking level).
    glm::vec3 LookPoint(glm::vec3 position) const;
    // Moves the camera to towardPos unless that takes its look point beyond 160 units of the
    // default point without bringing it closer.
    void MoveTo(glm::vec3 towardPos);
    void ScaleTo(float) {}

  protected:
    void Awake() override;
    void Start() override;
};

class TouchControl : public engine::Component,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
  public:
    static constexpr float moveSpeed = 0.075f;
    static constexpr float MaxScaleDistance = 60.0f;
    static constexpr float MinScaleDistance = -40.0f;
    static constexpr float ScaleDistanceOffset = 3.0f;
    static constexpr float MaxOrthographicSize = 30.0f;
    static constexpr float minOrthographicSize = -10.0f;

    engine::Handle<engine::Transform> target;
    engine::Handle<engine::SceneCamera> targetCamera;
    float x = 0.0f;
    float z = 0.0f;
    glm::vec3 oldPosition1{0.0f};
    glm::vec3 oldPosition2{0.0f};
    TouchMovingType movingType = TouchMovingType::None;
    glm::vec3 startPos{0.0f};
    bool isMoving = false;
    bool isScaling = false;
    bool isFirstScale = false;
    float HWRate = 1.0f;
    bool isEditorTest = false;
    float distance = 0.0f;
    float orthographicSize = 15.0f;
    glm::vec3 defaultPos{0.0f};
    bool isOrthographic = false;
    float sinXAngle = 0.0f;
    float defaultDepth = 0.0f;

    // Binds the world-view camera (adds its CameraMoveControl when missing).
    void SetTarget(engine::Transform* t);
    TouchMovingType GetMovingState() const { return movingType; }
    // Screen height over width in whole numbers, at least 1 (a landscape window would make 0).
    static float ComputeHWRate(int width, int height);

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

    void OnStartTouchMove(glm::vec3 position);
    void OnTouchMoving(glm::vec3 position);
    void OnTouchMoveEnd(glm::vec3 position);
    static float changeDis(glm::vec3 oP1, glm::vec3 oP2, glm::vec3 nP1, glm::vec3 nP2);

  protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    CameraMoveControl* Mover() const;
    engine::RoutineId dampEnd_{};
};

}  // namespace hx
