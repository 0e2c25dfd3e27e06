#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine::ui {

namespace {
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> systems;
    return systems;
}
}  // namespace

EventSystem* EventSystem::Current() {
    auto& s = Enabled();
    return s.empty() ? nullptr : s.back();
}

void EventSystem::OnEnable() {
    Enabled().push_back(this);
}

void EventSystem::OnDisable() {
    auto& s = Enabled();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

Input& EventSystem::GetInput() const {
    return input_ != nullptr ? *input_ : Input::Current();
}

bool EventSystem::PassesFilters(const Graphic& graphic, glm::vec2 p) {
    bool groupsCount = true;
    for (Transform* t = graphic.GetTransform(); t != nullptr; t = t->Parent()) {
        GameObject& o = t->GetGameObject();
        bool stop = false;
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            Component* c = o.ComponentAt(i);
            if (c == nullptr || !c->IsAlive() || !c->IsActiveAndEnabled()) {
                continue;
            }
            if (auto* group = dynamic_cast<CanvasGroup*>(c); group != nullptr && groupsCount) {
                if (!group->BlocksRaycasts()) {
                    return false;
                }
                if (group->IgnoreParentGroups()) {
                    groupsCount = false;
                }
            }
            if (auto* filter = dynamic_cast<IRaycastFilter*>(c)) {
                if (!filter->IsRaycastLocationValid(p)) {
                    return false;
                }
            }
            if (auto* canvas = dynamic_cast<Canvas*>(c);
                canvas != nullptr && canvas->OverrideSorting()) {
                stop = true;
            }
        }
        if (stop) {
            break;
        }
    }
    return true;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 p) const {
    std::vector<RaycastResult> out;
    Scene* scene = GetScene();
    if (scene == nullptr) {
        return out;
    }
    const auto entries = UiDrawOrder::Collect(*scene);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->RaycastTarget()) {
            continue;
        }
        auto* raycaster = it->canvas->GetComponent<GraphicRaycaster>();
        if (raycaster == nullptr || !raycaster->IsActiveAndEnabled()) {
            continue;
        }
        RectTransform* rt = g->GetRectTransform();
        glm::vec2 local;
        if (rt == nullptr || !rt->ScreenToLocal(p, local) || !g->HitTest(local, rt->GetRect())) {
            continue;
        }
        if (!PassesFilters(*g, p)) {
            continue;
        }
        RaycastResult r;
        r.gameObject = g->GetGameObject();
        r.graphic = g;
        r.sortingOrder = it->sortingOrder;
        r.depth = it->depth;
        r.screenPosition = p;
        out.push_back(r);
    }
    return out;
}

bool EventSystem::IsPointerOverGameObject() const {
    return !RaycastAll(GetInput().MousePosition()).empty();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.Get() == go) {
        return;
    }
    Handle<GameObject> old = selected_;
    selected_ = go;
    Execute<IDeselectHandler>(old.Get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process() {
    const Input& in = GetInput();
    const glm::vec2 pos = in.MousePosition();
    pointer_.delta = hasPosition_ ? pos - pointer_.position : glm::vec2(0.0f);
    pointer_.position = pos;
    hasPosition_ = true;
    pointer_.scrollDelta = in.MouseScrollDelta();
    const auto hits = RaycastAll(pos);
    pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* current = pointer_.pointerCurrentRaycast.gameObject.Get();

    const bool down = in.GetMouseButtonDown(MouseButton::Left);
    const bool up = in.GetMouseButtonUp(MouseButton::Left);
    if (down) {
        PressBegan(current);
    }
    if (in.GetMouseButton(MouseButton::Left) || up) {
        ProcessDrag();
    }
    if (up) {
        // The object under the pointer may have changed while handlers ran.
        PressEnded(pointer_.pointerCurrentRaycast.gameObject.Get());
    }
    if (pointer_.scrollDelta != glm::vec2(0.0f) && current != nullptr && current->IsAlive()) {
        ExecuteHierarchy<IScrollHandler>(current, [&](IScrollHandler& h) { h.OnScroll(pointer_); });
    }
}

void EventSystem::PressBegan(GameObject* current) {
    PointerEventData& d = pointer_;
    d.eligibleForClick = true;
    d.delta = glm::vec2(0.0f);
    d.dragging = false;
    d.used = false;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    // A press on anything but the selected object (or what it belongs to) deselects it.
    if (GetEventHandler<ISelectHandler>(current) != selected_.Get()) {
        SetSelectedGameObject(nullptr);
    }
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (pressed == nullptr) {
        pressed = GetEventHandler<IPointerClickHandler>(current);
    }
    d.pointerPress = pressed;
    d.rawPointerPress = current;
    d.clickCount = 1;
    d.pointerDrag = GetEventHandler<IDragHandler>(current);
}

void EventSystem::ProcessDrag() {
    PointerEventData& d = pointer_;
    GameObject* drag = d.pointerDrag.Get();
    if (drag == nullptr || d.delta == glm::vec2(0.0f)) {
        return;
    }
    if (!d.dragging &&
        glm::length(d.position - d.pressPosition) >= static_cast<float>(pixelDragThreshold_)) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (!d.dragging) {
        return;
    }
    if (d.pointerPress.Get() != d.pointerDrag.Get()) {
        Execute<IPointerUpHandler>(d.pointerPress.Get(),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PressEnded(GameObject* current) {
    PointerEventData& d = pointer_;
    Execute<IPointerUpHandler>(d.pointerPress.Get(),
                               [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(current);
    if (d.pointerPress.Get() != nullptr && d.pointerPress.Get() == clickHandler &&
        d.eligibleForClick) {
        Execute<IPointerClickHandler>(d.pointerPress.Get(),
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging) {
        Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
}

}  // namespace engine::ui
