/*
 * Turns the mouse state of each frame into pointer events on UI objects. Process resolves the
 * layout, updates the shared pointer record, casts when needed, and then runs press, drag, release
 * and wheel in that order. The cast walks the draw order from the top and stops at the first
 * graphic that passes its raycaster, hit test and filters. Press stores its target objects in the
 * pointer record; drag and release read them back, and release clears them. Handlers may change
 * the UI while they run, so later steps read targets again through handles.
 */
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
#include "engine/ui/UiLayout.h"

namespace engine::ui {

namespace {
// Kept in the order of enabling, so the last entry is the current system. Being a function's
// static, the list is built on first use.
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
    // Removes this system wherever it stands. If it was the last, the one enabled before it
    // becomes current again.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

Input& EventSystem::GetInput() const {
    return input_ != nullptr ? *input_ : Input::Current();
}

// Climbs from the graphic to the root and fails at the first refusal. A group that ignores its
// parents ends only the group checks; hit filters further up are still asked. An enabled canvas
// that overrides sorting ends both, after the groups and filters on its own object have had their
// say.
bool EventSystem::PassesFilters(const Graphic& graphic, glm::vec2 p) {
    bool groupsCount = true;
    for (Transform* t = graphic.GetTransform(); t != nullptr; t = t->Parent()) {
        GameObject& o = t->GetGameObject();
        bool pass = true;
        if (groupsCount) {
            o.ForEachComponent<CanvasGroup>([&](CanvasGroup& group, Component& c) {
                if (!groupsCount || !c.IsActiveAndEnabled()) {
                    return;
                }
                // Read before IgnoreParentGroups, so a group that cuts off its parents still
                // applies its own blocking flag.
                if (!group.BlocksRaycasts()) {
                    pass = false;
                }
                if (group.IgnoreParentGroups()) {
                    groupsCount = false;
                }
            });
        }
        if (!pass) {
            return false;
        }
        o.ForEachComponent<IRaycastFilter>([&](IRaycastFilter& filter, Component& c) {
            if (pass && c.IsActiveAndEnabled() && !filter.IsRaycastLocationValid(p)) {
                pass = false;
            }
        });
        if (!pass) {
            return false;
        }
        bool stop = false;
        o.ForEachComponent<Canvas>([&](Canvas& canvas, Component& c) {
            stop = stop || (c.IsActiveAndEnabled() && canvas.OverrideSorting());
        });
        if (stop) {
            break;
        }
    }
    return true;
}

bool EventSystem::Raycast(glm::vec2 p, std::vector<RaycastResult>* all,
                          RaycastResult* first) const {
    Scene* scene = GetScene();
    if (scene == nullptr) {
        return false;
    }
    const auto entries = UiDrawOrder::Get(*scene);
    bool hit = false;
    // Entries run from back to front, so the reverse walk meets the topmost graphic first.
    for (auto it = entries->rbegin(); it != entries->rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->IsAlive() || !g->RaycastTarget()) {
            continue;
        }
        GraphicRaycaster* raycaster = it->raycaster;
        if (raycaster == nullptr || !raycaster->IsActiveAndEnabled()) {
            continue;
        }
        RectTransform* rt = it->rect;
        glm::vec2 local;
        // The order matters: ScreenToLocal fills local, which HitTest then reads, and a point that
        // cannot be converted is no hit.
        if (rt == nullptr || !rt->ScreenToLocal(p, local) || !g->HitTest(local, rt->GetRect())) {
            continue;
        }
        if (!PassesFilters(*g, p)) {
            continue;
        }
        hit = true;
        // With no place for results, the first hit answers the question and the rest of the list
        // is skipped.
        if (all == nullptr && first == nullptr) {
            return true;
        }
        RaycastResult r;
        r.gameObject = g->GetGameObject();
        r.graphic = g;
        r.sortingOrder = it->sortingOrder;
        r.depth = it->depth;
        r.screenPosition = p;
        if (all == nullptr) {
            *first = r;
            return true;
        }
        all->push_back(r);
    }
    return hit;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 p) const {
    std::vector<RaycastResult> out;
    Raycast(p, &out, nullptr);
    return out;
}

bool EventSystem::IsPointerOverGameObject() const {
    return Raycast(GetInput().MousePosition(), nullptr, nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.Get() == go) {
        return;
    }
    Handle<GameObject> old = selected_;
    // Stored before the handlers run, so OnDeselect already sees the new selection, and a handler
    // that selects the same object again returns at once instead of recursing.
    selected_ = go;
    Execute<IDeselectHandler>(old.Get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process() {
    // The layout is brought up to date once, before anything reads it this frame.
    UiLayout::Resolve();
    const Input& in = GetInput();
    const glm::vec2 pos = in.MousePosition();
    const bool moved = !hasPosition_ || pos != pointer_.position;
    // The first frame has no earlier position, so it counts as moved but reports a zero delta.
    pointer_.delta = hasPosition_ ? pos - pointer_.position : glm::vec2(0.0f);
    pointer_.position = pos;
    hasPosition_ = true;
    pointer_.scrollDelta = in.MouseScrollDelta();
    const bool down = in.GetMouseButtonDown(MouseButton::Left);
    const bool up = in.GetMouseButtonUp(MouseButton::Left);
    const bool wheel = pointer_.scrollDelta != glm::vec2(0.0f);
    // A pointer that rests and does nothing hits nothing new: its hover is left as it is and
    // cast again only when someone reads it (Pointer()).
    if (down || up || wheel || moved) {
        CastPointer();
    } else {
        hoverStale_ = true;
    }
    GameObject* current = pointer_.pointerCurrentRaycast.gameObject.Get();

    if (down) {
        PressBegan(current);
    }
    // The release frame is included so that a last movement reaches the drag handler before the
    // drag ends. Press comes before this and release after it, so a press and release within one
    // frame can still make a click.
    if (in.GetMouseButton(MouseButton::Left) || up) {
        ProcessDrag();
    }
    if (up) {
        // The object under the pointer may have changed while handlers ran.
        PressEnded(pointer_.pointerCurrentRaycast.gameObject.Get());
    }
    // The press, drag and release handlers above may have destroyed the object found at the start
    // of the frame.
    if (wheel && current != nullptr && current->IsAlive()) {
        ExecuteHierarchy<IScrollHandler>(current, [&](IScrollHandler& h) { h.OnScroll(pointer_); });
    }
}

void EventSystem::CastPointer() const {
    RaycastResult first;
    // A miss stores an empty result, so the previous hit does not linger.
    pointer_.pointerCurrentRaycast =
        Raycast(pointer_.position, nullptr, &first) ? first : RaycastResult{};
    hoverStale_ = false;
}

const PointerEventData& EventSystem::Pointer() const {
    if (hoverStale_) {
        CastPointer();
    }
    return pointer_;
}

void EventSystem::PressBegan(GameObject* current) {
    PointerEventData& d = pointer_;
    d.eligibleForClick = true;
    // The movement that led to the press is no drag; with a zero delta, ProcessDrag does nothing
    // in this frame.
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
    // An object that handles only clicks still becomes the press object, which PressEnded needs in
    // order to send the click.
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
    // With a threshold of 10, a press at (100, 100) and a pointer at (106, 108) are exactly 10
    // apart, so the drag begins. OnBeginDrag runs while dragging is still false, and the first
    // OnDrag follows in the same frame.
    if (!d.dragging &&
        glm::length(d.position - d.pressPosition) >= static_cast<float>(pixelDragThreshold_)) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (!d.dragging) {
        return;
    }
    // Example: a button inside a draggable list gets pointer up and loses its click once the list
    // is dragged. The press handle is then empty, so in later frames this branch sends nothing.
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
    // The press object must itself be the nearest click handler under the release point. A drag
    // handled by the press object leaves eligibleForClick set, so its click still comes.
    if (d.pointerPress.Get() != nullptr && d.pointerPress.Get() == clickHandler &&
        d.eligibleForClick) {
        Execute<IPointerClickHandler>(d.pointerPress.Get(),
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging) {
        Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    // Cleared last, because the up, click and end-drag handlers read this state from the event
    // data.
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
}

}  // namespace engine::ui
