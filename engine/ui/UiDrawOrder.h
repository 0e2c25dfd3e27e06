// The graphics of a scene in the order they are drawn: by their canvas's sorting order, then in
// hierarchy order (depth first, parents before children, earlier siblings first). Ray casts go
// through the same list from the end (topmost first). A graphic is drawn when it is active and
// enabled and its nearest canvas is too.
//
// The order is cached: it is built again only when the scene's hierarchy stamp (objects,
// parents, sibling order, activation, components added, removed, enabled) or a canvas's sorting
// changed since it was built, and only when someone asks for it (a ray cast or a drawn frame).
#pragma once

#include <memory>
#include <vector>

namespace engine {
class Scene;
}

namespace engine::ui {

class Canvas;
class Graphic;
class GraphicRaycaster;
class RectTransform;

struct UiDrawEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // index in the draw order
    // Looked up when the order is built (adding or removing either rebuilds it).
    RectTransform* rect = nullptr;          // the graphic's
    GraphicRaycaster* raycaster = nullptr;  // the canvas's, when it has one
};

class UiDrawOrder {
  public:
    // A copy of the current order.
    static std::vector<UiDrawEntry> Collect(const Scene& scene);
    // The current order. A change rebuilds it into a new list, so one being walked stays whole.
    static std::shared_ptr<const std::vector<UiDrawEntry>> Get(const Scene& scene);
    // A canvas's sorting order or override changed.
    static void Invalidate();
};

}  // namespace engine::ui
