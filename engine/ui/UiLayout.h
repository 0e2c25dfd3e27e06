// The owner of the UI layout cache. Every RectTransform keeps its laid-out rectangle (and the
// local position it wrote into its Transform); this class is the one place that marks those
// stale and the one place that brings them up to date in a batch.
//
// What invalidates a rectangle, and so everything below it (Invalidate):
//   - its own layout values (anchors, pivot, size delta; the anchored position only moves it),
//   - its object or an ancestor moving to another parent,
//   - a RectTransform or Canvas added to or removed from it or an object above it,
//   - for a root canvas: the screen size, its CanvasScaler (values, enabled, added, removed).
// A stale rectangle's descendants are all stale, so a fresh one is read as a lookup. Reading a
// stale one lays out the stale chain above it first. Resolve lays out, top-down, everything
// invalidated since the last call; the event system and the UI render builder call it once per
// frame before they read, so layout costs grow with what changed, not with the size of the UI.
// Activation does not change a rectangle: an inactive subtree keeps its layout and catches up
// on the first read or Resolve after the change that made it stale.
#pragma once

namespace engine {
class Transform;
}

namespace engine::ui {

class RectTransform;

class UiLayout {
  public:
    // Marks every RectTransform at and below `top` stale.
    static void Invalidate(Transform& top);
    // Lays out everything invalidated since the last call, parents before children. Also checks
    // the root canvases against the screen and their scalers (a change that bypassed the
    // setters, e.g. a scaler enabled on an inactive object).
    static void Resolve();
    // Compares the screen size with the one the layout was made for; on a change every
    // rectangle laid out against the screen is invalidated. Every rectangle read calls it.
    static void CheckScreen();

    // Rectangles laid out against the screen (root canvases, rect transforms with no rect
    // transform above them) register here so that a screen change reaches them.
    static void AddScreenRoot(RectTransform& rt);
    static void RemoveScreenRoot(RectTransform& rt);

  private:
    // Rectangles invalidated since the last Resolve that had a fresh parent (or none).
    static void AddPending(RectTransform& rt);
    static void Mark(Transform& t, bool top, bool frontier);
    // Lays out the stale rect transforms of the subtree, parents first.
    static void LayOut(Transform& t);
};

}  // namespace engine::ui
