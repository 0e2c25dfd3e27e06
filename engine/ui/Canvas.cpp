/*
 * Works out a canvas's place in its tree and reports changes that affect layout or draw order.
 * Parent, root, sorting order and scale are found by climbing the Transform parents on each call,
 * so they follow reparenting without any update. The mode and sorting setters invalidate only when
 * the value really changes.
 */
#include "engine/ui/Canvas.h"

#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawOrder.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui {

Canvas* FindCanvas(const GameObject& object) {
    const Transform* t = &object.GetTransform();
    while (t != nullptr) {
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) {
            return c;
        }
        t = t->Parent();
    }
    return nullptr;
}

Canvas* FindWorldSpaceCanvas(const GameObject& object) {
    Canvas* c = FindCanvas(object);
    if (c == nullptr) {
        return nullptr;
    }
    // Only the root's mode counts: a nested canvas set to WorldSpace under an overlay root still
    // yields nullptr.
    Canvas* root = c->RootCanvas();
    return root->IsWorldSpace() ? root : nullptr;
}

SceneCamera* Canvas::EventCamera() const {
    // The handle stores a plain Component, hence the cast; with no camera set it fails and the
    // main camera is used.
    if (auto* camera = dynamic_cast<SceneCamera*>(worldCamera_.Get())) {
        return camera;
    }
    return SceneCamera::Main();
}

void Canvas::SetWorldCamera(SceneCamera* camera) {
    worldCamera_ = camera;
}

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode != renderMode_) {
        renderMode_ = mode;
        InvalidateLayout();  // a world-space root is placed by its Transform, not the screen
    }
}

void Canvas::Awake() {
    GetGameObject()->GetOrAddComponent<RectTransform>();
}

void Canvas::InvalidateLayout() {
    if (GetGameObject() != nullptr) {
        UiLayout::Invalidate(*GetTransform());
    }
}

void Canvas::OnDetach() {
    // An object being destroyed takes the rectangles below it along.
    if (GetGameObject() != nullptr && !GetGameObject()->IsDestroyRequested()) {
        InvalidateLayout();
    }
}

void Canvas::SortingChanged() {
    UiDrawOrder::Invalidate();
}

void Canvas::SetOverrideSorting(bool on) {
    if (on != overrideSorting_) {
        overrideSorting_ = on;
        SortingChanged();
    }
}

void Canvas::SetSortingOrder(int order) {
    if (order != sortingOrder_) {
        sortingOrder_ = order;
        SortingChanged();
    }
}

// The search starts at the parent because FindCanvas also looks at the object it is given and
// would return this canvas.
Canvas* Canvas::ParentCanvas() const {
    Transform* parent = GetTransform()->Parent();
    return parent != nullptr ? FindCanvas(parent->GetGameObject()) : nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) {
        c = p;
    }
    return c;
}

// Climbs to the first canvas that overrides sorting, or to the root. Under a root of order 5, a
// nested canvas of order 9 draws at 5, or at 9 with the override, as do canvases below it that
// have none.
int Canvas::EffectiveSortingOrder() const {
    const Canvas* c = this;
    while (!c->overrideSorting_) {
        const Canvas* p = c->ParentCanvas();
        if (p == nullptr) {
            break;
        }
        c = p;
    }
    return c->sortingOrder_;
}

// Only a scaler on the root counts, and a disabled one is treated as absent. World-space roots
// stay at 1 because their units are not pixels.
float Canvas::ScaleFactor() const {
    const Canvas* root = this;
    while (const Canvas* p = root->ParentCanvas()) {
        root = p;
    }
    if (root->IsWorldSpace()) {
        return 1.0f;
    }
    const auto* scaler = root->GetComponent<CanvasScaler>();
    if (scaler == nullptr || !scaler->IsEnabled()) {
        return 1.0f;
    }
    return scaler->ScaleFactorFor(Screen::Instance().Size());
}

}  // namespace engine::ui
