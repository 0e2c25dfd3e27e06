// A scroll view: its content rectangle moves inside the viewport (the scroll view's own
// rectangle unless another is set) by pointer drags and the mouse wheel, horizontally and/or
// vertically. Clamped movement keeps the content covering the viewport (a content smaller than
// the viewport stays put at its pivot side). A disabled scroll view does not take drags, so
// they go on to the handlers above it. With inertia (the default) the content keeps moving
// after a drag at the speed it was dragged, slowing by decelerationRate per second (the speed
// left after one second, 0.135), and stops at the edges of a clamped view.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

#include "engine/scene/Component.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Clamped };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType Movement() const { return movement_; }
    void SetMovement(MovementType m) { movement_ = m; }
    // Canvas units per wheel step.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }
    bool IsDragging() const { return dragging_; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // The part of the speed kept after one second of gliding, 0 .. 1.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate);
    // The content's speed in viewport units per second (while dragged: as measured).
    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    // Stops a glide.
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    // 0 at the left / bottom end, 1 at the right / top end; a content no larger than the
    // viewport reads 0.
    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 p);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    // Moves the content to an anchored position (clamped when movement is clamped).
    void SetContentAnchoredPosition(glm::vec2 p);
    // Brings a content that left its bounds back at once.
    void Clamp();
    UiEvent<glm::vec2>& OnValueChanged() { return onValueChanged_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    template <class V>
    void Reflect(V& v) {
        v.Field("content", content_);
        v.Field("viewport", viewport_);
        v.Field("horizontal", horizontal_);
        v.Field("vertical", vertical_);
        v.Field("scrollSensitivity", scrollSensitivity_);
        v.Field("inertia", inertia_);
        v.Property(
            "decelerationRate", [this] { return decelerationRate_; },
            [this](float r) { SetDecelerationRate(r); });
        v.Property(
            "movementType",
            [this] {
                return std::string(movement_ == MovementType::Clamped ? "Clamped" : "Unrestricted");
            },
            [this](const std::string& s) {
                movement_ =
                    s == "Unrestricted" ? MovementType::Unrestricted : MovementType::Clamped;
            });
    }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    // Content and view bounds in the viewport's local space; false without content.
    bool Bounds(Rect& content, Rect& view);
    glm::vec2 ClampOffset();
    void MoveContentBy(glm::vec2 delta);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Clamped;
    float scrollSensitivity_ = 30.0f;
    bool dragging_ = false;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    glm::vec2 velocity_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    bool hasPrevious_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 lastNotified_{-1.0f};
    UiEvent<glm::vec2> onValueChanged_;
};

}  // namespace engine::ui
