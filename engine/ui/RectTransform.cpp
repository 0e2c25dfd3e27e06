#include "engine/ui/RectTransform.h"

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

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

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const glm::vec2 lo = parent.Min() + parent.Size() * anchorMin_;
    const glm::vec2 hi = parent.Min() + parent.Size() * anchorMax_;
    return lo + (hi - lo) * pivot_;
}

void RectTransform::Layout() {
    Transform& t = *GetTransform();
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas != nullptr && canvas->IsRootCanvas()) {
        // A root canvas covers the screen; its scaler sets the units inside it.
        const glm::vec2 screen = Screen::Instance().Size();
        const float scale = canvas->ScaleFactor();
        anchorMin_ = anchorMax_ = glm::vec2(0.0f);
        pivot_ = glm::vec2(0.5f);
        sizeDelta_ = screen / scale;
        anchoredPosition_ = screen * 0.5f;
        t.SetLocalScale({scale, scale, 1.0f});
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalPosition({anchoredPosition_, t.LocalPosition().z});
        written_ = anchoredPosition_;
        hasWritten_ = true;
        return;
    }
    if (RectTransform* parent = ParentRectTransform()) {
        parent->Layout();
    }
    const glm::vec2 reference = AnchorReference(ParentRect());
    const glm::vec3 local = t.LocalPosition();
    if (hasWritten_ && glm::vec2(local) != written_) {
        anchoredPosition_ += glm::vec2(local) - written_;
    }
    written_ = reference + anchoredPosition_;
    hasWritten_ = true;
    t.SetLocalPosition({written_, local.z});
}

glm::vec2 RectTransform::AnchoredPosition() {
    Layout();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    Layout();  // takes over pending outside writes first, so they do not add to v
    anchoredPosition_ = v;
    Layout();
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& v) {
    SetAnchoredPosition(glm::vec2(v));
    Transform& t = *GetTransform();
    t.SetLocalPosition({glm::vec2(t.LocalPosition()), v.z});
}

glm::vec2 RectTransform::OffsetMin() {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::OffsetMax() {
    return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    const glm::vec2 max = OffsetMax();
    sizeDelta_ = max - v;
    SetAnchoredPosition(v + sizeDelta_ * pivot_);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 min = OffsetMin();
    sizeDelta_ = v - min;
    SetAnchoredPosition(min + sizeDelta_ * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = ParentRect();
    sizeDelta_[i] = size - parent.Size()[i] * (anchorMax_[i] - anchorMin_[i]);
}

void RectTransform::Stretch() {
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    SetOffsetMin(glm::vec2(0.0f));
    SetOffsetMax(glm::vec2(0.0f));
}

Rect RectTransform::GetRect() {
    Layout();
    const glm::vec2 size = ParentRect().Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() {
    const Rect r = GetRect();
    const glm::mat4 m = GetTransform()->LocalToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height),
            at(r.x + r.width, r.y)};
}

Rect RectTransform::ScreenRect() {
    const auto c = WorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) {
    Layout();
    const glm::mat4 m = GetTransform()->LocalToWorldMatrix();
    // The plane of the rectangle must not be seen edge-on or collapsed.
    const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    if (std::abs(det) < 1e-12f) {
        return false;
    }
    const glm::vec3 p = GetTransform()->InverseTransformPoint(glm::vec3(screen, 0.0f));
    local = glm::vec2(p);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) {
    glm::vec2 local;
    return ScreenToLocal(screen, local) && GetRect().Contains(local);
}

}  // namespace engine::ui
