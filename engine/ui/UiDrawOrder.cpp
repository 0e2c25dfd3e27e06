/*
 * Builds and caches the list of drawable graphics for one scene at a time. Get compares the scene
 * and two stamps, one kept by the scene and one here that Invalidate raises, and calls Build on a
 * mismatch; Collect copies the result. The cache is shared by all callers, so asking for two
 * scenes in turn rebuilds the list each time.
 */
#include "engine/ui/UiDrawOrder.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

struct OrderCache {
    const Scene* scene = nullptr;
    std::uint64_t hierarchyStamp = 0;
    std::uint64_t sortingStamp = 0;
    std::shared_ptr<const std::vector<UiDrawEntry>> entries;
};

OrderCache& Cache() {
    static OrderCache cache;
    return cache;
}

// Bumped on every change of a canvas's sorting; 0 is never a current value.
std::uint64_t& SortingStamp() {
    static std::uint64_t stamp = 1;
    return stamp;
}

void Build(const Scene& scene, std::vector<UiDrawEntry>& out) {
    out.clear();
    scene.ForEachObject([&](GameObject& o) {
        if (!o.ActiveInHierarchy()) {
            return true;
        }
        o.ForEachComponent<Graphic>([&](Graphic& g, Component&) {
            if (!g.IsActiveAndEnabled()) {
                return;
            }
            Canvas* canvas = g.GetCanvas();
            if (canvas == nullptr || !canvas->IsActiveAndEnabled()) {
                return;
            }
            out.push_back({&g, canvas, canvas->EffectiveSortingOrder(), 0, g.GetRectTransform(),
                           canvas->GetComponent<GraphicRaycaster>()});
        });
        return true;
    });
    // Stable, so graphics with equal sorting orders keep the order of the hierarchy walk: A, B, C,
    // D with orders 5, 0, 5, 0 come out as B, D, A, C.
    std::stable_sort(out.begin(), out.end(), [](const UiDrawEntry& a, const UiDrawEntry& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    // The depth is an index into the sorted list, so it can only be filled in after the sort.
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].depth = static_cast<int>(i);
    }
}

}  // namespace

std::shared_ptr<const std::vector<UiDrawEntry>> UiDrawOrder::Get(const Scene& scene) {
    OrderCache& cache = Cache();
    if (cache.entries == nullptr || cache.scene != &scene ||
        cache.hierarchyStamp != scene.HierarchyStamp() || cache.sortingStamp != SortingStamp()) {
        auto entries = std::make_shared<std::vector<UiDrawEntry>>();
        Build(scene, *entries);
        cache.entries = std::move(entries);
        cache.scene = &scene;
        cache.hierarchyStamp = scene.HierarchyStamp();
        cache.sortingStamp = SortingStamp();
    }
    return cache.entries;
}

std::vector<UiDrawEntry> UiDrawOrder::Collect(const Scene& scene) {
    return *Get(scene);
}

void UiDrawOrder::Invalidate() {
    // Nothing is rebuilt here: several changes before the next Get cost one rebuild.
    ++SortingStamp();
}

}  // namespace engine::ui
