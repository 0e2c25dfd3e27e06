// The root of a UI tree, or a nested canvas inside one. A root canvas (no canvas above it)
// covers the screen and draws at its sorting order; a nested canvas with override sorting draws
// at its own sorting order, one without it at its parent canvas's. Within one sorting order
// graphics draw in hierarchy order (later siblings on top).
//
// A root canvas in world space does not cover the screen: its rectangle (its size delta around
// its pivot) lies in the world at its Transform, units being world units, and it is seen
// through its event camera (the main camera unless one is set), drawn over the 3D scene at its
// sorting order and ray-cast the same way, so a label can float at a point of the island.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneCamera;
}

namespace engine::ui {

class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // A root canvas placed in the world (the mode of a nested canvas does not count).
    bool IsWorldSpace() const { return renderMode_ == RenderMode::WorldSpace && IsRootCanvas(); }
    // The camera a world-space canvas is seen through: the one set, else the main camera.
    SceneCamera* EventCamera() const;
    void SetWorldCamera(SceneCamera* camera);
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on);
    // The value set on this canvas.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    // The order it draws at: its own when it is a root or overrides sorting, else its parent's.
    int EffectiveSortingOrder() const;

    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    // The nearest canvas above this one (inactive ones included), or nullptr.
    Canvas* ParentCanvas() const;
    Canvas* RootCanvas();
    // Canvas units to screen pixels: the root's scaler factor (1 without a scaler).
    float ScaleFactor() const;

    template <class V>
    void Reflect(V& v) {
        SortingChanged();  // the visitor may write the fields directly
        InvalidateLayout();
        v.Field("overrideSorting", overrideSorting_);
        v.Field("sortingOrder", sortingOrder_);
        v.Property(
            "renderMode",
            [this] {
                return std::string(renderMode_ == RenderMode::WorldSpace ? "WorldSpace"
                                                                         : "ScreenSpaceOverlay");
            },
            [this](const std::string& s) {
                renderMode_ =
                    s == "WorldSpace" ? RenderMode::WorldSpace : RenderMode::ScreenSpaceOverlay;
            });
    }

  protected:
    void Awake() override;
    // Whether a canvas is a root one changes the layout of the rectangles at and below it.
    void OnAttach() override { InvalidateLayout(); }
    void OnDetach() override;

  private:
    void InvalidateLayout();
    void SortingChanged();

    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Handle<Component> worldCamera_;
};

// The nearest canvas on the object or above it (inactive ones included), or nullptr.
Canvas* FindCanvas(const GameObject& object);
// The world-space root canvas the object is drawn on, or nullptr for screen-space UI.
Canvas* FindWorldSpaceCanvas(const GameObject& object);

}  // namespace engine::ui
