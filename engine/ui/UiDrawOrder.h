// The graphics of a scene in the order they are drawn: by their canvas's sorting order, then in
// hierarchy order (depth first, parents before children, earlier siblings first). Ray casts go
// through the same list from the end (topmost first). A graphic is drawn when it is active and
// enabled and its nearest canvas is too.
#pragma once

#include <vector>

namespace engine {
class Scene;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct UiDrawEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // index in the draw order
};

class UiDrawOrder {
  public:
    static std::vector<UiDrawEntry> Collect(const Scene& scene);
};

}  // namespace engine::ui
