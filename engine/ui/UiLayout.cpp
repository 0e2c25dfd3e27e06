#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <vector>

#include "engine/base/Object.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

struct LayoutState {
    glm::ivec2 screen{0, 0};
    std::vector<RectTransform*> screenRoots;
    std::vector<Handle<RectTransform>> pending;
    // Without a Resolve (no event system, nothing drawn) the list would keep the handles of
    // destroyed rect transforms; they are dropped whenever it doubles.
    std::size_t pruneAt = 64;
};

LayoutState& State() {
    // Never destroyed: rect transforms torn down late (a scene ending at exit) still reach it.
    static LayoutState* state = new LayoutState;
    return *state;
}

}  // namespace

// `frontier` is true until the walk has met a rect transform on its way down: the first ones met
// go to the pending list. Below a rect transform that was stale already everything is stale, so
// the walk stops there (not at the top: a component just added or removed there changes what
// the ones below lay out in).
void UiLayout::Mark(Transform& t, bool top, bool frontier) {
    if (auto* rt = t.GetGameObject().GetComponent<RectTransform>()) {
        if (rt->stale_ && !top) {
            return;
        }
        if (frontier) {
            AddPending(*rt);
            frontier = false;
        }
        rt->stale_ = true;
    }
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        Mark(*t.GetChild(i), false, frontier);
    }
}

// A fresh rect transform below a stale one cannot exist; a stale one below a fresh one is on the
// pending list itself.
void UiLayout::LayOut(Transform& t) {
    if (auto* rt = t.GetGameObject().GetComponent<RectTransform>()) {
        if (!rt->stale_) {
            return;
        }
        rt->Layout();
    }
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        LayOut(*t.GetChild(i));
    }
}

void UiLayout::Invalidate(Transform& top) {
    Mark(top, true, true);
}

void UiLayout::AddPending(RectTransform& rt) {
    if (rt.pending_) {
        return;
    }
    LayoutState& state = State();
    if (state.pending.size() >= state.pruneAt) {
        std::erase_if(state.pending, [](const Handle<RectTransform>& h) { return !h; });
        state.pruneAt = std::max<std::size_t>(64, 2 * state.pending.size());
    }
    rt.pending_ = true;
    state.pending.emplace_back(&rt);
}

void UiLayout::AddScreenRoot(RectTransform& rt) {
    if (rt.screenRootIndex_ >= 0) {
        return;
    }
    auto& roots = State().screenRoots;
    rt.screenRootIndex_ = static_cast<int>(roots.size());
    roots.push_back(&rt);
}

void UiLayout::RemoveScreenRoot(RectTransform& rt) {
    const int index = rt.screenRootIndex_;
    if (index < 0) {
        return;
    }
    auto& roots = State().screenRoots;
    RectTransform* last = roots.back();
    roots[static_cast<std::size_t>(index)] = last;
    last->screenRootIndex_ = index;
    roots.pop_back();
    rt.screenRootIndex_ = -1;
}

void UiLayout::CheckScreen() {
    LayoutState& state = State();
    const Screen& screen = Screen::Instance();
    if (screen.Width() == state.screen.x && screen.Height() == state.screen.y) {
        return;
    }
    state.screen = {screen.Width(), screen.Height()};
    // Invalidating does not change the list of screen roots (only laying out does).
    for (RectTransform* rt : state.screenRoots) {
        if (rt->GetGameObject() != nullptr) {
            Invalidate(*rt->GetTransform());
        }
    }
}

void UiLayout::Resolve() {
    CheckScreen();
    LayoutState& state = State();
    // Root canvases whose scale no longer matches their scaler (or the screen).
    for (RectTransform* rt : state.screenRoots) {
        if (rt->rootCanvas_ && !rt->stale_ && rt->GetGameObject() != nullptr) {
            const Canvas* canvas = rt->GetComponent<Canvas>();
            if (canvas == nullptr || canvas->ScaleFactor() != rt->rootScale_) {
                Invalidate(*rt->GetTransform());
            }
        }
    }
    // Laying out never invalidates, so the list only shrinks here.
    std::vector<Handle<RectTransform>> pending;
    pending.swap(state.pending);
    for (const auto& h : pending) {
        if (RectTransform* rt = h.Get()) {
            rt->pending_ = false;
            LayOut(*rt->GetTransform());
        }
    }
}

}  // namespace engine::ui
