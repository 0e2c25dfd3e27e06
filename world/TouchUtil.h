// The house scene's input surface: a full-screen, invisible ray-cast target below every panel
// layer. One finger pans the camera rig within the house's borders (wider as the zoom grows);
// two fingers (or the mouse wheel) move the zoom level pathRate (0..100), which poses the main
// camera along its "CameraMap" animation; a press raises the scene-tap flag
// ConstValue::TOUCHED_ANIMALS that tappable scene objects read on the release frame. In the event
// scene the pan moves the rig only in height, within the tower's floors.
#pragma once

#include <any>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "core/WaitTimeManager.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace hx {

class TouchUtil : public engine::Component,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler,
                  public engine::ui::IPointerClickHandler,
                  public engine::ui::IBeginDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IEndDragHandler {
  public:
    static constexpr float MaxScaleDistance = 0.1f;
    static constexpr float MinScaleDistance = 99.9f;
    static constexpr float ScaleDistanceOffset = 5.0f;

    glm::vec2 touchPointStart{0.0f};
    glm::vec2 touchPointEnd{0.0f};
    float rotateSpeed = 80.0f;
    std::vector<glm::vec3> path;
    glm::vec3 targetPos{0.0f};
    bool isScaling = false;
    glm::vec3 oldPosition1{0.0f};
    glm::vec3 oldPosition2{0.0f};
    engine::TweenHandle zoomTween;
    float pathRate = 0.0f;
    bool saved = false;
    std::optional<glm::vec2> defaultOffset = glm::vec2(0.0f);

    // Creates the surface (a screen-space canvas below the panels holding a full-screen
    // invisible image and this component) under parent.
    static TouchUtil* CreateSurface(engine::Transform* parent);

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

    // param: [0] the zoom path's camera points (std::vector<glm::vec3>), [1] the target point.
    void InitCameraPath(const std::vector<std::any>& param);
    // A paused path tween of the camera's local position through the points (none for an empty
    // path); at most one is held.
    void InitZoomPath(const std::vector<glm::vec3>& iPath, glm::vec3 iTargetPos);
    void destoryZoomPath();
    void SetZoomPathRate(float rate) { pathRate = rate; }
    // The lowest rig height of the event scene.
    float GetMinBorderY() const;
    // Plays the main camera's "CameraMap" state at pathRate / 100.
    void MoveToAnimationRate(float iPathRate);
    static float changeDis(glm::vec3 oP1, glm::vec3 oP2, glm::vec3 nP1, glm::vec3 nP2);
    // Moves targetTrans by towardPos while its projected offset stays within 2 units of
    // defaultOffset.
    void MoveTo(glm::vec3 towardPos, engine::Transform* targetTrans,
                engine::Transform* cameraTrans);

    // The one-finger pan for a pointer position (the drag event's step).
    void Pan(glm::vec2 position);
    // The pan limits of the active house at the current zoom (x, y, z); axes without a border
    // stay unlimited.
    bool PanBounds(glm::vec3& min, glm::vec3& max) const;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void UpdateEventLimits();
    engine::Animator* CameraAnimator() const;

    WaitTimeManager::WaitHandle clearTap_{};
};

}  // namespace hx
