/*
 * Combines the settings of CanvasGroups by walking from an object up through its parents. The
 * three Combined functions share one walk, which skips disabled groups, and start from 1 or true,
 * so an object without groups gets full alpha and true flags.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::ui {

namespace {
// Calls fn for each enabled group from the object upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& fn) {
    const Transform* t = &object.GetTransform();
    while (t != nullptr) {
        bool stop = false;
        t->GetGameObject().ForEachComponent<CanvasGroup>([&](CanvasGroup& g, Component&) {
            if (!g.IsEnabled()) {
                return;
            }
            fn(g);
            // Tested after the object's components are visited, so other enabled groups on the
            // same object still count.
            stop = stop || g.IgnoreParentGroups();
        });
        if (stop) {
            return;
        }
        t = t->Parent();
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) {
    // NaN is tested first because std::clamp would return it unchanged.
    alpha_ = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f);
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float a = 1.0f;
    // Reflect hands alpha_ to visitors past SetAlpha, hence the second clamp. Groups of 0.5 and
    // 0.4 give 0.2.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha_, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::CombinedInteractable(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable_; });
    return on;
}

bool CanvasGroup::CombinedBlocksRaycasts(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts_; });
    return on;
}

}  // namespace engine::ui
