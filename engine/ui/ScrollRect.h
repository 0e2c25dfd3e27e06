// A scroll view: its content rectangle moves inside the viewport (the scroll view's own
// rectangle unless another is set) by pointer drags and the mouse wheel, horizontally and/or
// vertically. Clamped movement keeps the content covering the viewport (a content smaller than
// the viewport stays put at its pivot side). A disabled scroll view does not take drags, so
// they go on to the handlers above it.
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
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 lastNotified_{-1.0f};
    UiEvent<glm::vec2> onValueChanged_;
};

}  // namespace engine::ui
