// The root of a UI tree, or a nested canvas inside one. A root canvas (no canvas above it)
// covers the screen and draws at its sorting order; a nested canvas with override sorting draws
// at its own sorting order, one without it at its parent canvas's. Within one sorting order
// graphics draw in hierarchy order (later siblings on top).
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

class Canvas : public Component {
  public:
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
        v.Field("overrideSorting", overrideSorting_);
        v.Field("sortingOrder", sortingOrder_);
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
};

// The nearest canvas on the object or above it (inactive ones included), or nullptr.
Canvas* FindCanvas(const GameObject& object);

}  // namespace engine::ui
