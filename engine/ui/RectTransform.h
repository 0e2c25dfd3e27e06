// The rectangle of a UI object, laid out inside its parent's rectangle by anchors, pivot,
// anchored position and size delta (in the parent's units, y up).
//
// anchorMin / anchorMax are fractions of the parent rectangle; the anchored position is the
// pivot's offset from the anchor point (the anchors' rectangle at the pivot fraction); the size is
// the anchors' rectangle plus sizeDelta. The object's Transform carries the result: layout
// writes the pivot's place into its local x and y, so rotation and scale apply as usual. A
// change made to the local position by other code (a tween, SetParent) is taken over into the
// anchored position at the next read. A root canvas lays out its own rectangle over the screen.
//
// The laid-out rectangle is cached (UiLayout owns the cache: what invalidates it and when it is
// brought up to date is written there). Reading a rectangle whose inputs did not change is a
// lookup; the setters below invalidate this rectangle and everything below it.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition();
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    glm::vec2 OffsetMin();
    glm::vec2 OffsetMax();
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetPivot(glm::vec2 v);
    // Moves the rectangle only: the rectangles below it keep their layout.
    void SetAnchoredPosition(glm::vec2 v);
    // Also sets the Transform's local z.
    void SetAnchoredPosition3D(const glm::vec3& v);
    void SetSizeDelta(glm::vec2 v);
    // Moves one edge pair and keeps the other: offsetMin is the lower-left corner's distance
    // from the lower-left anchor, offsetMax the upper-right corner's from the upper-right one.
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Makes the size along the axis `size` without moving the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors (0,0)-(1,1), offsets 0: the rectangle covers its parent's.
    void Stretch();

    // The rectangle in its own local space (the pivot at the origin).
    Rect GetRect();
    glm::vec2 Size() { return GetRect().Size(); }
    // The parent's rectangle in the parent's local space (the screen for a root).
    Rect ParentRect();
    // The four corners in world space (screen pixels, origin bottom-left, for screen-space UI):
    // bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> WorldCorners();
    // The screen-aligned bounds of the corners on the screen (for world-space UI as its
    // canvas's camera sees them; empty when a corner is behind the camera or there is none).
    Rect ScreenRect();
    // A screen point in the local space of the rectangle (for world-space UI where the
    // camera's ray meets the rectangle's plane); false when the rectangle is collapsed (a zero
    // scale) or seen edge-on, so that no point maps into it.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local);
    bool ContainsScreenPoint(glm::vec2 screen);

    // Brings the layout up to date (the stale parents first) and writes it into the Transform.
    // Every reader above calls it; call it after changing values when reading the Transform
    // directly within the frame (UiLayout::Resolve does it for all once a frame).
    void Layout();
    // Whether the cached layout waits to be made again.
    bool IsLayoutStale() const { return stale_; }

    template <class V>
    void Reflect(V& v) {
        Invalidate();  // the visitor may write the fields directly
        v.Field("anchorMin", anchorMin_);
        v.Field("anchorMax", anchorMax_);
        v.Field("anchoredPosition", anchoredPosition_);
        v.Field("sizeDelta", sizeDelta_);
        v.Field("pivot", pivot_);
    }

    ~RectTransform() override;

  protected:
    void OnAttach() override { Invalidate(); }
    void OnTransformParentChanged() override { Invalidate(); }
    void OnDetach() override;

  private:
    friend class UiLayout;

    glm::vec2 AnchorReference(const Rect& parent) const;
    RectTransform* ParentRectTransform() const;
    // UiLayout::Invalidate on this object, when it is on one.
    void Invalidate();
    // Sets one of the values the rectangle is laid out from; a change invalidates it.
    void SetLayoutValue(glm::vec2& field, glm::vec2 v);
    // Lays out again from the parent's (fresh) rectangle or the screen.
    void Relayout();
    // Adopts a write by other code to the Transform's local x, y into the anchored position.
    void TakeOver();
    // Whether a root canvas's Transform still holds what its layout wrote.
    bool RootTransformIntact() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 pivot_{0.5f};
    // The local x, y layout last wrote, to notice writes by other code.
    glm::vec2 written_{0.0f};
    bool hasWritten_ = false;

    // The layout cache (see UiLayout).
    Rect rect_{};
    glm::vec2 reference_{0.0f};  // the anchor reference point in the parent's space
    float rootScale_ = 1.0f;     // a root canvas's scale factor when laid out
    bool stale_ = true;
    bool rootCanvas_ = false;   // laid out as a root canvas
    bool pending_ = false;      // listed for the next UiLayout::Resolve
    int screenRootIndex_ = -1;  // place in UiLayout's screen roots, -1 when not one
};

}  // namespace engine::ui
