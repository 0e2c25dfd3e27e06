#include "engine/ui/UiDrawOrder.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

std::vector<UiDrawEntry> UiDrawOrder::Collect(const Scene& scene) {
    std::vector<UiDrawEntry> out;
    scene.ForEachObject([&](GameObject& o) {
        if (!o.ActiveInHierarchy()) {
            return true;
        }
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            auto* g = dynamic_cast<Graphic*>(o.ComponentAt(i));
            if (g == nullptr || !g->IsAlive() || !g->IsActiveAndEnabled()) {
                continue;
            }
            Canvas* canvas = g->GetCanvas();
            if (canvas == nullptr || !canvas->IsActiveAndEnabled()) {
                continue;
            }
            out.push_back({g, canvas, canvas->EffectiveSortingOrder(), 0});
        }
        return true;
    });
    std::stable_sort(out.begin(), out.end(), [](const UiDrawEntry& a, const UiDrawEntry& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].depth = static_cast<int>(i);
    }
    return out;
}

}  // namespace engine::ui
