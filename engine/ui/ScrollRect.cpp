#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ScrollRect::Awake() {
    GetGameObject()->GetOrAddComponent<RectTransform>();
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) {
        return v;
    }
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& content, Rect& view) {
    RectTransform* c = content_.Get();
    RectTransform* v = Viewport();
    if (c == nullptr || v == nullptr) {
        return false;
    }
    view = v->GetRect();
    const Rect local = c->GetRect();
    // The content's corners taken into the viewport's space.
    const glm::mat4 toView =
        v->GetTransform()->WorldToLocalMatrix() * c->GetTransform()->LocalToWorldMatrix();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (glm::vec2 p : {local.Min(), local.Max(), glm::vec2(local.x, local.y + local.height),
                        glm::vec2(local.x + local.width, local.y)}) {
        const glm::vec2 q(toView * glm::vec4(p, 0.0f, 1.0f));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    content = Rect::MinMax(lo, hi);
    return true;
}

glm::vec2 ScrollRect::ClampOffset() {
    Rect content, view;
    if (movement_ != MovementType::Clamped || !Bounds(content, view)) {
        return glm::vec2(0.0f);
    }
    glm::vec2 lo = content.Min(), hi = content.Max();
    const glm::vec2 pivot = content_->Pivot();
    const glm::vec2 excess = view.Size() - content.Size();
    // A content smaller than the view counts as view-sized, grown around its pivot.
    for (int i = 0; i < 2; ++i) {
        if (excess[i] > 0.0f) {
            lo[i] -= excess[i] * pivot[i];
            hi[i] += excess[i] * (1.0f - pivot[i]);
        }
    }
    glm::vec2 offset(0.0f);
    const bool axes[2] = {horizontal_, vertical_};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) {
            continue;
        }
        if (lo[i] > view.Min()[i]) {
            offset[i] = view.Min()[i] - lo[i];
        } else if (hi[i] < view.Max()[i]) {
            offset[i] = view.Max()[i] - hi[i];
        }
    }
    return offset;
}

void ScrollRect::MoveContentBy(glm::vec2 delta) {
    RectTransform* c = content_.Get();
    if (c == nullptr || delta == glm::vec2(0.0f)) {
        return;
    }
    // Offsets are in viewport units; the content's parent is normally the viewport.
    RectTransform* v = Viewport();
    glm::vec2 scale(1.0f);
    if (v != nullptr && c->GetTransform()->Parent() != nullptr) {
        const glm::vec3 vs = v->GetTransform()->LossyScale();
        const glm::vec3 ps = c->GetTransform()->Parent()->LossyScale();
        if (ps.x != 0.0f && ps.y != 0.0f) {
            scale = glm::vec2(vs.x / ps.x, vs.y / ps.y);
        }
    }
    c->SetAnchoredPosition(c->AnchoredPosition() + delta * scale);
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
    RectTransform* c = content_.Get();
    if (c == nullptr) {
        return;
    }
    const glm::vec2 current = c->AnchoredPosition();
    if (!horizontal_) {
        p.x = current.x;
    }
    if (!vertical_) {
        p.y = current.y;
    }
    c->SetAnchoredPosition(p);
    Clamp();
}

void ScrollRect::Clamp() {
    MoveContentBy(ClampOffset());
    const glm::vec2 n = NormalizedPosition();
    if (n != lastNotified_) {
        lastNotified_ = n;
        onValueChanged_.Invoke(n);
    }
}

glm::vec2 ScrollRect::NormalizedPosition() {
    Rect content, view;
    if (!Bounds(content, view)) {
        return glm::vec2(0.0f);
    }
    glm::vec2 n(0.0f);
    for (int i = 0; i < 2; ++i) {
        const float range = content.Size()[i] - view.Size()[i];
        if (range > 0.0f) {
            n[i] = (view.Min()[i] - content.Min()[i]) / range;
        }
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    Rect content, view;
    if (!Bounds(content, view)) {
        return;
    }
    glm::vec2 delta(0.0f);
    for (int i = 0; i < 2; ++i) {
        const float range = content.Size()[i] - view.Size()[i];
        if (range > 0.0f) {
            const float wantedMin = view.Min()[i] - std::clamp(p[i], 0.0f, 1.0f) * range;
            delta[i] = wantedMin - content.Min()[i];
        }
    }
    MoveContentBy(delta);
    Clamp();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

// The content follows the pointer from where it was pressed, so the distance it moved before
// the drag began is not lost.
void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* v = Viewport();
    if (content_.Get() == nullptr || v == nullptr ||
        !v->ScreenToLocal(data.pressPosition, pointerStart_)) {
        return;
    }
    contentStart_ = content_->AnchoredPosition();
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::SetDecelerationRate(float rate) {
    decelerationRate_ = std::isnan(rate) ? 0.0f : std::clamp(rate, 0.0f, 1.0f);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* v = Viewport();
    glm::vec2 local;
    if (!dragging_ || content_.Get() == nullptr || v == nullptr ||
        !v->ScreenToLocal(data.position, local)) {
        return;
    }
    SetContentAnchoredPosition(contentStart_ + (local - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content_.Get();
    if (c == nullptr) {
        return;
    }
    glm::vec2 delta = data.scrollDelta;
    delta.y = -delta.y;  // the wheel turned away from the user shows what lies above
    if (vertical_ && !horizontal_) {
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    } else if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    SetContentAnchoredPosition(c->AnchoredPosition() + delta * scrollSensitivity_);
    data.used = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (c == nullptr) {
        return;
    }
    const float dt = GetGameObject()->GetScene().GetTime().UnscaledDeltaTime();
    if (dragging_) {
        // The speed follows the drag, smoothed over a few frames.
        const glm::vec2 position = c->AnchoredPosition();
        if (hasPrevious_ && dt > 0.0f) {
            const glm::vec2 measured = (position - previousPosition_) / dt;
            velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10.0f);
        }
        previousPosition_ = position;
        hasPrevious_ = true;
        return;
    }
    hasPrevious_ = false;
    if (inertia_ && dt > 0.0f && velocity_ != glm::vec2(0.0f)) {
        velocity_ *= std::pow(decelerationRate_, dt);
        for (int i = 0; i < 2; ++i) {
            if (std::abs(velocity_[i]) < 1.0f) {
                velocity_[i] = 0.0f;
            }
        }
        if (!horizontal_) {
            velocity_.x = 0.0f;
        }
        if (!vertical_) {
            velocity_.y = 0.0f;
        }
        c->SetAnchoredPosition(c->AnchoredPosition() + velocity_ * dt);
    } else if (!inertia_) {
        velocity_ = glm::vec2(0.0f);
    }
    // A glide that reaches an edge of a clamped view stops on that axis.
    const glm::vec2 offset = ClampOffset();
    for (int i = 0; i < 2; ++i) {
        if (offset[i] != 0.0f) {
            velocity_[i] = 0.0f;
        }
    }
    Clamp();
}

}  // namespace engine::ui
