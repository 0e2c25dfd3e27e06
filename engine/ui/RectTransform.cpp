/*
 * Turns anchors, pivot, size and anchored position into a local rectangle around the pivot, and
 * writes the matching position to the Transform. Layout is lazy: setters invalidate, and reading a
 * position or rectangle calls Layout, which runs Relayout when stale_ is set. Relayout asks the
 * parent for its rectangle first, so ancestors settle before their children. written_ holds the
 * last position put into the Transform, which lets a move made directly there be told apart and
 * kept. The screen queries build on the settled rectangle and the Transform's matrix.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui {

RectTransform::~RectTransform() {
    UiLayout::RemoveScreenRoot(*this);
}

void RectTransform::OnDetach() {
    UiLayout::RemoveScreenRoot(*this);
    // The rectangles below now lay out inside the next one up (unless they go with it).
    if (GetGameObject() != nullptr && !GetGameObject()->IsDestroyRequested()) {
        Invalidate();
    }
}

void RectTransform::Invalidate() {
    if (GetGameObject() != nullptr) {
        UiLayout::Invalidate(*GetTransform());
    }
}

RectTransform* RectTransform::ParentRectTransform() const {
    Transform* p = GetTransform()->Parent();
    while (p != nullptr) {
        if (auto* rt = p->GetGameObject().GetComponent<RectTransform>()) {
            return rt;
        }
        p = p->Parent();
    }
    return nullptr;
}

Rect RectTransform::ParentRect() {
    if (RectTransform* parent = ParentRectTransform()) {
        return parent->GetRect();
    }
    const glm::vec2 screen = Screen::Instance().Size();
    return {0.0f, 0.0f, screen.x, screen.y};
}

// The point at the pivot's fraction of the anchor box, in the parent's local space. With a parent
// from x -100 to 100, anchors 0.25 and 0.75 and pivot 0.25, lo is -50, hi is 50 and the result is
// -25.
glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const glm::vec2 lo = parent.Min() + parent.Size() * anchorMin_;
    const glm::vec2 hi = parent.Min() + parent.Size() * anchorMax_;
    return lo + (hi - lo) * pivot_;
}

void RectTransform::SetLayoutValue(glm::vec2& field, glm::vec2 v) {
    // Setting the same value again costs no new layout.
    if (v != field) {
        field = v;
        Invalidate();
    }
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    SetLayoutValue(anchorMin_, v);
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    SetLayoutValue(anchorMax_, v);
}

void RectTransform::SetPivot(glm::vec2 v) {
    SetLayoutValue(pivot_, v);
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    SetLayoutValue(sizeDelta_, v);
}

void RectTransform::TakeOver() {
    const glm::vec2 local(GetTransform()->LocalPosition());
    // Folds an outside move of the Transform into the anchored position: written 100, anchored 20
    // and a Transform now at 130 give anchored 50. Before the first write there is nothing to
    // compare with, so the Transform's position is not taken as a move.
    if (hasWritten_ && local != written_) {
        anchoredPosition_ += local - written_;
        written_ = local;
    }
}

// False after an outside write to a root canvas, which makes Layout put the screen placement back.
// The z position is not compared and stays free.
bool RectTransform::RootTransformIntact() const {
    const Transform& t = *GetTransform();
    return glm::vec2(t.LocalPosition()) == written_ &&
           t.LocalScale() == glm::vec3(rootScale_, rootScale_, 1.0f) &&
           t.LocalRotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void RectTransform::Relayout() {
    Transform& t = *GetTransform();
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas != nullptr && canvas->IsWorldSpace()) {
        // Placed in the world by its Transform: its rectangle is its size around the pivot.
        UiLayout::RemoveScreenRoot(*this);
        rootCanvas_ = false;
        // The Transform now belongs to the world placement, so its position must not count as a
        // move if the canvas later leaves world space.
        hasWritten_ = false;
        rect_ = {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
        stale_ = false;
        return;
    }
    RectTransform* parent = ParentRectTransform();
    rootCanvas_ = canvas != nullptr && canvas->IsRootCanvas();
    // Rectangles measured against the screen itself are registered with UiLayout; those inside
    // another rectangle are not.
    if (rootCanvas_ || parent == nullptr) {
        UiLayout::AddScreenRoot(*this);
    } else {
        UiLayout::RemoveScreenRoot(*this);
    }
    if (rootCanvas_) {
        // A root canvas covers the screen; its scaler sets the units inside it.
        const glm::vec2 screen = Screen::Instance().Size();
        const float scale = canvas->ScaleFactor();
        anchorMin_ = anchorMax_ = glm::vec2(0.0f);
        pivot_ = glm::vec2(0.5f);
        // In canvas units: a 1920 x 1080 screen at scale 2 gives 960 x 540, which the Transform's
        // scale brings back to the full screen.
        sizeDelta_ = screen / scale;
        anchoredPosition_ = screen * 0.5f;
        rootScale_ = scale;
        reference_ = glm::vec2(0.0f);
        t.SetLocalScale({scale, scale, 1.0f});
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalPosition({anchoredPosition_, t.LocalPosition().z});
        written_ = anchoredPosition_;
        hasWritten_ = true;
        rect_ = {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
        stale_ = false;
        return;
    }
    Rect parentRect;
    if (parent != nullptr) {
        parentRect = parent->GetRect();
    } else {
        const glm::vec2 screen = Screen::Instance().Size();
        parentRect = {0.0f, 0.0f, screen.x, screen.y};
    }
    // Must come before written_ is replaced below, or an outside move would be lost.
    TakeOver();
    reference_ = AnchorReference(parentRect);
    written_ = reference_ + anchoredPosition_;
    hasWritten_ = true;
    t.SetLocalPosition({written_, t.LocalPosition().z});
    // The anchors' share of the parent plus sizeDelta_: parent width 200, anchors 0.25 to 0.75 and
    // delta 20 give 120. With equal anchors the delta is the size itself.
    const glm::vec2 size = parentRect.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    stale_ = false;
}

void RectTransform::Layout() {
    if (GetGameObject() == nullptr) {
        return;
    }
    UiLayout::CheckScreen();
    if (stale_ || (rootCanvas_ && !RootTransformIntact())) {
        Relayout();
    } else if (!rootCanvas_) {
        // A move changes no size, so taking it over is enough.
        TakeOver();
    }
}

glm::vec2 RectTransform::AnchoredPosition() {
    Layout();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    if (GetGameObject() == nullptr) {
        anchoredPosition_ = v;
        return;
    }
    Layout();  // takes over pending outside writes first, so they do not add to v
    if (rootCanvas_) {
        return;  // a root canvas is placed by the screen
    }
    anchoredPosition_ = v;
    // Only the position changes, not the rectangle, so the Transform is written directly without
    // invalidating the layout.
    written_ = reference_ + anchoredPosition_;
    Transform& t = *GetTransform();
    t.SetLocalPosition({written_, t.LocalPosition().z});
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& v) {
    SetAnchoredPosition(glm::vec2(v));
    Transform& t = *GetTransform();
    // Layout carries z over, so it is written just here. It applies to a root canvas too, which
    // ignores the x and y of v.
    t.SetLocalPosition({glm::vec2(t.LocalPosition()), v.z});
}

// Distance of the lower-left corner from the lower anchor corner: position 50, delta 100 and pivot
// 0.5 give 0, and OffsetMax gives 100.
glm::vec2 RectTransform::OffsetMin() {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::OffsetMax() {
    return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Read before the size changes, since it depends on it. From offsets 0 and 100 with pivot 0.5,
    // a new minimum of 20 gives delta 80 and position 60, so the maximum stays 100.
    const glm::vec2 max = OffsetMax();
    SetSizeDelta(max - v);
    SetAnchoredPosition(v + sizeDelta_ * pivot_);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 min = OffsetMin();
    SetSizeDelta(v - min);
    SetAnchoredPosition(min + sizeDelta_ * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = ParentRect();
    glm::vec2 delta = sizeDelta_;
    // Reverses the size formula of Relayout: for size 150 in a parent of 200 with anchors 0.25 to
    // 0.75, the delta is 50.
    delta[i] = size - parent.Size()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::Stretch() {
    SetAnchorMin(glm::vec2(0.0f));
    SetAnchorMax(glm::vec2(1.0f));
    SetOffsetMin(glm::vec2(0.0f));
    SetOffsetMax(glm::vec2(0.0f));
}

Rect RectTransform::GetRect() {
    Layout();
    return rect_;
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() {
    // Comes before the matrix is read, because layout may write the Transform. The corners run
    // bottom-left, top-left, top-right, bottom-right.
    const Rect r = GetRect();
    const glm::mat4 m = GetTransform()->LocalToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height),
            at(r.x + r.width, r.y)};
}

Rect RectTransform::ScreenRect() {
    auto c = WorldCorners();
    if (Canvas* world = FindWorldSpaceCanvas(*GetGameObject())) {
        // World-space UI: the corners as the canvas's camera sees them.
        const SceneCamera* camera = world->EventCamera();
        if (camera == nullptr) {
            return {};
        }
        for (auto& p : c) {
            p = camera->WorldToScreenPoint(p);
            // One such corner empties the whole rectangle. The negated test also catches NaN.
            if (!(p.z > 0.0f)) {
                return {};  // behind the camera
            }
        }
    }
    // The enclosing upright box, so a rotated rectangle reports more area than it covers;
    // ContainsScreenPoint tests the real shape.
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

// Writes local only when it returns true.
bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) {
    Layout();
    const glm::mat4 m = GetTransform()->LocalToWorldMatrix();
    if (Canvas* world = FindWorldSpaceCanvas(*GetGameObject())) {
        // The point where the camera's ray through the screen point meets the rectangle's plane.
        const SceneCamera* camera = world->EventCamera();
        const glm::vec3 scale = GetTransform()->LossyScale();
        if (camera == nullptr || scale.x == 0.0f || scale.y == 0.0f) {
            return false;
        }
        const Ray ray = camera->ScreenPointToRay(screen);
        const glm::vec3 normal = GetTransform()->Forward();
        const float facing = glm::dot(ray.Direction(), normal);
        if (std::abs(facing) < 1e-6f) {
            return false;  // seen edge-on
        }
        // Distance along the ray to the plane; a negative one means the plane lies behind the
        // ray's origin.
        const float t = glm::dot(GetTransform()->Position() - ray.Origin(), normal) / facing;
        if (!(t >= 0.0f)) {
            return false;
        }
        local = glm::vec2(GetTransform()->InverseTransformPoint(ray.GetPoint(t)));
        return true;
    }
    // The plane of the rectangle must not be seen edge-on or collapsed.
    const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    // The determinant is the factor by which screen area grows: scale 2 by 3 gives 6, a quarter
    // turn around y gives 0.
    if (std::abs(det) < 1e-12f) {
        return false;
    }
    const glm::vec3 p = GetTransform()->InverseTransformPoint(glm::vec3(screen, 0.0f));
    local = glm::vec2(p);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) {
    glm::vec2 local;
    // ScreenToLocal must run first, as it fills local. Testing in local space takes rotation and
    // scale into account.
    return ScreenToLocal(screen, local) && GetRect().Contains(local);
}

}  // namespace engine::ui
